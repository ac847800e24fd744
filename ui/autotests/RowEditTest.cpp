#include "RowEdit.h"

#include "Accessibility.h"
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

namespace {

constexpr int RowCount = 7;

// The seven rows of a main window.
struct RowFields
{
    TForm1 window;
    std::array<TRowEdit *, RowCount> fields{};

    RowFields()
    {
        for (int row = 0; row < RowCount; ++row)
            fields[row] = window.findChild<TRowEdit *>(QStringLiteral("Edit%1").arg(row + 1));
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

Q_DECLARE_METATYPE(Entry)

namespace {

void Enter(QLineEdit &field, Entry how, const QString &text)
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
        QAccessible::queryAccessibleInterface(&field)->editableTextInterface()->insertText(
            field.cursorPosition(), text);
        break;
    case Entry::AccessibleSetText:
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
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction *paste = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->text().startsWith(QStringLiteral("&Paste")))
                paste = action;
        }
        QVERIFY(paste);
        paste->trigger();
        menu->close();
        break;
    }
    case Entry::MiddleClick:
        QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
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
        QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&field, &enter);
        QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QVERIFY(QCoreApplication::sendEvent(&field, &drop));
        break;
    }
    }
}

QStringList Rows(std::initializer_list<QString> filled)
{
    QStringList rows(filled);
    while (rows.size() < RowCount)
        rows << QString();
    return rows;
}

} // namespace

class RowEditTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InstallAccessibility(); }
    void entersText_data();
    void entersText();
    void refusedEntryKeepsTheRowAndItsUndo_data();
    void refusedEntryKeepsTheRowAndItsUndo();
    void dropMovesOnlyWhatWentIn_data();
    void dropMovesOnlyWhatWentIn();
    void everyEntryIsOneUndoStep_data();
    void everyEntryIsOneUndoStep();
};

void RowEditTest::entersText_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<Entry>("how");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("rows");

    const QString smile = QStringLiteral("\U0001F600"); // two UTF-16 units, one character
    const QString a21(21, u'A');

    QTest::newRow("plain text") << 0 << Rows({}) << 0 << Entry::Type << "Hello, World"
                                << Rows({"Hello, World"});
    QTest::newRow("typing stops at the limit")
        << 2 << Rows({}) << 0 << Entry::Type << QString(30, u'x')
        << Rows({"", "", QString(22, u'x')});
    QTest::newRow("pasted lines fill the rows below")
        << 0 << Rows({}) << 0 << Entry::Paste << "one\ntwo\r\nthree\rfour"
        << Rows({"one", "two", "three", "four"});
    QTest::newRow("lines past the last row are dropped")
        << 4 << Rows({}) << 0 << Entry::Paste << "5\n6\n7\n8\n9"
        << Rows({"", "", "", "", "5", "6", "7"});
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
    QTest::newRow("two trailing line breaks empty the row below")
        << 0 << Rows({"", "second row"}) << 0 << Entry::Paste << "HELLO\n\n"
        << Rows({"HELLO", ""});
    QTest::newRow("Unicode line breaks split rows")
        << 0 << Rows({}) << 0 << Entry::Paste
        << QStringLiteral("A\u2028B\u2029C") + QChar(0x85) + "D" << Rows({"A", "B", "C", "D"});
    QTest::newRow("C1 control characters are dropped")
        << 0 << Rows({}) << 0 << Entry::Paste
        << QStringLiteral("A") + QChar(0x9b) + "B" + QChar(0x80) << Rows({"AB"});
    QTest::newRow("a combining accent is never cut from its letter")
        << 0 << Rows({}) << 0 << Entry::Paste << a21 + QStringLiteral("e\u0301") << Rows({a21});
    QTest::newRow("a flag is never split")
        << 0 << Rows({}) << 0 << Entry::Paste << a21 + QStringLiteral("\U0001F1EB\U0001F1F7")
        << Rows({a21});
    QTest::newRow("a letter with its accent fits whole")
        << 0 << Rows({}) << 0 << Entry::Paste << QString(20, u'A') + QStringLiteral("e\u0301")
        << Rows({QString(20, u'A') + QStringLiteral("e\u0301")});
    QTest::newRow("control characters are dropped")
        << 0 << Rows({}) << 0 << Entry::Paste
        << QStringLiteral("A\tB") + QChar(0) + "C\x7f\x1b" + "D" << Rows({"ABCD"});
    QTest::newRow("a character is never split at the limit")
        << 0 << Rows({}) << 0 << Entry::Paste << a21 + smile + smile << Rows({a21 + smile});
    QTest::newRow("the limit counts characters, not UTF-16 units")
        << 0 << Rows({}) << 0 << Entry::Paste << smile.repeated(25) << Rows({smile.repeated(22)});
    QTest::newRow("an over-long paste keeps what follows the cursor")
        << 0 << Rows({"ABC"}) << 1 << Entry::Paste << QString(30, u'x')
        << Rows({"A" + QString(19, u'x') + "BC"});
    QTest::newRow("quotes, semicolons and colons stay")
        << 0 << Rows({}) << 0 << Entry::Paste << "say \"hi\"; x: 1" << Rows({"say \"hi\"; x: 1"});
    QTest::newRow("text set by an assistive tool is split as well")
        << 1 << Rows({"", "old", "below"}) << 0 << Entry::AccessibleSetText << "first\nsecond\tline"
        << Rows({"", "first", "secondline"});
    QTest::newRow("noncharacters are left out")
        << 0 << Rows({}) << 0 << Entry::Paste << QStringLiteral("a\uFDD0b\uFDD1c\uFFFE\U0001FFFF")
        << Rows({"abc"});
    QTest::newRow("a lone surrogate is left out")
        << 0 << Rows({}) << 0 << Entry::Paste << QString(QChar(0xd800)) + "ok" << Rows({"ok"});
    QTest::newRow("a byte order mark at the start is left out")
        << 0 << Rows({}) << 0 << Entry::Paste << QStringLiteral("\uFEFFA\uFEFFB")
        << Rows({QStringLiteral("A\uFEFFB")});
    QTest::newRow("a typed joiner does not fit a full row")
        << 0 << Rows({a21 + "k"}) << 22 << Entry::Type << QStringLiteral("\u200D")
        << Rows({a21 + "k"});
    QTest::newRow("a typed joiner joins where there is room")
        << 0 << Rows({"k"}) << 1 << Entry::Type << QStringLiteral("\u200C")
        << Rows({QStringLiteral("k\u200C")});
    QTest::newRow("an accent that does not fit leaves the letter before it")
        << 0 << Rows({a21 + "e"}) << 22 << Entry::InputMethod << QStringLiteral("\u0301")
        << Rows({a21 + "e"});
    QTest::newRow("lines spread from the middle row keep the text after the cursor")
        << 5 << Rows({"", "", "", "", "", "abXY", "gone"}) << 2 << Entry::Paste << "1\n2\n3"
        << Rows({"", "", "", "", "", "ab1", "2XY"});
    QTest::newRow("dropped text is split as well")
        << 0 << Rows({}) << 0 << Entry::Drop << "drop\nme" << Rows({"drop", "me"});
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
    for (int i = 0; i < RowCount; ++i)
        rowFields.fields[i]->setText(before[i]);
    QLineEdit &field = *rowFields.fields[row];
    field.setCursorPosition(cursor);
    field.setFocus();

    Enter(field, how, input);

    QCOMPARE(rowFields.texts(), rows);
}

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
    QTest::keyClicks(&field, QString(21, u'a') + "k");
    field.end(false);

    Enter(field, how, input);
    QCOMPARE(field.text(), QString(21, u'a') + "k");
    QVERIFY(field.CanUndo());
    field.Undo();
    QCOMPARE(field.text(), QString());
}

