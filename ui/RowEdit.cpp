#include "RowEdit.h"

#include "RowRules.h"
#include "RowText.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStyleHints>
#include <QTextLayout>
#include <QTimer>
#include <QValidator>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Accepts only what may stand in a row, for anything that still reaches QLineEdit's own editing
// from outside the row, which then refuses it whole.
class RowValidator final : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        return IsRowText(input) ? Acceptable : Invalid;
    }
};

// Whether the key types text, as QLineEdit decides it: format characters such as the zero-width
// joiner always; otherwise printable and private-use characters, unless Control is held (AltGr,
// which is Control and Alt on Windows, types).
bool TypesText(const QKeyEvent &key)
{
    const QString text = key.text();
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    if (first.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return first.isPrint() || first.category() == QChar::Other_PrivateUse ||
           (first.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate());
}

// Ctrl+Y redoes on every platform, beside the platform's own redo keys.
bool Redoes(const QKeyEvent &key)
{
    return key.matches(QKeySequence::Redo) ||
           (key.key() == Qt::Key_Y && key.modifiers() == Qt::ControlModifier);
}

QString ClipboardText(QClipboard::Mode mode)
{
    return QGuiApplication::clipboard()->text(mode);
}

// What a deleting key deletes; nothing for other keys.
std::optional<DeleteKey> Deletes(const QKeyEvent &key)
{
    if (key.key() == Qt::Key_Backspace &&
        !(key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)))
        return DeleteKey::Backspace;
    const std::pair<QKeySequence::StandardKey, DeleteKey> keys[] = {
        {QKeySequence::Delete, DeleteKey::Delete},
        {QKeySequence::DeleteStartOfWord, DeleteKey::WordBefore},
        {QKeySequence::DeleteEndOfWord, DeleteKey::WordAfter},
        {QKeySequence::DeleteEndOfLine, DeleteKey::ToEnd},
        {QKeySequence::DeleteCompleteLine, DeleteKey::Row},
    };
    for (const auto &[sequence, deletes] : keys) {
        if (key.matches(sequence))
            return deletes;
    }
    return std::nullopt;
}

// Whether the key moves the cursor a word on in the text (true) or back (false), as a row that
// reads `direction` lays the words out, and whether it selects; nothing for other keys.
std::optional<std::pair<bool, bool>> WordMove(const QKeyEvent &key, Qt::LayoutDirection direction)
{
    const bool rightToLeft = direction == Qt::RightToLeft;
    if (key.matches(QKeySequence::MoveToNextWord))
        return std::pair(!rightToLeft, false);
    if (key.matches(QKeySequence::MoveToPreviousWord))
        return std::pair(rightToLeft, false);
    if (key.matches(QKeySequence::SelectNextWord))
        return std::pair(!rightToLeft, true);
    if (key.matches(QKeySequence::SelectPreviousWord))
        return std::pair(rightToLeft, true);
    return std::nullopt;
}

// `text` with `edits` made of it one after the other; nothing where one does not find what it
// removes where it removes it.
std::optional<QString> Made(QString text, const QList<TextEdit> &edits)
{
    for (const TextEdit &edit : edits) {
        if (edit.at < 0 || edit.at + edit.removed.size() > text.size() ||
            QStringView(text).mid(edit.at, edit.removed.size()) != edit.removed)
            return std::nullopt;
        text.replace(edit.at, edit.removed.size(), edit.inserted);
    }
    return text;
}

// `shortcut` as a context menu shows it after an action's name, where the platform shows them.
QString ShortcutText(QKeySequence::StandardKey shortcut)
{
    const QString keys = QKeySequence(shortcut).toString(QKeySequence::NativeText);
    if (keys.isEmpty() || !QGuiApplication::styleHints()->showShortcutsInContextMenus() ||
        QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus))
        return QString();
    return u'\t' + keys;
}

// The name of an entry of an edit field's context menu, in the language of Qt's own edit fields.
QString MenuText(const char *name)
{
    return QCoreApplication::translate("QLineEdit", name);
}

} // namespace

