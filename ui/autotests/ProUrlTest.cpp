#include "ProUrl.h"

#include "UrlCatcher.h"

#include <QtTest>

namespace {

QRgb TextColor(const QWidget &label)
{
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
};

void ProUrlTest::clicks_data()
{
    QTest::addColumn<QList<bool>>("releasedInside"); // one entry per press on the link
    QTest::addColumn<int>("opened");
    QTest::addColumn<QRgb>("color");

    QTest::newRow("release inside") << QList<bool>{true} << 1 << TProUrlLabel::VisitedColor;
    QTest::newRow("release outside") << QList<bool>{false} << 0 << TProUrlLabel::LinkColor;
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
    const QPoint outside(link.width() + 20, link.height() + 20);

    for (const bool inBounds : releasedInside) {
        QTest::mousePress(&link, Qt::LeftButton, Qt::NoModifier, inside);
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

QTEST_MAIN(ProUrlTest)
#include "ProUrlTest.moc"
