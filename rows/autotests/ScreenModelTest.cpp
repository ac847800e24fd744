#include "ScreenModel.h"

#include <QSignalSpy>
#include <QtTest>
#include <functional>

Q_DECLARE_METATYPE(Taken)
Q_DECLARE_METATYPE(std::function<void(ScreenModel &)>)

namespace {

// Pads with empty rows up to seven, so that a test names only the rows that matter. The 7 must
// stay equal to RowCount(): the lists are compared with their sizes, and insertSpreadsLines
// indexes them up to RowCount().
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
    void oneUndoTakesBackASpread_data();
    void oneUndoTakesBackASpread();
    void rowsEditedAfterASpreadKeepTheirEdits();
    void dropRefusesWhatNoRowCanHold_data();
    void dropRefusesWhatNoRowCanHold();
    void entryDuringACompositionGoesInAfterIt_data();
    void entryDuringACompositionGoesInAfterIt();
    void compositionAfterARefusedCommitKeepsTheSelection();
    void changesEndACompositionThroughItsGate_data();
    void changesEndACompositionThroughItsGate();
};

void ScreenModelTest::insertSpreadsLines_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("row");
    // The range start to end, in offsets into the row's text, is what the inserted text replaces.
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("after");
    // Expected of the dry run and of the insert alike.
    QTest::addColumn<Taken>("taken");

    // As long as a row can be: one character more is not taken.
    const QString full(22, u'r');
    QTest::newRow("one line") << Rows({"ab"}) << 0 << 1 << 1 << "X" << Rows({"aXb"}) << Taken::All;
    QTest::newRow("lines fill the rows below") << Rows({}) << 0 << 0 << 0 << "one\ntwo\r\nthree"
                                               << Rows({"one", "two", "three"}) << Taken::All;
    // Row 6 is the last, so the 3 has no row. XY then follows the 2, the last line that went in,
    // and is not lost with the 3.
    QTest::newRow("what followed the range follows the last line")
        << Rows({"", "", "", "", "", "abXY", "gone"}) << 5 << 2 << 2 << "1\n2\n3"
        << Rows({"", "", "", "", "", "ab1", "2XY"}) << Taken::Part;
    QTest::newRow("the range gives way")
        << Rows({"aSELb"}) << 0 << 1 << 4 << "1\n2" << Rows({"a1", "2b"}) << Taken::All;
    // CD would fit over "keep", but as nothing of the first line goes in, the whole paste is
    // refused.
    QTest::newRow("a full first row takes nothing, and nothing changes")
        << Rows({full, "keep"}) << 0 << 22 << 22 << "AB\nCD" << Rows({full, "keep"})
        << Taken::Nothing;
    // Rows are overwritten, not pushed down: R2 and R3 give way and R4 stays where it was.
    QTest::newRow("what followed the range follows the last of three lines")
        << Rows({"abTAIL", "R2", "R3", "R4"}) << 0 << 2 << 2 << "1\n2\n3"
        << Rows({"ab1", "2", "3TAIL", "R4"}) << Taken::All;
    QTest::newRow("what followed the range follows the last of four lines")
        << Rows({"x", "abTAIL"}) << 1 << 2 << 2 << "1\n2\n3\n4"
        << Rows({"x", "ab1", "2", "3", "4TAIL"}) << Taken::All;
    // The range goes first, which leaves 20 characters and room for two.
    QTest::newRow("a paste over a selection in a full row")
        << Rows({full}) << 0 << 20 << 22 << "XY" << Rows({QString(20, u'r') + "XY"}) << Taken::All;
    QTest::newRow("lines over a selection in a full row")
        << Rows({full}) << 0 << 10 << 22 << "XY\nZ" << Rows({QString(10, u'r') + "XY", "Z"})
        << Taken::All;
    QTest::newRow("lines over a selection in a full row, with a tail")
        << Rows({full}) << 0 << 10 << 12 << "XY\nZ"
        << Rows({QString(10, u'r') + "XY", "Z" + QString(10, u'r')}) << Taken::All;
    // Room for TAIL is kept before the line is cut: 22 - 4 = 18 of the y go in.
    QTest::newRow("the tail goes in when a line below is cut")
        << Rows({"abTAIL"}) << 0 << 2 << 2 << "x\n" + QString(22, u'y')
        << Rows({"abx", QString(18, u'y') + "TAIL"}) << Taken::Part;
    QTest::newRow("lines past the last row are left out")
        << Rows({}) << 6 << 0 << 0 << "AB\nCD" << Rows({"", "", "", "", "", "", "AB"})
        << Taken::Part;
    // The empty first line leaves row 6 as it is and abc has no row, so the answer is Nothing and
    // not Part.
    QTest::newRow("a line break alone on the last row changes nothing")
        << Rows({}) << 6 << 0 << 0 << "\nabc" << Rows({}) << Taken::Nothing;
    QTest::newRow("two line breaks on the row above the last change nothing")
        << Rows({}) << 5 << 0 << 0 << "\n\nabc" << Rows({}) << Taken::Nothing;
    // The y and its 22 accents are 23 code points that cannot be parted, one more than a row
    // holds. The line still takes its row, so old1 goes and the 3 does not move up.
    QTest::newRow("a row below of whose line nothing fits is emptied")
        << Rows({"a", "old1", "old2"}) << 0 << 1 << 1 << "1\ny" + QString(22, u'\u0301') + "\n3"
        << Rows({"a1", "", "3"}) << Taken::Part;
    // Were the tail read from offset 0, abc would come again after the 2.
    QTest::newRow("a range that ends before it starts is empty, and nothing follows twice")
        << Rows({"abc"}) << 0 << 3 << 0 << "1\n2" << Rows({"abc1", "2"}) << Taken::All;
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
    // Asked before the insert, on the same rows, so that both answers can be held against one
    // expected value.
    QCOMPARE(screen.WouldInsert(row, lines, {start, end}), taken);
    QCOMPARE(Texts(screen), before); // a dry run changes nothing

    QSignalSpy changed(&screen, &ScreenModel::RowChanged);
    QCOMPARE(screen.Insert(row, lines, {start, end}), taken);
    QCOMPARE(Texts(screen), after);
    // Each changed row is told once, and one step back from any of them brings every row back.
    QList<int> told;
    // The row is the signal's first argument.
    for (const QList<QVariant> &signal : changed)
        told << signal.front().toInt();
    for (int i = 0; i < screen.RowCount(); ++i)
        QCOMPARE(told.count(i), after[i] != before[i] ? 1 : 0);
    // A paste that changed nothing has no spread to take back.
    if (after != before) {
        QVERIFY(screen.Undo(row));
        QCOMPARE(Texts(screen), before);
    }
}