TRowEdit::TRowEdit(QWidget *parent)
    : QLineEdit(parent), m_ownScreen(std::make_unique<ScreenModel>(1))
{
    // The field's own limit counts UTF-16 units, in which a row's characters can take twice
    // their number; the row's limit in characters is the model's.
    setMaxLength(int(2 * RowLength));
    setValidator(new RowValidator(this));
    connect(this, &QLineEdit::textChanged, this, &TRowEdit::TakeChange);
    connect(this, &QLineEdit::cursorPositionChanged, this, &TRowEdit::TakeMove);
    connect(this, &QLineEdit::selectionChanged, this, &TRowEdit::TakeMove);
    Attach(*m_ownScreen, 0);
}

TRowEdit::~TRowEdit()
{
    disconnect(m_rowChanged);
}

void TRowEdit::Attach(ScreenModel &screen, int row)
{
    disconnect(m_rowChanged);
    m_screen = &screen;
    m_row = std::clamp(row, 0, screen.RowCount() - 1);
    m_unshown.clear();
    m_rowChanged = connect(m_screen, &ScreenModel::RowChanged, this,
                           [this](int changed, const QList<TextEdit> &edits) {
                               if (changed != m_row)
                                   return;
                               m_unshown.append(edits);
                               Show();
                           });
    if (m_screen != m_ownScreen.get())
        m_ownScreen.reset();
    Show();
}

void TRowEdit::Show()
{
    if (m_showing || m_fromInputMethod)
        return;
    // The row changed from elsewhere: the composition ends first. An undo or a redo keeps it, as
    // QLineEdit keeps it: the input method ends it before, where it ends it on Ctrl+Z (Korean
    // does), and a dead key stays pending.
    if (IsComposing() && !m_undoing && !m_unshown.isEmpty())
        FinishComposition();
    if (IsComposing()) {
        // As an input-method event shows it, which moves QLineEdit's cursor without asking the
        // input method to commit what it composes, as a move of the cursor would.
        ShowComposition(QInputMethodEvent(m_preedit, m_preeditAttributes));
        return;
    }
    const RowModel::State state = Model().Now();
    const QScopedValueRollback<bool> showing(m_showing, true);
    ShowEdits();
    ForgetLineEditHistory();
    ShowSelection(state.anchor, state.cursor);
}

void TRowEdit::ForgetLineEditHistory()
{
    // Setting the text QLineEdit has empties its history; the input method is told to start
    // afresh, so not while it composes.
    if (!isUndoAvailable() || IsComposing())
        return;
    const QSignalBlocker quiet(this);
    const int cursor = cursorPosition();
    const int anchor = hasSelectedText() ? selectionStart() + selectionEnd() - cursor : cursor;
    setText(text());
    ShowSelection(anchor, cursor);
}

void TRowEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // An input method's commits leave their steps in QLineEdit's history until now.
    const QScopedValueRollback<bool> showing(m_showing, true);
    ForgetLineEditHistory();
}

QList<TextEdit> TRowEdit::TakeUnshown()
{
    QList<TextEdit> edits = std::exchange(m_unshown, {});
    if (Made(text(), edits) != Model().Text()) // the field was changed from outside the row
        edits = {TextEdit{0, text(), Model().Text()}};
    return edits;
}

void TRowEdit::ShowEdits()
{
    for (const TextEdit &edit : TakeUnshown()) {
        const TextRange range{edit.at, edit.at + int(edit.removed.size())};
        // Where input goes already is not selected again, so the cursor moves once at most.
        const bool atInput = hasSelectedText()
                                 ? range == TextRange{selectionStart(), selectionEnd()}
                                 : range.IsEmpty() && range.start == cursorPosition();
        if (!atInput) {
            if (range.IsEmpty())
                setCursorPosition(range.start);
            else if (cursorPosition() == range.start) // the cursor stays at the end where it is
                setSelection(range.end, range.start - range.end);
            else
                setSelection(range.start, range.end - range.start);
        }
        if (edit.inserted.isEmpty())
            del();
        else
            insert(edit.inserted);
    }
}

