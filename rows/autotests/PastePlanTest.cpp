/*
 * Feeds PlanPaste a table of pastes and compares each plan, written out as strings, with the
 * expected one. A data row gives the screen's texts, the row and range pasted into, the pasted
 * text, the planned rows in order and how much is taken. The strings make a failed comparison
 * readable and cover the order of the planned rows too.
 */
#include "PastePlan.h"

#include <QtTest>

// Lets a Taken be stored as a column of the test table and fetched again.
Q_DECLARE_METATYPE(Taken)

namespace {

// Each planned row as "row N: text, cursor C, replacing S-E".
QStringList Described(const PastePlan &plan)
{
    QStringList rows;
    for (const PlannedRow &planned : plan.rows) {
        const RowModel::Fitted &fitted = planned.fitted;
        rows << QStringLiteral("row %1: %2, cursor %3, replacing %4-%5")
                    .arg(planned.row)
                    .arg(fitted.next.text)
                    .arg(fitted.next.cursor)
                    .arg(fitted.range.start)
                    .arg(fitted.range.end);
    }
    return rows;
}

// Fills up with empty rows to seven, so a case names only the rows that matter to it.
QStringList Rows(std::initializer_list<QString> filled)
{
    QStringList rows(filled);
    while (rows.size() < 7)
        rows << QString();
    return rows;
}

} // namespace

// The plan alone, without a screen: which rows a paste changes, into what, where each cursor ends
// and what each change replaces.
class PastePlanTest final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds this by its name, the test's with _data added, and runs the test once for each
    // row it makes.
    void plansEachRowOnce_data();
    void plansEachRowOnce();
};

void PastePlanTest::plansEachRowOnce_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("planned");
    QTest::addColumn<Taken>("taken");

    // As many characters as a row holds, so nothing more fits.
    const QString full(22, u'r');
    QTest::newRow("one line, in the middle")
        << Rows({"ab"}) << 0 << 1 << 1 << "X" << QStringList{"row 0: aXb, cursor 2, replacing 1-1"}
        << Taken::All;
    QTest::newRow("one line over a selection")
        << Rows({"aSELb"}) << 0 << 1 << 4 << "XY"
        << QStringList{"row 0: aXYb, cursor 3, replacing 1-4"} << Taken::All;
    QTest::newRow("the rows below take a line each, and only the rows it reaches")
        << Rows({"", "", "", "keep"}) << 1 << 0 << 0 << "one\ntwo"
        << QStringList{"row 1: one, cursor 3, replacing 0-0", "row 2: two, cursor 3, replacing 0-0"}
        << Taken::All;
    // Row 0 loses "TAIL", so its replaced range runs from 2 to the end at 6. The tail goes in
    // behind "3" in row 2, whose cursor stays at 1, between the two.
    QTest::newRow("the tail follows the last line, after its cursor")
        << Rows({"abTAIL", "R2", "R3", "R4"}) << 0 << 2 << 2 << "1\n2\n3"
        << QStringList{"row 0: ab1, cursor 3, replacing 2-6", "row 1: 2, cursor 1, replacing 0-2",
                       "row 2: 3TAIL, cursor 1, replacing 0-2"}
        << Taken::All;
    // The "y" with its 22 accents is 23 characters but one to the user, so it cannot be cut to fit
    // 22 and is left out whole.
    QTest::newRow("a row below of whose line nothing fits is emptied")
        << Rows({"a", "old1", "old2"}) << 0 << 1 << 1 << "1\ny" + QString(22, u'\u0301') + "\n3"
        << QStringList{"row 0: a1, cursor 2, replacing 1-1", "row 1: , cursor 0, replacing 0-4",
                       "row 2: 3, cursor 1, replacing 0-4"}
        << Taken::Part;
    QTest::newRow("a full first row takes nothing, and nothing is planned")
        << Rows({full, "keep"}) << 0 << 22 << 22 << "AB\nCD" << QStringList{} << Taken::Nothing;
    QTest::newRow("lines past the last row are left out")
        << Rows({}) << 5 << 0 << 0 << "AB\nCD\nEF"
        << QStringList{"row 5: AB, cursor 2, replacing 0-0", "row 6: CD, cursor 2, replacing 0-0"}
        << Taken::Part;
    // The empty first line leaves row 6 as it was and "abc" has no row to go to, so the result is
    // Nothing and not Part.
    QTest::newRow("a line break alone on the last row plans nothing")
        << Rows({}) << 6 << 0 << 0 << "\nabc" << QStringList{} << Taken::Nothing;
    QTest::newRow("the same text again plans nothing")
        << Rows({"abc"}) << 0 << 1 << 2 << "b" << QStringList{} << Taken::Nothing;
    // Row 0 keeps its text but is planned because row 1 changes; in the case above no row changes,
    // so none is planned.
    QTest::newRow("a row that stays as it was still gets its cursor")
        << Rows({"ab", "y"}) << 0 << 2 << 2 << "\nx"
        << QStringList{"row 0: ab, cursor 2, replacing 2-2", "row 1: x, cursor 1, replacing 0-1"}
        << Taken::All;
    // The emoji takes units 1 and 2, so position 2 lies between its halves and the empty range
    // grows to 1-3.
    QTest::newRow("a range inside a surrogate pair takes the whole code point")
        << Rows({"a\U0001F600b"}) << 0 << 2 << 2 << "X"
        << QStringList{"row 0: aXb, cursor 2, replacing 1-3"} << Taken::All;
    QTest::newRow("a character left out makes it a part")
        << Rows({}) << 0 << 0 << 0 << "a\tb" << QStringList{"row 0: ab, cursor 2, replacing 0-0"}
        << Taken::Part;
}

void PastePlanTest::plansEachRowOnce()
{
    QFETCH(QStringList, texts);
    QFETCH(int, row);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, text);
    QFETCH(QStringList, planned);
    QFETCH(Taken, taken);

    // The number of rows, seven here, is also what SplitRows is given with the text.
    const PastePlan plan = PlanPaste(texts, row, SplitRows(text, texts.size()), {start, end});
    QCOMPARE(Described(plan), planned);
    QCOMPARE(plan.taken, taken);
}

QTEST_GUILESS_MAIN(PastePlanTest)
#include "PastePlanTest.moc"
