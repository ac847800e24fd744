/*
 * Checks how a row's control answers input, without any widget or window: events are built by hand
 * and passed straight to the control. A fixture joins a real screen model and control to a played
 * clipboard and input method, and lays the row out again at each change, so that mouse positions
 * can be computed from the current layout. The tests are mostly table driven: a data function
 * gives the input and the expected outcome, and the test sets up a new fixture, acts, then
 * compares text, cursor, selection and clipboards. The fixture has to exist before any position is
 * asked for, and the application before any fixture, since layouts use its font.
 */
#include "RowControl.h"

#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleHints>
#include <QtTest>
#include <functional>

// The row's control without a widget: keys, clicks, the input method, the menu, drags and the
// focus run on a screen of seven rows, with the clipboards and the input method played, and the
// row laid out in a wide rectangle of the application's font, as its field lays it out.
namespace {

// Keeps the two clipboards as plain strings, so a test can fill one beforehand and see afterwards
// which of them the control wrote. A mode other than Selection goes to the ordinary clipboard,
// both in reading and in writing.
class PlayedClipboard final : public RowClipboard
{
public:
    QString Text(QClipboard::Mode mode) const override
    {
        return mode == QClipboard::Selection ? selection : clipboard;
    }
    void SetText(const QString &text, QClipboard::Mode mode) override
    {
        (mode == QClipboard::Selection ? selection : clipboard) = text;
    }
    // Middle-click pastes and selection copies are tested on this answer, whatever the platform
    // the tests run on supports.
    bool HasSelection() const override { return true; } // as X11

    QString clipboard;
    QString selection;
};

// An input method that asks nothing and answers nothing: a composition the row ends goes in as it
// showed it.
class PlayedInputMethod final : public CompositionEnder::InputMethod
{
public:
    // Resets are counted and nothing more happens: no commit comes back, so a test sees only what
    // the row itself did with the composition.
    void Reset() override { ++resets; }
    // Returns at once, so ending a composition costs the tests no time.
    void Wait(int) override {}
    void Stop() override {}
    void StopAfter(int) override {}
    // Keeps the offset within the composed text, in the order of the clicks, so a test can check
    // both the place and that one click was passed on once.
    void Click(int offset) override { clicks << offset; }

    int resets = 0;
    QList<int> clicks;
};

// Has to exceed the width of every text used here, because a click "past the text" is made one
// pixel inside this edge.
constexpr int Width = 2000;

// The fixture. The control holds on to the members declared above it, and lambdas capture this
// object's address, so a Row must stay where it was made and not be copied or moved.
struct Row
{
    // Seven rows, so index 6 is the last one; the drop tests count on that to run out of rows.
    ScreenModel screen{7};
    PlayedInputMethod inputMethod;
    PlayedClipboard clipboards;
    // Read through the lambda given to the control each time it asks, so a test may change it
    // after construction.
    bool focused = true;
    // Declared last because members are built in order and destroyed in reverse: the screen, input
    // method and clipboards exist before the control is given them and outlive it.
    RowControl control{inputMethod, clipboards, [this] { return focused; }};

    // Attaching comes first, so the text set afterwards reaches a control that already shows the
    // row. Setting it through the screen, as a program would, also makes it a step that can be
    // undone.
    explicit Row(int row = 0, const QString &text = QString())
    {
        control.Attach(screen, row);
        // Without this the layout would keep the old text's positions, and a click made after an
        // edit would land by stale coordinates.
        QObject::connect(&control, &RowControl::Changed, [this] { Lay(); });
        screen.SetText(row, text);
        // Gives a first layout even where setting the text, say an empty one, announces no change.
        Lay();
    }
    // A fixed font, direction and rectangle at the origin make x in the layout the same as x in
    // the mouse events.
    void Lay() { control.Lay(QGuiApplication::font(), Qt::LeftToRight, QRect(0, 0, Width, 24)); }
    QString Text() const { return control.Text(); }
    int Cursor() const { return control.Model().Now().cursor; }

