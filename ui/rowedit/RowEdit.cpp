#include "RowEdit.h"

#include "AssistiveEvents.h"
#include "RowInputAnswer.h"
#include "RowKeys.h"
#include "RowMenu.h"
#include "RowStyle.h"
#include "RowText.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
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

// The direction the keyboard types in, which an empty row takes, as a line edit's: the input
// method's. Before 6.8, Qt's Wayland input context asks a seat for it that a compositor without
// input devices (a headless one) does not have, and crashes; there the desktop's language stands
// in, as it does in Qt's own answer where the input method has none.
Qt::LayoutDirection KeyboardDirection()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return QLocale::system().textDirection();
#endif
    const Qt::LayoutDirection direction = QGuiApplication::inputMethod()->inputDirection();
    return direction == Qt::RightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
}

// The selection of `state` as a line edit tells it: -1 to -1 without one.
TextRange SelectionOf(const RowModel::State &state)
{
    if (!state.HasSelection())
        return {-1, -1};
    return {std::min(state.cursor, state.anchor), std::max(state.cursor, state.anchor)};
}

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
    // Once the input method composes here, it reads this row's text and cursor, not the last
    // field's, also where the focus changed nothing of the row.
    connect(qApp, &QGuiApplication::focusObjectChanged, this, [this](QObject *focus) {
        if (focus == this)
            QGuiApplication::inputMethod()->update(Qt::ImQueryAll);
    });
    // An empty row reads as the keyboard types.
    connect(QGuiApplication::inputMethod(), &QInputMethod::inputDirectionChanged, this, [this] {
        Lay();
        update();
    });
}

TRowEdit::~TRowEdit()
{
    disconnect(m_rowChanged);
    if (m_screen)
        m_screen->SetCompositionGate(m_row, {});
}

void TRowEdit::Attach(ScreenModel &screen, int row)
{
    disconnect(m_rowChanged);
    if (m_screen)
        m_screen->SetCompositionGate(m_row, {});
    m_screen = &screen;
    m_row = std::clamp(row, 0, screen.RowCount() - 1);
    // The row's composition ends through the input method where the field has the focus, as it
    // composes there; elsewhere the row puts in what it shows.
    m_screen->SetCompositionGate(
        m_row, [this](ScreenModel &model, int ending) { m_ender.End(model, ending, hasFocus()); });
    m_rowChanged = connect(m_screen, &ScreenModel::RowChanged, this,
                           [this](int changed, const RowChange &change) {
                               if (changed == m_row)
                                   Show(change);
                           });
    if (m_screen != m_ownScreen.get())
        m_ownScreen.reset();
    Lay();
    update();
}

void TRowEdit::Lay()
{
    const QStyleOptionFrame panel = LineEditFrame(*this);
    const RowModel &model = Model();
    m_layout.Update({model.Text(), model.Now().cursor, model.Composing(), font(),
                     KeyboardDirection(),
                     style()->subElementRect(QStyle::SE_LineEditContents, &panel, this)});
}

void TRowEdit::Show(const RowChange &change)
{
    Lay();
    update();
    if (hasFocus())
        StartBlinking();
    Tell(change);
}

void TRowEdit::Tell(const RowChange &change)
{
    TellTextEdits(this, change.edits);
    if (!change.edits.isEmpty())
        emit textChanged(text());
    const TextRange selection = SelectionOf(change.after);
    if (selection != SelectionOf(change.before)) {
        emit selectionChanged();
        TellSelection(this, selection.start, selection.end, change.after.cursor);
    }
    if (change.after.cursor != change.before.cursor) {
        emit cursorPositionChanged(change.before.cursor, change.after.cursor);
        if (!change.after.HasSelection()) // else the selection's event told of the cursor
            TellCaret(this, change.after.cursor);
    }
    // The input method reads the text around the cursor anew after every change, as from a line
    // edit; where the row ended a composition itself, as a program's text does, it starts afresh.
    updateMicroFocus();
    if (change.composedBefore && !change.composesAfter && !change.fromInputMethod && hasFocus())
        QGuiApplication::inputMethod()->reset();
}

