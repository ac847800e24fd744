/*
 * Runs text into one of seven chained line edits by eight different routes and compares the
 * contents of all seven with what splitting, cleaning and cutting should leave. A fresh RowFields
 * is built for each data row, Enter turns an Entry value into real widget events or a setText
 * call, and Rows pads the expected list to the same length as RowFields::texts. Qt Test pairs each
 * test slot with its _data slot, so a case is one table line. The clipboard is the one thing that
 * outlives a case, and the routes that paste from it set it first.
 */
#include "RowValidator.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QtTest>
#include <array>

namespace {

constexpr int RowCount = 7;
// The tables below spell out lengths derived from 22, such as 21, 20, 19 and 14, so changing this
// means reworking them.
constexpr int MaxChars = 22;

// Seven row fields, each handing its overflow to the one below, as the main window has them.
struct RowFields
{
    QWidget window;
    // The window is their QObject parent and deletes them; the array only points at them.
    std::array<QLineEdit *, RowCount> fields{};

    RowFields()
    {
        for (int row = 0; row < RowCount; ++row) {
            fields[row] = new QLineEdit(&window);
            fields[row]->setMaxLength(MaxChars);
            fields[row]->move(0, row * 24);
        }
        // Needs every field to exist already, hence the separate loop. Row 5 gets field 6 as its
        // next, and row 6 gets nullptr because nothing lies below it.
        for (int row = RowCount - 1; row >= 0; --row)
            RowValidator::Attach(*fields[row], row + 1 < RowCount ? fields[row + 1] : nullptr);
        window.show();
    }

    QStringList texts() const
    {
        QStringList result;
        for (const QLineEdit *field : fields)
            result << field->text();
        return result;
    }
};

enum class Entry { Paste, Type, SetText, Drop, ShiftInsert, ContextMenu, MiddleClick, InputMethod };

} // namespace

// Lets QTest::addColumn and QFETCH carry an Entry. The macro specialises a Qt template and has to
// stand at global scope, so the unnamed namespace is closed before it and reopened after.
Q_DECLARE_METATYPE(Entry)

namespace {

// A QVERIFY that fails in here records the failure and returns from this helper alone; the calling
// test then goes on to its own comparison.
void Enter(QLineEdit &field, Entry how, const QString &text)
{
    switch (how) {
    case Entry::Paste:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        break;
    case Entry::Type:
        QTest::keyClicks(&field, text);
        break;
    case Entry::SetText:
        field.setText(text);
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
        // The menu is still open when sendEvent returns, so it can be found as the active popup.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction *paste = nullptr;
        for (QAction *action : menu->actions()) {
            // Only the start is compared, because Qt may append a tab and the shortcut to the
            // label. The match relies on untranslated menu texts.
            if (action->text().startsWith(QStringLiteral("&Paste")))
                paste = action;
        }
        QVERIFY(paste);
        paste->trigger();
        // Triggering the action from code does not close the popup.
        menu->close();
        break;
    }
    case Entry::MiddleClick:
        QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
        // A middle click pastes where it lands, so it is aimed near the right edge, past the short
        // text these tests use.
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
        QMimeData data;
        data.setText(text);
        const QPoint end(field.width() - 1, field.height() / 2); // after the text
        // The enter event goes first, as in a real drag, and both events point at the same data,
        // which must outlive them.
        QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&field, &enter);
        QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QVERIFY(QCoreApplication::sendEvent(&field, &drop));
        break;
    }
    }
}

// Rows({"a", "b"}) gives "a", "b" and five empty strings. Longer lists are not shortened, so pass
// at most RowCount texts.
QStringList Rows(std::initializer_list<QString> filled)
{
    QStringList rows(filled);
    while (rows.size() < RowCount)
        rows << QString();
    return rows;
}

} // namespace

class RowValidatorTest final : public QObject
{
    Q_OBJECT

private slots:
    void entersText_data();
    void entersText();
    void typingIntoAFullFieldKeepsItsUndo();
    void everyEntryIsOneUndoStep_data();
    void everyEntryIsOneUndoStep();
};