void ScreenModelTest::oneUndoTakesBackASpread_data()
{
    QTest::addColumn<int>("undoIn");
    QTest::addColumn<int>("redoIn");

    QTest::newRow("undo and redo in the row pasted into") << 0 << 0;
    QTest::newRow("undo in the row pasted into, redo in the last") << 0 << 2;
    QTest::newRow("undo in the last row, redo in the middle") << 2 << 1;
}

// A paste of lines is one step of the screen, whichever of its rows has the focus.
void ScreenModelTest::oneUndoTakesBackASpread()
{
    QFETCH(int, undoIn);
    QFETCH(int, redoIn);

    ScreenModel screen;
    // A spread as well, so that the last undo below has an earlier step of several rows to take
    // back.
    screen.Insert(0, u"abcdef\nR2\nR3", {});
    const QStringList before = Texts(screen);
    QVERIFY(screen.Insert(0, u"1\n2\n3", {3, 3}) == Taken::All);
    const QStringList after = Rows({"abc1", "2", "3def"});
    QCOMPARE(Texts(screen), after);

    QSignalSpy changed(&screen, &ScreenModel::RowChanged);
    // Asked in one row, the undo must reach the other two, each of which tells its change once.
    QVERIFY(screen.Undo(undoIn));
    QCOMPARE(Texts(screen), before);
    QCOMPARE(changed.count(), 3);
    QVERIFY(screen.Redo(redoIn));
    QCOMPARE(Texts(screen), after);
    QCOMPARE(screen.Row(0).Now().cursor, 4); // after what went in of the first line
    // And again, as often as asked.
    QVERIFY(screen.Undo(2));
    QCOMPARE(Texts(screen), before);
    QVERIFY(screen.Undo(0)); // the earlier paste, also of lines
    QCOMPARE(Texts(screen), Rows({}));
    QVERIFY(!screen.Undo(1));
}