    // Returns what the control returns, so a test can require that a key was taken and not merely
    // that nothing changed.
    bool Key(int key, Qt::KeyboardModifiers modifiers = {}, const QString &text = QString())
    {
        // The event goes straight to the control without an event loop, so its effects can be
        // compared as soon as the call returns.
        const QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        return control.Key(event);
    }
    void Type(const QString &text)
    {
        // One key press per character, as a keyboard gives them, since undo grouping depends on
        // separate presses being joined. The key code says nothing, so the text alone decides what
        // is typed.
        for (const QChar character : text)
            Key(Qt::Key_unknown, {}, QString(character));
    }
    void Compose(const QString &text)
    {
        // The text is given as preedit, with no attributes and no commit string: it is shown at
        // the cursor but is not yet part of the row's text.
        QInputMethodEvent event(text, {});
        control.TakeInputMethodEvent(event);
    }
    void Commit(const QString &text)
    {
        // The preedit is empty and only the commit string is set, which is how an input method
        // ends a composition, or gives a character without having composed at all.
        QInputMethodEvent event;
        event.setCommitString(text);
        control.TakeInputMethodEvent(event);
    }
    // The x of the cursor before `position`, or past the text for -1.
    qreal X(int position) const
    {
        // The half pixel puts the point just right of the boundary, so rounding cannot move it
        // onto the character before. For -1 the result is 1999, the last pixel of the 2000 wide
        // rectangle.
        return position < 0 ? Width - 1 : control.Layout().CursorX(position) + 0.5;
    }
    void Mouse(QEvent::Type type, Qt::MouseButton button, int position,
               Qt::KeyboardModifiers modifiers = {})
    {
        // Half way down the row's height of 24.
        const QPointF point(X(position), 12);
        // At a release the button is named as the cause but is no longer among those held, as Qt
        // reports it.
        QMouseEvent event(type, point, point, button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button, modifiers);
        switch (type) {
        case QEvent::MouseButtonPress:
            return control.MousePress(event);
        case QEvent::MouseMove:
            return control.MouseMove(event, false);
        case QEvent::MouseButtonRelease:
            return control.MouseRelease(event);
        default:
            return control.MouseDoubleClick(event);
        }
    }
    // A press and a release at one point with no move between, so nothing is dragged. For a double
    // or triple click the tests add the double click event themselves, as no window system is
    // there to make it.
    void Click(int position, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = {})
    {
        Mouse(QEvent::MouseButtonPress, button, position, modifiers);
        Mouse(QEvent::MouseButtonRelease, button, position, modifiers);
    }
};

} // namespace

// Lets a table hold a function, so each of its rows can carry its own actions. The macro
// specialises a Qt template and so has to stand outside the unnamed namespace, though it names a
// type from within it.
Q_DECLARE_METATYPE(std::function<void(Row &)>)

class RowControlTest final : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls the slot ending in _data first and then the slot of the same name once for each
    // row of the table, so the two names have to be changed together.
    void wordKeysTakeTheRowsWords_data();
    void wordKeysTakeTheRowsWords();
    void undoGroupsAsEditorsDo_data();
    void undoGroupsAsEditorsDo();
    void cutsToTheEndPutWhatLeftOnTheClipboard_data();
    void cutsToTheEndPutWhatLeftOnTheClipboard();
    void selectionsReachTheSelectionClipboard_data();
    void selectionsReachTheSelectionClipboard();
    void clicksSelect_data();
    void clicksSelect();
    void clicksOnACompositionAreTheInputMethods();
    void inputMethodStartsAfreshWhereTheRowEndsItsComposition_data();
    void inputMethodStartsAfreshWhereTheRowEndsItsComposition();
    void dropAnswersOnlyWithOfferedActions_data();
    void dropAnswersOnlyWithOfferedActions();
    void focusSelectsAsALineEdit_data();
    void focusSelectsAsALineEdit();
    void menuRunsOnTheRow();
};

void RowControlTest::wordKeysTakeTheRowsWords_data()
{
    QTest::addColumn<int>("at"); // where the cursor is in "x=(y+1) two"
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("cursor");

    // Plain ints, because QtTest checks that the type of each value matches its column; an enum or
    // flags value put in unconverted would not match a column of int.
    const int control = Qt::ControlModifier;
    const int select = Qt::ControlModifier | Qt::ShiftModifier;
    const int backspace = Qt::Key_Backspace;
    const int left = Qt::Key_Left;
    // The cursor at 10 stands between "tw" and "o". The word starts at 8, so "tw" goes and "o"
    // stays.
    QTest::newRow("Ctrl+Backspace") << 10 << backspace << control << "x=(y+1) o"
                                    << "" << 8;
    // At 7 the cursor stands after the bracket. The bracket is passed over together with the word
    // "1" before it, so the deletion runs from 7 back to 5.
    QTest::newRow("Ctrl+Backspace over punctuation") << 7 << backspace << control << "x=(y+ two"
                                                     << "" << 5;
    // Deletes from the cursor to the word's end at 11, which takes just the "o"; the cursor does
    // not move.
    QTest::newRow("Ctrl+Delete") << 10 << int(Qt::Key_Delete) << control << "x=(y+1) tw"
                                 << "" << 10;
    QTest::newRow("Ctrl+Left") << 10 << left << control << "x=(y+1) two"
                               << "" << 8;
    QTest::newRow("Ctrl+Left over punctuation") << 7 << left << control << "x=(y+1) two"
                                                << "" << 5;
    // The same way as Ctrl+Left, from 10 to 8, but the anchor stays at 10 and "tw" is selected.
    QTest::newRow("Ctrl+Shift+Left") << 10 << left << select << "x=(y+1) two"
                                     << "tw" << 8;
    QTest::newRow("Ctrl+Right") << 10 << int(Qt::Key_Right) << control << "x=(y+1) two"
                                << "" << 11;
}