void RowEditTest::dropMovesOnlyWhatWentIn_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<Qt::DropAction>("action");
    QTest::addColumn<QString>("after");

    QTest::newRow("all of it went in: a move") << "row"
                                               << "SCORE" << true << Qt::MoveAction << "rowSCORE";
    QTest::newRow("part of it went in: a copy")
        << QString(20, u'r') << "SCORE" << true << Qt::CopyAction << QString(20, u'r') + "SC";
    QTest::newRow("nothing went in: refused")
        << QString(22, u'r') << "SCORE" << false << Qt::MoveAction << QString(22, u'r');
    QTest::newRow("a character was left out: a copy") << ""
                                                      << "a\tb" << true << Qt::CopyAction << "ab";
    QTest::newRow("lines past the last row: a copy")
        << ""
        << "1\n2\n3\n4\n5\n6\n7\n8" << true << Qt::CopyAction << "1";
}

void RowEditTest::dropMovesOnlyWhatWentIn()
{
    QFETCH(QString, before);
    QFETCH(QString, dropped);
    QFETCH(bool, accepted);
    QFETCH(Qt::DropAction, action);
    QFETCH(QString, after);

    RowFields rowFields;
    TRowEdit &field = *rowFields.fields[0];
    field.setText(before);
    QMimeData data;
    data.setText(dropped);
    const QPoint end(field.width() - 1, field.height() / 2);
    // A drag that offers a move or a copy and proposes the move, as one from the code box does.
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(end, actions, &data, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(&field, &enter);
    QDropEvent drop(end, actions, &data, Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(drop.proposedAction(), Qt::MoveAction);
    QCoreApplication::sendEvent(&field, &drop);

    QCOMPARE(drop.isAccepted(), accepted);
    if (accepted)
        QCOMPARE(drop.dropAction(), action);
    QCOMPARE(field.text(), after);
}

void RowEditTest::everyEntryIsOneUndoStep_data()
{
    QTest::addColumn<Entry>("how");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("rows");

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
    QTest::newRow("assistive tool, lines") << Entry::Accessible << lines << split;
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
    QLineEdit &first = *rowFields.fields[0];
    QLineEdit &second = *rowFields.fields[1];
    first.setText("keep1");
    second.setText("keep2");
    first.setFocus();
    first.end(false);
    QTest::keyClicks(&first, "abc");

    if (how == Entry::MiddleClick && !QGuiApplication::clipboard()->supportsSelection())
        QSKIP("This platform has no selection to paste with the middle button");
    Enter(first, how, input);
    QCOMPARE(rowFields.texts(), rows);

    // Each row's own undo brings back what it held, and the history before the entry stays.
    QTest::keyClick(&first, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(first.text(), QStringLiteral("keep1abc"));
    QTest::keyClick(&first, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(first.text(), QStringLiteral("keep1"));
    if (rows[1] != QStringLiteral("keep2")) {
        QTest::keyClick(&second, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(second.text(), QStringLiteral("keep2"));
    }
}

QTEST_MAIN(RowEditTest)
#include "RowEditTest.moc"
