/*
 * Drives a link label with simulated mouse and key events and checks what the user would see: its
 * colour, the address passed on for opening, and the message shown when opening fails. A data
 * function lists the presses or keys, and the slot of the same name replays them in a fresh
 * window. Opening succeeds here only while a UrlCatcher exists to collect the address, so the
 * failure test clicks before it creates one. The last test opens the message directly and works it
 * by keyboard against the application's clipboard.
 */
#include "ProUrl.h"

#include "CannotOpenMessage.h"
#include "UrlCatcher.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

QRgb TextColor(const QWidget &label)
{
    // QColor::rgb() puts an opaque alpha in the top byte, so 0xff0000ff has to become 0x0000ff
    // before it can equal a colour constant written without alpha.
    return label.palette().color(QPalette::WindowText).rgb() & 0xffffff;
}

} // namespace

// QtTest runs the private slots in the order declared here and calls a slot once per row of the
// slot named with _data added; renaming one of a pair breaks the link without a compiler error.
class ProUrlTest final : public QObject
{
    Q_OBJECT

private slots:
    void clicks_data();
    void clicks();
    void looksLikeALink();
    void saysWhenItCannotOpen_data();
    void saysWhenItCannotOpen();
    void messageWorksFromTheKeyboard_data();
    void messageWorksFromTheKeyboard();
};

void ProUrlTest::clicks_data()
{
    QTest::addColumn<QList<bool>>("releasedInside"); // one entry per press on the link
    QTest::addColumn<int>("opened");
    QTest::addColumn<QRgb>("color");

    QTest::newRow("release inside") << QList<bool>{true} << 1 << TProUrlLabel::VisitedColor;
    QTest::newRow("release outside") << QList<bool>{false} << 0 << TProUrlLabel::LinkColor;
    // The first click opens the address, the second press is abandoned: one opening in all, and
    // the colour goes back to visited, not to that of a fresh link.
    QTest::newRow("release outside a visited link")
        << QList<bool>{true, false} << 1 << TProUrlLabel::VisitedColor;
    QTest::newRow("second click on a visited link")
        << QList<bool>{true, true} << 2 << TProUrlLabel::VisitedColor;
}

void ProUrlTest::clicks()
{
    QFETCH(QList<bool>, releasedInside);
    QFETCH(int, opened);
    QFETCH(QRgb, color);

    UrlCatcher handler;

    QWidget window;
    TProUrlLabel link(&window);
    link.setText(QStringLiteral("Homepage"));
    link.setGeometry(10, 10, 120, 13);
    link.setUrl(QUrl(QStringLiteral("https://www.example.com/")));
    window.show();
    const QPoint inside = link.rect().center();
    // In the label's own coordinates this is (140, 33), beyond its 120 by 13 pixels. The release
    // is still sent to the label, as Qt does for the widget that took the press.
    const QPoint outside(link.width() + 20, link.height() + 20);

    for (const bool inBounds : releasedInside) {
        QTest::mousePress(&link, Qt::LeftButton, Qt::NoModifier, inside);
        // Checked on each round, so a link already visited must show the pressed colour as well.
        QCOMPARE(TextColor(link), TProUrlLabel::PressedColor);
        QTest::mouseRelease(&link, Qt::LeftButton, Qt::NoModifier, inBounds ? inside : outside);
    }

    QCOMPARE(handler.urls.size(), opened);
    for (const QUrl &url : handler.urls)
        QCOMPARE(url, QUrl(QStringLiteral("https://www.example.com/")));
    QCOMPARE(TextColor(link), color);
}

void ProUrlTest::looksLikeALink()
{
    TProUrlLabel link;
    QCOMPARE(link.cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(link.font().underline());
    QCOMPARE(TextColor(link), TProUrlLabel::LinkColor);
}

void ProUrlTest::saysWhenItCannotOpen_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("shown"); // the address as the message shows it

    QTest::newRow("web page") << "https://www.example.com/page/"
                              << "https://www.example.com/page/";
    // The message leaves out the "mailto:" scheme and shows the bare address.
    QTest::newRow("e-mail") << "mailto:someone@example.com"
                            << "someone@example.com";
}

