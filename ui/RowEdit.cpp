#include "RowEdit.h"

#include "RowRules.h"
#include "RowText.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QValidator>
#include <algorithm>
#include <cmath>

namespace {

// Accepts only what may stand in a row. Every change goes through TRowEdit::Apply, which keeps to
// that already; this holds for anything that would still reach QLineEdit itself, which then
// refuses it whole.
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

// The start of the code point before `position`.
int PreviousCodePoint(const QString &text, int position)
{
    if (position <= 0)
        return 0;
    --position;
    if (position > 0 && text[position].isLowSurrogate() && text[position - 1].isHighSurrogate())
        --position;
    return position;
}

// Where the user-perceived character (grapheme cluster) at `position` ends.
int NextCharacter(const QString &text, int position)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(position);
    const qsizetype next = characters.toNextBoundary();
    return next < 0 ? int(text.size()) : int(next);
}

// Where the cursor goes from `position` one word back or forth, as QLineEdit moves it.
int WordFrom(const QString &text, int position, bool forward)
{
    QTextLayout layout(text);
    return forward ? layout.nextCursorPosition(position, QTextLayout::SkipWords)
                   : layout.previousCursorPosition(position, QTextLayout::SkipWords);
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

} // namespace

TRowEdit::TRowEdit(QWidget *parent) : QLineEdit(parent)
{
    // The field's own limit counts UTF-16 units, in which a row's characters can take twice
    // their number; the row's limit in characters is kept by Apply's callers and the validator.
    setMaxLength(int(2 * RowLength));
    setValidator(new RowValidator(this));
    connect(this, &QLineEdit::textChanged, this, &TRowEdit::Watch);
    connect(this, &QLineEdit::cursorPositionChanged, this, &TRowEdit::Watch);
    connect(this, &QLineEdit::selectionChanged, this, &TRowEdit::Watch);
}

TRowEdit::State TRowEdit::Current() const
{
    State state{text(), cursorPosition(), cursorPosition()};
    if (hasSelectedText())
        state.anchor = state.cursor == selectionStart() ? selectionEnd() : selectionStart();
    return state;
}

TRowEdit::Range TRowEdit::InsertionRange() const
{
    if (hasSelectedText())
        return {selectionStart(), selectionEnd()};
    return {cursorPosition(), cursorPosition()};
}

void TRowEdit::Apply(Range range, const QString &replacement, int cursor, Run run)
{
    const State before = Current();
    m_applying = true;
    Put(range, replacement);
    if (cursorPosition() != cursor || hasSelectedText())
        setCursorPosition(cursor);
    m_applying = false;
    if (text() != before.text)
        Record(before, run);
    m_shown = Current();
}

void TRowEdit::Put(Range range, const QString &replacement)
{
    if (replacement == QStringView(text()).mid(range.start, range.end - range.start))
        return;
    if (InsertionRange() != range) {
        // The cursor stays where it is when it stands at one end of the range.
        if (range.start == range.end)
            setCursorPosition(range.start);
        else if (cursorPosition() == range.start)
            setSelection(range.end, range.start - range.end);
        else
            setSelection(range.start, range.end - range.start);
    }
    if (replacement.isEmpty())
        del();
    else
        insert(replacement);
}

