/*
 * Shows and edits one row of a ScreenModel in the manner of a line edit, while the text, cursor
 * and selection live in the model. Keys, mouse, menu, input method and drops become calls on the
 * screen. Its RowChanged signal comes back to Show, which lays the text out anew, repaints, and
 * tells listeners and screen readers. The layout turns points into positions and back, so it has
 * to be refreshed whenever something it was given changes. Edits made here end an input method's
 * composition first, since ending it can change the text and the cursor.
 */
#include "RowEdit.h"

#include "RowKeys.h"
#include "RowRules.h"
#include "RowText.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <algorithm>
#include <utility>

namespace {

QString ClipboardText(QClipboard::Mode mode)
{
    return QGuiApplication::clipboard()->text(mode);
}

// `shortcut` as a context menu shows it after an action's name, where the platform shows them.
QString ShortcutText(QKeySequence::StandardKey shortcut)
{
    const QString keys = QKeySequence(shortcut).toString(QKeySequence::NativeText);
    if (keys.isEmpty() || !QGuiApplication::styleHints()->showShortcutsInContextMenus() ||
        QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus))
        return QString();
    // A menu sets what follows a tab in its shortcut column, so the keys are shown without being
    // bound to the action.
    return u'\t' + keys;
}

// The name of an entry of an edit field's context menu, in the language of Qt's own edit fields.
QString MenuText(const char *name)
{
    // The context "QLineEdit" finds Qt's own translations. A name has to match Qt's wording
    // exactly, "&" included, or it stays untranslated.
    return QCoreApplication::translate("QLineEdit", name);
}

// The selection of `state` as a line edit tells it: -1 to -1 without one.
TextRange SelectionOf(const RowModel::State &state)
{
    if (!state.HasSelection())
        return {-1, -1};
    // The range runs upwards whichever way the text was selected: anchor 5 and cursor 2 give 2 to
    // 5.
    return {std::min(state.cursor, state.anchor), std::max(state.cursor, state.anchor)};
}

// The margins a line edit keeps around its text, inside the style's contents rectangle.
constexpr int HorizontalMargin = 2;
constexpr int VerticalMargin = 1;

} // namespace

// The row starts out on a one-row screen of its own, so m_screen is set and every method works
// before Attach is called from outside.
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

// Qt would cut this connection only in QObject's destructor, after the members here are gone; a
// change signalled in between would run the lambda on a half-destroyed row.
TRowEdit::~TRowEdit()
{
    disconnect(m_rowChanged);
}

// Makes the row show `row` of `screen`, held to the rows there are: 7 on a screen of three rows
// becomes 2. The row does not own the screen, which has to outlive its use here. The switch itself
// sends no textChanged or other change signal.
void TRowEdit::Attach(ScreenModel &screen, int row)
{
    // Without this, a row attached a second time would still follow its former screen.
    disconnect(m_rowChanged);
    m_screen = &screen;
    m_row = std::clamp(row, 0, screen.RowCount() - 1);
    m_rowChanged = connect(m_screen, &ScreenModel::RowChanged, this,
                           [this](int changed, const RowChange &change) {
                               // The screen signals changes of all its rows; m_row is read as the
                               // signal arrives.
                               if (changed == m_row)
                                   Show(change);
                           });
    // The own screen goes only now, when neither m_screen nor the connection refers to it. The
    // constructor's call attaches that very screen and keeps it.
    if (m_screen != m_ownScreen.get())
        m_ownScreen.reset();
    Lay();
    update();
}

// Hands the layout all it depends on. Whatever changes one of these has to call this: Show for the
// model's text, cursor and composition, changeEvent for font, style and direction, resizeEvent for
// the rectangle.
void TRowEdit::Lay()
{
    QStyleOptionFrame panel;
    InitStyleOption(panel);
    const RowModel &model = Model();
    m_layout.Update({model.Text(), model.Now().cursor, model.Composing(), font(), layoutDirection(),
                     style()->subElementRect(QStyle::SE_LineEditContents, &panel, this)});
}