void ProUrlTest::saysWhenItCannotOpen()
{
    QFETCH(QString, url);
    QFETCH(QString, shown);

    // No handler: this platform cannot open an address by itself, so opening fails.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Links"));
    TProUrlLabel link(&window);
    link.setText(QStringLiteral("Link"));
    link.setGeometry(10, 10, 120, 13);
    link.setUrl(QUrl(url));
    window.show();

    QTest::mouseClick(&link, Qt::LeftButton, Qt::NoModifier, link.rect().center());

    auto *message = window.findChild<TCannotOpenMessage *>(QStringLiteral("CannotOpenMessage"));
    QVERIFY(message);
    // The message is looked up as a child of the link's window, then given time to appear.
    QTRY_VERIFY(message->isVisible());
    QCOMPARE(message->windowTitle(), QStringLiteral("Links"));
    QCOMPARE(message->Address(), shown);
    // A failed opening does not count as a visit.
    QCOMPARE(TextColor(link), TProUrlLabel::LinkColor);
    // A second failure while the message is up says it once.
    QTest::keyClick(&link, Qt::Key_Return);
    QCOMPARE(window.findChildren<TCannotOpenMessage *>().size(), 1);
    message->close();

    // Once it opens, no message.
    UrlCatcher handler;
    QTest::mouseClick(&link, Qt::LeftButton, Qt::NoModifier, link.rect().center());
    QCOMPARE(handler.urls.size(), 1);
    // Closing hides the message, but the object may go only when events are processed, so this
    // waits. The message pointer must not be used from here on.
    QTRY_VERIFY(!window.findChild<TCannotOpenMessage *>());
    QCOMPARE(TextColor(link), TProUrlLabel::VisitedColor);
}

void ProUrlTest::messageWorksFromTheKeyboard_data()
{
    QTest::addColumn<QStringList>("keys"); // pressed in the message as it opens
    QTest::addColumn<QString>("copied");
    QTest::addColumn<bool>("open"); // still open afterwards

    // "before" in the rows below is what the test puts on the clipboard first, so finding it
    // afterwards means the keys copied nothing.
    const QString address = QStringLiteral("someone@example.com");
    QTest::newRow("Ctrl+C") << QStringList{"Ctrl+C"} << address << true;
    QTest::newRow("Ctrl+Insert") << QStringList{"Ctrl+Ins"} << address << true;
    QTest::newRow("Ctrl+A, Ctrl+C") << QStringList{"Ctrl+A", "Ctrl+C"} << address << true;
    QTest::newRow("Tab to the address, Ctrl+C") << QStringList{"Tab", "Ctrl+C"} << address << true;
    // Tab reaches the address, Home goes to its start, and two Shift+Right select "so" of
    // "someone".
    QTest::newRow("a part of the address selected")
        << QStringList{"Tab", "Home", "Shift+Right", "Shift+Right", "Ctrl+C"} << "so" << true;
    QTest::newRow("Copy Address, with Alt+C") << QStringList{"Alt+C"} << address << true;
    QTest::newRow("Copy Address, tabbed to, Space")
        << QStringList{"Tab", "Tab", "Space"} << address << true;
    // The tab order is a ring of three, starting at OK: the address, Copy Address, OK again.
    QTest::newRow("round to OK, Return")
        << QStringList{"Tab", "Tab", "Tab", "Return"} << "before" << false;
    QTest::newRow("Return") << QStringList{"Return"} << "before" << false;
    QTest::newRow("Escape") << QStringList{"Esc"} << "before" << false;
}

// The address can be copied with the keyboard alone, however the user goes about it.
void ProUrlTest::messageWorksFromTheKeyboard()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, copied);
    QFETCH(bool, open);

    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    TCannotOpenMessage message(QUrl(QStringLiteral("mailto:someone@example.com")), &window);
    message.open();
    message.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &message);
    QCOMPARE(message.focusWidget(),
             message.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    for (const QString &key : keys) {
        const QKeySequence sequence(key);
        // Asked anew for each key, because a Tab among the keys moves the focus.
        QWidget *focus = message.focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, Qt::Key(sequence[0].key()), sequence[0].keyboardModifiers());
    }
    // A button's key clicks it a moment later, as it shows it pressed.
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), copied);
    QCOMPARE(message.isVisible(), open);
    if (open) {
        auto *address = message.findChild<QLineEdit *>(QStringLiteral("Address"));
        QVERIFY(address->isReadOnly());
        QCOMPARE(address->accessibleName(), QStringLiteral("Address"));
    }
}

QTEST_MAIN(ProUrlTest)
#include "ProUrlTest.moc"
