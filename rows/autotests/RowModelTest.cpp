/*
 * Checks how a row of text is edited, selected, composed into and undone, by driving RowModel from
 * tables of cases. Each table fills columns that the test of the same name fetches, builds a row
 * from and compares with the row's state afterwards. Two tools carry most of the work: Play turns
 * a string of key letters into calls on the row, and Made replays the changes the row tells on a
 * plain string, to prove that a view following them ends with the same text. TakeEdits empties the
 * row's list of changes, so a test must call it after its setup and before the part it watches.
 * The positions are in UTF-16 units, while the limit of 22 that many cases lean on counts code
 * points.
 */
#include "RowModel.h"

#include "RowText.h"

#include <QtTest>

namespace {

// Names the call on the row that edits() makes for a case, so that one table can cover them all.
enum class Edit { Type, Paste, Backspace, Delete, Commit, SetText };

// A row holding `text` with the cursor at `cursor` and the other end of the selection at
// `anchor`.
RowModel RowWith(const QString &text, int anchor, int cursor)
{
    RowModel row;
    // The text goes in first, because SetText puts the cursor at the end of it and would undo an
    // earlier Select. It is also a change like any other: it leaves an edit to be taken and a step
    // to be undone.
    row.SetText(text);
    row.Select(anchor, cursor);
    return row;
}

// Plays `script`, a script of what a user does, on `row`: a letter types it; < moves the cursor
// one to the left, [ selects all, ^ selects the character before the cursor; B Backspace, D
// Delete, V a paste of "z", C an input method's commit of "é", R the input method's taking away of
// the two characters before the cursor (as it converts them), X its commit of "Z" in place of the
// character before the cursor, W its commit of "W" one character after the cursor, K the input
// method's composing of "k", E the end of the composition, S "Clear", U undo, Y redo.
void Play(RowModel &row, QStringView script)
{
    for (const QChar key : script) {
        // Read anew for each key, since the key before may have moved the cursor. The moves and
        // deletions count back from it without a check, so a script needs a character there:
        // "abcd<<<" goes from 4 to 1.
        const int at = row.Now().cursor;
        switch (key.unicode()) {
        case u'<':
            // Both ends go to the same place, so nothing stays selected.
            row.Select(at - 1, at - 1);
            break;
        case u'[':
            row.Select(0, int(row.Text().size()));
            break;
        case u'^':
            // The anchor stays where the cursor was and the cursor goes one back. In "ab^cd" the c
            // therefore replaces the b, and the d follows it, which gives "acd".
            row.Select(at, at - 1);
            break;
        case u'B':
            // The range is given outright, so a selection plays no part here, unlike with the
            // DeleteKey form of Delete. The Run value is what lets a second Backspace join the
            // step of the first.
            row.Delete({at - 1, at}, Run::Backspace);
            break;
        case u'D':
            row.Delete({at, at + 1}, Run::Delete);
            break;
        case u'V':
            // No Run is named, which keeps a paste from joining the typing on either side of it.
            row.Replace(row.InsertionRange(), u"z");
            break;
        case u'C':
            row.Commit(u"\u00e9", 0, 0);
            break;
        case u'R':
            // The start counts from the cursor: with the cursor at 2 in "ab", -2 and 2 mean the
            // range from 0 to 2. The text put in its place is empty.
            row.Commit({}, -2, 2);
            break;
        case u'X':
            row.Commit(u"Z", -1, 1);
            break;
        case u'W':
            // The start may lie beyond the cursor. After "abc<<x" the text is "axbc" with the
            // cursor at 2, so W goes in at 3 and gives "axbWc".
            row.Commit(u"W", 1, 0);
            break;
        case u'K': {
            // Composing only sets what is shown at the cursor; the row's text gets the "k" when E
            // ends the composition, if there is room for it.
            Composition composing;
            composing.text = QStringLiteral("k");
            row.Compose(composing);
            break;
        }
        case u'E':
            row.EndComposition();
            break;
        case u'S':
            row.SetText({});
            break;
        case u'U':
            row.Undo();
            break;
        case u'Y':
            row.Redo();
            break;
        default:
            // Every key without a case above is typed, the space too. A capital that has a case
            // cannot be typed by a script, but its small letter can: x is text, X a commit.
            row.Replace(row.InsertionRange(), QString(key), {}, Run::Typing);
        }
    }
}

// `text` with `edits` made of it one after the other, as a view makes them; where one does not
// find what it removes, a text that says so.
QString Made(QString text, const QList<TextEdit> &edits)
{
    // Each edit's place counts in the text as the edits before it left it, so the order matters.
    // From "axbWc", taking W at 3 and then x at 1 gives "abc".
    for (const TextEdit &edit : edits) {
        // The message is returned as if it were the text, so the caller's comparison fails and
        // prints it. An insertion removes nothing, and the empty string matches.
        if (text.mid(edit.at, edit.removed.size()) != edit.removed)
            return QStringLiteral("no \"%1\" at %2 of \"%3\"")
                .arg(edit.removed)
                .arg(edit.at)
                .arg(text);
        text.replace(edit.at, edit.removed.size(), edit.inserted);
    }
    return text;
}

// The manual's words (vantrel-disp(1), Undo and redo) for the steps a row's history keeps.
constexpr int StepsKept = 1000;

} // namespace

