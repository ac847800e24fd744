/*
 * Puts text into the rows of a main window by each route a user, a program or an assistive tool
 * has, and checks the text of the rows, their undo history and how they draw. A test builds a
 * RowFields, sends input through Enter or direct events, and compares with lists padded by Rows or
 * with a plain QLineEdit given the same content. The clipboard outlives a test, so one that pastes
 * sets it first. InstallAccessibility runs in initTestCase, before a test asks a row for its
 * accessible interface.
 */
#include "RowEdit.h"

#include "Accessibility.h"
#include "Application.h"
#include "FormTesting.h"
#include "Unit1.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QtTest>
#include <array>
#include <functional>

namespace {

constexpr int RowCount = 7;

// The seven rows of a main window.
struct RowFields
{
    // Owns the row widgets; the pointers in fields are valid only as long as this object lives.
    TForm1 window;
    std::array<TRowEdit *, RowCount> fields{};

    RowFields()
    {
        // Object names count from one, the array from zero: fields[0] is Edit1 and fields[6] is
        // Edit7.
        for (int row = 0; row < RowCount; ++row)
            fields[row] = window.findChild<TRowEdit *>(QStringLiteral("Edit%1").arg(row + 1));
        window.show();
    }

    QStringList texts() const
    {
        QStringList result;
        for (const TRowEdit *field : fields)
            result << field->text();
        return result;
    }
};

// Test data names a route by one of these values and Enter carries it out, so a new value needs a
// case there.
enum class Entry {
    Paste,
    Type,
    Accessible,        // an assistive tool inserts text at the cursor
    AccessibleSetText, // an assistive tool sets the whole text
    Drop,
    ShiftInsert,
    ContextMenu,
    MiddleClick,
    InputMethod
};

} // namespace

// Lets these types be columns of test data. The macro has to stand at global scope, which is why
// the unnamed namespace is closed before it and opened again after it.
Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(std::function<void(TRowEdit &)>)

namespace {

// Sends the events straight to the field. The paste, Shift+Insert and context menu routes
// overwrite the clipboard, and the middle click the selection. A QVERIFY that fails in here
// returns from this function only; the calling test goes on to its own checks.
void Enter(TRowEdit &field, Entry how, const QString &text)
{
    switch (how) {
    case Entry::Paste:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        break;
    case Entry::Type:
        Type(&field, text);
        break;
    case Entry::Accessible:
        // The offset is taken before the call, so an insertion that ends a composition starts from
        // the cursor as it was until then.
        QAccessible::queryAccessibleInterface(&field)->editableTextInterface()->insertText(
            field.cursorPosition(), text);
        break;
    case Entry::AccessibleSetText:
        // Replaces the whole text, so the cursor a test has set plays no part on this route.
        QAccessible::queryAccessibleInterface(&field)->setText(QAccessible::Value, text);
        break;
    case Entry::ShiftInsert:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(&field, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Entry::ContextMenu: {
        QGuiApplication::clipboard()->setText(text);
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2),
                                    field.mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(&field, &menuEvent);
        // The row's menu is not handed to the test; it is found as the popup that is open once the
        // event has been handled.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction *paste = nullptr;
        // Matched by the start of its English text, since more may follow the word. The route
        // therefore works only while Qt's own texts are in English.
        for (QAction *action : menu->actions()) {
            if (action->text().startsWith(QStringLiteral("&Paste")))
                paste = action;
        }
        QVERIFY(paste);
        paste->trigger();
        // An open popup would otherwise remain the active one for whatever the test does next.
        menu->close();
        break;
    }
    case Entry::MiddleClick:
        QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
        // Two pixels from the right edge lies past a short text, so the click puts the cursor, and
        // with it the pasted text, at the end.
        QTest::mouseClick(&field, Qt::MiddleButton, {},
                          QPoint(field.width() - 2, field.height() / 2));
        break;
    case Entry::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(&field, &commit);
        break;
    }
    case Entry::Drop: {
        // Both drag events keep a pointer to this object, so it has to outlive them.
        QMimeData data;
        data.setText(text);
        const QPoint end(field.width() - 1, field.height() / 2); // after the text
        // A drop follows a drag that has entered the widget, so the enter event goes first, as in
        // a real drag.
        QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&field, &enter);
        QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QVERIFY(QCoreApplication::sendEvent(&field, &drop));
        break;
    }
    }
}

// Expected texts for the whole window: Rows({"A"}) is "A" and six empty strings. Since texts()
// returns all the rows, comparing with it also catches text that landed in a row that should have
// stayed untouched. A list of more than seven is not shortened.
QStringList Rows(std::initializer_list<QString> filled)
{
    QStringList rows(filled);
    while (rows.size() < RowCount)
        rows << QString();
    return rows;
}

} // namespace

// The slots are run in this order, each test once per row of its _data partner. The definitions
// below stand in a slightly different order, which has no effect on the run.
class RowEditTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        InstallAccessibility();
        QuietenOffscreenRaise();
    }
    void entersText_data();
    void entersText();
    void refusedEntryKeepsTheRowAndItsUndo_data();
    void refusedEntryKeepsTheRowAndItsUndo();
    void everyEntryIsOneUndoStep_data();
    void everyEntryIsOneUndoStep();
    void contextMenuHasTheRowsOwnActions();
    void assistiveOffsetsKeepCharactersWhole_data();
    void assistiveOffsetsKeepCharactersWhole();
    void inputMethodReplacesAsQLineEditDoes_data();
    void inputMethodReplacesAsQLineEditDoes();
    void assistiveReadsAsQLineEditDoes_data();
    void assistiveReadsAsQLineEditDoes();
    void assistivePointsAreOnTheScreen();
    void assistiveWordReadsAnswerAtBothEnds_data();
    void assistiveWordReadsAnswerAtBothEnds();
    void assistiveInsertionKeepsTheCharacter_data();
    void entryDuringACompositionGoesInAfterIt_data();
    void entryDuringACompositionGoesInAfterIt();
    void undoKeepsAPendingDeadKey();
    void undoTakesBackAConversionAlone();
    void assistiveCutPutsWhatLeftOnTheClipboard_data();
    void assistiveCutPutsWhatLeftOnTheClipboard();
    void publicCallsKeepTheRowsRules_data();
    void publicCallsKeepTheRowsRules();
    void assistiveInsertionKeepsTheCharacter();
    void dropCaretShowsWhereTheTextGoes();
    void drawsAsALineEdit_data();
    void drawsAsALineEdit();
    void focusSelectsAsALineEdit();
    void rowsHistoryIsTheOnlyOne();
    void menuFollowsTheLanguageOfQt();
};