void TRowEdit::ShowSelection(int anchor, int cursor)
{
    const int shownAnchor =
        hasSelectedText() ? selectionStart() + selectionEnd() - cursorPosition() : cursorPosition();
    if (cursorPosition() == cursor && shownAnchor == anchor)
        return;
    if (anchor == cursor)
        setCursorPosition(cursor);
    else
        setSelection(anchor, cursor - anchor);
}

void TRowEdit::ShowComposition(const QInputMethodEvent &event)
{
    const RowModel::State state = Model().Now();
    const QScopedValueRollback<bool> showing(m_showing, true);
    // QLineEdit takes its selection away when input comes; each change of the row is shown as a
    // commit in its place, and the cursor and selection are the model's.
    if (hasSelectedText())
        deselect();
    QList<TextEdit> edits = TakeUnshown();
    if (edits.isEmpty())
        edits.append(TextEdit{});
    for (qsizetype i = 0; i < edits.size(); ++i) {
        const TextEdit &edit = edits[i];
        QList<QInputMethodEvent::Attribute> attributes = event.attributes();
        if (i == edits.size() - 1)
            attributes.append(
                QInputMethodEvent::Attribute(QInputMethodEvent::Selection, state.anchor,
                                             state.cursor - state.anchor, QVariant()));
        QInputMethodEvent next(event.preeditString(), attributes);
        if (!edit.removed.isEmpty() || !edit.inserted.isEmpty())
            next.setCommitString(edit.inserted, edit.at - cursorPosition(),
                                 int(edit.removed.size()));
        QLineEdit::inputMethodEvent(&next);
    }
}

void TRowEdit::TakeMove()
{
    if (m_showing || m_fromInputMethod)
        return;
    const int cursor = cursorPosition();
    const int anchor = hasSelectedText() ? selectionStart() + selectionEnd() - cursor : cursor;
    m_screen->Select(m_row, anchor, cursor);
    Show(); // where the row held the move to its rules, such as whole characters
}

void TRowEdit::TakeChange()
{
    if (m_showing || m_fromInputMethod)
        return;
    const int cursor = cursorPosition();
    const int anchor = hasSelectedText() ? selectionStart() + selectionEnd() - cursor : cursor;
    m_screen->SetText(m_row, text());
    m_screen->Select(m_row, anchor, cursor);
    Show();
}

void TRowEdit::FinishComposition()
{
    const Waiting outer = m_waitingForInputMethod;
    if (!IsComposing()) {
        // The input method took the composition away, and a wait for its commit goes on outside
        // this call: what the row showed goes in now, as that wait would put it in when it ends,
        // so that whatever this call comes before, such as "Clear" emptying the rows, comes after.
        if (outer.answered && m_compositionsEnded == outer.ended)
            CommitShown(outer.shown);
        return;
    }
    const QString shown = m_preedit;
    const quint64 ended = m_compositionsEnded;
    if (hasFocus()) {
        // The input method is asked to end its composition, and answers through the event loop,
        // as ibus does over D-Bus: it takes the composition away, and commits it itself (older
        // ibus-hangul) or leaves that to the program (ibus's preedit commit mode, which Qt's ibus
        // context does not take up). QInputMethod::commit() would commit the shown text here at
        // once, and an input method that commits on its own would do so a moment later, where the
        // focus is then.
        QEventLoop answered;
        QTimer rest;
        rest.setSingleShot(true);
        rest.setInterval(InputMethodRestTime);
        connect(&rest, &QTimer::timeout, &answered, &QEventLoop::quit);
        QTimer::singleShot(InputMethodAnswerTime, &answered, &QEventLoop::quit);
        // While this waits, a screen reader's or a timer's call may end the composition itself
        // (pressing "Clear", which empties the rows after): the wait outside this one then ends
        // too, and puts nothing in.
        m_waitingForInputMethod = {&answered, &rest, shown, ended};
        QGuiApplication::inputMethod()->reset();
        answered.exec(QEventLoop::ExcludeUserInputEvents);
        m_waitingForInputMethod = outer;
    }
    if (m_compositionsEnded == ended) // what the row showed goes in as the commit would have
        CommitShown(IsComposing() ? m_preedit : shown);
    if (m_waitingForInputMethod.answered)
        m_waitingForInputMethod.answered->quit();
}