// The tables hold their values as Qt metatypes, so a type of the project's own must be declared as
// one before addColumn and QFETCH can use it. The macro has to stand outside any namespace, hence
// after the closing brace above.
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(DeleteKey)
Q_DECLARE_METATYPE(Taken)
Q_DECLARE_METATYPE(RowModel::Move)

class RowModelTest final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test and finds its table by the name with _data added.
    // Renaming one of a pair without the other leaves the test without its rows.
    void selectionsKeepCharactersWhole_data();
    void selectionsKeepCharactersWhole();
    void edits_data();
    void edits();
    void undoSteps_data();
    void undoSteps();
    void editsAreToldAsMade_data();
    void editsAreToldAsMade();
    void deletingKeys_data();
    void deletingKeys();
    void wordMoves_data();
    void wordMoves();
    void compositions_data();
    void compositions();
    void endingACompositionMovesARange();
    void cursorMoves_data();
    void cursorMoves();
    void wordAt_data();
    void wordAt();
    void historyKeepsTheLastThousandSteps();
    void charactersAfterEveryLetterStayWhole();
    void sketchHasNoHistory();
};

void RowModelTest::edits_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("input");
    // For a deletion this is a place in the text; for a commit it counts from the cursor, or from
    // the start of the selection, and may be negative.
    QTest::addColumn<int>("from");   // Delete: the range's start; Commit: the replacement's
    QTest::addColumn<int>("length"); // Delete, Commit: the range's length
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("cursorAfter");
    QTest::addColumn<Taken>("taken");

    // One short of the row's limit of 22, so that exactly one more code point fits.
    const QString a21(21, u'a');
    // One code point in two UTF-16 units, so a place between the two can be asked for and must be
    // refused or moved.
    const QString smile = QStringLiteral("\U0001F600");
    const auto none = Taken::Nothing;
    const auto part = Taken::Part;
    const auto all = Taken::All;

    // The u from 1 to 2 is replaced by another u. The text stays as it was, yet the commit counts
    // as taken and moves the cursor to 2, even though the joiner after it belongs to the same
    // character as the u.
    QTest::newRow("a commit that changes nothing leaves the cursor after it, before a joiner")
        << QStringLiteral("yu\u200C") << 1 << 1 << Edit::Commit << "u" << 0 << 1
        << QStringLiteral("yu\u200C") << 2 << all;
    // What is lost is only the break itself, so the result is All. In the case of barred
    // characters below, text follows the break and the result is Part.
    QTest::newRow("a commit goes in whole as a paste would, a line break at its end ignored")
        << "" << 0 << 0 << Edit::Commit << "ab\n"
        << 0 << 0 << "ab" << 2 << all;
    QTest::newRow("typing at the cursor")
        << "ab" << 1 << 1 << Edit::Type << "X" << 0 << 0 << "aXb" << 2 << all;
    QTest::newRow("typing over a selection")
        << "abcd" << 1 << 3 << Edit::Type << "X" << 0 << 0 << "aXd" << 2 << all;
    QTest::newRow("a key that does not fit")
        << a21 + "b" << 22 << 22 << Edit::Type << "c" << 0 << 0 << a21 + "b" << 22 << none;
    // There is room for the e alone, but that would cut it from its accent. As the two are one
    // character, nothing goes in and the result is Nothing.
    QTest::newRow("a paste is cut where a character ends")
        << a21 << 21 << 21 << Edit::Paste << "e\u0301" << 0 << 0 << a21 << 21 << none;
    // Where a text starts with letters of no script (private use) and holds a Myanmar Extended-B
    // letter further on, Qt puts a boundary before each mark, as if each were a character.
    const QString privateUse(12, u'\uE000');
    // The three z leave room for 19 code points. The twelve private letters fit, but the next
    // letter and its seven marks would need 20 places, so the cut falls back to 12 rather than
    // between two marks.
    QTest::newRow("a paste is cut where a character ends, whatever Qt says")
        << "zzz" << 0 << 0 << Edit::Paste
        << privateUse + QStringLiteral("\uE001\u0301\u0301\u0301\u0301\u0301\u0301\u0301\uA9EB")
        << 0 << 0 << privateUse + "zzz" << 12 << part;
    QTest::newRow("a paste fits in part") << QString(20, u'a') << 20 << 20 << Edit::Paste << "xyz"
                                          << 0 << 0 << QString(20, u'a') + "xy" << 22 << part;
    // 23 emoji are 46 units and 22 of them are 44, so the cursor ends at 44. A limit that counted
    // units would stop after 11.
    QTest::newRow("the limit counts code points")
        << QString() << 0 << 0 << Edit::Paste << smile.repeated(23) << 0 << 0 << smile.repeated(22)
        << 44 << part;
    // The two barred characters act differently: the tab is skipped and the b after it kept, while
    // the line separator ends the text, so the c is lost.
    QTest::newRow("barred characters are left out")
        << "" << 0 << 0 << Edit::Paste << "a\tb\u2028c" << 0 << 0 << "ab" << 2 << part;
    QTest::newRow("an empty paste deletes the selection")
        << "abc" << 0 << 2 << Edit::Paste << "" << 0 << 0 << "c" << 0 << all;
    QTest::newRow("Backspace of a range")
        << "abc" << 2 << 2 << Edit::Backspace << "" << 1 << 1 << "ac" << 1 << all;
    // The range from 0 to 2 ends between the halves of the pair, which stands at 1 and 2. Its end
    // is moved out to 3, so the a goes with the emoji.
    QTest::newRow("a range ending inside a pair takes the whole pair")
        << "a" + smile + "b" << 0 << 0 << Edit::Delete << "" << 0 << 2 << "b" << 0 << all;
    // Here the start is moved back from 2 to 1, and the cursor ends there.
    QTest::newRow("a range starting inside a pair takes the whole pair")
        << "a" + smile + "b" << 0 << 0 << Edit::Delete << "" << 2 << 2 << "a" << 1 << all;
    // The range asked for is 2 to 11. Its end is held to the length of the text, 3.
    QTest::newRow("Delete beyond the text")
        << "abc" << 0 << 0 << Edit::Delete << "" << 2 << 9 << "ab" << 2 << all;
    QTest::newRow("a commit at the cursor")
        << "ab" << 1 << 1 << Edit::Commit << "X" << 0 << 0 << "aXb" << 2 << all;
    QTest::newRow("a commit in place of the character before")
        << "ab" << 2 << 2 << Edit::Commit << "X" << -1 << 1 << "aX" << 2 << all;
    QTest::newRow("a commit over a selection")
        << "abcd" << 3 << 1 << Edit::Commit << "X" << 0 << 0 << "aXd" << 2 << all;
    // The a is taken from 0 to 1, before the cursor at 3, so the cursor stays by the same letters
    // at 3 - 1 = 2. A commit that puts text in leaves the cursor after that text instead.
    QTest::newRow("a deleting commit keeps the cursor less what went before it")
        << "abcd" << 3 << 3 << Edit::Commit << "" << -3 << 1 << "bcd" << 2 << all;
    QTest::newRow("a commit that does not fit")
        << a21 + "b" << 22 << 22 << Edit::Commit << "c" << 0 << 0 << a21 + "b" << 22 << none;
    // The range holds only the second half of the pair. A commit is refused here, where a deletion
    // would be widened to the whole pair.
    QTest::newRow("a commit that would split a character")
        << "a" + smile << 3 << 3 << Edit::Commit << "" << -1 << 1 << "a" + smile << 3 << none;
    // SetText reports nothing about what it dropped, so All in this case and the next is just the
    // value edits() starts with.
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
    // Setting up the row told the insertion of `before`. Unless that is dropped, Made would insert
    // it a second time.
    row.TakeEdits();
    // Deletions and SetText give no such result, and the table expects All for them.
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
    // The edits told must lead from the old text to the new one as well, not just the row's own
    // text be right.
    QCOMPARE(Made(before, row.TakeEdits()), after);
    QCOMPARE(row.Now().cursor, cursorAfter);
    // No case leaves a selection, whatever was selected before the edit.
    QCOMPARE(row.Now().anchor, cursorAfter);
    QCOMPARE(result, taken);
    // A change is one step back to where the row was; a refused one leaves no step.
    if (after != before) {
        QVERIFY(row.Undo());
        // Undo brings back the selection too: after typing over 1 to 3 of "abcd" the anchor is at
        // 1 and the cursor at 3 again.
        QCOMPARE(row.Now(), start);
    } else {
        // With the text unchanged, the state may differ only if something was taken. A refused key
        // leaves the cursor and selection alone, while the commit of the same u moves the cursor
        // from 1 to 2.
        QCOMPARE(row.Now() == start, taken == Taken::Nothing);
    }
}