// The word keys move and delete by the row's words, as its model finds them: punctuation is no
// word, where QLineEdit stops at it.
void RowControlTest::wordKeysTakeTheRowsWords()
{
    QFETCH(int, at);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, after);
    QFETCH(QString, selected);
    QFETCH(int, cursor);

    Row row;
    row.Type(QStringLiteral("x=(y+1) two"));
    // Typing leaves the cursor at 11, so 10 takes one Left and 7 takes four. The check ends the
    // test if a Left is refused, where the loop would otherwise not end.
    while (row.Cursor() > at)
        QVERIFY(row.Key(Qt::Key_Left));
    QVERIFY(row.Key(key, Qt::KeyboardModifiers(modifiers)));
    QCOMPARE(row.Text(), after);
    QCOMPARE(row.control.SelectedText(), selected);
    QCOMPARE(row.Cursor(), cursor);
}

void RowControlTest::undoGroupsAsEditorsDo_data()
{
    QTest::addColumn<QString>("keys");      // a letter types it; other letters stand for keys
    QTest::addColumn<QStringList>("steps"); // the row after each Ctrl+Z
    QTest::addColumn<QString>("end");       // after undoing all, redoing all and typing "x"

    // < Left, > Right, B Backspace, D Delete, V paste of "z", Z Ctrl+Z, Y Ctrl+Shift+Z, C an
    // input method's commit of "é", as a dead key and a letter give it
    QTest::newRow("typing is one step") << "abc" << QStringList{""} << "abcx";
    QTest::newRow("commits join the typing") << "cafC olC" << QStringList{""} << "café oléx";
    // The Left puts the cursor between "a" and "b", and the commit makes "aéb" a second step.
    // After undoing and redoing both, the cursor is back after "é", which the final "x" shows.
    QTest::newRow("a commit after a move starts a step")
        << "ab<C" << QStringList{"ab", ""} << "aéxb";
    // Left and Right bring the cursor back to where it was, yet "cd" is still a step of its own:
    // the move ends the run, not a change of place.
    QTest::newRow("a move ends the typing") << "ab<>cd" << QStringList{"ab", ""} << "abcdx";
    QTest::newRow("a run of Backspaces is one step")
        << "abcdBB" << QStringList{"abcd", ""} << "abx";
    // Three Lefts put the cursor after "a", then two Deletes take "b" and "c". One undo brings
    // both back, and after the redo "x" goes in between "a" and "d".
    QTest::newRow("a run of Deletes is one step")
        << "abcd<<<DD" << QStringList{"abcd", ""} << "axd";
    // The typing before and after the paste is not joined across it, so three undos are needed:
    // "cd", then "z", then "ab".
    QTest::newRow("a paste is a step of its own")
        << "abVcd" << QStringList{"abz", "ab", ""} << "abzcdx";
    // Undoes the paste and the typing, then redoes the typing alone, so the keys leave "ab" with
    // one step to undo.
    QTest::newRow("redo after undo leaves no stray character")
        << "abVZZY" << QStringList{""} << "abx";
}

void RowControlTest::undoGroupsAsEditorsDo()
{
    QFETCH(QString, keys);
    QFETCH(QStringList, steps);
    QFETCH(QString, end);

    Row row;
    row.clipboards.clipboard = QStringLiteral("z");
    // Capitals and the angle brackets are taken as commands, so a table row cannot type them. The
    // casts to void give all the branches one return type, as Key returns a bool while Type and
    // Commit return nothing.
    const auto press = [&row](QChar key) {
        const Qt::KeyboardModifiers control = Qt::ControlModifier;
        switch (key.unicode()) {
        case u'<':
            return void(row.Key(Qt::Key_Left));
        case u'>':
            return void(row.Key(Qt::Key_Right));
        case u'B':
            return void(row.Key(Qt::Key_Backspace));
        case u'D':
            return void(row.Key(Qt::Key_Delete));
        case u'V':
            return void(row.Key(Qt::Key_V, control));
        case u'Z':
            return void(row.Key(Qt::Key_Z, control));
        case u'Y':
            return void(row.Key(Qt::Key_Z, control | Qt::ShiftModifier));
        case u'C':
            return row.Commit(QStringLiteral("\u00e9"));
        default:
            return row.Type(QString(key));
        }
    };
    for (const QChar key : keys)
        press(key);
    // Kept to compare with after the redos, which must lead back to exactly this text.
    const QString typed = row.Text();
    for (const QString &step : steps) {
        row.Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(row.Text(), step);
    }
    // The listed steps have to be all there are; without this check a leftover step would go
    // unseen.
    QVERIFY(!row.control.Model().CanUndo());
    // Redoes as many steps as were undone and no more: in the last table row a paste undone by the
    // keys themselves may still wait to be redone, and must not come back here.
    for (qsizetype i = 0; i < steps.size(); ++i)
        row.Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(row.Text(), typed);
    // Where the "x" lands shows the cursor that the redo restored, which comparing the text alone
    // would not.
    row.Type(QStringLiteral("x"));
    QCOMPARE(row.Text(), end);
}