// A row changed after a spread keeps that change when the spread is taken back in the others;
// its part of the spread is then a step of its own.
void ScreenModelTest::rowsEditedAfterASpreadKeepTheirEdits()
{
    ScreenModel screen;
    screen.Insert(0, u"1\n2\n3", {});
    screen.Replace(1, {1, 1}, u"x", Run::Typing);
    QCOMPARE(Texts(screen), Rows({"1", "2x", "3"}));
    // The last step of row 1 is the x, not the spread, so only rows 0 and 2 go back.
    QVERIFY(screen.Undo(0));
    QCOMPARE(Texts(screen), Rows({"", "2x", ""}));
    QVERIFY(screen.Undo(1));
    QCOMPARE(Texts(screen), Rows({"", "2", ""}));
    // With the x gone, row 1's own part of the spread is next.
    QVERIFY(screen.Undo(1));
    QCOMPARE(Texts(screen), Rows({}));
    QVERIFY(screen.Redo(0)); // puts back the spread in every row whose last undone step it is
    QCOMPARE(Texts(screen), Rows({"1", "2", "3"}));
    // The x was undone before the spread in row 1, so it comes back after it.
    QVERIFY(screen.Redo(1));
    QCOMPARE(Texts(screen), Rows({"1", "2x", "3"}));
}

// Unlike a spread, a clear is not taken back in all rows at once: undoing it in row 1 brings back
// "two" and leaves row 0 empty. The five rows that were empty already are not told of it.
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

void ScreenModelTest::dropRefusesWhatNoRowCanHold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pasted"); // the rows after a paste of the text instead
    QTest::addColumn<Taken>("taken");        // by the drop

    // The second break only ends its line, so these are two empty lines: a paste at offset 1 of
    // "abc" leaves "a" and moves "bc" to the next row.
    QTest::newRow("two line breaks") << "\n\n" << Rows({"a", "bc"}) << Taken::Nothing;
    // Without the tab the same two empty lines are left, so the drop is refused here too.
    QTest::newRow("line breaks and a tab") << "\r\n\t\n" << Rows({"a", "bc"}) << Taken::Nothing;
    QTest::newRow("a letter among line breaks") << "\nx\n" << Rows({"a", "xbc"}) << Taken::All;
    QTest::newRow("a letter and what no row holds") << "\tx" << Rows({"axbc"}) << Taken::Part;
}

// A drop of a text of which nothing can stand in a row is refused, where a paste of it breaks the
// row as a text editor does.
void ScreenModelTest::dropRefusesWhatNoRowCanHold()
{
    QFETCH(QString, text);
    QFETCH(QStringList, pasted);
    QFETCH(Taken, taken);

    const SplitText lines = SplitRows(text, 7);
    // Pasting over the empty range {1, 1} goes in at the same place as the drop at 1, so one
    // expected screen serves both unless the drop is refused.
    ScreenModel pastedInto;
    pastedInto.SetText(0, u"abc");
    pastedInto.Insert(0, lines, {1, 1});
    QCOMPARE(Texts(pastedInto), pasted);

    ScreenModel droppedOn;
    droppedOn.SetText(0, u"abc");
    QCOMPARE(droppedOn.WouldDrop(0, lines, 1), taken);
    QCOMPARE(Texts(droppedOn), Rows({"abc"}));
    QCOMPARE(droppedOn.Drop(0, lines, 1), taken);
    QCOMPARE(Texts(droppedOn), taken == Taken::Nothing ? Rows({"abc"}) : pasted);
}

using ScreenEdit = std::function<void(ScreenModel &)>;