// The layout is renewed before Tell, because a listener or screen reader told of the change may
// ask for the cursor's rectangle at once. Blinking starts over so that the cursor is visible while
// it moves.
void TRowEdit::Show(const RowChange &change)
{
    Lay();
    update();
    if (hasFocus())
        StartBlinking();
    Tell(change);
}

// Reports one change in a fixed order: the text, then the selection, then the cursor, and last the
// input method. By then the model already holds the new state, so the old one is taken from
// `change`.
void TRowEdit::Tell(const RowChange &change)
{
    // Each change as the row made it, where it made it: an insertion, a deletion, or a
    // replacement.
    for (const TextEdit &edit : change.edits) {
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
    // One signal for the whole change, however many edits it is made of.
    if (!change.edits.isEmpty())
        emit textChanged(text());
    const TextRange selection = SelectionOf(change.after);
    if (selection != SelectionOf(change.before)) {
        emit selectionChanged();
        QAccessibleTextSelectionEvent selected(this, selection.start, selection.end);
        selected.setCursorPosition(change.after.cursor);
        QAccessible::updateAccessibility(&selected);
    }
    if (change.after.cursor != change.before.cursor) {
        emit cursorPositionChanged(change.before.cursor, change.after.cursor);
        if (!change.after.HasSelection()) { // else the selection's event told of the cursor
            QAccessibleTextCursorEvent moved(this, change.after.cursor);
            QAccessible::updateAccessibility(&moved);
        }
    }
    // The input method reads the text around the cursor anew after every change, as from a line
    // edit; where the row ended a composition itself, as a program's text does, it starts afresh.
    updateMicroFocus();
    // The input method serves the field with the focus, so a row without it must not reset a
    // composition going on elsewhere.
    if (change.composedBefore && !change.composesAfter && !change.fromInputMethod && hasFocus())
        QGuiApplication::inputMethod()->reset();
}

QString TRowEdit::text() const
{
    const QString &text = Model().Text();
    return text.isNull() ? QString(QLatin1String("")) : text;
}

void TRowEdit::setText(const QString &text)
{
    // Unlike the edits below, this does not end a composition first; where the new text ends one,
    // Tell resets the input method.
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
    return SelectionOf(Model().Now()).start;
}

int TRowEdit::selectionEnd() const
{
    return SelectionOf(Model().Now()).end;
}

// Selects from `start`, where the anchor goes, to `start` + `length`, where the cursor goes. A
// negative length selects backwards, and the end is held to the text: in "abcdef", 4 and -3 put
// the cursor at 1, 4 and 9 put it at 6. A start outside the text changes nothing.
void TRowEdit::setSelection(int start, int length)
{
    if (start < 0 || start > text().size())
        return;
    FinishComposition();
    m_screen->Select(m_row, start, std::clamp(start + length, 0, int(text().size())));
}

void TRowEdit::selectAll()
{
    FinishComposition();
    m_screen->Select(m_row, 0, int(text().size()));
}

void TRowEdit::deselect()
{
    FinishComposition();
    // The cursor is read after the composition has ended, since ending it can move the cursor.
    m_screen->Select(m_row, cursorPosition(), cursorPosition());
}

void TRowEdit::Move(RowModel::Move move, bool selects)
{
    FinishComposition();
    m_screen->MoveCursor(m_row, move, selects);
}

void TRowEdit::copy() const
{
    // Without a selection the clipboard keeps what it holds.
    if (hasSelectedText())
        QGuiApplication::clipboard()->setText(selectedText());
}

// Copies to the selection clipboard, which a middle click pastes from, where the platform has one,
// as X11 does; elsewhere it does nothing.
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
    // Copied first: once deleted, the selection has no text left to copy.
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

// Ends what an input method is composing in this row, through the same m_ender that
// inputMethodEvent hands its edits to. A position read before this call may no longer fit the text
// after it.
void TRowEdit::FinishComposition()
{
    m_ender.End(*m_screen, m_row, hasFocus());
}

void TRowEdit::Undo()
{
    m_screen->Undo(m_row);
}

void TRowEdit::Redo()
{
    m_screen->Redo(m_row);
}

// The range is worked out as an argument, so the composition is over before the screen inserts
// anything. Returns how much of the text the row took.
Taken TRowEdit::Insert(QStringView text, TextRange range)
{
    return m_screen->Insert(m_row, text, FinishCompositionBefore(range));
}

TextRange TRowEdit::FinishCompositionBefore(TextRange range)
{
    // A copy, since ending the composition changes what Now() gives. Moved needs this earlier
    // state to carry `range`, measured in the text as it was, over to the text as it is now.
    const RowModel::State before = Model().Now();
    FinishComposition();
    return Model().Moved(before, range);
}

// The frame as a line edit describes it to the style. Lay, the size hints and paintEvent all start
// from it, so that the text's rectangle, the widget's size and the drawn panel agree.
void TRowEdit::InitStyleOption(QStyleOptionFrame &option) const
{
    option.initFrom(this);
    option.rect = contentsRect();
    option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
}

int TRowEdit::CursorWidth() const
{
    return style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
}

// Room for 17 letters "x" and the margins, to which the style adds its frame. With a font 15 high,
// an "x" 7 wide and small icons of 16, the contents are 7 * 17 + 4 = 123 wide and max(15, 14) + 2
// = 17 high.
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
    // Polishing can change the font, so it has to come before the font is measured.
    ensurePolished();
    const QFontMetrics metrics(font());
    const int height = metrics.height() + std::max(2 * VerticalMargin, metrics.leading());
    const int width = metrics.maxWidth() + 2 * HorizontalMargin;
    QStyleOptionFrame option;
    InitStyleOption(option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

int TRowEdit::cursorPositionAt(const QPoint &point) const
{
    // Only x counts, as a row is a single line: a point above or below the text gives a position
    // too.
    return m_layout.PositionAt(point.x());
}

QRect TRowEdit::cursorRect() const
{
    return m_layout.CursorRect(CursorWidth());
}

void TRowEdit::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionFrame panel;
    InitStyleOption(panel);
    // The panel goes first, since it paints the ground that the text, selection and cursor are
    // drawn on.
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    m_layout.Scroll();
    m_layout.Draw(painter, palette(), Model().InsertionRange(), m_cursorShown,
                  style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel), m_dropAt);
}