void RowControlTest::cutsToTheEndPutWhatLeftOnTheClipboard_data()
{
    QTest::addColumn<DeleteKey>("deletes");
    QTest::addColumn<QString>("composed"); // at the cursor, which stands after "ab"
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("clipboard"); // "old" where nothing was cut

    QTest::newRow("to the end") << DeleteKey::ToEnd << ""
                                << "ab"
                                << "cd";
    QTest::newRow("the row") << DeleteKey::Row << ""
                             << ""
                             << "abcd";
    // The composition goes into the row first and the cursor ends up after it, so the cut takes
    // "cd" and not the composed character.
    QTest::newRow("to the end, of the row as its composition's end leaves it")
        << DeleteKey::ToEnd << "\uAC00"
        << "ab\uAC00"
        << "cd";
    QTest::newRow("the row, with what was composed") << DeleteKey::Row << "\uAC00"
                                                     << ""
                                                     << "ab\uAC00cd";
    // Deletes "b", the character before the cursor, and shows that a deletion does not by itself
    // reach the clipboard.
    QTest::newRow("a Backspace cuts nothing") << DeleteKey::Backspace << ""
                                              << "acd"
                                              << "old";
}

// Ctrl+K and Ctrl+U, which X11 binds and Qt's offscreen platform does not, so that their command
// runs here as its key would.
void RowControlTest::cutsToTheEndPutWhatLeftOnTheClipboard()
{
    QFETCH(DeleteKey, deletes);
    QFETCH(QString, composed);
    QFETCH(QString, after);
    QFETCH(QString, clipboard);

    Row row(0, QStringLiteral("abcd"));
    // Anchor and cursor are equal: a cursor after "ab" with nothing selected.
    row.control.Select(2, 2);
    row.clipboards.clipboard = QStringLiteral("old");
    if (!composed.isEmpty())
        row.Compose(composed);
    row.control.Run({KeyCommand::Kind::Delete, deletes}, QString());
    QCOMPARE(row.Text(), after);
    QCOMPARE(row.clipboards.clipboard, clipboard);
    // The command has to end the composition too, not only change the text around it.
    QVERIFY(!row.control.Model().IsComposing());
}

void RowControlTest::selectionsReachTheSelectionClipboard_data()
{
    QTest::addColumn<std::function<void(Row &)>>("select");
    QTest::addColumn<QString>("selection"); // "old" where it stays as it was

    // The lambda is wrapped explicitly so that the value has the column's type; a bare lambda has
    // a type of its own. The row's cursor starts at the end, so Shift+Left selects "d".
    QTest::newRow("Shift+Left") << std::function<void(Row &)>([](Row &row) {
        row.Key(Qt::Key_Left, Qt::ShiftModifier);
    }) << "d";
    QTest::newRow("Ctrl+Shift+Left") << std::function<void(Row &)>([](Row &row) {
        row.Key(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    }) << "abcd";
    QTest::newRow("select all") << std::function<void(Row &)>([](Row &row) {
        row.Key(Qt::Key_A, Qt::ControlModifier);
    }) << "abcd";
    QTest::newRow("a drag") << std::function<void(Row &)>([](Row &row) {
        row.Mouse(QEvent::MouseButtonPress, Qt::LeftButton, 1);
        row.Mouse(QEvent::MouseMove, Qt::LeftButton, 3);
        row.Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, 3);
    }) << "bc";
    // No release follows the double click, so the selection has to be on the clipboard from the
    // double click itself.
    QTest::newRow("a double click") << std::function<void(Row &)>([](Row &row) {
        row.Mouse(QEvent::MouseButtonPress, Qt::LeftButton, 1);
        row.Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, 1);
        row.Mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, 1);
    }) << "abcd";
    QTest::newRow("a move selects nothing")
        << std::function<void(Row &)>([](Row &row) { row.Key(Qt::Key_Left); }) << "old";
    QTest::newRow("a click selects nothing")
        << std::function<void(Row &)>([](Row &row) { row.Click(2); }) << "old";
}

// What the user selects, with keys or the mouse, is what a middle click pastes elsewhere, as on
// X11.
void RowControlTest::selectionsReachTheSelectionClipboard()
{
    QFETCH(std::function<void(Row &)>, select);
    QFETCH(QString, selection);

    Row row(0, QStringLiteral("abcd"));
    row.clipboards.selection = QStringLiteral("old");
    select(row);
    QCOMPARE(row.clipboards.selection, selection);
    // Selecting must leave the ordinary clipboard alone, or it would replace what the user had
    // copied.
    QCOMPARE(row.clipboards.clipboard, QString());
}

