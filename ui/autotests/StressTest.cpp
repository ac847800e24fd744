/*
 * Runs ten thousand rounds of typing, option toggling, code generation and window closing on one
 * set of forms. A warm-up round comes before the first object count. The steps depend on
 * remainders of the round number, so each run repeats the same sequence. At the end the expected
 * code is rebuilt from the controls and compared with Memo1, and the object count must match the
 * first.
 */
#include "Application.h"
#include "FormTesting.h"
#include "RowEdit.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QtTest>

namespace {

int LiveObjects()
{
    // The 1 is the application object itself; findChildren leaves out the object it is called on,
    // so each window below adds 1 too.
    int count = 1 + qApp->findChildren<QObject *>().size();
    for (QWidget *window : QApplication::topLevelWidgets())
        count += 1 + window->findChildren<QObject *>().size();
    return count;
}

} // namespace

class StressTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        SetUpApplication();
        QuietenOffscreenRaise();
    }
    void longSessionKeepsOneOfEachWindowAndNoExtraObjects();
};

// A long session: many generations with changing rows and options, among clearings, About
// windows and closed windows.
void StressTest::longSessionKeepsOneOfEachWindowAndNoExtraObjects()
{
    TForm1 form1;
    TForm2 form2;
    TForm3 form3;
    form1.show();
    std::array<TRowEdit *, 7> rows{};
    for (int row = 0; row < 7; ++row)
        rows[row] = form1.findChild<TRowEdit *>(QStringLiteral("Edit%1").arg(row + 1));
    auto *erase = form1.findChild<QCheckBox *>(QStringLiteral("CheckBox1"));
    auto *freeze = form1.findChild<QCheckBox *>(QStringLiteral("CheckBox2"));

    // One round of everything first, so that what Qt creates once on first use is counted.
    QTest::keyClicks(rows[0], "1");
    Click(form1, "Button1");
    Click(form1, "Button3");
    Click(form3, "Button1");
    Click(form2, "Button2");
    Click(form1, "Button2");
    const int objectsBefore = LiveObjects();

    for (int i = 0; i < 10000; ++i) {
        TRowEdit *row = rows[i % 7];
        row->selectAll();
        // The typed number replaces the selection and has at most five digits: round 13 gives
        // 102947 % 100000, so 2947.
        QTest::keyClicks(row, QString::number(i * 7919 % 100000));
        if (i % 3 == 0)
            QTest::mouseClick(erase, Qt::LeftButton);
        if (i % 5 == 0)
            QTest::mouseClick(freeze, Qt::LeftButton);
        Click(form1, "Button1");
        if (i % 10 == 9)
            Click(form1, "Button2");
        // Rounds 57 and 107 both press this with no close until round 111, so it is also pressed
        // while the About window is already open.
        if (i % 50 == 7)
            Click(form1, "Button3");
        if (i % 25 == 3)
            form2.close();
        if (i % 100 == 11)
            Click(form3, "Button1");
    }
    // Round 9999 ends with Button2, which empties the rows and hides form2, so this press is
    // needed to show the window with current code.
    Click(form1, "Button1");

    QString expected = erase->isChecked() ? QStringLiteral("ERASE: ") : QString();
    for (int row = 0; row < 7; ++row) {
        if (!rows[row]->text().isEmpty())
            expected += QStringLiteral("DISP %1;\"%2\": ").arg(row + 1).arg(rows[row]->text());
    }
    if (freeze->isChecked())
        expected += QStringLiteral("FREEZE: ");
    QCOMPARE(form2.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->toPlainText(), expected);
    QVERIFY(form2.isVisible());
    QCOMPARE(ShownWindowsTitled(QStringLiteral("QV DISP -Code")), 1);
    QVERIFY(ShownWindowsTitled(QStringLiteral("QV DISP - About")) <= 1);
    QCOMPARE(LiveObjects(), objectsBefore);
}

QTEST_MAIN(StressTest)
#include "StressTest.moc"