void RowModelTest::undoSteps_data()
{
    QTest::addColumn<QString>("script");    // as Play plays it
    QTest::addColumn<QStringList>("steps"); // the row after each undo, until none is left

    QTest::newRow("typing is one step") << "abc" << QStringList{""};
    // The last two letters go in at 1 and make "acdb". The cursor move between them and the first
    // two keeps the steps apart, so the first undo gives "ab".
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
    // Taking the characters away and committing the converted text are two calls but one step. An
    // undo goes straight from "é" to "ab" and does not stop at an empty row.
    QTest::newRow("a conversion is a step of its own") << "abRC" << QStringList{"ab", ""};
    QTest::newRow("typing after a conversion joins it") << "abRCcd" << QStringList{"ab", ""};
    QTest::newRow("a commit in place of a character is a step of its own")
        << "abX" << QStringList{"ab", ""};
    // The commit lands one character past the cursor, and still the text goes from "axbWc" to
    // "abc" in one undo.
    QTest::newRow("a commit after the cursor joins the typing")
        << "abc<<xW" << QStringList{"abc", ""};
    QTest::newRow("typing over a selection is one step") << "ab^cd" << QStringList{"ab", ""};
    // The selected b goes as the composition starts and the k comes in as it ends. One undo takes
    // back both.
    QTest::newRow("composing over a selection is one step with what it puts in")
        << "ab^KE" << QStringList{"ab", ""};
}