// A row of data gives the index of the row that takes the entry, the texts before it, the cursor
// in UTF-16 units, the route, the input and the texts of all rows afterwards. The limit in these
// cases is 22 characters to a row.
void RowEditTest::entersText_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<Entry>("how");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("rows");

    const QString smile = QStringLiteral("\U0001F600"); // two UTF-16 units, one character
    // One short of the limit, so that what comes after it decides whether one more character goes
    // in.
    const QString a21(21, u'A');

    QTest::newRow("plain text") << 0 << Rows({}) << 0 << Entry::Type << "Hello, World"
                                << Rows({"Hello, World"});
    QTest::newRow("typing stops at the limit")
        << 2 << Rows({}) << 0 << Entry::Type << QString(30, u'x')
        << Rows({"", "", QString(22, u'x')});
    // LF, CR LF and a lone CR each end one line: CR LF must not count twice, or an empty row would
    // come between "two" and "three".
    QTest::newRow("pasted lines fill the rows below")
        << 0 << Rows({}) << 0 << Entry::Paste << "one\ntwo\r\nthree\rfour"
        << Rows({"one", "two", "three", "four"});
    // The entry starts in the fifth row, which leaves three rows for five lines; "8" and "9" have
    // nowhere to go.
    QTest::newRow("lines past the last row are dropped")
        << 4 << Rows({}) << 0 << Entry::Paste << "5\n6\n7\n8\n9"
        << Rows({"", "", "", "", "5", "6", "7"});
    // The cursor stands between X and Y. "a" goes in after X, and Y moves behind the last pasted
    // line to give "bY".
    QTest::newRow("the rest of the line moves down with the paste")
        << 0 << Rows({"XY"}) << 1 << Entry::Paste << "a\nb" << Rows({"Xa", "bY"});
    // "line two and more text" is exactly 22 characters long; the rest of that line is cut and
    // does not run on into the third row.
    QTest::newRow("each pasted line is held to the limit")
        << 0 << Rows({}) << 0 << Entry::Paste
        << "line one\nline two and more text that does not fit"
        << Rows({"line one", "line two and more text"});
    QTest::newRow("a blank line empties its row")
        << 0 << Rows({}) << 0 << Entry::Paste << "top\n\nbottom" << Rows({"top", "", "bottom"});
    // A final break ends the line and does not begin an empty one, so the row below keeps its
    // text.
    QTest::newRow("a trailing line break is ignored")
        << 0 << Rows({"", "second row"}) << 0 << Entry::Paste << "HELLO\n"
        << Rows({"HELLO", "second row"});
    QTest::newRow("a trailing CR LF is ignored")
        << 0 << Rows({"", "second row"}) << 0 << Entry::Paste << "HELLO\r\n"
        << Rows({"HELLO", "second row"});
    QTest::newRow("a dropped trailing line break is ignored")
        << 0 << Rows({"", "second row"}) << 0 << Entry::Drop << "HELLO\n"
        << Rows({"HELLO", "second row"});
    // Only the last break is ignored. The one before it begins an empty second line, and that
    // empties the row below.
    QTest::newRow("two trailing line breaks empty the row below")
        << 0 << Rows({"", "second row"}) << 0 << Entry::Paste << "HELLO\n\n"
        << Rows({"HELLO", ""});
    QTest::newRow("Unicode line breaks split rows")
        << 0 << Rows({}) << 0 << Entry::Paste
        << QStringLiteral("A\u2028B\u2029C") + QChar(0x85) + "D" << Rows({"A", "B", "C", "D"});
    QTest::newRow("C1 control characters are dropped")
        << 0 << Rows({}) << 0 << Entry::Paste
        << QStringLiteral("A") + QChar(0x9b) + "B" + QChar(0x80) << Rows({"AB"});
    // The letter and its accent count as two, and 21 + 2 is over 22. Putting in the letter alone
    // would change what was pasted, so both stay out.
    QTest::newRow("a combining accent is never cut from its letter")
        << 0 << Rows({}) << 0 << Entry::Paste << a21 + QStringLiteral("e\u0301") << Rows({a21});
    // A flag is a pair of regional indicators and counts as two characters, so after 21 letters
    // neither half goes in.
    QTest::newRow("a flag is never split")
        << 0 << Rows({}) << 0 << Entry::Paste << a21 + QStringLiteral("\U0001F1EB\U0001F1F7")
        << Rows({a21});
    // Here 20 + 2 is exactly 22, so the pair goes in.
    QTest::newRow("a letter with its accent fits whole")
        << 0 << Rows({}) << 0 << Entry::Paste << QString(20, u'A') + QStringLiteral("e\u0301")
        << Rows({QString(20, u'A') + QStringLiteral("e\u0301")});
    QTest::newRow("control characters are dropped")
        << 0 << Rows({}) << 0 << Entry::Paste
        << QStringLiteral("A\tB") + QChar(0) + "C\x7f\x1b" + "D" << Rows({"ABCD"});
    // One emoji counts as one character although it takes two UTF-16 units: 21 + 1 fills the row,
    // and the second is left out whole.
    QTest::newRow("a character is never split at the limit")
        << 0 << Rows({}) << 0 << Entry::Paste << a21 + smile + smile << Rows({a21 + smile});
    // 22 emoji are 44 UTF-16 units, so a limit on the length of the QString would stop at half of
    // them.
    QTest::newRow("the limit counts characters, not UTF-16 units")
        << 0 << Rows({}) << 0 << Entry::Paste << smile.repeated(25) << Rows({smile.repeated(22)});
    // The text around the cursor comes first: "ABC" takes 3 of the 22 places, so 19 of the 30
    // letters go in between A and BC.
    QTest::newRow("an over-long paste keeps what follows the cursor")
        << 0 << Rows({"ABC"}) << 1 << Entry::Paste << QString(30, u'x')
        << Rows({"A" + QString(19, u'x') + "BC"});
    QTest::newRow("quotes, semicolons and colons stay")
        << 0 << Rows({}) << 0 << Entry::Paste << "say \"hi\"; x: 1" << Rows({"say \"hi\"; x: 1"});
    // "old" and "below" are both replaced, the tab is dropped, and the first row, above the entry,
    // stays empty.
    QTest::newRow("text set by an assistive tool is split as well")
        << 1 << Rows({"", "old", "below"}) << 0 << Entry::AccessibleSetText << "first\nsecond\tline"
        << Rows({"", "first", "secondline"});
    QTest::newRow("noncharacters are left out")
        << 0 << Rows({}) << 0 << Entry::Paste << QStringLiteral("a\uFDD0b\uFDD1c\uFFFE\U0001FFFF")
        << Rows({"abc"});
    QTest::newRow("a lone surrogate is left out")
        << 0 << Rows({}) << 0 << Entry::Paste << QString(QChar(0xd800)) + "ok" << Rows({"ok"});
    // Only a leading U+FEFF is taken for a byte order mark; the one inside the text stays.
    QTest::newRow("a byte order mark at the start is left out")
        << 0 << Rows({}) << 0 << Entry::Paste << QStringLiteral("\uFEFFA\uFEFFB")
        << Rows({QStringLiteral("A\uFEFFB")});
    // A joiner has no width but counts as a character, and 21 + 1 letters have already filled the
    // row.
    QTest::newRow("a typed joiner does not fit a full row")
        << 0 << Rows({a21 + "k"}) << 22 << Entry::Type << QStringLiteral("\u200D")
        << Rows({a21 + "k"});
    QTest::newRow("a typed joiner joins where there is room")
        << 0 << Rows({"k"}) << 1 << Entry::Type << QStringLiteral("\u200C")
        << Rows({QStringLiteral("k\u200C")});
    // The accent would combine with the "e" into one visible letter, but it still needs a 23rd
    // place. It is refused alone, without taking the "e" along.
    QTest::newRow("an accent that does not fit leaves the letter before it")
        << 0 << Rows({a21 + "e"}) << 22 << Entry::InputMethod << QStringLiteral("\u0301")
        << Rows({a21 + "e"});
    // The entry begins in the sixth row, so only two of the three lines have a row. The text after
    // the cursor follows "2", the last line that fits, and is not lost with "3"; "gone" is
    // replaced.
    QTest::newRow("lines spread from the middle row keep the text after the cursor")
        << 5 << Rows({"", "", "", "", "", "abXY", "gone"}) << 2 << Entry::Paste << "1\n2\n3"
        << Rows({"", "", "", "", "", "ab1", "2XY"});
    QTest::newRow("dropped text is split as well")
        << 0 << Rows({}) << 0 << Entry::Drop << "drop\nme" << Rows({"drop", "me"});
    // 1 << 20 is 1,048,576 characters, all on the first line; the short line after it must still
    // reach the second row.
    QTest::newRow("a megabyte paste is held to the limit")
        << 0 << Rows({}) << 0 << Entry::Paste << QString(1 << 20, u'M') + "\nnext"
        << Rows({QString(22, u'M'), "next"});
}

