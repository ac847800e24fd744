/*
 * Builds the whole dialog in its constructor: an icon and a message beside a field with the
 * address, and the buttons below. The message and the form of the address depend on whether the
 * link is a mailto link. The field is the one place the address is kept: Address() reads it back,
 * and the copy button and the copy keys both end in CopyAddress, which puts that text on the
 * clipboard.
 */
#include "CannotOpenMessage.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QUrl>

TCannotOpenMessage::TCannotOpenMessage(const QUrl &url, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CannotOpenMessage"));
    setWindowTitle(parent ? parent->window()->windowTitle() : QString());
    const bool mail = url.scheme() == QLatin1String("mailto");
    const QString said =
        mail ? tr("No e-mail program could be started to write to this address. You can copy "
                  "the address into your e-mail program:")
             : tr("No web browser could be started to open this page. You can copy its address "
                  "into your web browser:");

    auto *icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(iconSize));
    auto *text = new QLabel(said, this);
    text->setObjectName(QStringLiteral("Message"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    // The path of a mailto link is what stands between the scheme and any "?":
    // "mailto:someone?subject=Hi" shows "someone". Other links are shown whole.
    m_address = new QLineEdit(mail ? url.path() : url.toString(), this);
    m_address->setObjectName(QStringLiteral("Address"));
    m_address->setReadOnly(true);
    m_address->setAccessibleName(tr("Address"));
    // A line edit made with a text has its cursor at the end; at 0 a long address shows its
    // beginning.
    m_address->setCursorPosition(0);
    text->setBuddy(m_address);
    // Wide enough for the whole address, as a message box is for its text.
    m_address->setMinimumWidth(m_address->fontMetrics().horizontalAdvance(m_address->text()) +
                               4 * m_address->fontMetrics().averageCharWidth());

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton *copy = buttons->addButton(tr("&Copy Address"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("CopyAddress"));
    // A dialog's push buttons are auto-default, so with the focus on this one Return would copy
    // instead of closing.
    copy->setAutoDefault(false);
    connect(copy, &QPushButton::clicked, this, &TCannotOpenMessage::CopyAddress);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *copyKeys = new QShortcut(this);
    copyKeys->setKeys(QKeySequence::Copy);
    connect(copyKeys, &QShortcut::activated, this, &TCannotOpenMessage::CopyAddress);

    auto *layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(text, 0, 1);
    layout->addWidget(m_address, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);
    // Keeps the dialog at its layout's size hint, so the user cannot resize it and the field's
    // minimum width decides how wide it is.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Address() reads the field, so this has to come after m_address is made.
    setAccessibleDescription(said + u' ' + Address());
    // As in a message box, OK has the focus: Return closes. Tab goes on to the address, then the
    // buttons, as they read.
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    setTabOrder(m_address, copy);
    setTabOrder(copy, ok);
    ok->setFocus();
}

QString TCannotOpenMessage::Address() const
{
    return m_address->text();
}

void TCannotOpenMessage::CopyAddress() const
{
    QGuiApplication::clipboard()->setText(Address());
}