void TRowEdit::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        // Each of these changes can alter the width of the text or the rectangle the style leaves
        // for it, so the old layout no longer fits.
        Lay();
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void TRowEdit::resizeEvent(QResizeEvent *event)
{
    Lay();
    QWidget::resizeEvent(event);
}

// Shows the cursor at once and starts its blinking over. The flash time covers one showing and one
// hiding, so the timer runs at half of it: 1000 gives 500 ms. Below 2 the half would be 0, a timer
// that fires without pause; the cursor then stays on steadily.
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
        // The timer repeats by itself; stopped at its first tick, it marks the time in which a
        // press still counts as a third click.
        m_tripleClick.stop();
    } else {
        QWidget::timerEvent(event);
    }
}

void TRowEdit::focusInEvent(QFocusEvent *event)
{
    // Tabbing into a row selects what it holds, as in every edit field.
    const Qt::FocusReason reason = event->reason();
    // A selection the row already has is kept, and so is the cursor when the focus comes by the
    // mouse or with the window.
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason) &&
        !hasSelectedText())
        selectAll();
    StartBlinking();
    // The input method composes here from now on: it reads this row's text and cursor, not the
    // last field's.
    updateMicroFocus();
    QWidget::focusInEvent(event);
}

void TRowEdit::focusOutEvent(QFocusEvent *event)
{
    // The selection goes with the focus, unless the window or a menu takes it for a while.
    const Qt::FocusReason reason = event->reason();
    // The row's context menu is such a popup: its Cut, Copy and Delete need the selection to be
    // still there.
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
    if (event->type() == QEvent::ShortcutOverride &&
        TakesBeforeShortcuts(*static_cast<QKeyEvent *>(event))) {
        // Accepting a ShortcutOverride makes Qt send the key on as an ordinary key press instead
        // of triggering a shortcut.
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void TRowEdit::keyPressEvent(QKeyEvent *event)
{
    // Either the layout or the text itself can make the row run from right to left, and CommandOf
    // reads the key by that direction.
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft || text().isRightToLeft();
    const KeyCommand command = CommandOf(*event, rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    if (command.kind == KeyCommand::Kind::None) {
        event->ignore(); // Return, Escape and the keys of the window
        return;
    }
    Run(command, event->text());
    // Any key may have changed the selection, as Shift with an arrow does; where nothing is
    // selected this leaves the selection clipboard alone.
    CopyToSelection();
    event->accept();
}

// Carries out one key's command; `typed` matters only to Type. Whatever moves the cursor or edits
// the text ends a composition on its way, except Undo and Redo, which go straight to the screen.
void TRowEdit::Run(const KeyCommand &command, const QString &typed)
{
    using Kind = KeyCommand::Kind;
    switch (command.kind) {
    case Kind::Undo:
        return Undo();
    case Kind::Redo:
        return Redo();
    case Kind::Paste:
    case Kind::PasteSelection:
        Insert(ClipboardText(command.kind == Kind::Paste ? QClipboard::Clipboard
                                                         : QClipboard::Selection));
        return;
    case Kind::Cut:
        return cut();
    case Kind::Copy:
        return copy();
    case Kind::SelectAll:
        return selectAll();
    case Kind::Delete: {
        FinishComposition();
        // What leaves the row to its end, or the whole row, goes to the clipboard, as in a line
        // edit.
        const bool cuts = command.deletes == DeleteKey::ToEnd || command.deletes == DeleteKey::Row;
        // Read before the deletion, while the text is still there: in "abcdef" with the cursor at
        // 2, deleting to the end cuts "cdef". Where Delete reports that nothing went, the
        // clipboard is left alone.
        const QString cut =
            command.deletes == DeleteKey::Row ? text() : text().mid(cursorPosition());
        if (m_screen->Delete(m_row, command.deletes) && cuts)
            QGuiApplication::clipboard()->setText(cut);
        return;
    }
    case Kind::Move:
        return Move(command.move, command.selects);
    case Kind::Type:
        // Nothing goes in of a key that types what a row cannot hold, such as a line separator;
        // typing over a selection starts a run of its own.
        FinishComposition();
        if (IsRowText(typed))
            m_screen->Replace(m_row, Model().InsertionRange(), typed, Run::Typing);
        return;
    case Kind::None:
        return;
    }
}

// Gathers the event into one edit, with the text to commit, the text still being composed and any
// selection asked for, and gives it to m_ender to apply to the row as a whole.
void TRowEdit::inputMethodEvent(QInputMethodEvent *event)
{
    InputMethodEdit edit = InputMethodEdit::Committing(
        event->commitString(), event->replacementStart(), event->replacementLength());
    Composition &composing = edit.composing;
    composing.text = event->preeditString();
    // The cursor stands after the composed text unless a Cursor attribute below places it
    // elsewhere.
    composing.cursor = int(composing.text.size());
    for (const QInputMethodEvent::Attribute &attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            composing.cursor = attribute.start;
            // By Qt's convention a Cursor attribute of length 0 asks for the cursor to be hidden.
            composing.cursorShown = attribute.length != 0;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            composing.formats.append({attribute.start, attribute.length, attribute.value});
        } else if (attribute.type == QInputMethodEvent::Selection) {
            // Turned from start and length into two positions: 3 and 2 become 3 and 5.
            edit.selection = std::pair(attribute.start, attribute.start + attribute.length);
        }
    }
    // Of a commit that does not fit, nothing goes in.
    m_ender.Take(*m_screen, m_row, edit);
    event->accept();
}

QVariant TRowEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    return inputMethodQuery(query, QVariant());
}

QVariant TRowEdit::inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const
{
    const RowModel::State &now = Model().Now();
    // Asked of a point, the answers are of the position there.
    const QPointF point = argument.toPointF();
    // An argument that holds no point converts to 0, 0, which isNull() takes as none asked for;
    // the answer is then of the cursor.
    const int position = point.isNull() ? now.cursor : m_layout.PositionAt(point.x());
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled();
    case Qt::ImCursorRectangle:
        return cursorRect();
    case Qt::ImAnchorRectangle:
        return now.HasSelection() ? m_layout.CursorRectAt(now.anchor, CursorWidth()) : cursorRect();
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
    case Qt::ImAbsolutePosition:
        return position;
    case Qt::ImSurroundingText:
        return text();
    case Qt::ImCurrentSelection:
        return selectedText();
    case Qt::ImMaximumTextLength:
        // Tells the input method how much a row holds.
        return int(RowLength);
    case Qt::ImAnchorPosition:
        return now.anchor;
    case Qt::ImReadOnly:
        return false;
    case Qt::ImTextBeforeCursor:
        // With "abcdef" and position 2 this gives "ab", and the query for the text after the
        // cursor gives "cdef".
        return text().left(position);
    case Qt::ImTextAfterCursor:
        return text().mid(position);
    default:
        return QWidget::inputMethodQuery(query);
    }
}

