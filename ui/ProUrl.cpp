#include "ProUrl.h"

#include <QDesktopServices>
#include <QMessageBox>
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
    if (rect().contains(event->position().toPoint()) && QDesktopServices::openUrl(m_url)) {
        m_visited = true;
        setTextColor(VisitedColor);
        return;
    }
    setTextColor(m_visited ? VisitedColor : LinkColor);
    if (rect().contains(event->position().toPoint()))
        TellCannotOpen();
}

void TProUrlLabel::TellCannotOpen()
{
    // The address stays at hand: the user can select it and open it by hand.
    const bool mail = m_url.scheme() == QLatin1String("mailto");
    const QString text =
        mail ? tr("No e-mail program could be started to write to this address. You can copy "
                  "the address into your e-mail program:\n\n%1")
                   .arg(m_url.path())
             : tr("No web browser could be started to open this page. You can copy its address "
                  "into your web browser:\n\n%1")
                   .arg(m_url.toString());
    auto *box = new QMessageBox(QMessageBox::Information, window()->windowTitle(), text,
                                QMessageBox::Ok, window());
    box->setObjectName(QStringLiteral("CannotOpenMessage"));
    box->setTextFormat(Qt::PlainText);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void TProUrlLabel::setTextColor(QRgb color)
{
    QPalette colored = palette();
    colored.setColor(QPalette::WindowText, QColor::fromRgb(color));
    setPalette(colored);
}