void RowEditTest::entersText()
{
    QFETCH(int, row);
    QFETCH(QStringList, before);
    QFETCH(int, cursor);
    QFETCH(Entry, how);
    QFETCH(QString, input);
    QFETCH(QStringList, rows);

    RowFields rowFields;
    // All rows get their starting text before the cursor is placed and the entry made, so nothing
    // but the entry can account for a difference at the end.
    for (int i = 0; i < RowCount; ++i)
        rowFields.fields[i]->setText(before[i]);
    TRowEdit &field = *rowFields.fields[row];
    field.setCursorPosition(cursor);
    field.setFocus();

    Enter(field, how, input);

    QCOMPARE(rowFields.texts(), rows);
}

// Whatever is listed here meets a row that is already full, so each input has to be turned away
// completely.
void RowEditTest::refusedEntryKeepsTheRowAndItsUndo_data()
{
    QTest::addColumn<Entry>("how");
    QTest::addColumn<QString>("input");

    QTest::newRow("a letter key") << Entry::Type << "bc";
    QTest::newRow("a zero-width joiner key") << Entry::Type << QStringLiteral("\u200D");
    QTest::newRow("a zero-width non-joiner key") << Entry::Type << QStringLiteral("\u200C");
    QTest::newRow("a key beyond the Basic Multilingual Plane")
        << Entry::Type << QStringLiteral("\U0001F600");
    QTest::newRow("an input-method commit beyond the Basic Multilingual Plane")
        << Entry::InputMethod << QStringLiteral("\U0001F600");
    QTest::newRow("a paste") << Entry::Paste << "xyz";
    QTest::newRow("an assistive tool") << Entry::Accessible << "x";
}

void RowEditTest::refusedEntryKeepsTheRowAndItsUndo()
{
    QFETCH(Entry, how);
    QFETCH(QString, input);

    RowFields rowFields;
    TRowEdit &field = *rowFields.fields[0];
    field.setFocus();
    // Typed with the keyboard, not set, so that the row has an undo step to lose: 21 + 1 letters,
    // exactly the limit.
    QTest::keyClicks(&field, QString(21, u'a') + "k");
    field.setCursorPosition(int(field.text().size()));

    Enter(field, how, input);
    QCOMPARE(field.text(), QString(21, u'a') + "k");
    QVERIFY(field.CanUndo());
    // The typing is one step. Had the refused entry left a step of its own, this undo would stop
    // at the full text and not reach the empty row.
    field.Undo();
    QCOMPARE(field.text(), QString());
}

void RowEditTest::everyEntryIsOneUndoStep_data()
{
    QTest::addColumn<Entry>("how");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("rows");

    const QString lines = QStringLiteral("AAA\nBBB");
    // The first line joins what stands before the cursor; the second replaces "keep2" in the row
    // below.
    const QStringList split = Rows({"keep1abcAAA", "BBB"});
    QTest::newRow("paste shortcut, lines") << Entry::Paste << lines << split;
    QTest::newRow("Shift+Insert, lines") << Entry::ShiftInsert << lines << split;
    QTest::newRow("context menu, lines") << Entry::ContextMenu << lines << split;
    QTest::newRow("drop, lines") << Entry::Drop << lines << split;
    QTest::newRow("middle click, lines") << Entry::MiddleClick << lines << split;
    QTest::newRow("paste, cleaned") << Entry::Paste << "x\ty" << Rows({"keep1abcxy", "keep2"});
    // "keep1abc" takes 8 of the 22 places, which leaves 14 for the 30 letters.
    QTest::newRow("paste, cut at the limit")
        << Entry::Paste << QString(30, u'z') << Rows({"keep1abc" + QString(14, u'z'), "keep2"});
    QTest::newRow("assistive tool, lines") << Entry::Accessible << lines << split;
    // Unlike an insertion, this replaces "keep1abc" as well.
    QTest::newRow("assistive tool sets the text, lines")
        << Entry::AccessibleSetText << lines << Rows({"AAA", "BBB"});
    QTest::newRow("input method, cut at the limit")
        << Entry::InputMethod << QString(30, u'z')
        << Rows({"keep1abc" + QString(14, u'z'), "keep2"});
}

