#include "RowEdit.h"

#include "RowRules.h"
#include "RowText.h"

#include <QAccessible>
#include <QApplication>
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
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace {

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

// The move a key makes of the cursor in a row that reads `direction`, and whether it selects;
// nothing for other keys. Right and Left move on and back in the text as it reads.
std::optional<std::pair<RowModel::Move, bool>> Moves(const QKeyEvent &key,
                                                     Qt::LayoutDirection direction)
{
    using Move = RowModel::Move;
    const bool rightToLeft = direction == Qt::RightToLeft;
    const Move right = rightToLeft ? Move::CharacterBack : Move::CharacterOn;
    const Move left = rightToLeft ? Move::CharacterOn : Move::CharacterBack;
    const Move wordRight = rightToLeft ? Move::WordBack : Move::WordOn;
    const Move wordLeft = rightToLeft ? Move::WordOn : Move::WordBack;
    const std::tuple<QKeySequence::StandardKey, Move, bool> keys[] = {
        {QKeySequence::MoveToNextChar, right, false},
        {QKeySequence::MoveToPreviousChar, left, false},
        {QKeySequence::SelectNextChar, right, true},
        {QKeySequence::SelectPreviousChar, left, true},
        {QKeySequence::MoveToNextWord, wordRight, false},
        {QKeySequence::MoveToPreviousWord, wordLeft, false},
        {QKeySequence::SelectNextWord, wordRight, true},
        {QKeySequence::SelectPreviousWord, wordLeft, true},
        {QKeySequence::MoveToStartOfLine, Move::Start, false},
        {QKeySequence::MoveToStartOfBlock, Move::Start, false},
        {QKeySequence::MoveToStartOfDocument, Move::Start, false},
        {QKeySequence::MoveToEndOfLine, Move::End, false},
        {QKeySequence::MoveToEndOfBlock, Move::End, false},
        {QKeySequence::MoveToEndOfDocument, Move::End, false},
        {QKeySequence::SelectStartOfLine, Move::Start, true},
        {QKeySequence::SelectStartOfBlock, Move::Start, true},
        {QKeySequence::SelectStartOfDocument, Move::Start, true},
        {QKeySequence::SelectEndOfLine, Move::End, true},
        {QKeySequence::SelectEndOfBlock, Move::End, true},
        {QKeySequence::SelectEndOfDocument, Move::End, true},
    };
    for (const auto &[sequence, move, selects] : keys) {
        if (key.matches(sequence))
            return std::pair(move, selects);
    }
    return std::nullopt;
}

// Whether the field takes `key` itself, before any shortcut of the window: the keys it edits and
// moves with, and those that type without Control or Alt.
bool Takes(const QKeyEvent &key)
{
    const QKeySequence::StandardKey edits[] = {QKeySequence::Undo, QKeySequence::Paste,
                                               QKeySequence::Cut, QKeySequence::Copy,
                                               QKeySequence::SelectAll};
    for (const QKeySequence::StandardKey edit : edits) {
        if (key.matches(edit))
            return true;
    }
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier;
    return Redoes(key) || Deletes(key) || Moves(key, Qt::LeftToRight) || (plain && TypesText(key));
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

// The margins a line edit keeps around its text, inside the style's contents rectangle.
constexpr int HorizontalMargin = 2;
constexpr int VerticalMargin = 1;

} // namespace

TRowEdit::TRowEdit(QWidget *parent) : QWidget(parent), m_ownScreen(std::make_unique<ScreenModel>(1))
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_MacShowFocusRect);
    setCursor(Qt::IBeamCursor);
    setAcceptDrops(true);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    setBackgroundRole(QPalette::Base);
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
    m_rowChanged = connect(m_screen, &ScreenModel::RowChanged, this,
                           [this](int changed, const QList<TextEdit> &edits) {
                               if (changed == m_row)
                                   Show(edits);
                           });
    if (m_screen != m_ownScreen.get())
        m_ownScreen.reset();
    const RowModel::State &now = Model().Now();
    m_told = {now.cursor, Model().InsertionRange(), Model().IsComposing()};
    update();
}

