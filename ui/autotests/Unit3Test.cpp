#include "Unit3.h"

#include "Application.h"
#include "BuildInfo.h"
#include "ProUrl.h"
#include "Unit1.h"
#include "Unit2.h"
#include "UrlCatcher.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

class Unit3Test final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowSettings();
    void aboutShowsOneWindowInFront();
    void linksOpenTheMakersPages_data();
    void linksOpenTheMakersPages();
};

void Unit3Test::initTestCase()
{
    SetUpApplication();
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
}

void Unit3Test::windowSettings()
{
    TForm3 form3;
    QCOMPARE(form3.windowTitle(), "QV DISP - About");
    QCOMPARE(form3.size(), QSize(292, 229));
    QCOMPARE(form3.minimumSize(), form3.maximumSize());
    QCOMPARE(form3.pos(), QPoint(642, 138));
    QVERIFY(!form3.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!form3.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    const QPixmap emblem = form3.findChild<QLabel *>(QStringLiteral("Image1"))->pixmap();
    QCOMPARE(emblem.size(), QSize(95, 84));
    QVERIFY(!emblem.hasAlphaChannel());
    QVERIFY(!QApplication::windowIcon().isNull());
    const QFont title = form3.findChild<QLabel *>(QStringLiteral("Label1"))->font();
    QCOMPARE(QFontInfo(title).pixelSize(), 19);
    QVERIFY(title.bold());
    QCOMPARE(QFontInfo(form3.font()).pixelSize(), 11);
}

void Unit3Test::aboutShowsOneWindowInFront()
{
    TForm1 form1;
    TForm2 form2;
    TForm3 form3;
    form1.show();
    auto *about = form1.findChild<QPushButton *>(QStringLiteral("Button3"));

    QTest::mouseClick(about, Qt::LeftButton);
    QTRY_VERIFY(form3.isActiveWindow());
    QApplication::setActiveWindow(&form1);
    QTest::mouseClick(about, Qt::LeftButton);

    QTRY_VERIFY(form3.isActiveWindow());
    QVERIFY(form1.isVisible());
    const auto windows = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(windows.cbegin(), windows.cend(),
                           [](const QWidget *w) { return qobject_cast<const TForm3 *>(w); }),
             1);
}

void Unit3Test::linksOpenTheMakersPages_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QUrl>("target");
    QTest::newRow("homepage") << "ProUrlLabel1" << QUrl(QString::fromUtf8(MakersHomepage));
    QTest::newRow("e-mail") << "ProUrlLabel2"
                            << QUrl(QStringLiteral("mailto:") + QString::fromUtf8(MakersEmail));
}

void Unit3Test::linksOpenTheMakersPages()
{
    QFETCH(QString, link);
    QFETCH(QUrl, target);

    UrlCatcher handler;
    TForm3 form3;
    form3.show();

    QTest::mouseClick(form3.findChild<TProUrlLabel *>(link), Qt::LeftButton);

    QCOMPARE(handler.urls, QList<QUrl>{target});
    QVERIFY(target.isValid());
}

QTEST_MAIN(Unit3Test)
#include "Unit3Test.moc"