// The order of the checks decides whose press it is: first the composition's, then the context
// menu's, then a triple click, and only then one that places the cursor.
void TRowEdit::mousePressEvent(QMouseEvent *event)
{
    const qreal x = event->position().x();
    if (IsComposing()) {
        // A click on what the input method composes is the input method's; elsewhere the
        // composition ends first.
        if (m_layout.CompositionOffsetAt(x) >= 0) {
            event->accept();
            return;
        }
        FinishComposition();
    }
    // The right button leaves cursor and selection as they are, for the context menu to work on.
    if (event->button() == Qt::RightButton)
        return;
    const bool left = event->button() == Qt::LeftButton;
    // A third click is a press soon after a double click and near it. With a drag distance of 10,
    // a press 4 across and 5 down from it adds up to 9 and counts.
    if (left && m_tripleClick.isActive() &&
        (event->position().toPoint() - m_tripleClickAt).manhattanLength() <
            QApplication::startDragDistance()) {
        selectAll();
        return;
    }
    const int position = m_layout.PositionAt(x);
    const bool extends = left && event->modifiers() & Qt::ShiftModifier;
    // With Shift the old anchor stays: anchor 2 and a click at 6 select 2 to 6. Otherwise anchor
    // and cursor meet at the click, which clears the selection.
    m_screen->Select(m_row, extends ? Model().Now().anchor : position, position);
    if (left)
        m_pressedAt = event->position().toPoint();
    event->accept();
}