void RowControlTest::clicksSelect_data()
{
    QTest::addColumn<std::function<void(Row &)>>("clicks");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("cursor");

    // The row holds "ab cd" with the cursor after "ab", "xy" on the selection clipboard.
    using Clicks = std::function<void(Row &)>;
    QTest::newRow("a click") << Clicks([](Row &row) { row.Click(4); }) << "ab cd" << 4 << 4;
    QTest::newRow("past the text") << Clicks([](Row &row) { row.Click(-1); }) << "ab cd" << 5 << 5;
    // The anchor stays at 2, where the cursor was, and only the cursor moves to 4.
    QTest::newRow("Shift and a click")
        << Clicks([](Row &row) { row.Click(4, Qt::LeftButton, Qt::ShiftModifier); }) << "ab cd" << 2
        << 4;
    // Position 4 is inside "cd", which runs from 3 to 5.
    QTest::newRow("a double click: the word") << Clicks([](Row &row) {
        row.Click(4);
        row.Mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, 4);
    }) << "ab cd" << 3 << 5;
    QTest::newRow("a triple click: the row") << Clicks([](Row &row) {
        row.Click(4);
        row.Mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, 4);
        row.Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, 4);
        row.Click(4);
    }) << "ab cd" << 0 << 5;
    // Unlike the triple click before it, the third press is far from the double click and counts
    // as a plain click: a cursor at 5, nothing selected.
    QTest::newRow("a third click far from the double click") << Clicks([](Row &row) {
        row.Click(4);
        row.Mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, 4);
        row.Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, 4);
        row.Click(-1);
    }) << "ab cd" << 5 << 5;
    // A right click opens the context menu, whose entries would have nothing to work on if the
    // press dropped the selection.
    QTest::newRow("the right button keeps the selection") << Clicks([](Row &row) {
        row.control.Select(1, 4);
        row.Click(0, Qt::RightButton);
    }) << "ab cd" << 1 << 4;
    // "xy" goes in at the click's place, 3, not at the cursor's, 2, and the cursor ends after it
    // at 3 + 2 = 5.
    QTest::newRow("the middle button pastes the selection where it is")
        << Clicks([](Row &row) { row.Click(3, Qt::MiddleButton); }) << "ab xycd" << 5 << 5;
    // The selected "ab" stays in the text: the paste goes where the click is and replaces nothing.
    QTest::newRow("the middle button over a selection pastes beside it") << Clicks([](Row &row) {
        row.control.Select(0, 2);
        row.Click(3, Qt::MiddleButton);
    }) << "ab xycd" << 5 << 5;
    QTest::newRow("a drag below the row: to its end") << Clicks([](Row &row) {
        const int threshold = QGuiApplication::styleHints()->mouseQuickSelectionThreshold();
        if (threshold <= 0)
            QSKIP("The platform has no quick selection");
        row.Mouse(QEvent::MouseButtonPress, Qt::LeftButton, 1);
        // The x stays at position 1 and only the y leaves the row, by one pixel more than the
        // threshold, so the selection to 5 can come from the height alone.
        const QPointF below(row.X(1), 12 + threshold + 1);
        // Built by hand because the fixture's mouse events stay at the row's middle height.
        const QMouseEvent move(QEvent::MouseMove, below, below, Qt::NoButton, Qt::LeftButton, {});
        row.control.MouseMove(move, false);
    }) << "ab cd" << 1 << 5;
}

void RowControlTest::clicksSelect()
{
    QFETCH(std::function<void(Row &)>, clicks);
    QFETCH(QString, after);
    QFETCH(int, anchor);
    QFETCH(int, cursor);

    Row row(0, QStringLiteral("ab cd"));
    // The cursor starts after "ab", away from the places clicked, so a click that did nothing
    // would show.
    row.control.Select(2, 2);
    row.clipboards.selection = QStringLiteral("xy");
    clicks(row);
    QCOMPARE(row.Text(), after);
    QCOMPARE(row.control.Model().Now().anchor, anchor);
    QCOMPARE(row.Cursor(), cursor);
}

// A click on what the input method composes is passed to it and changes nothing of the row; a
// click elsewhere ends the composition and lands where the row then has its text.
void RowControlTest::clicksOnACompositionAreTheInputMethods()
{
    Row row(0, QStringLiteral("ab"));
    row.control.Select(1, 1);
    row.Compose(QStringLiteral("xyz"));
    // The composition starts at position 1. One and a half widths of "x" further is inside its
    // second character, so the offset expected is 1.
    const qreal inside = row.control.Layout().CursorX(1) +
                         1.5 * QFontMetricsF(QGuiApplication::font()).horizontalAdvance(u'x');
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(inside, 12), QPointF(inside, 12),
                      Qt::LeftButton, Qt::LeftButton, {});
    // A mouse event starts out accepted, so this is needed for the check below to show that the
    // control accepted it.
    press.ignore();
    row.control.MousePress(press);
    QVERIFY(press.isAccepted());
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(inside, 12), QPointF(inside, 12),
                        Qt::LeftButton, Qt::NoButton, {});
    row.control.MouseRelease(release);
    // The press and the release together make one click for the input method, not two.
    QCOMPARE(row.inputMethod.clicks, QList<int>{1});
    QVERIFY(row.control.Model().IsComposing());
    // Composed text is not yet the row's text.
    QCOMPARE(row.Text(), QStringLiteral("ab"));

    // Past the end, so outside the composition: "xyz" goes in at 1, the text becomes five
    // characters long, and the cursor lands at 5, its new end.
    row.Click(-1);
    QVERIFY(!row.control.Model().IsComposing());
    QCOMPARE(row.Text(), QStringLiteral("axyzb"));
    QCOMPARE(row.Cursor(), 5);
    // Still the one earlier click: the click that ended the composition was not passed on.
    QCOMPARE(row.inputMethod.clicks, QList<int>{1});
}