void TRowEdit::Restore(const State &state)
{
    const QString now = text();
    // Only what differs is replaced, so the rest of the row, and anything shown of it, stays.
    const qsizetype shorter = std::min(now.size(), state.text.size());
    qsizetype prefix = 0;
    while (prefix < shorter && now[prefix] == state.text[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           now[now.size() - 1 - suffix] == state.text[state.text.size() - 1 - suffix])
        ++suffix;
    m_applying = true;
    Put({int(prefix), int(now.size() - suffix)},
        state.text.mid(prefix, state.text.size() - suffix - prefix));
    if (state.anchor != state.cursor)
        setSelection(state.anchor, state.cursor - state.anchor);
    else if (cursorPosition() != state.cursor || hasSelectedText())
        setCursorPosition(state.cursor);
    m_applying = false;
    m_shown = Current();
    m_run = Run::None;
}

void TRowEdit::Record(const State &before, Run run)
{
    const bool joins = run != Run::None && run == m_run && before.cursor == before.anchor;
    if (!joins) {
        m_undo.append(before);
        if (m_undo.size() > UndoLimit)
            m_undo.removeFirst();
    }
    m_redo.clear();
    m_run = run;
}

void TRowEdit::Watch()
{
    if (m_applying)
        return;
    const State now = Current();
    if (now.text != m_shown.text)
        Record(m_shown, Run::None); // a change made elsewhere, such as the window's Clear
    else
        m_run = Run::None; // the user moved: what comes next starts a step of its own
    m_shown = now;
}

void TRowEdit::Undo()
{
    if (m_undo.isEmpty() || isReadOnly())
        return;
    m_redo.append(Current());
    Restore(m_undo.takeLast());
}

void TRowEdit::Redo()
{
    if (m_redo.isEmpty() || isReadOnly())
        return;
    m_undo.append(Current());
    Restore(m_redo.takeLast());
}

TRowEdit::Taken TRowEdit::Insert(QStringView text, Range range, bool dryRun)
{
    if (isReadOnly())
        return Taken::Nothing;
    const SplitText split = SplitRows(text, LineCount);
    Taken taken = Taken::Nothing;
    if (split.lines.size() > 1 && m_linesBelow)
        taken = m_linesBelow(*this, range, split.lines, dryRun);
    else
        taken = InsertLine(split.lines.front(), range, Run::None, dryRun);
    const bool more = split.leftOut || (split.lines.size() > 1 && !m_linesBelow);
    return more && taken == Taken::All ? Taken::Part : taken;
}

TRowEdit::Taken TRowEdit::InsertLine(QStringView line, Range range, Run run, bool dryRun)
{
    const qsizetype fits = Fits(range, line);
    if (fits == 0 && !line.isEmpty())
        return Taken::Nothing; // the row stays as it is, selection included
    if (!dryRun)
        Apply(range, line.left(fits).toString(), range.start + int(fits), run);
    return fits == line.size() ? Taken::All : Taken::Part;
}

qsizetype TRowEdit::Fits(Range range, QStringView line, QStringView tail) const
{
    const QString current = text();
    const QStringView before = QStringView(current).left(range.start);
    const qsizetype room = qsizetype(RowLength) - CodePoints(before) - CodePoints(tail) -
                           CodePoints(QStringView(current).mid(range.end));
    return FitLength(before, line, room);
}

TRowEdit::Taken TRowEdit::Replace(Range range, QStringView line, QStringView tail, bool dryRun)
{
    const qsizetype fits = Fits(range, line, tail);
    if (fits == 0 && !line.isEmpty() && tail.isEmpty())
        return Taken::Nothing;
    if (!dryRun) {
        QString replacement;
        replacement.append(line.left(fits)).append(tail);
        Apply(range, replacement, range.start + int(fits));
    }
    return fits == line.size() ? Taken::All : Taken::Part;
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

bool TRowEdit::Deletes(const QKeyEvent &key, Range &range, Run &run) const
{
    const Range selection = InsertionRange();
    const int at = selection.start;
    const int size = int(text().size());
    const bool backspace = key.key() == Qt::Key_Backspace &&
                           !(key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    run = Run::None;
    if (backspace) {
        range = {PreviousCodePoint(text(), at), at};
        run = Run::Backspace;
    } else if (key.matches(QKeySequence::Delete)) {
        range = {at, NextCharacter(text(), at)};
        run = Run::Delete;
    } else if (key.matches(QKeySequence::DeleteStartOfWord)) {
        range = {WordFrom(text(), at, false), at};
    } else if (key.matches(QKeySequence::DeleteEndOfWord)) {
        range = {at, WordFrom(text(), at, true)};
    } else if (key.matches(QKeySequence::DeleteEndOfLine)) {
        range = {at, size};
    } else if (key.matches(QKeySequence::DeleteCompleteLine)) {
        range = {0, size};
    } else {
        return false;
    }
    if (selection.start != selection.end) { // each deletes the selection, as a step of its own
        range = selection;
        run = Run::None;
    }
    return true;
}

void TRowEdit::keyPressEvent(QKeyEvent *event)
{
    if (isReadOnly())
        return QLineEdit::keyPressEvent(event);
    Range range;
    Run run = Run::None;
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
    } else if (Deletes(*event, range, run)) {
        if (range.start != range.end)
            Apply(range, QString(), range.start, run);
    } else if (TypesText(*event)) {
        const SplitText split = SplitRows(event->text(), 1);
        const Range at = InsertionRange();
        // Typing over a selection starts a run of its own. Nothing goes in of a key that types
        // nothing a row can hold, such as a line separator, or that does not fit.
        if (!split.lines.front().isEmpty())
            InsertLine(split.lines.front(), at, Run::Typing, false);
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
    const Range selection = InsertionRange();
    if (selection.start != selection.end && !isReadOnly())
        Apply(selection, QString(), selection.start);
}

void TRowEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    if (isReadOnly() || (commit.isEmpty() && event->replacementLength() == 0))
        return QLineEdit::inputMethodEvent(event); // the composition goes on
    // As QLineEdit takes a commit: the selection goes; then the replacement range, counted from
    // the cursor, gives way to the commit, and the cursor ends after it.
    const Range selection = InsertionRange();
    QString after = text();
    after.remove(selection.start, selection.end - selection.start);
    const int start = std::clamp(selection.start + event->replacementStart(), 0, int(after.size()));
    const int end = std::clamp(start + event->replacementLength(), start, int(after.size()));
    after.remove(start, end - start);
    const SplitText split = SplitRows(commit, 1);
    const qsizetype fits = FitLength(QStringView(after).left(start), split.lines.front(),
                                     qsizetype(RowLength) - CodePoints(after));
    if (fits == 0 && !commit.isEmpty()) {
        event->ignore(); // the row and the composition stay as they were
        return;
    }
    after.insert(start, split.lines.front().left(fits));
    if (!IsRowText(after)) { // a range that splits a character: the row stays as it was
        event->ignore();
        return;
    }
    // The range of the row's text that changes, in the row's own offsets.
    const int size = int(text().size());
    const int first = std::min(selection.start, start);
    const int last = std::max(selection.end, end + int(selection.end - selection.start));
    const int kept = size - std::min(last, size);
    // The cursor ends after the commit; without one, where it stood, less what went before it.
    int cursor = start + int(fits);
    if (commit.isEmpty()) {
        const int before = event->replacementStart() <= 0
                               ? std::min(-event->replacementStart(), event->replacementLength())
                               : 0;
        cursor = std::clamp(selection.start - before, 0, int(after.size()));
    }
    Apply({first, std::min(last, size)}, after.mid(first, after.size() - kept - first), cursor);
    // What the input method composes next, if anything, shown at the cursor.
    QInputMethodEvent next(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&next);
    event->accept();
}

QMenu *TRowEdit::CreateContextMenu()
{
    auto *menu = new QMenu(this);
    const bool editable = !isReadOnly();
    const bool selected = hasSelectedText();
    const auto add = [&](const QString &name, const char *objectName,
                         QKeySequence::StandardKey shortcut, bool enabled, auto slot) {
        QAction *action = menu->addAction(name + ShortcutText(shortcut));
        action->setObjectName(QLatin1String(objectName));
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, slot);
    };
    add(tr("&Undo"), "edit-undo", QKeySequence::Undo, editable && CanUndo(), &TRowEdit::Undo);
    add(tr("&Redo"), "edit-redo", QKeySequence::Redo, editable && CanRedo(), &TRowEdit::Redo);
    menu->addSeparator();
    add(tr("Cu&t"), "edit-cut", QKeySequence::Cut, editable && selected, &TRowEdit::Cut);
    add(tr("&Copy"), "edit-copy", QKeySequence::Copy, selected, &QLineEdit::copy);
    add(tr("&Paste"), "edit-paste", QKeySequence::Paste,
        editable && !ClipboardText(QClipboard::Clipboard).isEmpty(),
        [this] { Insert(ClipboardText(QClipboard::Clipboard)); });
    add(tr("Delete"), "edit-delete", QKeySequence::UnknownKey, editable && selected,
        &TRowEdit::DeleteSelection);
    menu->addSeparator();
    add(tr("Select All"), "select-all", QKeySequence::SelectAll,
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

Qt::DropAction TRowEdit::DropAnswer(const QDropEvent &event, int position)
{
    const QMimeData *data = event.mimeData();
    if (isReadOnly() || !data || !data->hasText())
        return Qt::IgnoreAction;
    // Nothing of a text made of line breaks and characters barred from rows can stand in a row.
    const SplitText split = SplitRows(data->text(), LineCount);
    if (std::all_of(split.lines.cbegin(), split.lines.cend(),
                    [](const QString &line) { return line.isEmpty(); }))
        return Qt::IgnoreAction;
    const Qt::DropActions offered = event.possibleActions();
    // A dry run of the Insert that the drop makes.
    const Taken taken = Insert(data->text(), {position, position}, true);
    const Qt::DropAction proposed = event.proposedAction();
    switch (taken) {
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
    if (answer == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    Insert(event->mimeData()->text(), {position, position});
    event->setDropAction(answer);
    event->accept();
    setFocus(Qt::MouseFocusReason);
}