// The values streamed into each row must follow the column order here, and QFETCH finds them by
// these names. Row and cursor count from 0.
void RowValidatorTest::entersText_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<Entry>("how");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("rows");

    const QString smile = QStringLiteral("\U0001F600"); // two UTF-16 units, one character
    // Leaves room for exactly one more character, so whatever is made of two code points straddles
    // the limit.
    const QString a21(21, u'A');

    QTest::newRow("plain text") << 0 << Rows({}) << 0 << Entry::Type << "Hello, World"
                                << Rows({"Hello, World"});
    // The eight surplus characters vanish; overflow in length does not run into the next row, only
    // line breaks do.
    QTest::newRow("typing stops at the limit")
        << 2 << Rows({}) << 0 << Entry::Type << QString(30, u'x')
        << Rows({"", "", QString(22, u'x')});
    // CR LF has to count as one break, or an empty row would appear between "two" and "three".
    QTest::newRow("pasted lines fill the rows below")
        << 0 << Rows({}) << 0 << Entry::Paste << "one\ntwo\r\nthree\rfour"
        << Rows({"one", "two", "three", "four"});
    QTest::newRow("lines past the last row are dropped")
        << 4 << Rows({}) << 0 << Entry::Paste << "5\n6\n7\n8\n9"
        << Rows({"", "", "", "", "5", "6", "7"});
    // The cursor stands between X and Y: "a" joins the X, and Y follows "b", the last pasted line.
    QTest::newRow("the rest of the line moves down with the paste")
        << 0 << Rows({"XY"}) << 1 << Entry::Paste << "a\nb" << Rows({"Xa", "bY"});
    QTest::newRow("each pasted line is held to the limit")
        << 0 << Rows({}) << 0 << Entry::Paste
        << "line one\nline two and more text that does not fit"
        << Rows({"line one", "line two and more text"});
    QTest::newRow("a blank line empties its row")
        << 0 << Rows({}) << 0 << Entry::Paste << "top\n\nbottom" << Rows({"top", "", "bottom"});
    QTest::newRow("a trailing line break is ignored")
        << 0 << Rows({"", "second row"}) << 0 << Entry::Paste << "HELLO\n"
        << Rows({"HELLO", "second row"});
    QTest::newRow("a trailing CR LF is ignored")
        << 0 << Rows({"", "second row"}) << 0 << Entry::Paste << "HELLO\r\n"
        << Rows({"HELLO", "second row"});
    QTest::newRow("a dropped trailing line break is ignored")
        << 0 << Rows({"", "second row"}) << 0 << Entry::Drop << "HELLO\n"
        << Rows({"HELLO", "second row"});
    // Only the final break is ignored. What remains is "HELLO" and an empty line, and that line
    // replaces "second row".
    QTest::newRow("two trailing line breaks empty the row below")
        << 0 << Rows({"", "second row"}) << 0 << Entry::Paste << "HELLO\n\n"
        << Rows({"HELLO", ""});
    QTest::newRow("Unicode line breaks split rows")
        << 0 << Rows({}) << 0 << Entry::Paste
        << QStringLiteral("A\u2028B\u2029C") + QChar(0x85) + "D" << Rows({"A", "B", "C", "D"});
    QTest::newRow("C1 control characters are dropped")
        << 0 << Rows({}) << 0 << Entry::Paste
        << QStringLiteral("A") + QChar(0x9b) + "B" + QChar(0x80) << Rows({"AB"});
    // The accent would be the 23rd character. Cutting there would leave a bare "e", so the letter
    // goes too and 21 characters stay.
    QTest::newRow("a combining accent is never cut from its letter")
        << 0 << Rows({}) << 0 << Entry::Paste << a21 + QStringLiteral("e\u0301") << Rows({a21});
    QTest::newRow("a flag is never split")
        << 0 << Rows({}) << 0 << Entry::Paste << a21 + QStringLiteral("\U0001F1EB\U0001F1F7")
        << Rows({a21});
    QTest::newRow("a letter with its accent fits whole")
        << 0 << Rows({}) << 0 << Entry::Paste << QString(20, u'A') + QStringLiteral("e\u0301")
        << Rows({QString(20, u'A') + QStringLiteral("e\u0301")});
    // "D" is a literal of its own because it is a hex digit and would otherwise be read as part of
    // the \x1b escape.
    QTest::newRow("control characters are dropped")
        << 0 << Rows({}) << 0 << Entry::Paste
        << QStringLiteral("A\tB") + QChar(0) + "C\x7f\x1b" + "D" << Rows({"ABCD"});
    QTest::newRow("a character is never split at the limit")
        << 0 << Rows({}) << 0 << Entry::Paste << a21 + smile + smile << Rows({a21 + smile});
    // The 22 that stay take 44 UTF-16 units, twice the number given to setMaxLength.
    QTest::newRow("the limit counts characters, not UTF-16 units")
        << 0 << Rows({}) << 0 << Entry::Paste << smile.repeated(25) << Rows({smile.repeated(22)});
    // The three characters already there keep their places, leaving 22 - 3 = 19 for the paste.
    QTest::newRow("an over-long paste keeps what follows the cursor")
        << 0 << Rows({"ABC"}) << 1 << Entry::Paste << QString(30, u'x')
        << Rows({"A" + QString(19, u'x') + "BC"});
    QTest::newRow("quotes, semicolons and colons stay")
        << 0 << Rows({}) << 0 << Entry::Paste << "say \"hi\"; x: 1" << Rows({"say \"hi\"; x: 1"});
    QTest::newRow("text set from code is split as well")
        << 1 << Rows({}) << 0 << Entry::SetText << "first\nsecond\tline"
        << Rows({"", "first", "secondline"});
    QTest::newRow("dropped text is split as well")
        << 0 << Rows({}) << 0 << Entry::Drop << "drop\nme" << Rows({"drop", "me"});
    QTest::newRow("a megabyte paste is held to the limit")
        << 0 << Rows({}) << 0 << Entry::Paste << QString(1 << 20, u'M') + "\nnext"
        << Rows({QString(22, u'M'), "next"});
}