void TRowEdit::Undo()
{
    if (isReadOnly())
        return;
    const QScopedValueRollback<bool> undoing(m_undoing, true);
    m_screen->Undo(m_row);
}

void TRowEdit::Redo()
{
    if (isReadOnly())
        return;
    const QScopedValueRollback<bool> undoing(m_undoing, true);
    m_screen->Redo(m_row);
}

void TRowEdit::CommitShown(const QString &shown)
{
    QInputMethodEvent commit;
    commit.setCommitString(shown);
    inputMethodEvent(&commit);
}

Taken TRowEdit::Insert(QStringView text, TextRange range)
{
    if (isReadOnly())
        return Taken::Nothing;
    return m_screen->Insert(m_row, text, FinishCompositionBefore(range));
}

TextRange TRowEdit::FinishCompositionBefore(TextRange range)
{
    const RowModel::State before = Model().Now();
    FinishComposition();
    // What the composition committed went in where input went, at the start of the selection;
    // the range moves with the text after it.
    const int at = std::min(before.cursor, before.anchor);
    const int grown = int(Model().Text().size() - before.text.size());
    const auto moved = [&](int position) {
        return position >= at ? std::clamp(position + grown, at, int(Model().Text().size()))
                              : position;
    };
    return {moved(range.start), moved(range.end)};
}

// The text as the field lays it out, in one line with its font, and how far its cursor's line is
// shifted from where that line starts: scrolled, and with the margins.
struct TRowEdit::Layout
{
    QTextLayout text;
    QTextLine line;
    qreal shift = 0;
};

bool TRowEdit::LayOut(Layout &layout) const
{
    layout.text.setText(text());
    layout.text.setFont(font());
    layout.text.beginLayout();
    layout.line = layout.text.createLine();
    layout.text.endLayout();
    if (!layout.line.isValid())
        return false;
    layout.shift = cursorRect().center().x() - layout.line.cursorToX(cursorPosition());
    return true;
}

int TRowEdit::CursorX(int position) const
{
    Layout layout;
    if (!LayOut(layout))
        return cursorRect().center().x();
    return qRound(layout.line.cursorToX(position) + layout.shift);
}

QRect TRowEdit::CharacterRect(int position) const
{
    Layout layout;
    if (position < 0 || position >= text().size() || !LayOut(layout))
        return {};
    const qreal left = layout.line.cursorToX(position);
    const qreal right = layout.line.cursorToX(position + 1);
    const QRect cursor = cursorRect();
    return QRectF(std::min(left, right) + layout.shift, cursor.top(), std::abs(right - left),
                  cursor.height())
        .toAlignedRect();
}

void TRowEdit::keyPressEvent(QKeyEvent *event)
{
    if (isReadOnly())
        return QLineEdit::keyPressEvent(event);
    const Qt::LayoutDirection direction =
        layoutDirection() == Qt::RightToLeft || Model().Text().isRightToLeft() ? Qt::RightToLeft
                                                                               : Qt::LeftToRight;
    if (event->matches(QKeySequence::Undo)) {
        Undo();
    } else if (Redoes(*event)) {
        Redo();
    } else if (event->matches(QKeySequence::Paste)) {
        // Ctrl+Shift+Insert pastes the selection where the system has one, as in QLineEdit.
        const bool selection = event->key() == Qt::Key_Insert &&
                               event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                               QGuiApplication::clipboard()->supportsSelection();
        Insert(ClipboardText(selection ? QClipboard::Selection : QClipboard::Clipboard));
    } else if (event->matches(QKeySequence::Cut)) {
        Cut();
    } else if (const std::optional<DeleteKey> key = Deletes(*event)) {
        FinishComposition();
        m_screen->Delete(m_row, *key);
    } else if (const auto move = WordMove(*event, direction); move && !IsComposing()) {
        const auto [forward, selects] = *move;
        const RowModel::State &now = Model().Now();
        const int cursor = Model().WordFrom(now.cursor, forward);
        m_screen->Select(m_row, selects ? now.anchor : cursor, cursor);
    } else if (TypesText(*event)) {
        // Nothing goes in of a key that types what a row cannot hold, such as a line separator;
        // typing over a selection starts a run of its own.
        FinishComposition();
        if (IsRowText(event->text()))
            m_screen->Replace(m_row, Model().InsertionRange(), event->text(), Run::Typing);
    } else {
        return QLineEdit::keyPressEvent(event); // moves, selections, copying
    }
    event->accept();
}

