#include "RowModel.h"

#include <QtTest>

namespace {

enum class Edit { Type, Paste, Backspace, Delete, Commit, SetText };

// A row holding `text` with the cursor at `cursor` and the other end of the selection at
// `anchor`.
RowModel RowWith(const QString &text, int anchor, int cursor)
{
    RowModel row;
    row.SetText(text);
    row.Select(anchor, cursor);
    return row;
}

// The README's words for the steps a row's history keeps.
constexpr int StepsKept = 1000;

} // namespace

Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(Taken)

class RowModelTest final : public QObject
{
    Q_OBJECT

private slots:
    void edits_data();
    void edits();
    void undoSteps_data();
    void undoSteps();
    void historyKeepsTheLastThousandSteps();
    void sketchHasNoHistory();
};

void RowModelTest::edits_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("from");   // Delete: the range's start; Commit: the replacement's
    QTest::addColumn<int>("length"); // Delete, Commit: the range's length
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("cursorAfter");
    QTest::addColumn<Taken>("taken");

    const QString a21(21, u'a');
    const QString smile = QStringLiteral("\U0001F600");
    const auto none = Taken::Nothing;
    const auto part = Taken::Part;
    const auto all = Taken::All;

    QTest::newRow("typing at the cursor")
        << "ab" << 1 << 1 << Edit::Type << "X" << 0 << 0 << "aXb" << 2 << all;
    QTest::newRow("typing over a selection")
        << "abcd" << 1 << 3 << Edit::Type << "X" << 0 << 0 << "aXd" << 2 << all;
    QTest::newRow("a key that does not fit")
        << a21 + "b" << 22 << 22 << Edit::Type << "c" << 0 << 0 << a21 + "b" << 22 << none;
    QTest::newRow("a paste is cut where a character ends")
        << a21 << 21 << 21 << Edit::Paste << "e\u0301" << 0 << 0 << a21 << 21 << none;
    QTest::newRow("a paste fits in part") << QString(20, u'a') << 20 << 20 << Edit::Paste << "xyz"
                                          << 0 << 0 << QString(20, u'a') + "xy" << 22 << part;
    QTest::newRow("the limit counts code points")
        << QString() << 0 << 0 << Edit::Paste << smile.repeated(23) << 0 << 0 << smile.repeated(22)
        << 44 << part;
    QTest::newRow("barred characters are left out")
        << "" << 0 << 0 << Edit::Paste << "a\tb\u2028c" << 0 << 0 << "ab" << 2 << part;
    QTest::newRow("an empty paste deletes the selection")
        << "abc" << 0 << 2 << Edit::Paste << "" << 0 << 0 << "c" << 0 << all;
    QTest::newRow("Backspace of a range")
        << "abc" << 2 << 2 << Edit::Backspace << "" << 1 << 1 << "ac" << 1 << all;
    QTest::newRow("a range ending inside a pair takes the whole pair")
        << "a" + smile + "b" << 0 << 0 << Edit::Delete << "" << 0 << 2 << "b" << 0 << all;
    QTest::newRow("Delete beyond the text")
        << "abc" << 0 << 0 << Edit::Delete << "" << 2 << 9 << "ab" << 2 << all;
    QTest::newRow("a commit at the cursor")
        << "ab" << 1 << 1 << Edit::Commit << "X" << 0 << 0 << "aXb" << 2 << all;
    QTest::newRow("a commit in place of the character before")
        << "ab" << 2 << 2 << Edit::Commit << "X" << -1 << 1 << "aX" << 2 << all;
    QTest::newRow("a commit over a selection")
        << "abcd" << 3 << 1 << Edit::Commit << "X" << 0 << 0 << "aXd" << 2 << all;
    QTest::newRow("a deleting commit keeps the cursor less what went before it")
        << "abcd" << 3 << 3 << Edit::Commit << "" << -3 << 1 << "bcd" << 2 << all;
    QTest::newRow("a commit that does not fit")
        << a21 + "b" << 22 << 22 << Edit::Commit << "c" << 0 << 0 << a21 + "b" << 22 << none;
    QTest::newRow("a commit that would split a character")
        << "a" + smile << 3 << 3 << Edit::Commit << "" << -1 << 1 << "a" + smile << 3 << none;
    QTest::newRow("a text set from outside is held to the rules")
        << "old" << 1 << 1 << Edit::SetText << "first\nsecond" << 0 << 0 << "first" << 5 << all;
    QTest::newRow("a text set from outside is cut at the limit")
        << "" << 0 << 0 << Edit::SetText << QString(30, u'x') << 0 << 0 << QString(22, u'x') << 22
        << all;
}

