#include "ProUrl.h"

#include <QDesktopServices>
#include <QMouseEvent>

TProUrlLabel::TProUrlLabel(QWidget *parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    QFont underlined; // only the underline is set; the rest comes from the window's font
    underlined.setUnderline(true);
    setFont(underlined);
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
    if (rect().contains(event->position().toPoint())) {
        m_visited = true;
        setTextColor(VisitedColor);
        QDesktopServices::openUrl(m_url);
    } else {
        setTextColor(m_visited ? VisitedColor : LinkColor);
    }
}

void TProUrlLabel::setTextColor(QRgb color)
{
    QPalette colored = palette();
    colored.setColor(QPalette::WindowText, QColor::fromRgb(color));
    setPalette(colored);
}