void RowEditTest::everyEntryIsOneUndoStep()
{
    QFETCH(Entry, how);
    QFETCH(QString, input);
    QFETCH(QStringList, rows);

    RowFields rowFields;
    TRowEdit &first = *rowFields.fields[0];
    TRowEdit &second = *rowFields.fields[1];
    first.setText("keep1");
    second.setText("keep2");
    first.setFocus();
    first.setCursorPosition(int(first.text().size()));
    // A typed step on top of the text set by the program gives the history that the last undo of
    // this test looks for.
    QTest::keyClicks(&first, "abc");

    // Only some platforms have a selection clipboard; without one the middle button has nothing to
    // paste.
    if (how == Entry::MiddleClick && !QGuiApplication::clipboard()->supportsSelection())
        QSKIP("This platform has no selection to paste with the middle button");
    if (how == Entry::InputMethod) { // a commit right after typing joins it; after a move, not
        QTest::keyClick(&first, Qt::Key_Left);
        QTest::keyClick(&first, Qt::Key_End);
    }
    Enter(first, how, input);
    QCOMPARE(rowFields.texts(), rows);

    // One undo brings back what every row held, and the history before the entry stays; for
    // an entry that changed several rows, one redo in any of them puts all of it back.
    const QStringList before = Rows({"keep1abc", "keep2"});
    QTest::keyClick(&first, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(rowFields.texts(), before);
    // A changed second row marks an entry that spread over rows. Its redo and undo are then asked
    // of the second row, to show that the step belongs to both rows and not just to the one that
    // took the entry.
    if (rows[1] != QStringLiteral("keep2")) {
        QTest::keyClick(&second, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(rowFields.texts(), rows);
        QTest::keyClick(&second, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rowFields.texts(), before);
    }
    // The entry is undone by now, so this step takes back the typed "abc" and must leave the
    // second row alone.
    QTest::keyClick(&first, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(first.text(), QStringLiteral("keep1"));
    QCOMPARE(second.text(), QStringLiteral("keep2"));
}

void RowEditTest::contextMenuHasTheRowsOwnActions()
{
    RowFields rowFields;
    TRowEdit &field = *rowFields.fields[0];
    field.setFocus();
    Type(&field, QStringLiteral("keep cut"));
    // Selects the four characters from offset 4, " cut", with its leading space.
    field.setSelection(4, 4);
    // Opens the menu afresh for each request, because the enabled states depend on the text and
    // selection at that moment. The action is found by object name, not by its translated text. It
    // is a child of the menu and lives only as long as the menu does, so it is used right away.
    const auto menuAction = [&field](const char *name) -> QAction * {
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2),
                                    field.mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(&field, &menuEvent);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return nullptr;
        QAction *action = menu->findChild<QAction *>(QLatin1String(name));
        menu->close();
        return action;
    };

    QAction *cut = menuAction("edit-cut");
    QVERIFY(cut && cut->isEnabled());
    cut->trigger();
    QCOMPARE(field.text(), QStringLiteral("keep"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(" cut"));
    Type(&field, QStringLiteral("s"));
    // The cut is a step of its own: typing after it is not joined to it.
    QAction *undo = menuAction("edit-undo");
    // At this point the row holds "keeps". The first undo removes the "s", the second brings back
    // the " cut" that was cut.
    QVERIFY(undo && undo->isEnabled());
    undo->trigger();
    QCOMPARE(field.text(), QStringLiteral("keep"));
    menuAction("edit-undo")->trigger();
    QCOMPARE(field.text(), QStringLiteral("keep cut"));
    QAction *redo = menuAction("edit-redo");
    QVERIFY(redo && redo->isEnabled());
    field.deselect();
    QVERIFY(!menuAction("edit-delete")->isEnabled()); // nothing selected
    field.selectAll();
    // With everything selected there is nothing more to select, so the action is greyed out.
    QVERIFY(!menuAction("select-all")->isEnabled());
    menuAction("edit-delete")->trigger();
    QCOMPARE(field.text(), QString());
    // The clipboard still holds " cut" from the cut above, so there is something to paste.
    QVERIFY(menuAction("edit-paste")->isEnabled());
}

// Offsets are UTF-16 units, as an assistive tool gives them. One that falls inside a character
// moves outward to that character's edge, so the selection grows and never halves a character.
void RowEditTest::assistiveOffsetsKeepCharactersWhole_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QStringList>("rows"); // after pasting "X\nY" over the selection

    const QString smile = QStringLiteral("\U0001F600");
    // The emoji fills units 0 and 1, so the start moves from 1 to 0. The emoji and "a" are
    // replaced and "bc" stays.
    QTest::newRow("a selection from inside a surrogate pair")
        << smile + "abc" << 1 << 3 << Rows({"X", "Ybc"});
    // The emoji fills units 2 and 3. The end moves from 3 to 4, so "b" and the emoji go and "c"
    // stays.
    QTest::newRow("a selection ending inside a surrogate pair")
        << "ab" + smile + "c" << 1 << 3 << Rows({"aX", "Yc"});
    // Unit 2 is the accent of the "e" before it; the end moves to 3 and only "z" is left.
    QTest::newRow("a selection ending inside an accented letter")
        << QStringLiteral("ae\u0301z") << 0 << 2 << Rows({"X", "Yz"});
    // Offsets outside the text are brought to its ends, here 0 and 3.
    QTest::newRow("offsets beyond the text") << "abc" << -5 << 2147483647 << Rows({"X", "Y"});
}

void RowEditTest::assistiveOffsetsKeepCharactersWhole()
{
    QFETCH(QString, before);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QStringList, rows);

    RowFields rowFields;
    TRowEdit &field = *rowFields.fields[0];
    field.setText(before);
    field.setFocus();
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&field);
    accessible->textInterface()->setSelection(0, start, end);
    QGuiApplication::clipboard()->setText(QStringLiteral("X\nY"));
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(rowFields.texts(), rows);

    // The same offsets, given to the editing calls themselves.
    field.setText(before);
    // The first pass left "Y" in this row, which would hide a replacement that failed to reach it.
    rowFields.fields[1]->clear();
    accessible->editableTextInterface()->replaceText(start, end, QStringLiteral("X\nY"));
    QCOMPARE(rowFields.texts(), rows);
    // An offset past the end has no character and so an empty rectangle, while a read is cut to
    // the text there is.
    QVERIFY(accessible->textInterface()->characterRect(2147483647).isNull());
    QCOMPARE(accessible->textInterface()->text(-5, 2147483647), field.text());
}

// "from" counts from the cursor and "length" is how much is replaced there, as in
// QInputMethodEvent::setCommitString. The commit goes in where the replaced range began.
void RowEditTest::inputMethodReplacesAsQLineEditDoes_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("cursorAfter");

    QTest::newRow("at the cursor") << "ab" << 1 << "X" << 0 << 0 << "aXb" << 2;
    QTest::newRow("in place of the character before") << "ab" << 2 << "X" << -1 << 1 << "aX" << 2;
    // The range is empty but lies one before the cursor, at offset 1, so "X" goes in between "a"
    // and "b".
    QTest::newRow("a zero-length range before the cursor")
        << "ab" << 2 << "X" << -1 << 0 << "aXb" << 2;
    // The range begins at 1 + 1 = 2 and covers "cd"; after "X" goes in there, the cursor stands at
    // 3.
    QTest::newRow("a range after the cursor") << "abcd" << 1 << "X" << 1 << 2 << "abX" << 3;
    QTest::newRow("a deletion") << "abcd" << 2 << "" << -2 << 2 << "cd" << 0;
    QTest::newRow("a deletion after the cursor") << "abcd" << 1 << "" << 1 << 2 << "ab" << 1;
    // Removes offset 0 while the cursor is at 3: the text before the cursor gets one shorter, so
    // the cursor has to move back to 2.
    QTest::newRow("a deletion before the cursor, not next to it")
        << "abcd" << 3 << "" << -3 << 1 << "bcd" << 2;
    QTest::newRow("a deletion beyond the text") << "ab" << 2 << "" << 3 << 1 << "ab" << 2;
    // The emoji fills units 1 and 2, and the range from 3 - 1 = 2 covers just its second half.
    // Nothing is deleted and the cursor stays.
    QTest::newRow("a range that splits a character")
        << QStringLiteral("a\U0001F600") << 3 << "" << -1 << 1 << QStringLiteral("a\U0001F600")
        << 3;
    QTest::newRow("a commit that does not fit")
        << QString(22, u'a') << 22 << "z" << 0 << 0 << QString(22, u'a') << 22;
    // Replacing one letter of a full row frees one place, so one of the two letters goes in.
    QTest::newRow("a replacing commit that fits in part")
        << QString(22, u'a') << 22 << "zz" << -1 << 1 << QString(21, u'a') + "z" << 22;
}