void RowModelTest::editsAreToldAsMade_data()
{
    QTest::addColumn<QString>("script");   // as Play plays it, told before the watch
    QTest::addColumn<QString>("watched");  // played while the row's changes are watched
    QTest::addColumn<QStringList>("told"); // "at:-removed+inserted", in order

    QTest::newRow("a typed key") << "ab"
                                 << "c" << QStringList{"2:-+c"};
    QTest::newRow("typing over a selection") << "abc["
                                             << "x" << QStringList{"0:-abc+x"};
    QTest::newRow("Backspace") << "abc"
                               << "B" << QStringList{"2:-c+"};
    QTest::newRow("a paste") << "ab<"
                             << "V" << QStringList{"1:-+z"};
    QTest::newRow("a conversion takes the text away") << "ab"
                                                      << "R" << QStringList{"0:-ab+"};
    QTest::newRow("a commit in place of a character") << "ab"
                                                      << "X" << QStringList{"1:-b+Z"};
    // The c is selected from 2 to 3 and the commit replaces the character before it. The two
    // ranges touch, so one edit from 1 is told, not one for each.
    QTest::newRow("a commit over a selection, in place of what stood before it")
        << "abc^"
        << "X" << QStringList{"1:-bc+Z"};
    QTest::newRow("a commit after the cursor") << "abc<<"
                                               << "W" << QStringList{"2:-+W"};
    QTest::newRow("a clear") << "ab"
                             << "S" << QStringList{"0:-ab+"};
    QTest::newRow("a move changes no text") << "ab"
                                            << "<" << QStringList{};
    // A joined step is told as a single edit when it is taken back, not letter by letter.
    QTest::newRow("undo of a run of typing") << "abc"
                                             << "U" << QStringList{"0:-abc+"};
    QTest::newRow("redo of a run of typing") << "abcU"
                                             << "Y" << QStringList{"0:-+abc"};
    QTest::newRow("undo of a run of Backspaces") << "abcdBB"
                                                 << "U" << QStringList{"2:-+cd"};
    // Each Delete removed a character at the same place, 1, so the run has to be put together in
    // the order of the keys: b, then c.
    QTest::newRow("undo of a run of Deletes") << "abcd<<<DD"
                                              << "U" << QStringList{"1:-+bc"};
    QTest::newRow("undo of a conversion and what it committed")
        << "abRC"
        << "U" << QStringList{"0:-\u00e9+ab"};
    // The W at 3 goes first. Were the x taken first, the W would stand at 2 and the place told for
    // it would be wrong.
    QTest::newRow("undo of typing in two places, the last first")
        << "abc<<xW"
        << "U" << QStringList{"3:-W+", "1:-x+"};
    // Redo runs the other way: 3 is the right place for the W only once the x is back at 1.
    QTest::newRow("redo of typing in two places") << "abc<<xWU"
                                                  << "Y" << QStringList{"1:-+x", "3:-+W"};
}

// The row tells each change of its text as it made it, so that a view makes the same change,
// and a screen reader hears of it, where it happened.
void RowModelTest::editsAreToldAsMade()
{
    QFETCH(QString, script);
    QFETCH(QString, watched);
    QFETCH(QStringList, told);

    RowModel row;
    Play(row, script);
    // Drops what the script before the watch caused, so only the watched keys are compared.
    row.TakeEdits();
    const QString before = row.Text();
    Play(row, watched);
    const QList<TextEdit> edits = row.TakeEdits();
    QStringList written;
    // Both texts go into one arg call, which fills their two markers at once, so a percent sign in
    // the removed text is not taken for a marker.
    for (const TextEdit &edit : edits)
        written << QStringLiteral("%1:-%2+%3").arg(edit.at).arg(edit.removed, edit.inserted);
    QCOMPARE(written, told);
    QCOMPARE(Made(before, edits), row.Text());
    QVERIFY(row.TakeEdits().isEmpty()); // each is told once
}

void RowModelTest::undoSteps()
{
    QFETCH(QString, script);
    QFETCH(QStringList, steps);

    RowModel row;
    Play(row, script);
    const RowModel::State end = row.Now();
    // Only the undos and redos below are to be replayed by Made, not the script.
    row.TakeEdits();
    // Each step's changes, told as it is taken back or made again, make what the view shows
    // the row's text.
    for (const QString &step : steps) {
        const QString before = row.Text();
        QVERIFY(row.Undo());
        QCOMPARE(row.Text(), step);
        QCOMPARE(Made(before, row.TakeEdits()), step);
    }
    // The table must name every step: one left out would make this undo succeed.
    QVERIFY(!row.Undo());
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QString before = row.Text();
        QVERIFY(row.Redo());
        QCOMPARE(Made(before, row.TakeEdits()), row.Text());
    }
    QVERIFY(!row.Redo());
    // Redoing all steps must restore the cursor and the selection as well as the text.
    QCOMPARE(row.Now(), end);
}