void ScreenModelTest::entryDuringACompositionGoesInAfterIt_data()
{
    QTest::addColumn<ScreenEdit>("edit");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("steps"); // of the first row, the composition's commit among them

    const QString composed = QStringLiteral("AB\uD558\uB098");
    const auto insertion = [](ScreenModel &screen) { return screen.Row(0).InsertionRange(); };
    QTest::newRow("a paste") << ScreenEdit([&](ScreenModel &screen) {
        screen.Insert(0, u"MM", insertion(screen));
    }) << Rows({composed + "MM"})
                             << 3;
    QTest::newRow("a paste of lines")
        << ScreenEdit([&](ScreenModel &screen) { screen.Insert(0, u"MM\nNN", insertion(screen)); })
        << Rows({composed + "MM", "NN"}) << 3;
    QTest::newRow("a paste before it") << ScreenEdit([](ScreenModel &screen) {
        screen.Insert(0, u"MM", {1, 1});
    }) << Rows({QStringLiteral("AMMB\uD558\uB098")})
                                       << 3;
    QTest::newRow("a drop after it")
        << ScreenEdit([](ScreenModel &screen) { screen.Drop(0, SplitRows(u"MM", 7), 3); })
        << Rows({composed + "MM"}) << 3;
    QTest::newRow("a typed key") << ScreenEdit([&](ScreenModel &screen) {
        screen.Replace(0, insertion(screen), u"x", Run::Typing);
    }) << Rows({composed + "x"}) << 2;
    QTest::newRow("Backspace") << ScreenEdit([](ScreenModel &screen) {
        screen.Delete(0, DeleteKey::Backspace);
    }) << Rows({QStringLiteral("AB\uD558")})
                               << 3;
    QTest::newRow("a move") << ScreenEdit([](ScreenModel &screen) {
        screen.MoveCursor(0, RowModel::Move::Start, false);
    }) << Rows({composed}) << 2;
    QTest::newRow("a text set by a program drops it")
        << ScreenEdit([](ScreenModel &screen) { screen.SetText(0, u"new"); }) << Rows({"new"}) << 3;
}

// Any change but the input method's own ends a composition first, putting in what it shows, and
// goes in after that, as the user saw the row.
void ScreenModelTest::entryDuringACompositionGoesInAfterIt()
{
    QFETCH(ScreenEdit, edit);
    QFETCH(QStringList, rows);
    QFETCH(int, steps);

    ScreenModel screen;
    screen.SetText(0, u"AB");
    Composition composing;
    composing.text = QStringLiteral("\uB098");
    InputMethodEdit syllable = InputMethodEdit::Committing(QStringLiteral("\uD558"));
    syllable.composing = composing;
    screen.InputMethod(0, syllable);
    QCOMPARE(Texts(screen), Rows({QStringLiteral("AB\uD558")}));
    QVERIFY(screen.Row(0).IsComposing());
    QSignalSpy changed(&screen, &ScreenModel::RowChanged);
    edit(screen);
    QCOMPARE(Texts(screen), rows);
    QVERIFY(!screen.Row(0).IsComposing());
    int undone = 0;
    while (screen.Undo(0))
        ++undone;
    QCOMPARE(undone, steps);
}

// A commit that does not go in leaves the row as it was, selection and all, also where the input
// method composes on in the same event: only a composition that starts alone takes the selection's
// place.
void ScreenModelTest::compositionAfterARefusedCommitKeepsTheSelection()
{
    ScreenModel screen;
    screen.SetText(0, u"a\U0001F600b");
    screen.Select(0, 0, 1);
    Composition composing;
    composing.text = QStringLiteral("k");
    // In place of the character after the selection, which would split the pair.
    InputMethodEdit refused = InputMethodEdit::Committing(QStringLiteral("x"), 1, 1);
    refused.composing = composing;
    QCOMPARE(screen.InputMethod(0, refused), Taken::Nothing);
    QCOMPARE(screen.Row(0).Text(), QStringLiteral("a\U0001F600b"));
    QCOMPARE(screen.Row(0).InsertionRange(), (TextRange{0, 1}));
    QCOMPARE(screen.Row(0).Composing().text, QStringLiteral("k"));
    screen.InputMethod(0, {});
    InputMethodEdit again;
    again.composing = composing;
    screen.InputMethod(0, again);
    QCOMPARE(screen.Row(0).Text(), QStringLiteral("\U0001F600b"));
}

