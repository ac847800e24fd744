#include "ScreenModel.h"

#include <QSignalSpy>
#include <QtTest>

Q_DECLARE_METATYPE(Taken)

namespace {

QStringList Rows(std::initializer_list<QString> filled)
{
    QStringList rows(filled);
    while (rows.size() < 7)
        rows << QString();
    return rows;
}

QStringList Texts(const ScreenModel &screen)
{
    QStringList texts;
    for (int row = 0; row < screen.RowCount(); ++row)
        texts << screen.Row(row).Text();
    return texts;
}

} // namespace

class ScreenModelTest final : public QObject
{
    Q_OBJECT

private slots:
    void insertSpreadsLines_data();
    void insertSpreadsLines();
    void clearIsAStepOfEachRow();
};

void ScreenModelTest::insertSpreadsLines_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<Taken>("taken");

    const QString full(22, u'r');
    QTest::newRow("one line") << Rows({"ab"}) << 0 << 1 << 1 << "X" << Rows({"aXb"}) << Taken::All;
    QTest::newRow("lines fill the rows below") << Rows({}) << 0 << 0 << 0 << "one\ntwo\r\nthree"
                                               << Rows({"one", "two", "three"}) << Taken::All;
    QTest::newRow("what followed the range follows the last line")
        << Rows({"", "", "", "", "", "abXY", "gone"}) << 5 << 2 << 2 << "1\n2\n3"
        << Rows({"", "", "", "", "", "ab1", "2XY"}) << Taken::Part;
    QTest::newRow("the range gives way")
        << Rows({"aSELb"}) << 0 << 1 << 4 << "1\n2" << Rows({"a1", "2b"}) << Taken::All;
    QTest::newRow("a full first row takes nothing, and nothing changes")
        << Rows({full, "keep"}) << 0 << 22 << 22 << "AB\nCD" << Rows({full, "keep"})
        << Taken::Nothing;
    QTest::newRow("the tail goes in when a line below is cut")
        << Rows({"abTAIL"}) << 0 << 2 << 2 << "x\n" + QString(22, u'y')
        << Rows({"abx", QString(18, u'y') + "TAIL"}) << Taken::Part;
    QTest::newRow("lines past the last row are left out")
        << Rows({}) << 6 << 0 << 0 << "AB\nCD" << Rows({"", "", "", "", "", "", "AB"})
        << Taken::Part;
    QTest::newRow("a line break alone on the last row changes nothing")
        << Rows({}) << 6 << 0 << 0 << "\nabc" << Rows({}) << Taken::Nothing;
    QTest::newRow("two line breaks on the row above the last change nothing")
        << Rows({}) << 5 << 0 << 0 << "\n\nabc" << Rows({}) << Taken::Nothing;
    QTest::newRow("a character left out makes it a part")
        << Rows({}) << 0 << 0 << 0 << "a\tb" << Rows({"ab"}) << Taken::Part;
}

void ScreenModelTest::insertSpreadsLines()
{
    QFETCH(QStringList, before);
    QFETCH(int, row);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, text);
    QFETCH(QStringList, after);
    QFETCH(Taken, taken);

    ScreenModel screen;
    for (int i = 0; i < screen.RowCount(); ++i)
        screen.SetText(i, before[i]);
    const SplitText lines = SplitRows(text, screen.RowCount());
    QCOMPARE(screen.WouldInsert(row, lines, {start, end}), taken);
    QCOMPARE(Texts(screen), before); // a dry run changes nothing

    QSignalSpy changed(&screen, &ScreenModel::RowChanged);
    QCOMPARE(screen.Insert(row, lines, {start, end}), taken);
    QCOMPARE(Texts(screen), after);
    // Each changed row is told once, and takes one step back to where it was.
    QList<int> told;
    for (const QList<QVariant> &signal : changed)
        told << signal.front().toInt();
    for (int i = 0; i < screen.RowCount(); ++i) {
        QCOMPARE(told.count(i), after[i] != before[i] ? 1 : 0);
        if (after[i] != before[i]) {
            QVERIFY(screen.Undo(i));
            QCOMPARE(screen.Row(i).Text(), before[i]);
        }
    }
}

void ScreenModelTest::clearIsAStepOfEachRow()
{
    ScreenModel screen;
    screen.Insert(0, u"one\ntwo", {});
    QSignalSpy changed(&screen, &ScreenModel::RowChanged);
    screen.Clear();
    QCOMPARE(Texts(screen), Rows({}));
    QCOMPARE(changed.count(), 2);
    QVERIFY(screen.Undo(1));
    QCOMPARE(Texts(screen), Rows({"", "two"}));
}

QTEST_GUILESS_MAIN(ScreenModelTest)
#include "ScreenModelTest.moc"