void RowModelTest::deletingKeys_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<DeleteKey>("key");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("cursorAfter");

    const auto backspace = DeleteKey::Backspace;
    const auto del = DeleteKey::Delete;
    QTest::newRow("Backspace") << "abc" << 2 << 2 << backspace << "ac" << 1;
    // ToEnd starts at the cursor, 2, and not at the selection's start, 0, so "ab" stays though it
    // is selected. The other keys, except Row, delete a selection first if there is one.
    QTest::newRow("to the end, from the cursor, whatever is selected")
        << "abcd" << 0 << 2 << DeleteKey::ToEnd << "ab" << 2;
    QTest::newRow("the whole row, whatever is selected")
        << "abcd" << 1 << 2 << DeleteKey::Row << "" << 0;
    // There is nothing to delete after the cursor, so the call must return false, yet the
    // selection is still dropped to 4.
    QTest::newRow("to the end at the end deselects")
        << "abcd" << 1 << 4 << DeleteKey::ToEnd << "abcd" << 4;
    QTest::newRow("Backspace at the start") << "abc" << 0 << 0 << backspace << "abc" << 0;
    // Backspace takes one code point and leaves the e, where Delete, below, takes the letter and
    // its accent together.
    QTest::newRow("Backspace takes an accent from its letter")
        << "xe\u0301" << 3 << 3 << backspace << "xe" << 2;
    QTest::newRow("Backspace takes a pair whole")
        << "a\U0001F600" << 3 << 3 << backspace << "a" << 1;
    QTest::newRow("Delete") << "abc" << 1 << 1 << del << "ac" << 1;
    QTest::newRow("Delete at the end") << "abc" << 3 << 3 << del << "abc" << 3;
    QTest::newRow("Delete takes a letter with its accent")
        << "e\u0301x" << 0 << 0 << del << "x" << 0;
    // The flag is two code points of two units each, and all four units go at once.
    QTest::newRow("Delete takes a flag whole")
        << "\U0001F1EF\U0001F1F5!" << 0 << 0 << del << "!" << 0;
    QTest::newRow("each takes the selection") << "abcd" << 3 << 1 << del << "ad" << 1;
    QTest::newRow("Backspace takes the selection") << "abcd" << 1 << 3 << backspace << "ad" << 1;
    QTest::newRow("a word before, from its end")
        << "one two" << 7 << 7 << DeleteKey::WordBefore << "one " << 4;
    // The word key stops at the start of the word it is in, 4. Only "tw" goes, and the o after the
    // cursor stays.
    QTest::newRow("a word before, from inside it")
        << "one two" << 6 << 6 << DeleteKey::WordBefore << "one o" << 4;
    QTest::newRow("a word before, over the spaces after it")
        << "one  two" << 5 << 5 << DeleteKey::WordBefore << "two" << 0;
    QTest::newRow("a word after, with the spaces after it")
        << "one  two" << 0 << 0 << DeleteKey::WordAfter << "two" << 0;
    QTest::newRow("the last word after")
        << "one two" << 5 << 5 << DeleteKey::WordAfter << "one t" << 5;
    QTest::newRow("to the end") << "abcd" << 1 << 1 << DeleteKey::ToEnd << "a" << 1;
    QTest::newRow("the row") << "abcd" << 2 << 2 << DeleteKey::Row << "" << 0;
}

void RowModelTest::deletingKeys()
{
    QFETCH(QString, before);
    QFETCH(int, anchor);
    QFETCH(int, cursor);
    QFETCH(DeleteKey, key);
    QFETCH(QString, after);
    QFETCH(int, cursorAfter);

    RowModel row = RowWith(before, anchor, cursor);
    // Delete returns whether it changed the text, so that its caller can tell a key with nothing
    // to delete.
    QCOMPARE(row.Delete(key), after != before);
    QCOMPARE(row.Text(), after);
    QCOMPARE(row.Now().cursor, cursorAfter);
    QCOMPARE(row.Now().anchor, cursorAfter);
}

void RowModelTest::wordMoves_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("back");
    QTest::addColumn<int>("forth");

    QTest::newRow("inside a word") << "one two three" << 5 << 4 << 8;
    QTest::newRow("at the start of a word") << "one two three" << 4 << 0 << 8;
    // Forth leads to the start of the next word, past the space, and not to the end of a word.
    QTest::newRow("at the end of a word") << "one two three" << 3 << 0 << 4;
    QTest::newRow("at the ends of the text") << "one two" << 0 << 0 << 4;
    QTest::newRow("to the end of the text") << "one two" << 5 << 4 << 7;
    QTest::newRow("spaces around the text") << "  one  " << 7 << 2 << 7;
    // Going back skips the closing bracket at 6 and stops at the start of the 1, at 5. Signs are
    // passed over like spaces.
    QTest::newRow("punctuation is no word") << "x=(y+1)" << 7 << 5 << 7;
    QTest::newRow("punctuation between words") << "a.b, c" << 0 << 0 << 2;
    QTest::newRow("a word of letters beyond ASCII") << "caf\u00e9 ol\u00e9" << 2 << 0 << 5;
    // Where no word is found, the move goes on to the end of the text on that side.
    QTest::newRow("no word at all") << " -- " << 2 << 0 << 4;
}