void TRowEdit::Show(const QList<TextEdit> &edits)
{
    const RowModel::State &now = Model().Now();
    const TextRange selection = Model().InsertionRange();
    const Told told = std::exchange(m_told, {now.cursor, selection, Model().IsComposing()});
    update();
    updateMicroFocus();
    if (hasFocus())
        StartBlinking();
    // Each change as the row made it: an insertion, a deletion, or a replacement.
    for (const TextEdit &edit : edits) {
        if (edit.removed.isEmpty()) {
            QAccessibleTextInsertEvent inserted(this, edit.at, edit.inserted);
            QAccessible::updateAccessibility(&inserted);
        } else if (edit.inserted.isEmpty()) {
            QAccessibleTextRemoveEvent removed(this, edit.at, edit.removed);
            QAccessible::updateAccessibility(&removed);
        } else {
            QAccessibleTextUpdateEvent replaced(this, edit.at, edit.removed, edit.inserted);
            QAccessible::updateAccessibility(&replaced);
        }
    }
    if (!edits.isEmpty())
        emit textChanged(now.text);
    if (selection != told.selection) {
        emit selectionChanged();
        QAccessibleTextSelectionEvent selected(this, selection.start, selection.end);
        selected.setCursorPosition(now.cursor);
        QAccessible::updateAccessibility(&selected);
    }
    if (now.cursor != told.cursor) {
        emit cursorPositionChanged(told.cursor, now.cursor);
        if (selection.IsEmpty()) { // else the selection's event told of the cursor
            QAccessibleTextCursorEvent moved(this, now.cursor);
            QAccessible::updateAccessibility(&moved);
        }
    }
    // The row ended a composition itself, as a program's text does: the input method starts
    // afresh.
    if (told.composing && !Model().IsComposing() && !m_fromInputMethod && hasFocus())
        QGuiApplication::inputMethod()->reset();
}

void TRowEdit::setText(const QString &text)
{
    m_screen->SetText(m_row, text);
}

void TRowEdit::setCursorPosition(int position)
{
    FinishComposition();
    m_screen->Select(m_row, position, position);
}

QString TRowEdit::selectedText() const
{
    const TextRange selection = Model().InsertionRange();
    return text().mid(selection.start, selection.end - selection.start);
}

int TRowEdit::selectionStart() const
{
    return hasSelectedText() ? Model().InsertionRange().start : -1;
}

int TRowEdit::selectionEnd() const
{
    return hasSelectedText() ? Model().InsertionRange().end : -1;
}

void TRowEdit::setSelection(int start, int length)
{
    FinishComposition();
    m_screen->Select(m_row, start, start + length);
}

void TRowEdit::selectAll()
{
    FinishComposition();
    m_screen->Select(m_row, 0, int(text().size()));
}

void TRowEdit::deselect()
{
    FinishComposition();
    m_screen->Select(m_row, cursorPosition(), cursorPosition());
}

void TRowEdit::home(bool mark)
{
    Move(RowModel::Move::Start, mark);
}

void TRowEdit::end(bool mark)
{
    Move(RowModel::Move::End, mark);
}

void TRowEdit::Move(RowModel::Move move, bool selects)
{
    FinishComposition();
    m_screen->MoveCursor(m_row, move, selects);
}

void TRowEdit::copy() const
{
    if (hasSelectedText())
        QGuiApplication::clipboard()->setText(selectedText());
}