void RowValidatorTest::entersText()
{
    QFETCH(int, row);
    QFETCH(QStringList, before);
    QFETCH(int, cursor);
    QFETCH(Entry, how);
    QFETCH(QString, input);
    QFETCH(QStringList, rows);

    RowFields rowFields;
    // Setting text from code splits it as well, so each text in "before" must be a single line.
    for (int i = 0; i < RowCount; ++i)
        rowFields.fields[i]->setText(before[i]);
    QLineEdit &field = *rowFields.fields[row];
    // Comes after setText, which moves the cursor to the end.
    field.setCursorPosition(cursor);
    field.setFocus();

    Enter(field, how, input);

    QCOMPARE(rowFields.texts(), rows);
}

void RowValidatorTest::typingIntoAFullFieldKeepsItsUndo()
{
    RowFields rowFields;
    QLineEdit &field = *rowFields.fields[0];
    QTest::keyClicks(&field, QString(22, u'a'));
    // Keys refused at the limit must leave no undo step: the single undo below has to remove the
    // whole run of 22 and not stop at an unchanged text.
    QTest::keyClicks(&field, "bc");
    QCOMPARE(field.text(), QString(22, u'a'));
    QVERIFY(field.isUndoAvailable());
    field.undo();
    QCOMPARE(field.text(), QString());
}

void RowValidatorTest::everyEntryIsOneUndoStep_data()
{
    QTest::addColumn<Entry>("how");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("rows");

    // The test has "keep1abc" in the first row by the time this arrives, eight characters, which
    // leaves 14 for the entries that are cut.
    const QString lines = QStringLiteral("AAA\nBBB");
    const QStringList split = Rows({"keep1abcAAA", "BBB"});
    QTest::newRow("paste shortcut, lines") << Entry::Paste << lines << split;
    QTest::newRow("Shift+Insert, lines") << Entry::ShiftInsert << lines << split;
    QTest::newRow("context menu, lines") << Entry::ContextMenu << lines << split;
    QTest::newRow("drop, lines") << Entry::Drop << lines << split;
    QTest::newRow("middle click, lines") << Entry::MiddleClick << lines << split;
    QTest::newRow("paste, cleaned") << Entry::Paste << "x\ty" << Rows({"keep1abcxy", "keep2"});
    QTest::newRow("paste, cut at the limit")
        << Entry::Paste << QString(30, u'z') << Rows({"keep1abc" + QString(14, u'z'), "keep2"});
    QTest::newRow("input method, cut at the limit")
        << Entry::InputMethod << QString(30, u'z')
        << Rows({"keep1abc" + QString(14, u'z'), "keep2"});
}

void RowValidatorTest::everyEntryIsOneUndoStep()
{
    QFETCH(Entry, how);
    QFETCH(QString, input);
    QFETCH(QStringList, rows);

    RowFields rowFields;
    QLineEdit &first = *rowFields.fields[0];
    QLineEdit &second = *rowFields.fields[1];
    first.setText("keep1");
    second.setText("keep2");
    first.setFocus();
    first.end(false);
    // Gives the first row a history of its own before the entry, so the test can tell whether the
    // entry wiped it or merged with it.
    QTest::keyClicks(&first, "abc");

    // Has to come before Enter, which would otherwise click with no selection text to paste.
    if (how == Entry::MiddleClick && !QGuiApplication::clipboard()->supportsSelection())
        QSKIP("This platform has no selection to paste with the middle button");
    Enter(first, how, input);
    QCOMPARE(rowFields.texts(), rows);

    // Each row's own undo brings back what it held, and the history before the entry stays.
    QTest::keyClick(&first, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(first.text(), QStringLiteral("keep1abc"));
    QTest::keyClick(&first, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(first.text(), QStringLiteral("keep1"));
    // Where the entry had one line, the second row was never changed and has nothing to undo, so
    // "keep2" holds for those cases too.
    QTest::keyClick(&second, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(second.text(), QStringLiteral("keep2"));
}

// Supplies main with the QApplication that widgets need. The class is declared in a .cpp, so its
// moc output is included below to define what Q_OBJECT declares.
QTEST_MAIN(RowValidatorTest)
#include "RowValidatorTest.moc"