// Where the cursor goes one word back or forth, and so what the word keys delete.
void RowModelTest::wordMoves()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, back);
    QFETCH(int, forth);

    RowModel row = RowWith(text, from, from);
    QCOMPARE(row.WordFrom(from, false), back);
    QCOMPARE(row.WordFrom(from, true), forth);
}

void RowModelTest::compositions_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("composing");
    QTest::addColumn<QStringList>("steps"); // the text after each undo

    // The cursor stays at 1 and the only step is the typing: what is merely composed is no change
    // of the text to undo.
    QTest::newRow("shown at the cursor, not in the text") << "ab<K"
                                                          << "ab" << 1 << "k" << QStringList{""};
    QTest::newRow("its end puts in what it shows, joining the typing")
        << "abKE"
        << "abk" << 3 << "" << QStringList{""};
    QTest::newRow("a commit ends it") << "abKC"
                                      << "ab\u00e9" << 3 << "" << QStringList{""};
    // The selected text is removed at once, before anything is committed, and that removal can be
    // undone by itself.
    QTest::newRow("one over a selection takes its place")
        << "ab[K"
        << "" << 0 << "k" << QStringList{"ab", ""};
    QTest::newRow("undo leaves it as it is") << "abKU"
                                             << "" << 0 << "k" << QStringList{};
    // Composing must not discard the steps waiting to be redone, so Y still brings back "ab".
    QTest::newRow("redo leaves it as it is") << "abUKY"
                                             << "ab" << 2 << "k" << QStringList{""};
    QTest::newRow("a text from outside drops it") << "abKS"
                                                  << "" << 0 << "" << QStringList{"ab", ""};
    // With 22 letters there is no room for the k. The composition ends all the same, and no step
    // is left for it.
    QTest::newRow("its end in a full row puts nothing in")
        << QString(22, u'a') + "KE" << QString(22, u'a') << 22 << "" << QStringList{""};
}

// What an input method composes is the row's, shown at the cursor until it is committed.
void RowModelTest::compositions()
{
    QFETCH(QString, script);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, composing);
    QFETCH(QStringList, steps);

    RowModel row;
    Play(row, script);
    QCOMPARE(row.Text(), text);
    QCOMPARE(row.Now().cursor, cursor);
    QCOMPARE(row.Composing().text, composing);
    QCOMPARE(row.IsComposing(), !composing.isEmpty());
    for (const QString &step : steps) {
        QVERIFY(row.Undo());
        QCOMPARE(row.Text(), step);
    }
    QVERIFY(!row.Undo());
}

// A change that ends a composition goes in where it was asked for in the text as it was before:
// after what the composition put in, where it stood there.
void RowModelTest::endingACompositionMovesARange()
{
    RowModel row = RowWith(QStringLiteral("abcd"), 2, 2);
    Play(row, u"K");
    // The k goes in at 2, before the range, so the range moves on by one. The extra parentheses
    // keep the comma in the braces from splitting the macro's arguments.
    QCOMPARE(row.EndComposition({3, 4}), (TextRange{4, 5}));
    QCOMPARE(row.Text(), QStringLiteral("abkcd"));
    QCOMPARE(row.EndComposition({1, 3}), (TextRange{1, 3})); // nothing composed any more
    Play(row, u"K");
    // The cursor now stands at 3, just where the range ends. The end moves past the second k while
    // the start stays at 0, so the range takes in what was composed.
    QCOMPARE(row.EndComposition({0, 3}), (TextRange{0, 4}));
}