void TRowEdit::CopyToSelection() const
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (hasSelectedText() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void TRowEdit::cut()
{
    if (!hasSelectedText())
        return;
    copy();
    DeleteSelection();
}

void TRowEdit::paste()
{
    Insert(ClipboardText(QClipboard::Clipboard));
}

void TRowEdit::DeleteSelection()
{
    FinishComposition();
    m_screen->Delete(m_row, Model().InsertionRange(), Run::None);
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
    const QString shown = Model().Composing().text;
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
        CommitShown(IsComposing() ? Model().Composing().text : shown);
    if (m_waitingForInputMethod.answered)
        m_waitingForInputMethod.answered->quit();
}

void TRowEdit::Undo()
{
    m_screen->Undo(m_row);
}

void TRowEdit::Redo()
{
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
    return m_screen->Insert(m_row, text, FinishCompositionBefore(range));
}

TextRange TRowEdit::FinishCompositionBefore(TextRange range)
{
    const RowModel::State before = Model().Now();
    FinishComposition();
    return Model().Moved(before, range);
}

void TRowEdit::InitStyleOption(QStyleOptionFrame &option) const
{
    option.initFrom(this);
    option.rect = contentsRect();
    option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
}

QSize TRowEdit::sizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics(font());
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    const int height = std::max(metrics.height(), std::max(14, iconSize - 2)) + 2 * VerticalMargin;
    const int width = metrics.horizontalAdvance(u'x') * 17 + 2 * HorizontalMargin;
    QStyleOptionFrame option;
    InitStyleOption(option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QSize TRowEdit::minimumSizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics(font());
    const int height = metrics.height() + std::max(2 * VerticalMargin, metrics.leading());
    const int width = metrics.maxWidth();
    QStyleOptionFrame option;
    InitStyleOption(option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

// The text as the field draws it, with the composition at the cursor, in one line of the field's
// font; where the line starts in the field, scrolled as QLineEdit scrolls it so that the cursor
// shows; and the rectangle it is drawn in.
struct TRowEdit::Placement
{
    QTextLayout layout;
    QTextLine line;
    QPointF origin;
    QRect contents;
};

void TRowEdit::Place(Placement &placement) const
{
    QTextLayout &layout = placement.layout;
    const RowModel &row = Model();
    QString shown = row.Text();
    for (QChar &c : shown) {
        if (c == QChar::ObjectReplacementCharacter)
            c = u' ';
    }
    layout.setText(shown);
    layout.setFont(font());
    const Qt::LayoutDirection direction = shown.isEmpty()         ? layoutDirection()
                                          : shown.isRightToLeft() ? Qt::RightToLeft
                                                                  : Qt::LeftToRight;
    QTextOption option;
    option.setTextDirection(direction);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    const Composition &composing = row.Composing();
    if (!composing.IsEmpty()) {
        layout.setPreeditArea(row.Now().cursor, composing.text);
        QList<QTextLayout::FormatRange> formats;
        for (const Composition::Format &format : composing.formats) {
            const QTextCharFormat drawn = qvariant_cast<QTextFormat>(format.format).toCharFormat();
            if (drawn.isValid())
                formats.append({format.start + row.Now().cursor, format.length, drawn});
        }
        layout.setFormats(formats);
    }
    layout.beginLayout();
    placement.line = layout.createLine();
    layout.endLayout();

    QStyleOptionFrame panel;
    InitStyleOption(panel);
    placement.contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    const QRect &r = placement.contents;
    const QFontMetrics metrics = fontMetrics();
    const int textHeight =
        std::max(metrics.boundingRect(row.Text() + composing.text).height(), metrics.height());
    const int top = r.y() + (r.height() - textHeight + 1) / 2;
    const QRect lineRect(r.x() + HorizontalMargin, top, r.width() - 2 * HorizontalMargin,
                         textHeight);
    const int cursorX = qRound(placement.line.cursorToX(
        ToLayout(row.Now().cursor) + (composing.IsEmpty() ? 0 : composing.cursor)));
    const int widthUsed = qRound(placement.line.naturalTextWidth()) + 1;
    if (widthUsed <= lineRect.width()) {
        m_scroll = direction == Qt::RightToLeft ? widthUsed - lineRect.width() + 1 : 0;
    } else if (cursorX - m_scroll >= lineRect.width()) {
        m_scroll = cursorX - lineRect.width() + 1;
    } else if (cursorX - m_scroll < 0 && m_scroll < widthUsed) {
        m_scroll = cursorX;
    } else if (widthUsed - m_scroll < lineRect.width()) {
        m_scroll = widthUsed - lineRect.width() + 1;
    } else {
        m_scroll = std::max(0, m_scroll);
    }
    placement.origin =
        lineRect.topLeft() - QPointF(m_scroll, qRound(placement.line.ascent()) - metrics.ascent());
}

int TRowEdit::ToLayout(int position) const
{
    const int cursor = cursorPosition();
    return position > cursor ? position + int(Model().Composing().text.size()) : position;
}

int TRowEdit::FromLayout(int position) const
{
    const int cursor = cursorPosition();
    const int composed = int(Model().Composing().text.size());
    return position > cursor ? std::max(cursor, position - composed) : position;
}

int TRowEdit::LayoutPositionAt(qreal x) const
{
    Placement placement;
    Place(placement);
    return placement.line.xToCursor(x - placement.origin.x());
}

int TRowEdit::CompositionOffsetAt(const QPointF &point) const
{
    if (!IsComposing())
        return -1;
    const int offset = LayoutPositionAt(point.x()) - cursorPosition();
    return offset >= 0 && offset <= Model().Composing().text.size() ? offset : -1;
}

int TRowEdit::cursorPositionAt(const QPoint &point) const
{
    return std::clamp(FromLayout(LayoutPositionAt(point.x())), 0, int(text().size()));
}

int TRowEdit::CursorX(int position) const
{
    Placement placement;
    Place(placement);
    return qRound(placement.origin.x() + placement.line.cursorToX(ToLayout(position)));
}

QRect TRowEdit::cursorRect() const
{
    Placement placement;
    Place(placement);
    const Composition &composing = Model().Composing();
    const int at = ToLayout(cursorPosition()) + (composing.IsEmpty() ? 0 : composing.cursor);
    const int x = qRound(placement.origin.x() + placement.line.cursorToX(at));
    const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    return QRect(x - 5, qRound(placement.origin.y()), width + 9,
                 qRound(placement.line.height()) + 1);
}

QRect TRowEdit::CharacterRect(int position) const
{
    if (position < 0 || position >= text().size())
        return {};
    Placement placement;
    Place(placement);
    const qreal left = placement.line.cursorToX(ToLayout(position));
    const qreal right = placement.line.cursorToX(ToLayout(position + 1));
    return QRectF(placement.origin.x() + std::min(left, right), placement.origin.y(),
                  std::abs(right - left), placement.line.height())
        .toAlignedRect();
}

void TRowEdit::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionFrame panel;
    InitStyleOption(panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    Placement placement;
    Place(placement);
    painter.setClipRect(placement.contents);
    const QPalette colours = palette();
    painter.setPen(colours.text().color());
    QList<QTextLayout::FormatRange> selections;
    const TextRange selection = Model().InsertionRange();
    if (!selection.IsEmpty()) {
        QTextLayout::FormatRange selected;
        selected.start = ToLayout(selection.start);
        selected.length = ToLayout(selection.end) - selected.start;
        selected.format.setBackground(colours.brush(QPalette::Highlight));
        selected.format.setForeground(colours.brush(QPalette::HighlightedText));
        selections.append(selected);
    }
    placement.layout.draw(&painter, placement.origin, selections, placement.contents);
    const Composition &composing = Model().Composing();
    if (m_cursorShown && (composing.IsEmpty() || composing.cursorShown)) {
        const int at = ToLayout(cursorPosition()) + (composing.IsEmpty() ? 0 : composing.cursor);
        placement.layout.drawCursor(&painter, placement.origin, at,
                                    style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel));
    }
    // Where a drop would go is drawn as a caret of its own: the row's cursor and selection, and
    // so its undo history, stay as they are until the drop.
    if (m_dropAt >= 0) {
        const qreal x = placement.origin.x() + placement.line.cursorToX(ToLayout(m_dropAt));
        painter.fillRect(QRectF(qRound(x), placement.origin.y(), 1, placement.line.height()),
                         colours.text());
    }
}

void TRowEdit::StartBlinking()
{
    m_cursorShown = true;
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (flashTime >= 2)
        m_blink.start(flashTime / 2, this);
    else
        m_blink.stop();
    update();
}

void TRowEdit::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_blink.timerId()) {
        m_cursorShown = !m_cursorShown;
        update();
    } else if (event->timerId() == m_tripleClick.timerId()) {
        m_tripleClick.stop();
    } else {
        QWidget::timerEvent(event);
    }
}

