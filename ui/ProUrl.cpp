#include "ProUrl.h"

#include "CannotOpenMessage.h"
#include "UrlOpener.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

TProUrlLabel::TProUrlLabel(QWidget *parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    QFont underlined; // only the underline is set; the rest comes from the window's font
    underlined.setUnderline(true);
    setFont(underlined);
    setFocusPolicy(Qt::StrongFocus);
    setTextColor(LinkColor);
}

void TProUrlLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QLabel::mousePressEvent(event);
    m_pressed = true;
    setTextColor(PressedColor);
}

void TProUrlLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return QLabel::mouseReleaseEvent(event);
    m_pressed = false;
    if (rect().contains(event->position().toPoint()))
        Open();
    else
        setTextColor(m_visited ? VisitedColor : LinkColor);
}

void TProUrlLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (!event->isAutoRepeat()) // one open for each press of the key
            Open();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

void TProUrlLabel::Open()
{
    // Navy at once, as the click is taken; back as it was if the address did not open.
    const bool visitedBefore = m_visited;
    m_visited = true;
    setTextColor(VisitedColor);
    OpenUrl(m_url, this, [this, visitedBefore](bool opened) {
        if (opened)
            return;
        m_visited = visitedBefore;
        setTextColor(m_visited ? VisitedColor : LinkColor);
        TellCannotOpen();
    });
}

void TProUrlLabel::paintEvent(QPaintEvent *event)
{
    {
        QPainter ground(this);
        ground.fillRect(rect(), Ground());
    }
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.state |= QStyle::State_KeyboardFocusChange; // always show where the keyboard is
    focus.backgroundColor = Ground();
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

void TProUrlLabel::TellCannotOpen()
{
    // One message for the link, however often it failed while the message was up.
    if (m_message) {
        m_message->raise();
        m_message->activateWindow();
        return;
    }
    m_message = new TCannotOpenMessage(m_url, window());
    m_message->setAttribute(Qt::WA_DeleteOnClose);
    m_message->open();
}

void TProUrlLabel::setTextColor(QRgb color)
{
    m_color = color;
    QPalette colored = palette(); // only the text colour becomes the link's own
    colored.setColor(QPalette::WindowText, QColor::fromRgb(color));
    setPalette(colored);
}

QColor TProUrlLabel::Ground() const
{
    // The link colours are fixed. On a dark window they would be unreadable, so there the link
    // has a white ground of its own; on a light window it keeps the window's.
    const QColor window =
        (parentWidget() ? parentWidget() : this)->palette().color(QPalette::Window);
    return window.lightness() < 128 ? QColor::fromRgb(DarkPaletteGround) : window;
}