void RowModelTest::cursorMoves_data()
{
    using Move = RowModel::Move;
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<Move>("move");
    QTest::addColumn<bool>("selects");
    QTest::addColumn<int>("anchorAfter");
    QTest::addColumn<int>("cursorAfter");

    // The letters stand at 0 for the a, 1 for the e with its accent at 2, 3 for the b, 4 and 5 for
    // the pair and 6 for the c.
    const QString accented = QStringLiteral("ae\u0301b\U0001F600c");
    QTest::newRow("on") << "abc" << 1 << 1 << Move::CharacterOn << false << 2 << 2;
    QTest::newRow("back") << "abc" << 1 << 1 << Move::CharacterBack << false << 0 << 0;
    QTest::newRow("on over a letter with its accent")
        << accented << 1 << 1 << Move::CharacterOn << false << 3 << 3;
    QTest::newRow("back over a letter with its accent")
        << accented << 3 << 3 << Move::CharacterBack << false << 1 << 1;
    QTest::newRow("on over a pair") << accented << 4 << 4 << Move::CharacterOn << false << 6 << 6;
    QTest::newRow("on at the end") << "abc" << 3 << 3 << Move::CharacterOn << false << 3 << 3;
    QTest::newRow("back at the start") << "abc" << 0 << 0 << Move::CharacterBack << false << 0 << 0;
    // The cursor is at 1 and the anchor at 3. Without selecting, the move only drops the selection
    // at its further end and does not go on to 4.
    QTest::newRow("on from a selection goes to its end")
        << "abcd" << 3 << 1 << Move::CharacterOn << false << 3 << 3;
    QTest::newRow("back from a selection goes to its start")
        << "abcd" << 1 << 3 << Move::CharacterBack << false << 1 << 1;
    QTest::newRow("selecting on") << "abcd" << 1 << 2 << Move::CharacterOn << true << 1 << 3;
    QTest::newRow("selecting back past the anchor")
        << "abcd" << 1 << 2 << Move::CharacterBack << true << 1 << 1;
    QTest::newRow("a word on") << "one two" << 0 << 0 << Move::WordOn << false << 4 << 4;
    // When selecting, the anchor stays at 7 and only the cursor moves.
    QTest::newRow("selecting a word back")
        << "one two" << 7 << 7 << Move::WordBack << true << 7 << 4;
    // Marks without a letter before a Myanmar Extended-B letter, between which Qt puts boundaries.
    const QString marks = QStringLiteral("\u0301\u0301\uA9EB");
    // With no letter to belong to, the two marks count as one character, so one step goes from 2
    // to 0.
    QTest::newRow("back over marks alone, whatever Qt says")
        << marks << 2 << 2 << Move::CharacterBack << false << 0 << 0;
    QTest::newRow("on over marks alone, whatever Qt says")
        << marks << 0 << 0 << Move::CharacterOn << false << 2 << 2;
    // A joiner first, and a Devanagari Extended mark after an emoji joined to another.
    QTest::newRow("on over joined emoji, whatever Qt says")
        << QStringLiteral("\u200D\U0001F600\u200D\U0001F600\uA8F1") << 1 << 1 << Move::CharacterOn
        << false << 7 << 7;
    QTest::newRow("on over a joiner and the marks after it, whatever Qt says")
        << QStringLiteral("\uE000\u200D\u0301\u0301\uA9EB") << 0 << 0 << Move::CharacterOn << false
        << 4 << 4;
    QTest::newRow("to the start") << "abc" << 2 << 2 << Move::Start << false << 0 << 0;
    QTest::newRow("selecting to the end") << "abc" << 1 << 1 << Move::End << true << 1 << 3;
}

// The cursor keys move by characters as the user sees them, never into one.
void RowModelTest::cursorMoves()
{
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, cursor);
    QFETCH(RowModel::Move, move);
    QFETCH(bool, selects);
    QFETCH(int, anchorAfter);
    QFETCH(int, cursorAfter);

    RowModel row = RowWith(text, anchor, cursor);
    row.MoveCursor(move, selects);
    QCOMPARE(row.Now().anchor, anchorAfter);
    QCOMPARE(row.Now().cursor, cursorAfter);
}

// Qt's boundary finders put a boundary inside the surrogate pair of a character outside the Basic
// Multilingual Plane after many letters, marks and digits (of Devanagari, Bengali, Tibetan,
// Myanmar, Khmer and others, on Qt 6.4 to 6.11 at least): after each of them, the row's cursor
// places, the room a paste finds and its word ends fall between whole code points.
void RowModelTest::charactersAfterEveryLetterStayWhole()
{
    const QString emoji = QStringLiteral("\U0001F600");
    QStringList faults;
    // The counter is wider than the 16-bit letters it goes through, as a 16-bit one would wrap
    // round to 0 and the loop would not end.
    for (char32_t c = 0x20; c < 0x10000; ++c) {
        const QChar letter{char16_t(c)};
        if (letter.isSurrogate() || !letter.isPrint())
            continue;
        // The letter is one unit, so for each of them the pair stands at 1 and 2, the b at 3 and
        // the end is 4.
        const QString text = QString(letter) + emoji + u'b';
        if (!IsRowText(text))
            continue;
        // 2 is the one place between the halves of the pair; any other answer is accepted, since
        // some letters may form one character with the emoji.
        const auto split = [&](qsizetype at) { return at == 2; };
        RowModel row = RowWith(text, 4, 4);
        // The first move passes the b, from 4 to 3, and the second has to pass the whole emoji.
        row.MoveCursor(RowModel::Move::CharacterBack, false);
        row.MoveCursor(RowModel::Move::CharacterBack, false);
        const int back = row.Now().cursor;
        row.Replace(row.InsertionRange(), u"x");
        // An x put between the halves would break the emoji, so it would no longer be found in the
        // text.
        const bool kept = row.Text().contains(emoji);
        RowModel words = RowWith(text, 0, 0);
        const int wordEnd = words.WordFrom(0, true);
        // Twenty of the 22 places are filled, so the letter and the emoji fit and the b does not.
        // Counting the room in units would cut at 2.
        const qsizetype fits = FitLength(QString(22 - 2, u'a'), text, 2);
        if (split(back) || !kept || split(wordEnd) || split(fits) ||
            split(CharacterBoundary(text, 2, true)) || split(CharacterBoundary(text, 2, false)))
            faults << QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0'));
    }
    // Failures are gathered over the whole loop and reported together, the first twenty by code
    // point, so that one run shows which letters are concerned.
    QVERIFY2(faults.isEmpty(),
             qPrintable(QStringLiteral("%1 letters split the emoji after them: %2")
                            .arg(faults.size())
                            .arg(faults.mid(0, 20).join(u' '))));
}

