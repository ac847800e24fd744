/*
 * Checks the About window: its picture, title font and icons, how the main window opens it, where
 * the focus lands and what its links open. Tests that open it from the main window make all three
 * forms, then click Button3 on TForm1 and watch TForm3. The link test shows TForm3 alone and holds
 * a UrlCatcher meanwhile, so the addresses end up in a list instead of a browser or mail program.
 */
#include "Unit3.h"

#include "Application.h"
#include "BuildInfo.h"
#include "FormSupport.h"
#include "FormTesting.h"
#include "ProUrl.h"
#include "Unit1.h"
#include "Unit2.h"
#include "UrlCatcher.h"

#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QtTest>

class Unit3Test final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void emblemAndTitle();
    void windowIconsAreThePictures();
    void aboutShowsOneWindowInFront();
    void closeHasTheFocusEachTimeItOpens();
    void linksOpenTheMakersPages_data();
    void linksOpenTheMakersPages();
};

void Unit3Test::initTestCase()
{
    SetUpApplication();
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
}

void Unit3Test::emblemAndTitle()
{
    TForm3 form3;
    const auto *image = form3.findChild<QLabel *>(QStringLiteral("Image1"));
    QVERIFY(image->pixmap().isNull()); // read when the window shows, not when it is made
    form3.show();
    const QPixmap emblem = image->pixmap();
    QCOMPARE(emblem.size(), QSize(95, 84));
    QVERIFY(!emblem.hasAlphaChannel());
    const QFont title = form3.findChild<QLabel *>(QStringLiteral("Label1"))->font();
    // QFontInfo tells the size of the font really used; QFont::pixelSize() is -1 for a font set in
    // points.
    QCOMPARE(QFontInfo(title).pixelSize(), 19);
    QVERIFY(title.bold());
    QVERIFY(!QApplication::windowIcon().isNull());
}

// The window's icons, which the program holds as pixels, are the PNGs the desktop shows.
void Unit3Test::windowIconsAreThePictures()
{
    const QIcon icon = QApplication::windowIcon();
    for (const int size : {16, 32, 48, 64}) {
        const QImage shown = icon.pixmap(QSize(size, size)).toImage();
        const QImage picture = ReadPng(QStringLiteral(":/vantrel-disp-%1.png").arg(size)).toImage();
        // QIcon scales a larger picture down but never up, so this catches a missing large size,
        // and the pixel comparison below catches a scaled one.
        QCOMPARE(shown.size(), QSize(size, size));
        // Images of different formats can differ in QImage's comparison though they look alike, so
        // both are brought to one format.
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32),
                 picture.convertToFormat(QImage::Format_ARGB32));
    }
}

void Unit3Test::aboutShowsOneWindowInFront()
{
    TForm1 form1;
    TForm2 form2;
    TForm3 form3;
    form1.show();

    Click(form1, "Button3");
    // The window system activates windows in its own time, so the check is repeated until it holds
    // or times out.
    QTRY_VERIFY(form3.isActiveWindow());
    // The About window stays open behind the main one, so the second click has to bring it forward
    // again, not show another.
    form1.activateWindow();
    QTRY_VERIFY(form1.isActiveWindow());
    Click(form1, "Button3");

    QTRY_VERIFY(form3.isActiveWindow());
    QVERIFY(form1.isVisible());
    QCOMPARE(ShownWindowsTitled(QStringLiteral("QV DISP - About")), 1);
}

// Wherever the focus was when the window was closed, "Close" has it when it opens again.
void Unit3Test::closeHasTheFocusEachTimeItOpens()
{
    TForm1 form1;
    TForm2 form2;
    TForm3 form3;
    form1.show();
    auto *close = form3.findChild<QWidget *>(QStringLiteral("Button1"));
    for (int opened = 0; opened < 2; ++opened) {
        Click(form1, "Button3");
        QTRY_VERIFY(form3.isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), close);
        // Moves the focus off the button before closing; otherwise the second round would pass
        // even if opening never set the focus.
        QTest::keyClick(close, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(),
                 form3.findChild<QWidget *>(QStringLiteral("ProUrlLabel1")));
        form3.close();
    }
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

    // Comparing the whole list also shows that one click opens just one address.
    QCOMPARE(handler.urls, QList<QUrl>{target});
    // An unusable address could still equal itself in the comparison above, so its validity is
    // checked separately.
    QVERIFY(target.isValid());
}

QTEST_MAIN(Unit3Test)
#include "Unit3Test.moc"