QString TRowEdit::text() const
{
    const QString &text = Model().Text();
    return text.isNull() ? QString(QLatin1String("")) : text;
}

void TRowEdit::setCursorPosition(int position)
{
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

void TRowEdit::setSelection(int start, int length)
{
    if (start < 0 || start > text().size())
        return;
    m_screen->Select(m_row, start, std::clamp(start + length, 0, int(text().size())));
}

void TRowEdit::selectAll()
{
    m_screen->SelectAll(m_row);
}

void TRowEdit::deselect()
{
    m_screen->Deselect(m_row);
}

void TRowEdit::MoveCursor(RowModel::Move move, bool selects)
{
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

void TRowEdit::DeleteSelection()
{
    m_screen->Delete(m_row, Model().InsertionRange(), Run::None);
}

Taken TRowEdit::Insert(QStringView text, TextRange range)
{
    return m_screen->Insert(m_row, text, range);
}

void TRowEdit::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QStyleOptionFrame panel = LineEditFrame(*this);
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
    if (event->type() == QEvent::ShortcutOverride &&
        TakesBeforeShortcuts(*static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void TRowEdit::keyPressEvent(QKeyEvent *event)
{
    const KeyCommand command = CommandOf(*event, m_layout.Direction());
    if (command.kind == KeyCommand::Kind::None) {
        event->ignore(); // Return, Escape and the keys of the window
        return;
    }
    RunKey(command, event->text());
    CopyToSelection();
    event->accept();
}

void TRowEdit::RunKey(const KeyCommand &command, const QString &typed)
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
        // What leaves the row to its end, or the whole row, goes to the clipboard, as in a line
        // edit: the row as the composition's end leaves it.
        m_screen->EndComposition(m_row);
        const bool cuts = command.deletes == DeleteKey::ToEnd || command.deletes == DeleteKey::Row;
        const QString cut =
            command.deletes == DeleteKey::Row ? text() : text().mid(cursorPosition());
        if (m_screen->Delete(m_row, command.deletes) && cuts)
            QGuiApplication::clipboard()->setText(cut);
        return;
    }
    case Kind::Move:
        return MoveCursor(command.move, command.selects);
    case Kind::Type:
        // Nothing goes in of a key that types what a row cannot hold, such as a line separator,
        // though the composition ends as for any key; typing over a selection starts a run of its
        // own.
        if (!IsRowText(typed))
            return m_screen->EndComposition(m_row);
        m_screen->Replace(m_row, Model().InsertionRange(), typed, Run::Typing);
        return;
    case Kind::None:
        return;
    }
}

void TRowEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // Of a commit that does not fit, nothing goes in.
    m_ender.Take(*m_screen, m_row, CompositionEnder::EditOf(*event));
    event->accept();
}

QVariant TRowEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    return inputMethodQuery(query, QVariant());
}

QVariant TRowEdit::inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const
{
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled();
    case Qt::ImFont:
        return font();
    default:
        break;
    }
    const QVariant answer =
        RowInputAnswer(query, argument, text(), Model().Now(), m_layout, TextCursorWidth(*this));
    return answer.isValid() ? answer : QWidget::inputMethodQuery(query);
}

void TRowEdit::mousePressEvent(QMouseEvent *event)
{
    // A click on what the input method composes is the input method's; elsewhere the composition
    // ends first.
    if (ClickComposes(*event) || event->button() == Qt::RightButton)
        return;
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton && m_clicks.IsThirdClick(point))
        return selectAll();
    const bool extends =
        event->button() == Qt::LeftButton && event->modifiers() & Qt::ShiftModifier;
    const RowClicks::Selection selection =
        m_clicks.Press(m_layout, point, extends, Model().Now().anchor);
    if (event->button() != Qt::LeftButton)
        m_clicks.Released();
    m_screen->Select(m_row, selection.anchor, selection.cursor);
}