void TRowEdit::Cut()
{
    if (!hasSelectedText() || isReadOnly())
        return;
    copy();
    DeleteSelection();
}

void TRowEdit::DeleteSelection()
{
    if (isReadOnly())
        return;
    FinishComposition();
    m_screen->Delete(m_row, Model().InsertionRange(), Run::None);
}

void TRowEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (isReadOnly())
        return QLineEdit::inputMethodEvent(event);
    {
        const QScopedValueRollback<bool> fromInputMethod(m_fromInputMethod, true);
        const TextRange selection = Model().InsertionRange();
        if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
            // Joins the typing; of a commit that does not fit, nothing goes in.
            m_screen->Commit(m_row, event->commitString(), event->replacementStart(),
                             event->replacementLength());
        } else if (!event->preeditString().isEmpty() && !IsComposing() && !selection.IsEmpty()) {
            // A composition takes the selection's place, as a typed key does.
            m_screen->Delete(m_row, selection, Run::Typing);
        }
    }
    const bool wasComposing = IsComposing();
    m_preedit = event->preeditString();
    m_preeditAttributes = event->attributes();
    ShowComposition(*event);
    event->accept();
    {
        const QScopedValueRollback<bool> showing(m_showing, true);
        ForgetLineEditHistory(); // once nothing is composed any more
    }
    // A commit ends the composition; one taken away may still be followed by its commit.
    if (!event->commitString().isEmpty() && (wasComposing || m_waitingForInputMethod.answered))
        ++m_compositionsEnded;
    if (m_waitingForInputMethod.answered && !event->commitString().isEmpty())
        m_waitingForInputMethod.answered->quit();
    else if (m_waitingForInputMethod.answered && !IsComposing())
        m_waitingForInputMethod.rest->start();
}

QMenu *TRowEdit::CreateContextMenu()
{
    auto *menu = new QMenu(this);
    const bool editable = !isReadOnly();
    const bool selected = hasSelectedText();
    const auto add = [&](const char *name, const char *objectName,
                         QKeySequence::StandardKey shortcut, bool enabled, auto slot) {
        QAction *action = menu->addAction(MenuText(name) + ShortcutText(shortcut));
        action->setObjectName(QLatin1String(objectName));
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, slot);
    };
    add("&Undo", "edit-undo", QKeySequence::Undo, editable && CanUndo(), &TRowEdit::Undo);
    add("&Redo", "edit-redo", QKeySequence::Redo, editable && CanRedo(), &TRowEdit::Redo);
    menu->addSeparator();
    add("Cu&t", "edit-cut", QKeySequence::Cut, editable && selected, &TRowEdit::Cut);
    add("&Copy", "edit-copy", QKeySequence::Copy, selected, &QLineEdit::copy);
    add("&Paste", "edit-paste", QKeySequence::Paste,
        editable && !ClipboardText(QClipboard::Clipboard).isEmpty(),
        [this] { Insert(ClipboardText(QClipboard::Clipboard)); });
    add("Delete", "edit-delete", QKeySequence::UnknownKey, editable && selected,
        &TRowEdit::DeleteSelection);
    menu->addSeparator();
    add("Select All", "select-all", QKeySequence::SelectAll,
        !text().isEmpty() && selectedText().size() < text().size(), &QLineEdit::selectAll);
    return menu;
}

void TRowEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = CreateContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void TRowEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::MiddleButton || isReadOnly() ||
        !QGuiApplication::clipboard()->supportsSelection())
        return QLineEdit::mouseReleaseEvent(event);
    // The press put the cursor where the button is.
    deselect();
    Insert(ClipboardText(QClipboard::Selection));
    event->accept();
}

const SplitText *TRowEdit::DragText(const QDropEvent &event)
{
    const QMimeData *data = event.mimeData();
    if (!m_drag || m_drag->data != data) {
        // Asking a source in another program for its text is a round trip to it: once a drag.
        m_drag = Drag{data, std::nullopt};
        if (data && data->hasText())
            m_drag->text = SplitRows(data->text(), m_screen->RowCount());
    }
    return m_drag->text ? &*m_drag->text : nullptr;
}

Qt::DropAction TRowEdit::DropAnswer(const QDropEvent &event, int position)
{
    const SplitText *text = DragText(event);
    if (isReadOnly() || !text)
        return Qt::IgnoreAction;
    const Qt::DropActions offered = event.possibleActions();
    const Qt::DropAction proposed = event.proposedAction();
    switch (m_screen->WouldDrop(m_row, *text, position)) {
    case Taken::All:
        if ((proposed == Qt::MoveAction || proposed == Qt::CopyAction) && offered & proposed)
            return proposed;
        return offered & Qt::MoveAction   ? Qt::MoveAction
               : offered & Qt::CopyAction ? Qt::CopyAction
                                          : Qt::IgnoreAction;
    case Taken::Part: // the source keeps all it had: only a copy is honest
        return offered & Qt::CopyAction ? Qt::CopyAction : Qt::IgnoreAction;
    case Taken::Nothing:
        break;
    }
    return Qt::IgnoreAction;
}

void TRowEdit::dragEnterEvent(QDragEnterEvent *event)
{
    m_drag.reset(); // a new drag
    dragMoveEvent(event);
}

// Where a drop at `point` goes in; QLineEdit gives -1 where its text has no line laid out yet.
int TRowEdit::DropPosition(const QPointF &point)
{
    return std::clamp(cursorPositionAt(point.toPoint()), 0, int(text().size()));
}

void TRowEdit::dragMoveEvent(QDragMoveEvent *event)
{
    const int position = DropPosition(event->position());
    const Qt::DropAction answer = DropAnswer(*event, position);
    ShowDropAt(answer == Qt::IgnoreAction ? -1 : position);
    if (answer == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(answer);
    event->accept();
}

void TRowEdit::dragLeaveEvent(QDragLeaveEvent *event)
{
    ShowDropAt(-1);
    m_drag.reset();
    QLineEdit::dragLeaveEvent(event);
}

// Where a drop would go is drawn as a caret of its own: the row's cursor and selection, and so its
// undo history, stay as they are until the drop.
void TRowEdit::ShowDropAt(int position)
{
    if (m_dropAt == position)
        return;
    m_dropAt = position;
    update();
}

void TRowEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (m_dropAt < 0)
        return;
    const int x = CursorX(m_dropAt);
    const QRect cursor = cursorRect();
    QPainter painter(this);
    painter.fillRect(QRect(x, cursor.top(), 1, cursor.height()), palette().text());
}

void TRowEdit::dropEvent(QDropEvent *event)
{
    ShowDropAt(-1);
    const int position = DropPosition(event->position());
    const Qt::DropAction answer = DropAnswer(*event, position);
    const SplitText *text = DragText(*event);
    if (answer == Qt::IgnoreAction || !text) {
        m_drag.reset();
        event->ignore();
        return;
    }
    m_screen->Drop(m_row, *text, FinishCompositionBefore({position, position}).start);
    m_drag.reset();
    event->setDropAction(answer);
    event->accept();
    setFocus(Qt::MouseFocusReason);
}
