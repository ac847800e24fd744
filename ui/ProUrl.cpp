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
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.state |= QStyle::State_KeyboardFocusChange; // always show where the keyboard is
    focus.backgroundColor = palette().color(QPalette::Window);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

void TProUrlLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && !m_settingPalette)
        setTextColor(m_color); // the window's palette changed: choose the ground again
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
    // The link colours are fixed. On a dark window they would be unreadable, so there the link
    // has a white ground of its own; on a light window it keeps the window's.
    const QWidget *ground = parentWidget() ? parentWidget() : this;
    const bool dark = ground->palette().color(QPalette::Window).lightness() < 128;
    QPalette colored = palette();
    colored.setColor(QPalette::WindowText, QColor::fromRgb(color));
    if (dark)
        colored.setColor(QPalette::Window, QColor::fromRgb(DarkPaletteGround));
    else
        colored.setColor(QPalette::Window, ground->palette().color(QPalette::Window));
    m_settingPalette = true;
    setAutoFillBackground(dark);
    setPalette(colored);
    m_settingPalette = false;
}