void RowControlTest::inputMethodStartsAfreshWhereTheRowEndsItsComposition_data()
{
    QTest::addColumn<std::function<void(Row &)>>("change");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<int>("resets");

    using Change = std::function<void(Row &)>;
    const Change setText = [](Row &row) { row.screen.SetText(0, QStringLiteral("new")); };
    // Changes the row at its start while the composition is further on, so the row has to end the
    // composition before it can insert.
    const Change paste = [](Row &row) { row.control.Insert(u"p", {0, 0}); };
    QTest::newRow("a program's text, which drops the composition") << setText << true << 1;
    QTest::newRow("a program's text, the field without the focus") << setText << false << 0;
    // The row's gate asks the input method to end the composition, which it then takes as the
    // input method's commit.
    QTest::newRow("a paste") << paste << true << 1;
    QTest::newRow("a paste, the field without the focus") << paste << false << 0;
    // The input method ended the composition itself and already knows, so a reset would be one too
    // many.
    QTest::newRow("the input method's commit")
        << Change([](Row &row) { row.Commit(QStringLiteral("c")); }) << true << 0;
    QTest::newRow("a composition going on")
        << Change([](Row &row) { row.Compose(QStringLiteral("xy")); }) << true << 0;
}

// Where the row ends a composition without the input method, the input method is told to start
// afresh, as it is by a line edit whose program sets its text; where the input method ended it,
// or the field has no focus, it is not.
void RowControlTest::inputMethodStartsAfreshWhereTheRowEndsItsComposition()
{
    QFETCH(std::function<void(Row &)>, change);
    QFETCH(bool, focused);
    QFETCH(int, resets);

    Row row(0, QStringLiteral("ab"));
    // Set before composing, so the control sees the same focus from the start of the composition
    // to its end.
    row.focused = focused;
    row.Compose(QStringLiteral("x"));
    // Composing alone resets nothing, so the count compared at the end belongs to the change.
    QCOMPARE(row.inputMethod.resets, 0);
    change(row);
    QCOMPARE(row.inputMethod.resets, resets);
}

void RowControlTest::dropAnswersOnlyWithOfferedActions_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<Qt::DropActions>("offered");
    QTest::addColumn<Qt::DropAction>("answer"); // Qt::IgnoreAction: refused
    QTest::addColumn<QString>("after");
    QTest::addColumn<Qt::KeyboardModifiers>("held"); // Shift asks for a move, Ctrl for a copy

    const Qt::DropActions both = Qt::CopyAction | Qt::MoveAction;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers control = Qt::ControlModifier;
    // 22 characters fill a row. With 20 there, two more fit, which is why "SCORE" goes in as "SC".
    const QString full(22, u'r');
    const QString twenty(20, u'r');
    QTest::newRow("a line that fits, move offered")
        << 0 << ""
        << "SCORE" << both << Qt::MoveAction << "SCORE" << shift;
    QTest::newRow("a line that fits, only a copy offered")
        << 0 << ""
        << "SCORE" << Qt::DropActions(Qt::CopyAction) << Qt::CopyAction << "SCORE" << shift;
    // Refused and not cut short: after a move the source deletes what it gave, so the "ORE" left
    // out would be lost.
    QTest::newRow("part of a line, only a move offered")
        << 0 << twenty << "SCORE" << Qt::DropActions(Qt::MoveAction) << Qt::IgnoreAction << twenty
        << shift;
    QTest::newRow("part of a line, a copy offered")
        << 0 << twenty << "SCORE" << both << Qt::CopyAction << twenty + "SC" << shift;
    QTest::newRow("lines onto a full row")
        << 0 << full << "AB\nCD" << both << Qt::IgnoreAction << full << shift;
    // "AB" goes into the last row and "CD" has no row to go to, so the source is told of a copy
    // and keeps its text.
    QTest::newRow("lines onto the last row: a copy")
        << 6 << ""
        << "AB\nCD" << both << Qt::CopyAction << "AB" << shift;
    QTest::newRow("lines onto the last row, only a move offered")
        << 6 << ""
        << "AB\nCD" << Qt::DropActions(Qt::MoveAction) << Qt::IgnoreAction << "" << shift;
    QTest::newRow("lines that all go in: a move")
        << 0 << ""
        << "AB\nCD" << both << Qt::MoveAction << "AB" << shift;
    QTest::newRow("only a line break") << 0 << "x"
                                       << "\n"
                                       << both << Qt::IgnoreAction << "x" << shift;
    QTest::newRow("only a byte order mark")
        << 0 << "x" << QStringLiteral("\uFEFF") << both << Qt::IgnoreAction << "x" << shift;
    QTest::newRow("only line breaks") << 0 << "x"
                                      << "\n\r\n\n"
                                      << both << Qt::IgnoreAction << "x" << shift;
    QTest::newRow("all of it goes in: a move")
        << 0 << "row"
        << "SCORE" << both << Qt::MoveAction << "rowSCORE" << shift;
    QTest::newRow("nothing goes in: refused")
        << 0 << full << "SCORE" << both << Qt::IgnoreAction << full << shift;
    // The tab is left out, and losing even one character is enough to turn the move into a copy.
    QTest::newRow("a character left out: a copy")
        << 0 << ""
        << "a\tb" << both << Qt::CopyAction << "ab" << shift;
    // Eight lines onto seven rows: the last line has no place, so this cannot be a move.
    QTest::newRow("lines past the last row: a copy")
        << 0 << ""
        << "1\n2\n3\n4\n5\n6\n7\n8" << both << Qt::CopyAction << "1" << shift;
    QTest::newRow("a line break before the text on the last row: refused")
        << 6 << ""
        << "\nabc" << both << Qt::IgnoreAction << "" << shift;
    // The breaks lead from row 5 over row 6 to a row that does not exist, so no character of "abc"
    // would go in.
    QTest::newRow("two line breaks before the text on the row above: refused")
        << 5 << ""
        << "\n\nabc" << both << Qt::IgnoreAction << "" << shift;
    QTest::newRow("all of it goes in, a copy asked: a copy")
        << 0 << "row"
        << "SCORE" << both << Qt::CopyAction << "rowSCORE" << control;
    // The keys held express a wish, while the actions offered set the limit: with no copy on
    // offer, a move is the one answer possible, and it loses nothing as all of the text goes in.
    QTest::newRow("all of it goes in, a copy asked of a source that only moves: a move")
        << 0 << "row"
        << "SCORE" << Qt::DropActions(Qt::MoveAction) << Qt::MoveAction << "rowSCORE" << control;
    QTest::newRow("part of it goes in, a copy asked: a copy")
        << 0 << twenty << "SCORE" << both << Qt::CopyAction << twenty + "SC" << control;
}

