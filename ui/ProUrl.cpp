#include "ProUrl.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QMessageBox>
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
    if (QDesktopServices::openUrl(m_url)) {
        m_visited = true;
        setTextColor(VisitedColor);
        return;
    }
    setTextColor(m_visited ? VisitedColor : LinkColor);
    TellCannotOpen();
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