void RowEditTest::inputMethodReplacesAsQLineEditDoes()
{
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, commit);
    QFETCH(int, from);
    QFETCH(int, length);
    QFETCH(QString, after);
    QFETCH(int, cursorAfter);

    RowFields rowFields;
    TRowEdit &field = *rowFields.fields[0];
    field.setText(before);
    field.setCursorPosition(cursor);
    field.setFocus();
    // The event also starts a new composition, "k". That is only being composed, so it must not
    // appear in text() or move the reported cursor.
    QInputMethodEvent event(QStringLiteral("k"), {});
    event.setCommitString(commit, from, length);
    QCoreApplication::sendEvent(&field, &event);
    QCOMPARE(field.text(), after);
    QCOMPARE(field.cursorPosition(), cursorAfter);
}

void RowEditTest::assistiveReadsAsQLineEditDoes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");

    QTest::newRow("empty") << "" << 0;
    QTest::newRow("words") << "two words" << 4;
    QTest::newRow("a surrogate pair and an accent") << QStringLiteral("a\U0001F600e\u0301 z") << 3;
}

void RowEditTest::assistiveReadsAsQLineEditDoes()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);

    RowFields rowFields;
    TRowEdit &row = *rowFields.fields[0];
    row.setText(text);
    row.setCursorPosition(cursor);
    QLineEdit plain(text, &rowFields.window); // a window of its own would be described as a window
    plain.setCursorPosition(cursor);
    QAccessibleTextInterface *ours = QAccessible::queryAccessibleInterface(&row)->textInterface();
    QAccessibleTextInterface *qts = QAccessible::queryAccessibleInterface(&plain)->textInterface();

    // -2 is the cursor and -1 the end of the text; offsets beyond the text read nothing.
    const int size = int(text.size());
    for (int offset = -3; offset <= size + 2; ++offset) {
        for (const auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary}) {
            // The compare lambda reads these by reference. Both reads are arguments of its call,
            // so they have stored their offsets before its body runs.
            int start = 0, end = 0, qtStart = 0, qtEnd = 0;
            const auto compare = [&](const QString &read, const QString &qtRead, const char *how) {
                QVERIFY2(read == qtRead && start == qtStart && end == qtEnd,
                         qPrintable(
                             QStringLiteral("%1 at %2, boundary %3: \"%4\" %5-%6, not \"%7\" %8-%9")
                                 .arg(how)
                                 .arg(offset)
                                 .arg(boundary)
                                 .arg(read)
                                 .arg(start)
                                 .arg(end)
                                 .arg(qtRead)
                                 .arg(qtStart)
                                 .arg(qtEnd)));
            };
            // At the end of a text that is not empty the stock widget is no yardstick, so the row
            // is held to its own answer for the last character, offset size - 1.
            if (boundary == QAccessible::WordBoundary && !text.isEmpty() &&
                (offset == -1 || offset == size)) {
                // Qt 6.4's own line edit never answers this: the word is the last one.
                const QString word = ours->textAtOffset(offset, boundary, &start, &end);
                QCOMPARE(word, ours->textAtOffset(size - 1, boundary, &qtStart, &qtEnd));
                QCOMPARE(std::make_pair(start, end), std::make_pair(qtStart, qtEnd));
            } else {
                compare(ours->textAtOffset(offset, boundary, &start, &end),
                        qts->textAtOffset(offset, boundary, &qtStart, &qtEnd), "textAtOffset");
            }
            compare(ours->textBeforeOffset(offset, boundary, &start, &end),
                    qts->textBeforeOffset(offset, boundary, &qtStart, &qtEnd), "textBeforeOffset");
            compare(ours->textAfterOffset(offset, boundary, &start, &end),
                    qts->textAfterOffset(offset, boundary, &qtStart, &qtEnd), "textAfterOffset");
        }
        // A read returns exactly the range asked for, also one unit of a pair.
        for (int length = 0; length <= 2; ++length)
            QCOMPARE(ours->text(offset, offset + length), qts->text(offset, offset + length));
    }
}

// A screen reader asks for characters and offsets in the screen's coordinates, wherever the
// window is: the character it finds at a point is the one drawn there.
void RowEditTest::assistivePointsAreOnTheScreen()
{
    RowFields rowFields;
    // Away from the corner of the screen, so that a point in the row's coordinates cannot pass for
    // one in the screen's.
    rowFields.window.move(230, 170);
    TRowEdit &row = *rowFields.fields[2];
    row.setText(QStringLiteral("SCORE"));
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(&row)->textInterface();
    for (int i = 0; i < 5; ++i) {
        const QRect drawn = row.CharacterRect(i);
        QCOMPARE(text->characterRect(i), QRect(row.mapToGlobal(drawn.topLeft()), drawn.size()));
        // One pixel in from the left edge of the character; nearer its right edge the point could
        // count as the next one.
        const QPoint inside = row.mapToGlobal(QPoint(drawn.left() + 1, drawn.center().y()));
        QCOMPARE(text->offsetAtPoint(inside), i);
    }
}

void RowEditTest::assistiveWordReadsAnswerAtBothEnds_data()
{
    // In the results below, "'' -1 -1" means that there is no such word: an empty string, with
    // both offsets at -1.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("at"); // the word read at the offset, as "text start end"
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // Texts that start or end outside a word, where a word read never returned.
    QTest::newRow("a centred row, at its start") << "  abc" << 0 << "'  ' 0 2"
                                                 << "'' -1 -1"
                                                 << "'abc' 2 5";
    // Offset 5 is the end of the text. The word there is the last one, 2 to 5, and the word before
    // the end is the same one.
    QTest::newRow("a centred row, at its end") << "  abc" << 5 << "'abc' 2 5"
                                               << "'abc' 2 5"
                                               << "'' -1 -1";
    // The sign is a word of its own, so the digit counts as the next word.
    QTest::newRow("a sign") << "-1" << 0 << "'-' 0 1"
                            << "'' -1 -1"
                            << "'1' 1 2";
    QTest::newRow("brackets, at the start") << "(x)" << 0 << "'(' 0 1"
                                            << "'' -1 -1"
                                            << "'x' 1 2";
    // Offset -1 means the end of the text, so this reads the closing bracket.
    QTest::newRow("brackets, at the end") << "(x)" << -1 << "')' 2 3"
                                          << "'x' 1 2"
                                          << "'' -1 -1";
    // The emoji takes two units and the space after it belongs to the same piece, which makes 0 to
    // 3.
    QTest::newRow("an emoji first")
        << QStringLiteral("\U0001F600 hi") << 0 << QStringLiteral("'\U0001F600 ' 0 3") << "'' -1 -1"
        << "'hi' 3 5";
    QTest::newRow("a space alone") << " " << 0 << "' ' 0 1"
                                   << "'' -1 -1"
                                   << "'' -1 -1";
}

void RowEditTest::assistiveWordReadsAnswerAtBothEnds()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(QString, at);
    QFETCH(QString, before);
    QFETCH(QString, after);

    RowFields rowFields;
    TRowEdit &row = *rowFields.fields[0];
    row.setText(text);
    QAccessibleTextInterface *accessible =
        QAccessible::queryAccessibleInterface(&row)->textInterface();
    int start = 0, end = 0;
    // The word comes in as an argument, so the call that sets start and end is over before they
    // are formatted here.
    const auto read = [&](const QString &word) {
        return QStringLiteral("'%1' %2 %3").arg(word).arg(start).arg(end);
    };
    QCOMPARE(read(accessible->textAtOffset(offset, QAccessible::WordBoundary, &start, &end)), at);
    QCOMPARE(read(accessible->textBeforeOffset(offset, QAccessible::WordBoundary, &start, &end)),
             before);
    QCOMPARE(read(accessible->textAfterOffset(offset, QAccessible::WordBoundary, &start, &end)),
             after);
    // The cursor there reads the same.
    row.setCursorPosition(offset == -1 ? int(text.size()) : offset);
    QCOMPARE(read(accessible->textAtOffset(-2, QAccessible::WordBoundary, &start, &end)), at);
    // So does a sentence, which ends only with the text here.
    QCOMPARE(accessible->textAtOffset(offset, QAccessible::SentenceBoundary, &start, &end), text);
}

