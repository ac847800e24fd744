/*
 * Checks where the program's three windows open and how commands bring them back. One test feeds
 * FitOnScreen plain rectangles and compares the position it returns, so it needs no real screen of
 * a given size. The other two build the forms, click buttons of the main one and watch the windows
 * that come up. Showing, minimizing and activating take effect through the event loop, so such
 * waits use QTRY_VERIFY before the next step relies on them.
 */
#include "FormSupport.h"

#include "Application.h"
#include "FormTesting.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QRect>
#include <QScreen>
#include <QtTest>

class FormSupportTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fitsOnScreen_data();
    void fitsOnScreen();
    void windowsOpenWholeOnTheScreen();
    void commandsBringMinimizedWindowsBack_data();
    void commandsBringMinimizedWindowsBack();
};

void FormSupportTest::initTestCase()
{
    SetUpApplication();
}

void FormSupportTest::fitsOnScreen_data()
{
    QTest::addColumn<QRect>("frame"); // at the declared position, title bar and borders included
    QTest::addColumn<QRect>("available"); // the screen less its panels
    QTest::addColumn<QPoint>("position");

    // The three windows as declared, with a 4 px border and a 20 px title bar.
    const QRect main(192, 114, 287 + 8, 168 + 24);
    const QRect code(427, 140, 220 + 8, 123 + 24);
    const QRect about(642, 138, 292 + 8, 229 + 24);
    const QRect large(0, 0, 1920, 1080);
    QTest::newRow("large screen: main as declared") << main << large << main.topLeft();
    QTest::newRow("large screen: code as declared") << code << large << code.topLeft();
    QTest::newRow("large screen: About as declared") << about << large << about.topLeft();
    QTest::newRow("800x600: About moves left")
        << about << QRect(0, 0, 800, 600) << QPoint(500, 138);
    // The right edge of the area is 640 and the window 300 wide, so x becomes 640 - 300 = 340. Its
    // bottom, 138 + 253 = 391, is above 512, so y stays.
    QTest::newRow("640x512 with a top panel: About moves left")
        << about << QRect(0, 24, 640, 488) << QPoint(340, 138);
    QTest::newRow("640x512 with a top panel: main as declared")
        << main << QRect(0, 24, 640, 488) << main.topLeft();
    // 1366x768 at scale 1.5 is 910x512 in the layout's pixels, less a 30 px bottom panel.
    QTest::newRow("1366x768 at 1.5: About moves left")
        << about << QRect(0, 0, 910, 482) << QPoint(610, 138);
    QTest::newRow("400x300 (800x600 at 2): About moves left and up")
        << about << QRect(0, 0, 400, 300) << QPoint(100, 47);
    QTest::newRow("screen on the right of another")
        << about << QRect(1920, 0, 800, 600) << QPoint(1920, 138);
    // Here 200 - 300 would give x = -100; the left and top edges win, so the title bar stays
    // reachable.
    QTest::newRow("smaller than the window: top left stays inside")
        << about << QRect(0, 0, 200, 150) << QPoint(0, 0);
}

void FormSupportTest::fitsOnScreen()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, position);

    QCOMPARE(FitOnScreen(frame, available), position);
}

void FormSupportTest::windowsOpenWholeOnTheScreen()
{
    TForm1 form1;
    TForm2 form2;
    TForm3 form3;
    // All three forms exist before the first click, since the buttons of the first bring up the
    // other two.
    ShowInFront(form1);
    Click(form1, "Button1");
    Click(form1, "Button3");

    const QRect available = form1.screen()->availableGeometry();
    for (QWidget *form : {static_cast<QWidget *>(&form1), static_cast<QWidget *>(&form2),
                          static_cast<QWidget *>(&form3)}) {
        QTRY_VERIFY(form->isVisible());
        QVERIFY2(available.contains(form->frameGeometry()), qPrintable(form->windowTitle()));
    }
    // Where the declared position fits, it holds.
    QCOMPARE(form1.pos(), form1.property("screenPosition").toPoint());
}

void FormSupportTest::commandsBringMinimizedWindowsBack_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("form"); // 2: the code window, 3: the About window

    QTest::newRow("Code it!") << "Button1" << 2;
    QTest::newRow("About") << "Button3" << 3;
}

void FormSupportTest::commandsBringMinimizedWindowsBack()
{
    QFETCH(QString, command);
    QFETCH(int, form);

    TForm1 form1;
    TForm2 form2;
    TForm3 form3;
    ShowInFront(form1);
    // The cast gives both operands the common type QWidget; TForm2 and TForm3 alone share no type
    // the conditional operator could pick.
    QWidget &window = form == 2 ? static_cast<QWidget &>(form2) : form3;
    Click(form1, qPrintable(command));
    QTRY_VERIFY(window.isActiveWindow());

    window.showMinimized();
    QTRY_VERIFY(window.isMinimized());
    // With the main window active again, the last check can pass only if the command itself
    // activates the window.
    form1.activateWindow();
    QTRY_VERIFY(form1.isActiveWindow());
    Click(form1, qPrintable(command));

    QTRY_VERIFY(!window.isMinimized());
    QVERIFY(window.isVisible());
    QTRY_VERIFY(window.isActiveWindow());
}

QTEST_MAIN(FormSupportTest)
#include "FormSupportTest.moc"