void TRowEdit::focusInEvent(QFocusEvent *event)
{
    // Tabbing into a row selects what it holds, as in every edit field.
    const Qt::FocusReason reason = event->reason();
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason) &&
        !hasSelectedText())
        selectAll();
    StartBlinking();
    QWidget::focusInEvent(event);
}

void TRowEdit::focusOutEvent(QFocusEvent *event)
{
    // The selection goes with the focus, unless the window or a menu takes it for a while.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
        hasSelectedText())
        m_screen->Select(m_row, cursorPosition(), cursorPosition());
    m_blink.stop();
    m_cursorShown = false;
    update();
    QWidget::focusOutEvent(event);
}

bool TRowEdit::event(QEvent *event)
{
    // The keys the field takes itself come to it before any shortcut of the window.
    if (event->type() == QEvent::ShortcutOverride && Takes(*static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void TRowEdit::keyPressEvent(QKeyEvent *event)
{
    const Qt::LayoutDirection direction =
        layoutDirection() == Qt::RightToLeft || text().isRightToLeft() ? Qt::RightToLeft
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
        cut();
    } else if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (const std::optional<DeleteKey> key = Deletes(*event)) {
        FinishComposition();
        m_screen->Delete(m_row, *key);
    } else if (const auto move = Moves(*event, direction)) {
        Move(move->first, move->second);
    } else if (TypesText(*event)) {
        // Nothing goes in of a key that types what a row cannot hold, such as a line separator;
        // typing over a selection starts a run of its own.
        FinishComposition();
        if (IsRowText(event->text()))
            m_screen->Replace(m_row, Model().InsertionRange(), event->text(), Run::Typing);
    } else {
        event->ignore(); // Return, Escape and the keys of the window
        return;
    }
    CopyToSelection();
    event->accept();
}

void TRowEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const bool wasComposing = IsComposing();
    Composition composing;
    composing.text = event->preeditString();
    composing.cursor = int(composing.text.size());
    for (const QInputMethodEvent::Attribute &attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            composing.cursor = attribute.start;
            composing.cursorShown = attribute.length != 0;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            composing.formats.append({attribute.start, attribute.length, attribute.value});
        }
    }
    {
        const QScopedValueRollback<bool> fromInputMethod(m_fromInputMethod, true);
        // Of a commit that does not fit, nothing goes in.
        m_screen->InputMethod(m_row, event->commitString(), event->replacementStart(),
                              event->replacementLength(), composing);
    }
    event->accept();
    // A commit ends the composition; one taken away may still be followed by its commit.
    if (!event->commitString().isEmpty() && (wasComposing || m_waitingForInputMethod.answered))
        ++m_compositionsEnded;
    if (m_waitingForInputMethod.answered && !event->commitString().isEmpty())
        m_waitingForInputMethod.answered->quit();
    else if (m_waitingForInputMethod.answered && !IsComposing())
        m_waitingForInputMethod.rest->start();
}