// An insertion has no range to widen, so an offset inside a character moves back to where the
// character begins.
void RowEditTest::assistiveInsertionKeepsTheCharacter_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("after"); // with "X" inserted at the offset

    // The emoji fills units 1 and 2; offset 2 moves back to 1.
    QTest::newRow("between the halves of a surrogate pair")
        << QStringLiteral("a\U0001F600b") << 2 << QStringLiteral("aX\U0001F600b");
    // The flag is four units long, two for each indicator. Offset 2 lies between them and moves
    // back to 0.
    QTest::newRow("inside a flag")
        << QStringLiteral("\U0001F1EF\U0001F1F5!") << 2 << QStringLiteral("X\U0001F1EF\U0001F1F5!");
    QTest::newRow("between a letter and its accent")
        << QStringLiteral("xe\u0301y") << 2 << QStringLiteral("xXe\u0301y");
    QTest::newRow("between two characters") << "ab" << 1 << "aXb";
}

void RowEditTest::assistiveInsertionKeepsTheCharacter()
{
    QFETCH(QString, before);
    QFETCH(int, offset);
    QFETCH(QString, after);

    RowFields rowFields;
    TRowEdit &row = *rowFields.fields[0];
    row.setText(before);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&row);
    accessible->editableTextInterface()->insertText(offset, QStringLiteral("X"));
    QCOMPARE(row.text(), after);
    row.Undo();
    QCOMPARE(row.text(), before);
    // So does a paste there, and the cursor put there first.
    accessible->textInterface()->setSelection(0, offset, offset);
    QCOMPARE(row.hasSelectedText(), false);
    accessible->editableTextInterface()->replaceText(offset, offset, QStringLiteral("X"));
    QCOMPARE(row.text(), after);
}

void RowEditTest::entryDuringACompositionGoesInAfterIt_data()
{
    QTest::addColumn<Entry>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");

    // "AB" is set by the program, the next syllable is committed and the last is still being
    // composed when the entry comes. All of it has to stand before the entered text.
    const QString composed = QStringLiteral("AB\uD558\uB098");
    QTest::newRow("paste") << Entry::Paste << "MM" << Rows({composed + "MM"});
    QTest::newRow("Shift+Insert") << Entry::ShiftInsert << "MM" << Rows({composed + "MM"});
    QTest::newRow("assistive tool") << Entry::Accessible << "MM" << Rows({composed + "MM"});
    QTest::newRow("drop") << Entry::Drop << "MM" << Rows({composed + "MM"});
    QTest::newRow("paste of lines") << Entry::Paste << "MM\nNN" << Rows({composed + "MM", "NN"});
    QTest::newRow("assistive tool's lines")
        << Entry::Accessible << "MM\nNN" << Rows({composed + "MM", "NN"});
}

// A paste, a drop or an assistive tool's text that ends a composition goes in after what the
// composition puts in, where the cursor then is.
void RowEditTest::entryDuringACompositionGoesInAfterIt()
{
    QFETCH(Entry, how);
    QFETCH(QString, text);
    QFETCH(QStringList, rows);

    RowFields rowFields;
    TRowEdit &row = *rowFields.fields[0];
    row.setText(QStringLiteral("AB"));
    // An input method has committed one syllable and composes the next.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("\uD558"));
    QCoreApplication::sendEvent(&row, &commit);
    QInputMethodEvent compose(QStringLiteral("\uB098"), {});
    QCoreApplication::sendEvent(&row, &compose);
    // Makes sure that a composition is under way; without one the test would pass and prove
    // nothing.
    QVERIFY(row.IsComposing());

    Enter(row, how, text);
    QCOMPARE(rowFields.texts(), rows);
    // The entry ends the composition for good, so the composed syllable cannot go in a second
    // time.
    QVERIFY(!row.IsComposing());
}

