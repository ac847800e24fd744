#include "RowEdit.h"

#include "AssistiveEvents.h"
#include "RowKeys.h"
#include "RowMenu.h"
#include "RowStyle.h"

#include <QApplication>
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

TRowEdit::TRowEdit(QWidget *parent)
    : QWidget(parent),
      m_control(m_inputMethod, RowClipboard::System(), [this] { return hasFocus(); }),
      m_ownScreen(std::make_unique<ScreenModel>(1))
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_MacShowFocusRect);
    setCursor(Qt::IBeamCursor);
    setAcceptDrops(true);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    setBackgroundRole(QPalette::Base);
    connect(&m_control, &RowControl::Changed, this, &TRowEdit::Show);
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

TRowEdit::~TRowEdit() = default;

void TRowEdit::Attach(ScreenModel &screen, int row)
{
    m_control.Attach(screen, row);
    if (&screen != m_ownScreen.get())
        m_ownScreen.reset();
    Lay();
    update();
}

void TRowEdit::Lay()
{
    const QStyleOptionFrame panel = LineEditFrame(*this);
    m_control.Lay(font(), KeyboardDirection(),
                  style()->subElementRect(QStyle::SE_LineEditContents, &panel, this));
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
    // edit.
    updateMicroFocus();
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
    m_control.Select(start, std::clamp(start + length, 0, int(text().size())));
}

void TRowEdit::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QStyleOptionFrame panel = LineEditFrame(*this);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    RowLayout &layout = m_control.Layout();
    layout.Scroll();
    layout.Draw(painter, palette(), Model().InsertionRange(), m_cursorShown,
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
    m_control.FocusIn(event->reason());
    StartBlinking();
    QWidget::focusInEvent(event);
}

void TRowEdit::focusOutEvent(QFocusEvent *event)
{
    m_control.FocusOut(event->reason());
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
    event->setAccepted(m_control.Key(*event));
}

void TRowEdit::inputMethodEvent(QInputMethodEvent *event)
{
    m_control.TakeInputMethodEvent(*event);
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
    const QVariant answer = m_control.InputMethodAnswer(query, argument, TextCursorWidth(*this));
    return answer.isValid() ? answer : QWidget::inputMethodQuery(query);
}

void TRowEdit::mousePressEvent(QMouseEvent *event)
{
    m_control.MousePress(*event);
}

void TRowEdit::mouseMoveEvent(QMouseEvent *event)
{
    m_control.MouseMove(*event, layoutDirection() == Qt::RightToLeft);
}

void TRowEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_control.MouseDoubleClick(*event);
}

void TRowEdit::mouseReleaseEvent(QMouseEvent *event)
{
    m_control.MouseRelease(*event);
}

void TRowEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = CreateRowMenu(this, m_control.Menu());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void TRowEdit::dragEnterEvent(QDragEnterEvent *event)
{
    ShowDropAt(m_control.DragEnter(*event));
}

void TRowEdit::dragMoveEvent(QDragMoveEvent *event)
{
    ShowDropAt(m_control.DragMove(*event));
}

void TRowEdit::dragLeaveEvent(QDragLeaveEvent *event)
{
    ShowDropAt(-1);
    m_control.DragLeave();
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
    if (m_control.Drop(*event))
        setFocus(Qt::MouseFocusReason);
}