// A drag is answered, while it moves and at the drop, only with an action its source offered,
// and with a copy where part of the text would go in; the drop's caret shows only where it would
// go in.
void RowControlTest::dropAnswersOnlyWithOfferedActions()
{
    QFETCH(int, row);
    QFETCH(QString, before);
    QFETCH(QString, dropped);
    QFETCH(Qt::DropActions, offered);
    QFETCH(Qt::DropAction, answer);
    QFETCH(QString, after);
    QFETCH(Qt::KeyboardModifiers, held);

    Row field(row, before);
    // The events below keep a pointer to this data and do not own it, so it has to outlive them.
    QMimeData data;
    data.setText(dropped);
    // Past the text, so the place of the drop is the end of what the row held.
    const QPointF end(field.X(-1), 12);
    QDragEnterEvent enter(end.toPoint(), offered, &data, Qt::LeftButton, held);
    // Entering, moving and dropping follow in the order a real drag has. The first two return the
    // position to show the caret at, or -1 for none.
    const int entered = field.control.DragEnter(enter);
    QDragMoveEvent move(end.toPoint(), offered, &data, Qt::LeftButton, held);
    const int caret = field.control.DragMove(move);
    QDropEvent drop(end, offered, &data, Qt::LeftButton, held);
    QCOMPARE(field.control.Drop(drop), answer != Qt::IgnoreAction);

    // The caret belongs at the end of the old text, for instance 3 for "row", and must be hidden
    // where the drop would be refused.
    for (const int shown : {entered, caret})
        QCOMPARE(shown, answer == Qt::IgnoreAction ? -1 : int(before.size()));
    // The move event is cast to its base class so that both events fit in one list and meet the
    // same checks.
    for (const QDropEvent *event : {static_cast<QDropEvent *>(&move), &drop}) {
        QCOMPARE(event->isAccepted(), answer != Qt::IgnoreAction);
        if (answer != Qt::IgnoreAction)
            QCOMPARE(event->dropAction(), answer);
    }
    // Read from the screen, so the drop is shown to have reached the model and not just the
    // control.
    QCOMPARE(field.screen.Row(row).Text(), after);
}