// Undo and redo leave a dead key pending, as QLineEdit does: the letter typed after it takes the
// accent, and the accent alone never goes in.
void RowEditTest::undoKeepsAPendingDeadKey()
{
    RowFields rowFields;
    TRowEdit &row = *rowFields.fields[0];
    row.setFocus();
    QTest::keyClicks(&row, QStringLiteral("ab"));
    QInputMethodEvent accent(QStringLiteral("\u00B4"), {}); // dead_acute, pending
    QCoreApplication::sendEvent(&row, &accent);
    // Undo takes back the typed "ab", not the pending accent, which is no part of the text yet.
    QTest::keyClick(&row, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(row.text(), QString());
    QTest::keyClick(&row, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(row.text(), QStringLiteral("ab"));
    QVERIFY(row.IsComposing());
    QInputMethodEvent letter; // e, which the input method makes é
    // The commit takes the place of the pending accent: the row gains one character and the cursor
    // goes from 2 to 3.
    letter.setCommitString(QStringLiteral("\u00E9"));
    QCoreApplication::sendEvent(&row, &letter);
    QCOMPARE(row.text(), QStringLiteral("ab\u00E9"));
    QCOMPARE(row.cursorPosition(), 3);
}

// An input method's conversion of what was typed (to Hanja, or kanji) takes the typed text away
// and commits another: one Ctrl+Z takes back the conversion, and the typing stays.
void RowEditTest::undoTakesBackAConversionAlone()
{
    RowFields rowFields;
    TRowEdit &row = *rowFields.fields[0];
    // Two commits in a row with no cursor move between them, so they join into a single undo step.
    for (const QString &syllable : {QStringLiteral("\uD55C"), QStringLiteral("\uAD6D")}) {
        QInputMethodEvent commit;
        commit.setCommitString(syllable);
        QCoreApplication::sendEvent(&row, &commit);
    }
    QInputMethodEvent takeBack(QStringLiteral("\uD55C\uAD6D"), {}); // shown while choosing
    // Removes the two committed syllables before the cursor and, in the same event, shows them
    // again as a composition, so the row's text is empty for the moment.
    takeBack.setCommitString({}, -2, 2);
    QCoreApplication::sendEvent(&row, &takeBack);
    QCOMPARE(row.text(), QString());
    QInputMethodEvent choice;
    choice.setCommitString(QStringLiteral("\u5BD2\u570B"));
    QCoreApplication::sendEvent(&row, &choice);
    QCOMPARE(row.text(), QStringLiteral("\u5BD2\u570B"));
    // The removal and the commit of the choice count as one step; undo must not stop at the empty
    // row between them.
    QTest::keyClick(&row, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(row.text(), QStringLiteral("\uD55C\uAD6D"));
    QTest::keyClick(&row, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(row.text(), QString());
}

void RowEditTest::assistiveCutPutsWhatLeftOnTheClipboard_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("cut");

    // The range covers only the "e". The deletion takes the accent too, so the clipboard has to
    // end up with both.
    QTest::newRow("a letter without its accent")
        << QStringLiteral("ae\u0301b") << 1 << 2 << "ab" << QStringLiteral("e\u0301");
    QTest::newRow("half a surrogate pair")
        << QStringLiteral("a\U0001F600b") << 1 << 2 << "ab" << QStringLiteral("\U0001F600");
    QTest::newRow("whole characters") << "abcd" << 1 << 3 << "ad"
                                      << "bc";
}

// A screen reader's cut, as Qt's bridge makes it of a read, a deletion and a write to the
// clipboard: the clipboard holds exactly what left the row, and a row keeps whole characters.
void RowEditTest::assistiveCutPutsWhatLeftOnTheClipboard()
{
    QFETCH(QString, before);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, after);
    QFETCH(QString, cut);

    RowFields rowFields;
    TRowEdit &row = *rowFields.fields[0];
    row.setText(before);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&row);
    QClipboard *clipboard = QGuiApplication::clipboard();
    // The read returns exactly the range asked for, here half of what the deletion then takes. The
    // order of read, deletion and write is what marks the three calls as a cut.
    const QString read = accessible->textInterface()->text(start, end);
    accessible->editableTextInterface()->deleteText(start, end);
    clipboard->setText(read);
    // The clipboard is compared only after pending events have run, once the row has had the
    // chance to complete what was written.
    QCoreApplication::processEvents();
    QCOMPARE(row.text(), after);
    QCOMPARE(clipboard->text(), cut);

    // A deletion alone leaves the clipboard as it is, and so does what comes later.
    row.setText(before);
    clipboard->setText(QStringLiteral("kept"));
    accessible->editableTextInterface()->deleteText(start, end);
    // Once events have been processed, the deletion is over. The same text written after that is
    // an ordinary copy and must stay as written.
    QCoreApplication::processEvents();
    clipboard->setText(read);
    QCOMPARE(row.text(), after);
    QCOMPARE(clipboard->text(), read);
}

using RowCall = std::function<void(TRowEdit &)>;

void RowEditTest::publicCallsKeepTheRowsRules_data()
{
    QTest::addColumn<RowCall>("call");
    QTest::addColumn<bool>("composing"); // an input method composes when the call comes

    const QString full(22, u'f');
    // Adds each call twice, with and without a composition, so a call added here is tested in both
    // states.
    const auto add = [](const char *name, RowCall call) {
        QTest::newRow(name) << call << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, while composing").arg(name))) << call << true;
    };
    add("setText", [](TRowEdit &e) { e.setText(QStringLiteral("new")); });
    add("setText of lines", [](TRowEdit &e) { e.setText(QStringLiteral("one\ntwo")); });
    // The string is captured by value, because the call runs after this function has returned.
    add("setText too long", [full](TRowEdit &e) { e.setText(full + "gh"); });
    add("setText with a tab", [](TRowEdit &e) { e.setText(QStringLiteral("a\tb")); });
    add("the text property", [](TRowEdit &e) { e.setProperty("text", QStringLiteral("x\ty")); });
    add("Insert of lines", [](TRowEdit &e) { e.Insert(QStringLiteral("1\n2")); });
    add("Insert too long", [full](TRowEdit &e) { e.Insert(full); });
    add("clear", [](TRowEdit &e) { e.clear(); });
    add("undo", [](TRowEdit &e) { e.undo(); });
    add("redo", [](TRowEdit &e) { e.redo(); });
    add("undo and redo", [](TRowEdit &e) {
        e.undo();
        e.redo();
    });
    // Goes through the meta-object, as a script would, and has to reach the row's own undo.
    add("undo by name", [](TRowEdit &e) { QMetaObject::invokeMethod(&e, "undo"); });
    add("cut", [](TRowEdit &e) { e.cut(); });
    add("paste", [](TRowEdit &e) {
        QGuiApplication::clipboard()->setText(QStringLiteral("p\nq"));
        e.paste();
    });
    add("setSelection", [](TRowEdit &e) { e.setSelection(1, 2); });
    add("setSelection inside a pair", [](TRowEdit &e) { e.setSelection(4, 1); });
    add("setSelection beyond the text", [](TRowEdit &e) { e.setSelection(-3, 100); });
    add("setCursorPosition", [](TRowEdit &e) { e.setCursorPosition(1); });
    add("setCursorPosition inside a pair", [](TRowEdit &e) { e.setCursorPosition(4); });
    add("selectAll", [](TRowEdit &e) { e.selectAll(); });
    add("deselect", [](TRowEdit &e) { e.deselect(); });
}

// Whatever a program calls of a row, the row keeps its rules, draws what its model holds, as a
// QLineEdit holding the same draws it, and ends a composition as the call needs.
void RowEditTest::publicCallsKeepTheRowsRules()
{
    QFETCH(RowCall, call);
    QFETCH(bool, composing);

    RowFields rowFields;
    TRowEdit &row = *rowFields.fields[0];
    row.setText(QStringLiteral("ab\U0001F600cd"));
    // Units 2 and 3 are the emoji, so the range asked for, 1 to 3, ends between its halves. The
    // calls below start from whatever the row makes of that.
    row.setSelection(1, 2);
    if (composing) {
        QInputMethodEvent compose(QStringLiteral("\u00B4"), {});
        QCoreApplication::sendEvent(&row, &compose);
    }
    call(row);

    const RowModel::State &held = row.Model().Now();
    // The rules hold for the model itself: text that a row may contain, and neither cursor nor
    // anchor between the halves of a pair.
    QVERIFY2(IsRowText(held.text), qPrintable(held.text));
    QVERIFY(!SplitsPair(held.text, held.cursor) && !SplitsPair(held.text, held.anchor));
    if (row.IsComposing())
        return; // drawn with the composition, which a plain QLineEdit has not been given
    QLineEdit plain(held.text, &rowFields.window);
    plain.setGeometry(row.geometry());
    // The length is negative when the cursor stands before the anchor; QLineEdit then selects
    // backwards and leaves its cursor at the same end.
    plain.setSelection(held.anchor, held.cursor - held.anchor);
    QCOMPARE(row.grab().toImage(), plain.grab().toImage());
}

void RowEditTest::dropCaretShowsWhereTheTextGoes()
{
    RowFields rowFields;
    TRowEdit &row = *rowFields.fields[0];
    row.setText(QStringLiteral("keep"));
    row.setSelection(1, 2);
    const QImage plain = row.grab().toImage();
    QMimeData data;
    data.setText(QStringLiteral("in"));
    const QPoint end(row.width() - 2, row.height() / 2);

    // The row decides here whether it would take the text, and the caret appears on this event
    // alone, without a drag move.
    QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&row, &enter);
    QVERIFY(enter.isAccepted());
    QVERIFY(row.grab().toImage() != plain); // a caret where the text would go
    QCOMPARE(row.selectionStart(), 1);      // the row's own selection stays
    QCOMPARE(row.selectedText(), QStringLiteral("ee"));
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(&row, &leave);
    QCOMPARE(row.grab().toImage(), plain);

    QCoreApplication::sendEvent(&row, &enter);
    QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&row, &drop);
    // The text goes in at the drop point after "keep" and does not replace the selected "ee".
    QCOMPARE(row.text(), QStringLiteral("keepin"));
    row.setSelection(1, 2);
    // A row with the focus may draw its own cursor, which could be mistaken for a drop caret left
    // behind.
    row.clearFocus();
    const QImage shown = row.grab().toImage();
    QLineEdit same(QStringLiteral("keepin"), &rowFields.window);
    same.setGeometry(row.geometry());
    same.setSelection(1, 2);
    QCOMPARE(shown, same.grab().toImage()); // no caret left behind

    // Where nothing of the drag would go in, the row refuses it and shows no caret.
    row.setText(QString(22, u'r'));
    // The row is full, and its selection makes no room, since a drop goes in at the drop point and
    // does not replace the selection.
    row.setSelection(1, 2);
    const QImage full = row.grab().toImage();
    QDragEnterEvent refused(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&row, &refused);
    QVERIFY(!refused.isAccepted());
    QCOMPARE(row.grab().toImage(), full);
}

