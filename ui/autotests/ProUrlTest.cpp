/*
 * Drives a link label with synthetic mouse events and checks what it opens, which colour it takes
 * and what it says when opening fails. A UrlCatcher alive during a click receives the addresses;
 * without one the click fails and leads to a message box instead. The colour follows the outcome:
 * pressed while the button is down, visited after an address has opened, unchanged after a failure
 * or a release outside.
 */
#include "ProUrl.h"

#include "UrlCatcher.h"

#include <QMessageBox>
#include <QtTest>

namespace {

QRgb TextColor(const QWidget &label)
{
    // The mask drops the alpha byte, which rgb() sets to 0xff, so that the result compares with
    // the label's colour constants.
    return label.palette().color(QPalette::WindowText).rgb() & 0xffffff;
}

} // namespace

class ProUrlTest final : public QObject
{
    Q_OBJECT

private slots:
    void clicks_data();
    void clicks();
    void looksLikeALink();
    void saysWhenItCannotOpen_data();
    void saysWhenItCannotOpen();
};

void ProUrlTest::clicks_data()
{
    QTest::addColumn<QList<bool>>("releasedInside"); // one entry per press on the link
    QTest::addColumn<int>("opened");
    QTest::addColumn<QRgb>("color");

    QTest::newRow("release inside") << QList<bool>{true} << 1 << TProUrlLabel::VisitedColor;
    QTest::newRow("release outside") << QList<bool>{false} << 0 << TProUrlLabel::LinkColor;
    // A release outside opens nothing but gives back the colour from before the press, here the
    // visited one.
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
    // For the 120 x 13 label this is (140, 33), past both its right and its bottom edge.
    const QPoint outside(link.width() + 20, link.height() + 20);

    for (const bool inBounds : releasedInside) {
        QTest::mousePress(&link, Qt::LeftButton, Qt::NoModifier, inside);
        // Checked on each press, so a visited link must also turn to the pressed colour.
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

    auto *message = window.findChild<QMessageBox *>(QStringLiteral("CannotOpenMessage"));
    QVERIFY(message);
    QTRY_VERIFY(message->isVisible());
    QVERIFY(message->text().endsWith(shown));
    QVERIFY(message->textInteractionFlags() & Qt::TextSelectableByMouse);
    // A failed opening must not count as a visit.
    QCOMPARE(TextColor(link), TProUrlLabel::LinkColor);
    message->close();

    // Once it opens, no message.
    UrlCatcher handler;
    QTest::mouseClick(&link, Qt::LeftButton, Qt::NoModifier, link.rect().center());
    QCOMPARE(handler.urls.size(), 1);
    // Holds only once the earlier box is gone as a child of the window, not just hidden; polling
    // leaves time for a deletion from the event loop.
    QTRY_VERIFY(!window.findChild<QMessageBox *>());
    QCOMPARE(TextColor(link), TProUrlLabel::VisitedColor);
}

QTEST_MAIN(ProUrlTest)
#include "ProUrlTest.moc"