void RowControlTest::focusSelectsAsALineEdit_data()
{
    QTest::addColumn<bool>("in"); // the focus comes, or goes
    QTest::addColumn<Qt::FocusReason>("reason");
    QTest::addColumn<bool>("selectedAfter"); // of a row that holds a selection when it goes

    QTest::newRow("in by Tab") << true << Qt::TabFocusReason << true;
    QTest::newRow("in by Shift+Tab") << true << Qt::BacktabFocusReason << true;
    QTest::newRow("in by a shortcut") << true << Qt::ShortcutFocusReason << true;
    QTest::newRow("in by a click") << true << Qt::MouseFocusReason << false;
    QTest::newRow("in as the window comes back") << true << Qt::ActiveWindowFocusReason << false;
    QTest::newRow("out by Tab") << false << Qt::TabFocusReason << false;
    QTest::newRow("out by a click") << false << Qt::MouseFocusReason << false;
    // The focus is expected back from a menu or another window, and a menu's cut and copy need the
    // selection to still be there.
    QTest::newRow("out to a menu") << false << Qt::PopupFocusReason << true;
    QTest::newRow("out to another window") << false << Qt::ActiveWindowFocusReason << true;
}

void RowControlTest::focusSelectsAsALineEdit()
{
    QFETCH(bool, in);
    QFETCH(Qt::FocusReason, reason);
    QFETCH(bool, selectedAfter);

    Row row(0, QStringLiteral("abcd"));
    if (in) {
        // Nothing is selected at this point, so whatever is selected afterwards comes from the
        // focus.
        row.control.FocusIn(reason);
        QCOMPARE(row.control.SelectedText(), selectedAfter ? QStringLiteral("abcd") : QString());
        // A row that holds a selection keeps it.
        row.control.Select(1, 2);
        // The same reason a second time: even Tab, which selected the whole row before, must now
        // leave "b" alone.
        row.control.FocusIn(reason);
        QCOMPARE(row.control.SelectedText(), QStringLiteral("b"));
    } else {
        row.control.Select(1, 3);
        row.control.FocusOut(reason);
        QCOMPARE(row.control.SelectedText(), selectedAfter ? QStringLiteral("bc") : QString());
        // Dropping the selection must not move the cursor, which stays at the selection's end.
        QCOMPARE(row.Cursor(), 3);
    }
}

// The context menu's entries can be chosen as the row allows, and run on it.
void RowControlTest::menuRunsOnTheRow()
{
    Row row(0, QStringLiteral("keep cut"));
    // Asks for the menu anew at each call, so what is enabled reflects the row as it is then. The
    // entry is returned by value, so it can be run after the list it came from is gone.
    const auto entry = [&row](const char *name) {
        for (const RowMenuEntry &entry : row.control.Menu()) {
            if (entry.objectName && qstrcmp(entry.objectName, name) == 0)
                return entry;
        }
        return RowMenuEntry();
    };
    const auto enabled = [&entry](const char *name) { return entry(name).enabled; };
    // The row's text is a step that Undo takes back.
    QVERIFY(enabled("edit-undo") && !enabled("edit-redo"));
    // Nothing is selected, so there is nothing to cut, copy or delete.
    QVERIFY(!enabled("edit-cut") && !enabled("edit-copy") && !enabled("edit-delete"));
    // The played clipboard is still empty, which is why pasting is off; the cut further on turns
    // it on.
    QVERIFY(!enabled("edit-paste") && enabled("select-all"));
    QVERIFY(entry("edit-undo").run); // every entry runs something, enabled or not

    // Takes in the space at 4, so the clipboard gets " cut" with the space in front. The later
    // steps rely on it.
    row.control.Select(4, 8);
    QVERIFY(enabled("edit-cut") && enabled("edit-copy") && enabled("edit-delete"));
    entry("edit-cut").run();
    QCOMPARE(row.Text(), QStringLiteral("keep"));
    QCOMPARE(row.clipboards.clipboard, QStringLiteral(" cut"));
    QVERIFY(enabled("edit-paste") && enabled("edit-undo") && !enabled("edit-redo"));
    // Brings the text back but leaves the clipboard as it is, so the paste below still has " cut"
    // to insert.
    entry("edit-undo").run();
    QCOMPARE(row.Text(), QStringLiteral("keep cut"));
    QVERIFY(enabled("edit-redo"));

    row.control.SelectAll();
    QVERIFY(!enabled("select-all")); // all of it is selected
    // The whole row is selected, so the paste replaces "keep cut" and is not added to it.
    entry("edit-paste").run();
    QCOMPARE(row.Text(), QStringLiteral(" cut"));
    // Selects just the leading space, so the deletion leaves "cut".
    row.control.Select(0, 1);
    entry("edit-delete").run();
    QCOMPARE(row.Text(), QStringLiteral("cut"));
    QCOMPARE(row.clipboards.clipboard, QStringLiteral(" cut")); // a delete copies nothing
    entry("select-all").run();
    QCOMPARE(row.control.SelectedText(), QStringLiteral("cut"));
    // The clipboard held " cut" until now, so "cut" without the space can only come from this
    // copy.
    entry("edit-copy").run();
    QCOMPARE(row.clipboards.clipboard, QStringLiteral("cut"));
}

// A test of no widget: a QGuiApplication, which the layout's fonts need.
int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    RowControlTest test;
    // The result is the number of failed tests, so the process ends with 0 when all of them pass.
    return QTest::qExec(&test, argc, argv);
}

#include "RowControlTest.moc"