QVariant TRowEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const RowModel::State &now = Model().Now();
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled();
    case Qt::ImCursorRectangle:
        return cursorRect();
    case Qt::ImAnchorRectangle: {
        const int x = CursorX(now.anchor);
        const QRect cursor = cursorRect();
        return QRect(x - 5, cursor.top(), cursor.width(), cursor.height());
    }
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
    case Qt::ImAbsolutePosition:
        return now.cursor;
    case Qt::ImSurroundingText:
        return now.text;
    case Qt::ImCurrentSelection:
        return selectedText();
    case Qt::ImMaximumTextLength:
        return int(2 * RowLength); // in UTF-16 units, in which a character may take two
    case Qt::ImAnchorPosition:
        return now.anchor;
    case Qt::ImReadOnly:
        return false;
    case Qt::ImTextBeforeCursor:
        return now.text.left(now.cursor);
    case Qt::ImTextAfterCursor:
        return now.text.mid(now.cursor);
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void TRowEdit::mousePressEvent(QMouseEvent *event)
{
    if (IsComposing()) {
        // A click on what the input method composes is the input method's; elsewhere the
        // composition ends first.
        if (CompositionOffsetAt(event->position()) >= 0) {
            event->accept();
            return;
        }
        FinishComposition();
    }
    if (event->button() == Qt::RightButton)
        return;
    if (event->button() == Qt::LeftButton && m_tripleClick.isActive() &&
        (event->position().toPoint() - m_tripleClickAt).manhattanLength() <
            QApplication::startDragDistance()) {
        selectAll();
        return;
    }
    const int position = cursorPositionAt(event->position().toPoint());
    const bool extends =
        event->button() == Qt::LeftButton && event->modifiers() & Qt::ShiftModifier;
    m_screen->Select(m_row, extends ? Model().Now().anchor : position, position);
    event->accept();
}