void RowModelTest::edits()
{
    QFETCH(QString, before);
    QFETCH(int, anchor);
    QFETCH(int, cursor);
    QFETCH(Edit, edit);
    QFETCH(QString, input);
    QFETCH(int, from);
    QFETCH(int, length);
    QFETCH(QString, after);
    QFETCH(int, cursorAfter);
    QFETCH(Taken, taken);

    RowModel row = RowWith(before, anchor, cursor);
    const RowModel::State start = row.Now();
    Taken result = Taken::All;
    switch (edit) {
    case Edit::Type:
        result = row.Replace(row.InsertionRange(), input, {}, Run::Typing);
        break;
    case Edit::Paste:
        result = row.Replace(row.InsertionRange(), input);
        break;
    case Edit::Backspace:
    case Edit::Delete:
        row.Delete({from, from + length}, edit == Edit::Backspace ? Run::Backspace : Run::Delete);
        break;
    case Edit::Commit:
        result = row.Commit(input, from, length);
        break;
    case Edit::SetText:
        row.SetText(input);
        break;
    }
    QCOMPARE(row.Text(), after);
    QCOMPARE(row.Now().cursor, cursorAfter);
    QCOMPARE(row.Now().anchor, cursorAfter);
    QCOMPARE(result, taken);
    // A change is one step back to where the row was; a refused one leaves no step.
    if (after != before) {
        QVERIFY(row.Undo());
        QCOMPARE(row.Now(), start);
    } else {
        QCOMPARE(row.Now() == start, taken == Taken::Nothing);
    }
}

void RowModelTest::undoSteps_data()
{
    // A script of what a user does: a letter types it; < moves the cursor one to the left;
    // B Backspace, D Delete, V a paste of "z", C an input method's commit of "é", R the input
    // method's taking away of the two characters before the cursor (as it converts them), X its
    // commit of "Z" in place of the character before the cursor, S "Clear".
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("steps"); // the row after each undo, until none is left

    QTest::newRow("typing is one step") << "abc" << QStringList{""};
    QTest::newRow("a move ends the typing") << "ab<cd" << QStringList{"ab", ""};
    QTest::newRow("input-method commits join the typing") << "cafC olC" << QStringList{""};
    QTest::newRow("a commit after a move starts a step") << "ab<C" << QStringList{"ab", ""};
    QTest::newRow("a run of Backspaces is one step") << "abcdBB" << QStringList{"abcd", ""};
    QTest::newRow("a run of Deletes is one step") << "abcd<<<DD" << QStringList{"abcd", ""};
    QTest::newRow("Backspace after typing is a step of its own") << "abB" << QStringList{"ab", ""};
    QTest::newRow("typing after Backspace is a step of its own")
        << "abBc" << QStringList{"a", "ab", ""};
    QTest::newRow("a paste is a step of its own") << "abVcd" << QStringList{"abz", "ab", ""};
    QTest::newRow("a clear is a step of its own") << "abSc" << QStringList{"", "ab", ""};
    QTest::newRow("a conversion is a step of its own") << "abRC" << QStringList{"ab", ""};
    QTest::newRow("typing after a conversion joins it") << "abRCcd" << QStringList{"ab", ""};
    QTest::newRow("a commit in place of a character is a step of its own")
        << "abX" << QStringList{"ab", ""};
}

void RowModelTest::undoSteps()
{
    QFETCH(QString, script);
    QFETCH(QStringList, steps);

    RowModel row;
    for (const QChar key : script) {
        const int at = row.Now().cursor;
        switch (key.unicode()) {
        case u'<':
            row.Select(at - 1, at - 1);
            break;
        case u'B':
            row.Delete({at - 1, at}, Run::Backspace);
            break;
        case u'D':
            row.Delete({at, at + 1}, Run::Delete);
            break;
        case u'V':
            row.Replace(row.InsertionRange(), u"z");
            break;
        case u'C':
            row.Commit(u"\u00e9", 0, 0);
            break;
        case u'R':
            row.Commit({}, -2, 2);
            break;
        case u'X':
            row.Commit(u"Z", -1, 1);
            break;
        case u'S':
            row.SetText({});
            break;
        default:
            row.Replace(row.InsertionRange(), QString(key), {}, Run::Typing);
        }
    }
    const RowModel::State end = row.Now();
    for (const QString &step : steps) {
        QVERIFY(row.Undo());
        QCOMPARE(row.Text(), step);
    }
    QVERIFY(!row.Undo());
    for (qsizetype i = 0; i < steps.size(); ++i)
        QVERIFY(row.Redo());
    QVERIFY(!row.Redo());
    QCOMPARE(row.Now(), end);
}

void RowModelTest::historyKeepsTheLastThousandSteps()
{
    RowModel row;
    const int made = StepsKept + 5;
    for (int i = 0; i < made; ++i) // each a paste, a step of its own
        row.Replace({0, int(row.Text().size())}, QString::number(i));
    int undone = 0;
    while (row.Undo())
        ++undone;
    QCOMPARE(undone, StepsKept);
    QCOMPARE(row.Text(), QString::number(made - StepsKept - 1));
}

void RowModelTest::sketchHasNoHistory()
{
    RowModel row = RowWith(QStringLiteral("abc"), 1, 2);
    RowModel sketch = row.Sketch();
    QCOMPARE(sketch.Now(), row.Now());
    QVERIFY(!sketch.CanUndo());
    sketch.Replace(sketch.InsertionRange(), u"X");
    QCOMPARE(row.Text(), QStringLiteral("abc"));
}

QTEST_GUILESS_MAIN(RowModelTest)
#include "RowModelTest.moc"