void RowModelTest::wordAt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    QTest::newRow("inside a word") << "one two" << 5 << 4 << 7;
    QTest::newRow("at a word's start") << "one two" << 4 << 4 << 7;
    // Only the word itself is taken, 0 to 3, whereas the word moves go on over the spaces to the
    // next word.
    QTest::newRow("a word without the spaces after it") << "one  two" << 1 << 0 << 3;
    // A sign is not part of a word here either, but it is selected by itself: the = from 1 to 2.
    QTest::newRow("a sign") << "x=(y+1)" << 1 << 1 << 2;
    QTest::newRow("at the end of the text") << "one two" << 7 << 4 << 7;
    // The place touches the word before it and the space after it, and the word wins.
    QTest::newRow("at a word's end, before a space") << "one two" << 3 << 0 << 3;
    QTest::newRow("an empty text") << "" << 0 << 0 << 0;
}

// What a double click selects.
void RowModelTest::wordAt()
{
    QFETCH(QString, text);
    QFETCH(int, at);
    QFETCH(int, start);
    QFETCH(int, end);

    const RowModel row = RowWith(text, 0, 0);
    QCOMPARE(row.WordAt(at), (TextRange{start, end}));
}

void RowModelTest::historyKeepsTheLastThousandSteps()
{
    RowModel row;
    // The row holds "0", then "1" and so on up to "1004", which makes 1005 steps, five more than
    // are kept.
    const int made = StepsKept + 5;
    for (int i = 0; i < made; ++i) // each a paste, a step of its own
        row.Replace({0, int(row.Text().size())}, QString::number(i));
    int undone = 0;
    while (row.Undo())
        ++undone;
    QCOMPARE(undone, StepsKept);
    // The five oldest steps are gone, so undoing ends at the text the fifth of them made: 1005 -
    // 1000 - 1 = 4.
    QCOMPARE(row.Text(), QString::number(made - StepsKept - 1));
}

void RowModelTest::sketchHasNoHistory()
{
    // Setting the text leaves this row a step to undo, so an empty history in the sketch shows
    // that the steps were not carried over.
    RowModel row = RowWith(QStringLiteral("abc"), 1, 2);
    RowModel sketch = row.Sketch();
    QCOMPARE(sketch.Now(), row.Now());
    QVERIFY(!sketch.CanUndo());
    // An edit of the sketch must not reach the row it was made from.
    sketch.Replace(sketch.InsertionRange(), u"X");
    QCOMPARE(row.Text(), QStringLiteral("abc"));
}

void RowModelTest::selectionsKeepCharactersWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("heldAnchor");
    QTest::addColumn<int>("heldCursor");

    const QString emoji = QStringLiteral("a\U0001F600b"); // the pair at 1 and 2
    const QString accent = QStringLiteral("e\u0301x");    // the accent at 1
    QTest::newRow("a cursor inside a pair goes to its start, selecting nothing")
        << emoji << 2 << 2 << 1 << 1;
    QTest::newRow("a cursor inside a letter with its accent goes to its start")
        << accent << 1 << 1 << 0 << 0;
    // The flag is two whole code points, so 2 splits no pair, but it still lies inside one
    // character, and the cursor goes to 0.
    QTest::newRow("inside a flag") << QStringLiteral("\U0001F1EB\U0001F1F7") << 2 << 2 << 0 << 0;
    QTest::newRow("a selection forward takes in the whole pair it ends in")
        << emoji << 0 << 2 << 0 << 3;
    // The cursor is the lower end here, so it moves down from 2 to 1. Each end moves away from the
    // other, so that the selection grows and does not shrink.
    QTest::newRow("a selection back takes in the whole pair it ends in")
        << emoji << 3 << 2 << 3 << 1;
    // The anchor is held to the same rule as the cursor: as the upper end it moves up from 2 to 3.
    QTest::newRow("a selection back takes in the whole pair it starts in")
        << emoji << 2 << 0 << 3 << 0;
    QTest::newRow("a selection forward takes in the letter with its accent")
        << accent << 0 << 1 << 0 << 2;
}

// Where the user or a program puts the cursor and the other end of the selection: never inside a
// character, and a selection takes in every character it touches.
void RowModelTest::selectionsKeepCharactersWhole()
{
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, cursor);
    QFETCH(int, heldAnchor);
    QFETCH(int, heldCursor);

    RowModel row;
    row.SetText(text);
    row.Select(anchor, cursor);
    QCOMPARE(row.Now().anchor, heldAnchor);
    QCOMPARE(row.Now().cursor, heldCursor);
}

// The row needs no window or screen, so the tests run with a plain QCoreApplication. The moc file
// is included after it because a class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(RowModelTest)
#include "RowModelTest.moc"