bool TRowEdit::ClickComposes(QMouseEvent &event)
{
    if (!IsComposing())
        return false;
    if (m_layout.CompositionOffsetAt(event.position().x()) >= 0) {
        event.accept();
        return true;
    }
    m_screen->EndComposition(m_row); // the click lands where the row then has its text
    return false;
}

void TRowEdit::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || IsComposing())
        return;
    const RowClicks::Selection selection =
        m_clicks.Drag(m_layout, event->position().toPoint(), Model().Now().anchor,
                      int(text().size()), layoutDirection() == Qt::RightToLeft);
    m_screen->Select(m_row, selection.anchor, selection.cursor);
}

void TRowEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || ClickComposes(*event))
        return;
    const TextRange word = Model().WordAt(m_layout.PositionAt(event->position().x()));
    m_screen->Select(m_row, word.start, word.end);
    m_clicks.DoubleClicked(event->position().toPoint());
    CopyToSelection();
}

void TRowEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_clicks.Released();
        if (const int inComposition = m_layout.CompositionOffsetAt(event->position().x());
            inComposition >= 0) {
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

void TRowEdit::contextMenuEvent(QContextMenuEvent *event)
{
    const bool selected = hasSelectedText();
    const bool all = !text().isEmpty() && selectedText().size() < text().size();
    const bool pastes = !ClipboardText(QClipboard::Clipboard).isEmpty();
    QMenu *menu = CreateRowMenu(
        this,
        {
            {"&Undo", "edit-undo", QKeySequence::Undo, CanUndo(), [this] { Undo(); }},
            {"&Redo", "edit-redo", QKeySequence::Redo, CanRedo(), [this] { Redo(); }},
            {},
            {"Cu&t", "edit-cut", QKeySequence::Cut, selected, [this] { cut(); }},
            {"&Copy", "edit-copy", QKeySequence::Copy, selected, [this] { copy(); }},
            {"&Paste", "edit-paste", QKeySequence::Paste, pastes, [this] { paste(); }},
            {"Delete", "edit-delete", QKeySequence::UnknownKey, selected,
             [this] { DeleteSelection(); }},
            {},
            {"Select All", "select-all", QKeySequence::SelectAll, all, [this] { selectAll(); }},
        });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void TRowEdit::dragEnterEvent(QDragEnterEvent *event)
{
    m_drag.End(); // a new drag
    dragMoveEvent(event);
}

void TRowEdit::dragMoveEvent(QDragMoveEvent *event)
{
    const int position = m_layout.PositionAt(event->position().x());
    const Qt::DropAction answer = m_drag.AnswerAt(*event, *m_screen, m_row, position);
    ShowDropAt(answer == Qt::IgnoreAction ? -1 : position);
    if (answer != Qt::IgnoreAction)
        event->setDropAction(answer);
    event->setAccepted(answer != Qt::IgnoreAction);
}

void TRowEdit::dragLeaveEvent(QDragLeaveEvent *event)
{
    ShowDropAt(-1);
    m_drag.End();
    QWidget::dragLeaveEvent(event);
}

void TRowEdit::ShowDropAt(int position)
{
    if (std::exchange(m_dropAt, position) != position)
        update();
}

void TRowEdit::dropEvent(QDropEvent *event)
{
    ShowDropAt(-1);
    const int position = m_layout.PositionAt(event->position().x());
    const Qt::DropAction answer = m_drag.AnswerAt(*event, *m_screen, m_row, position);
    const SplitText *text = m_drag.Lines(event->mimeData(), m_screen->RowCount());
    event->setAccepted(answer != Qt::IgnoreAction);
    if (event->isAccepted()) {
        event->setDropAction(answer);
        m_screen->Drop(m_row, *text, position);
        setFocus(Qt::MouseFocusReason);
    }
    m_drag.End();
}