void TRowEdit::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || IsComposing())
        return;
    // A drag well below or above the press selects to the end or the start, as a line edit's
    // quick selection does.
    const int threshold = QGuiApplication::styleHints()->mouseQuickSelectionThreshold();
    const int y = event->position().toPoint().y();
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    // With the press at y 10 and a threshold of 20, the quick selection begins at y 31 going down
    // and at y -11 going up. A threshold of 0 turns it off, and the pointer's x alone decides.
    if (m_pressedAt && threshold > 0 && y > m_pressedAt->y() + threshold)
        m_screen->MoveCursor(m_row, rightToLeft ? RowModel::Move::Start : RowModel::Move::End,
                             true);
    else if (m_pressedAt && threshold > 0 && y + threshold < m_pressedAt->y())
        m_screen->MoveCursor(m_row, rightToLeft ? RowModel::Move::End : RowModel::Move::Start,
                             true);
    else
        m_screen->Select(m_row, Model().Now().anchor, m_layout.PositionAt(event->position().x()));
}

void TRowEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const qreal x = event->position().x();
    if (IsComposing()) {
        if (m_layout.CompositionOffsetAt(x) >= 0)
            return;
        FinishComposition();
    }
    const TextRange word = Model().WordAt(m_layout.PositionAt(x));
    // The anchor goes to the word's start and the cursor to its end, so a drag that follows
    // extends from the start.
    m_screen->Select(m_row, word.start, word.end);
    m_tripleClick.start(QApplication::doubleClickInterval(), this);
    m_tripleClickAt = event->position().toPoint();
    CopyToSelection();
}

void TRowEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressedAt.reset();
        // Offset 0, the first place in the composed text, is a valid answer; only a negative one
        // means the release was outside it.
        if (const int inComposition = m_layout.CompositionOffsetAt(event->position().x());
            inComposition >= 0) {
            QGuiApplication::inputMethod()->invokeAction(QInputMethod::Click, inComposition);
            return;
        }
    }
    if (!QGuiApplication::clipboard()->supportsSelection())
        return;
    if (event->button() == Qt::LeftButton) {
        // A selection dragged with the mouse is copied here, once at the release, not at each
        // move.
        CopyToSelection();
    } else if (event->button() == Qt::MiddleButton) {
        // The press put the cursor where the button is.
        deselect();
        // With the selection cleared, the text goes in at the cursor and replaces nothing.
        Insert(ClipboardText(QClipboard::Selection));
        event->accept();
    }
}

// Builds the menu as a child of the row and leaves showing it to the caller. What is enabled is
// settled here, from the row and the clipboard as they are now, so a menu is made anew each time
// it is opened.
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
    // UnknownKey has no key sequence, so ShortcutText adds nothing to this entry.
    add("Delete", "edit-delete", QKeySequence::UnknownKey, selected, &TRowEdit::DeleteSelection);
    menu->addSeparator();
    // Disabled for an empty row and where the whole text is selected already.
    add("Select All", "select-all", QKeySequence::SelectAll,
        !text().isEmpty() && selectedText().size() < text().size(), &TRowEdit::selectAll);
    return menu;
}

void TRowEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = CreateContextMenu();
    // popup() returns while the menu is still open, so the menu has to delete itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

// The dragged text split into rows, or null where the drag has none; that there is none is
// remembered too. The pointer leads into m_drag and is good only until m_drag is reset.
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

// The action the row would answer a drop at `position` with; IgnoreAction refuses it. Where all of
// the text fits, a proposed move or copy is taken if the source offers it, otherwise a move before
// a copy: a proposed link with both on offer becomes a move.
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
    // The data of a new drag may lie at the address of an earlier one, and DragText, which
    // compares addresses, would then give the old text.
    m_drag.reset(); // a new drag
    dragMoveEvent(event);
}

void TRowEdit::dragMoveEvent(QDragMoveEvent *event)
{
    const int position = m_layout.PositionAt(event->position().x());
    const Qt::DropAction answer = DropAnswer(*event, position);
    // Position -1 takes the drop mark away, so the mark is seen only where a drop would be
    // accepted.
    ShowDropAt(answer == Qt::IgnoreAction ? -1 : position);
    if (answer == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    // The answer can differ from the proposed action, so it is set explicitly before the event is
    // accepted.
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
    // Moves come in quick succession, many at the same position; only a changed one needs a
    // repaint.
    if (m_dropAt == position)
        return;
    m_dropAt = position;
    update();
}

void TRowEdit::dropEvent(QDropEvent *event)
{
    ShowDropAt(-1);
    const int position = m_layout.PositionAt(event->position().x());
    // Asked afresh for the place of the drop itself, not taken from the last move.
    const Qt::DropAction answer = DropAnswer(*event, position);
    const SplitText *text = DragText(*event);
    if (answer == Qt::IgnoreAction || !text) {
        m_drag.reset();
        event->ignore();
        return;
    }
    // Ending a composition can shift the text, so the drop position is carried over with it.
    // `text` points into m_drag, which therefore is reset only afterwards.
    m_screen->Drop(m_row, *text, FinishCompositionBefore({position, position}).start);
    m_drag.reset();
    // Tells the source what was done: after a move it removes its own text, after a copy it keeps
    // it.
    event->setDropAction(answer);
    event->accept();
    // With the mouse as the reason, focusInEvent does not select the whole row, as it would for
    // Tab.
    setFocus(Qt::MouseFocusReason);
}