void ScreenModelTest::changesEndACompositionThroughItsGate_data()
{
    QTest::addColumn<ScreenEdit>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("ends"); // how often the gate is asked to end the composition

    // The input method answers the gate with its own commit, Y, in place of what it showed, X; a
    // change given a range of the row as the user saw it goes in after that commit.
    const int end = 2; // the cursor, where X is shown
    QTest::newRow("a typed key") << ScreenEdit([](ScreenModel &screen) {
        screen.Replace(0, {end, end}, u"z", Run::Typing);
    }) << "abYz" << 4 << 4 << 1;
    QTest::newRow("a paste") << ScreenEdit([](ScreenModel &screen) {
        screen.Insert(0, u"p", {end, end});
    }) << "abYp" << 4 << 4 << 1;
    QTest::newRow("a drop") << ScreenEdit([](ScreenModel &screen) {
        screen.Drop(0, SplitRows(u"d", 7), end);
    }) << "abYd" << 4 << 4 << 1;
    QTest::newRow("a deletion before it") << ScreenEdit([](ScreenModel &screen) {
        screen.Delete(0, {0, 1}, Run::None);
    }) << "bY" << 0 << 0 << 1;
    QTest::newRow("Backspace") << ScreenEdit([](ScreenModel &screen) {
        screen.Delete(0, DeleteKey::Backspace);
    }) << "ab" << 2 << 2 << 1;
    QTest::newRow("a selection") << ScreenEdit([](ScreenModel &screen) { screen.Select(0, 0, 1); })
                                 << "abY" << 0 << 1 << 1;
    QTest::newRow("all selected") << ScreenEdit([](ScreenModel &screen) { screen.SelectAll(0); })
                                  << "abY" << 0 << 3 << 1;
    QTest::newRow("nothing selected")
        << ScreenEdit([](ScreenModel &screen) { screen.Deselect(0); }) << "abY" << 3 << 3 << 1;
    QTest::newRow("a move") << ScreenEdit([](ScreenModel &screen) {
        screen.MoveCursor(0, RowModel::Move::Start, false);
    }) << "abY" << 0 << 0 << 1;
    QTest::newRow("the code read of every row")
        << ScreenEdit([](ScreenModel &screen) { screen.EndCompositions(); }) << "abY" << 3 << 3
        << 1;
    QTest::newRow("the input method's own event, not") << ScreenEdit([](ScreenModel &screen) {
        screen.InputMethod(0, InputMethodEdit::Committing(QStringLiteral("W")));
    }) << "abW" << 3 << 3 << 0;
    QTest::newRow("an undo, not") << ScreenEdit([](ScreenModel &screen) { screen.Undo(0); }) << ""
                                  << 0 << 0 << 0;
}

// Every change that must come after a composition ends it through the row's gate first, as the
// view's asks the input method, and goes in after what the input method put in; without a gate,
// the model ends it alone (entryDuringACompositionGoesInAfterIt).
void ScreenModelTest::changesEndACompositionThroughItsGate()
{
    QFETCH(ScreenEdit, edit);
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, cursor);
    QFETCH(int, ends);

    ScreenModel screen;
    screen.SetText(0, u"ab");
    InputMethodEdit shown;
    shown.composing.text = QStringLiteral("X");
    screen.InputMethod(0, shown);
    int asked = 0;
    screen.SetCompositionGate(0, [&asked](ScreenModel &gated, int row) {
        if (gated.Row(row).IsComposing()) {
            ++asked;
            gated.InputMethod(row, InputMethodEdit::Committing(QStringLiteral("Y")));
        }
    });
    edit(screen);
    QCOMPARE(screen.Row(0).Text(), text);
    QCOMPARE(screen.Row(0).Now().anchor, anchor);
    QCOMPARE(screen.Row(0).Now().cursor, cursor);
    QCOMPARE(asked, ends);
}

QTEST_GUILESS_MAIN(ScreenModelTest)
#include "ScreenModelTest.moc"