// The anchor is where a selection began and the cursor where it ends; equal values mean no
// selection. In a text too wide for the row the scroll follows the cursor, so the order of the two
// changes the picture.
void RowEditTest::drawsAsALineEdit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("cursor");

    const QString wide(22, u'W');
    QTest::newRow("empty") << "" << 0 << 0;
    QTest::newRow("a word") << "SCORE" << 5 << 5;
    QTest::newRow("a selection") << "SCORE BOARD" << 2 << 8;
    QTest::newRow("too wide, the cursor at the end") << wide << 22 << 22;
    // Everything is selected from the end backwards: the test passes a length of 0 - 22 = -22, and
    // the row has to show the start of the text.
    QTest::newRow("too wide, the cursor at the start") << wide << 22 << 0;
    QTest::newRow("too wide, selected to the start") << wide << 22 << 3;
    // Unit 20 is the boundary between the tenth and eleventh emoji, two units each.
    QTest::newRow("emoji, the cursor between")
        << QStringLiteral("\U0001F600").repeated(22) << 20 << 20;
    QTest::newRow("right to left") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD x") << 1 << 1;
    QTest::newRow("mixed directions") << QStringLiteral("x \u05E9\u05DC\u05D5\u05DD") << 0 << 4;
}

// A row draws its text, selection and scroll as a QLineEdit holding the same draws them.
void RowEditTest::drawsAsALineEdit()
{
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, cursor);

    RowFields rowFields;
    TRowEdit &row = *rowFields.fields[0];
    row.setText(text);
    row.setSelection(anchor, cursor - anchor);
    QLineEdit plain(text, &rowFields.window);
    // The same size gives pictures that can be compared. The widget is never shown, but grab()
    // draws it all the same.
    plain.setGeometry(row.geometry());
    plain.setSelection(anchor, cursor - anchor);
    QCOMPARE(row.grab().toImage(), plain.grab().toImage());
}

// Tabbing into a row selects what it holds, and the selection goes when the focus goes elsewhere
// in the window, not when the window goes to the back, as in every Qt edit field.
void RowEditTest::focusSelectsAsALineEdit()
{
    RowFields rowFields;
    rowFields.window.activateWindow();
    // Keyboard focus, and so the Tab below, depends on the window being active.
    QVERIFY(QTest::qWaitForWindowActive(&rowFields.window));
    TRowEdit &first = *rowFields.fields[0];
    TRowEdit &second = *rowFields.fields[1];
    second.setText(QStringLiteral("two"));
    first.setFocus(Qt::MouseFocusReason);
    QTest::keyClick(&first, Qt::Key_Tab);
    QVERIFY(second.hasFocus());
    QCOMPARE(second.selectedText(), QStringLiteral("two"));
    // Sent by hand with the reason Qt gives when another window comes to the front. The row keeps
    // the real focus, and its selection has to stay.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(&second, &away);
    QCOMPARE(second.selectedText(), QStringLiteral("two"));
    rowFields.window.findChild<QWidget *>(QStringLiteral("Button1"))
        ->setFocus(Qt::MouseFocusReason);
    QVERIFY(!second.hasSelectedText());
    // The selection goes, but the cursor stays at the end of "two", where selecting everything had
    // put it.
    QCOMPARE(second.cursorPosition(), 3);
}

void RowEditTest::rowsHistoryIsTheOnlyOne()
{
    RowFields rowFields;
    TRowEdit &row = *rowFields.fields[0];
    row.setFocus();
    Type(&row, QStringLiteral("abc"));
    QGuiApplication::clipboard()->setText(QStringLiteral("X\nY"));
    QTest::keyClick(&row, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&row, Qt::Key_Backspace);
    QTest::keyClick(&row, Qt::Key_Z, Qt::ControlModifier);
    // The undo takes back only the Backspace, which had removed the pasted "X". The paste is a
    // step of its own and still stands in both rows.
    QCOMPARE(rowFields.texts(), Rows({"abcX", "Y"}));

    // Asked by name, as a tool or a script asks, the row undoes its own step.
    QVERIFY(QMetaObject::invokeMethod(&row, "undo"));
    // The next step back is the paste, and it leaves both rows at once.
    QCOMPARE(rowFields.texts(), Rows({"abc"}));
    QVERIFY(QMetaObject::invokeMethod(&row, "redo"));
    QCOMPARE(row.text(), QStringLiteral("abcX"));
    // A program that sets the text makes a step of the row's own, held to the rules.
    QVERIFY(row.setProperty("text", QStringLiteral("set\nby a program")));
    // The property is held to the same rules as an entry, so only the first line stays in this
    // row. One undo then returns to what the row held before.
    QCOMPARE(row.text(), QStringLiteral("set"));
    row.Undo();
    QCOMPARE(row.text(), QStringLiteral("abcX"));
}

void RowEditTest::menuFollowsTheLanguageOfQt()
{
    // Set up before the translations are loaded, so that English returns however the test ends,
    // also by a skip or a failed check. Other tests look for the English "&Paste".
    const auto english = qScopeGuard([] { LoadQtTranslations(QLocale::c()); });
    if (!LoadQtTranslations(QLocale(QLocale::German, QLocale::Germany)))
        QSKIP("Qt's German translations are not installed (qt6-translations-l10n)");
    RowFields rowFields;
    TRowEdit &row = *rowFields.fields[0];
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2),
                                row.mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(&row, &menuEvent);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    // Declared after the window, so it runs first when the test ends: the menu closes while its
    // row still exists.
    const auto closeMenu = qScopeGuard([menu] { menu->close(); });
    // The words of a German desktop's edit fields: "Rückgängig" (undo), "Einfügen" (paste).
    QVERIFY2(menu->findChild<QAction *>(QStringLiteral("edit-undo"))
                 ->text()
                 .startsWith(QStringLiteral("&R\u00fcckg\u00e4ngig")),
             qPrintable(menu->findChild<QAction *>(QStringLiteral("edit-undo"))->text()));
    QVERIFY(menu->findChild<QAction *>(QStringLiteral("edit-paste"))
                ->text()
                .startsWith(QStringLiteral("Einf&\u00fcgen")));
}

// Makes main() with the application object and runs the slots. The moc file is included after it
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(RowEditTest)
#include "RowEditTest.moc"