void TRowEdit::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || IsComposing())
        return;
    m_screen->Select(m_row, Model().Now().anchor, cursorPositionAt(event->position().toPoint()));
}

void TRowEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (IsComposing()) {
        if (CompositionOffsetAt(event->position()) >= 0)
            return;
        FinishComposition();
    }
    const TextRange word = Model().WordAt(cursorPositionAt(event->position().toPoint()));
    m_screen->Select(m_row, word.start, word.end);
    m_tripleClick.start(QApplication::doubleClickInterval(), this);
    m_tripleClickAt = event->position().toPoint();
    CopyToSelection();
}

void TRowEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        if (const int inComposition = CompositionOffsetAt(event->position()); inComposition >= 0) {
            QGuiApplication::inputMethod()->invokeAction(QInputMethod::Click, inComposition);
            return;
        }
    }
    if (!QGuiApplication::clipboard()->supportsSelection())
        return;
    if (event->button() == Qt::LeftButton) {
        CopyToSelection();
    } else if (event->button() == Qt::MiddleButton) {
        // The press put the cursor where the button is.
        deselect();
        Insert(ClipboardText(QClipboard::Selection));
        event->accept();
    }
}

QMenu *TRowEdit::CreateContextMenu()
{
    auto *menu = new QMenu(this);
    const bool selected = hasSelectedText();
    const auto add = [&](const char *name, const char *objectName,
                         QKeySequence::StandardKey shortcut, bool enabled, auto slot) {
        QAction *action = menu->addAction(MenuText(name) + ShortcutText(shortcut));
        action->setObjectName(QLatin1String(objectName));
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, slot);
    };
    add("&Undo", "edit-undo", QKeySequence::Undo, CanUndo(), &TRowEdit::Undo);
    add("&Redo", "edit-redo", QKeySequence::Redo, CanRedo(), &TRowEdit::Redo);
    menu->addSeparator();
    add("Cu&t", "edit-cut", QKeySequence::Cut, selected, &TRowEdit::cut);
    add("&Copy", "edit-copy", QKeySequence::Copy, selected, &TRowEdit::copy);
    add("&Paste", "edit-paste", QKeySequence::Paste,
        !ClipboardText(QClipboard::Clipboard).isEmpty(), &TRowEdit::paste);
    add("Delete", "edit-delete", QKeySequence::UnknownKey, selected, &TRowEdit::DeleteSelection);
    menu->addSeparator();
    add("Select All", "select-all", QKeySequence::SelectAll,
        !text().isEmpty() && selectedText().size() < text().size(), &TRowEdit::selectAll);
    return menu;
}

void TRowEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = CreateContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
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
    if (!text)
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

void TRowEdit::dragMoveEvent(QDragMoveEvent *event)
{
    const int position = cursorPositionAt(event->position().toPoint());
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
    QWidget::dragLeaveEvent(event);
}

void TRowEdit::ShowDropAt(int position)
{
    if (m_dropAt == position)
        return;
    m_dropAt = position;
    update();
}

void TRowEdit::dropEvent(QDropEvent *event)
{
    ShowDropAt(-1);
    const int position = cursorPositionAt(event->position().toPoint());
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
