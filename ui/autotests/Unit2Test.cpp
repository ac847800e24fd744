/*
 * Drives the code window as a user would, with clicks and key events, and checks what they do to
 * the clipboard, the undo history and the wrapping of the text box. Apart from the setup, each
 * test makes its own TForm2, fills it through SetCode and finds the box by its object name, so
 * neither text nor undo steps pass from one test to the next. The clipboard does outlive a test,
 * so the copying tests first put a known text on it. QtTest runs a test once for each row of the
 * function with the same name and the ending _data.
 */
#include "Unit2.h"

#include "Application.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

class Unit2Test final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void copyAllCopiesTheWholeTextAsPlainText_data();
    void copyAllCopiesTheWholeTextAsPlainText();
    void everyCopyGivesTheCharactersShown_data();
    void everyCopyGivesTheCharactersShown();
    void controlYRedoes();
    void longCodeWrapsWithoutHorizontalScrolling();
    void codeIsAnUndoStepOfItsOwn_data();
    void codeIsAnUndoStepOfItsOwn();
};

void Unit2Test::initTestCase()
{
    SetUpApplication();
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
}

void Unit2Test::copyAllCopiesTheWholeTextAsPlainText_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("typed"); // typed at the end of the box before copying
    QTest::addColumn<QString>("copied");

    QTest::newRow("generated code") << "ERASE: DISP 1;\"HI\": FREEZE: "
                                    << ""
                                    << "ERASE: DISP 1;\"HI\": FREEZE: ";
    QTest::newRow("user's edits") << "DISP 1;\"A\": "
                                  << "END"
                                  << "DISP 1;\"A\": END";
    // Return starts a new block in the box, and the copy must hold it as a single \n, not as the
    // \r that was typed.
    QTest::newRow("a line break the user typed") << "ERASE: "
                                                 << "\r"
                                                 << "ERASE: \n";
    // QPlainTextEdit::toPlainText() turns U+00A0 into an ordinary space, so a copy made from its
    // result would fail here.
    QTest::newRow("no-break spaces stay") << "DISP 1;\"a\u00a0b\": "
                                          << ""
                                          << "DISP 1;\"a\u00a0b\": ";
    // Even with nothing to copy, the clipboard must change: "before" gives way to an empty
    // text/plain entry.
    QTest::newRow("empty box") << ""
                               << ""
                               << "";
}

void Unit2Test::copyAllCopiesTheWholeTextAsPlainText()
{
    QFETCH(QString, code);
    QFETCH(QString, typed);
    QFETCH(QString, copied);

    TForm2 form2;
    form2.SetCode(code);
    form2.show();
    auto *memo = form2.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    memo->moveCursor(QTextCursor::End);
    for (const QChar c : typed) {
        // Return needs its real key code to break the line; the other characters go in by the text
        // of the event, so their key code doesn't matter.
        const auto key = c == u'\r' ? Qt::Key_Return : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, memo, key, QString(c), Qt::NoModifier);
    }
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    QTest::mouseClick(form2.findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);

    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // The whole list is compared, so a copy that also offers text/html fails.
    QCOMPARE(data->formats(), QStringList{QStringLiteral("text/plain")});
    QCOMPARE(data->text(), copied);
    const QTextCursor selection = memo->textCursor();
    QCOMPARE(selection.selectionStart(), 0);
    // characterCount() includes the block separator that ends every document. For "ERASE: " it is
    // 8 and the selection ends at 7; for the empty box it is 1 and the selection ends at 0.
    QCOMPARE(selection.selectionEnd(), memo->document()->characterCount() - 1);
}

void Unit2Test::everyCopyGivesTheCharactersShown_data()
{
    QTest::addColumn<QString>("how");
    // True where the command also removes the selection. Since everything is selected first, the
    // box must then be empty.
    QTest::addColumn<bool>("cuts");

    QTest::newRow("Ctrl+C") << "Ctrl+C" << false;
    QTest::newRow("Ctrl+Insert") << "Ctrl+Ins" << false;
    QTest::newRow("Ctrl+X") << "Ctrl+X" << true;
    QTest::newRow("Shift+Delete") << "Shift+Del" << true;
    // Names with the prefix "edit-" are the object names Qt gives the actions of its standard
    // context menu; the other rows are key sequences.
    QTest::newRow("the menu's Copy") << "edit-copy" << false;
    QTest::newRow("the menu's Cut") << "edit-cut" << true;
}

// However the selected code leaves the box, it leaves as the plain text the box shows: no-break
// spaces, and the other characters a plain text's copy changes, as they are.
void Unit2Test::everyCopyGivesTheCharactersShown()
{
    QFETCH(QString, how);
    QFETCH(bool, cuts);

    TForm2 form2;
    const QString code = QStringLiteral("DISP 1;\"a\u00a0b\u2007c\u202Fd\": FREEZE: ");
    form2.SetCode(code);
    form2.show();
    auto *memo = form2.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    memo->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    if (how.startsWith(QLatin1String("edit-"))) {
        // The caller owns the menu. It has to be made after Ctrl+A, because Qt enables Copy and
        // Cut by the selection at that moment, and a disabled action ignores trigger().
        const std::unique_ptr<QMenu> menu(memo->createStandardContextMenu());
        menu->findChild<QAction *>(how)->trigger();
    } else {
        // Splits the name into key and modifiers: "Shift+Del" gives Key_Delete with ShiftModifier.
        const QKeySequence keys(how);
        QTest::keyClick(memo, Qt::Key(keys[0].key()), keys[0].keyboardModifiers());
    }

    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(data->text(), code);
    QCOMPARE(data->formats(), QStringList{QStringLiteral("text/plain")});
    QCOMPARE(memo->document()->isEmpty(), cuts);
}

// Ctrl+Y redoes in the box as in the rows, also where the platform's redo is Ctrl+Shift+Z alone.
void Unit2Test::controlYRedoes()
{
    TForm2 form2;
    form2.SetCode(QStringLiteral("ERASE: "));
    form2.show();
    auto *memo = form2.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, "END");
    // Letters typed in a row merge into one undo step, so a single Ctrl+Z takes back all of "END".
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(memo->toPlainText(), QStringLiteral("ERASE: "));
    QTest::keyClick(memo, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(memo->toPlainText(), QStringLiteral("ERASE: END"));
}

void Unit2Test::longCodeWrapsWithoutHorizontalScrolling()
{
    TForm2 form2;
    // Each row has 8 + 22 + 3 = 33 characters, so the code is 7 + 7 * 33 + 8 = 246 characters long
    // without a line break.
    const QString row = "DISP 1;\"" + QString(22, u'W') + "\": ";
    form2.SetCode("ERASE: " + row.repeated(7) + "FREEZE: ");
    form2.show();
    auto *memo = form2.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    QVERIFY(QTest::qWaitForWindowExposed(&form2));
    // With only one block, the further lines counted next can come from wrapping alone.
    QCOMPARE(memo->document()->blockCount(), 1);
    QVERIFY(memo->document()->firstBlock().layout()->lineCount() > 1);
    QVERIFY(!memo->horizontalScrollBar()->isVisible());
    QVERIFY(memo->verticalScrollBar()->isVisible());
}

void Unit2Test::codeIsAnUndoStepOfItsOwn_data()
{
    QTest::addColumn<QString>("before");

    QTest::newRow("the first code") << QString();
    QTest::newRow("a new code") << QStringLiteral("ERASE: FREEZE: ");
}

void Unit2Test::codeIsAnUndoStepOfItsOwn()
{
    QFETCH(QString, before);

    TForm2 form2;
    form2.show();
    auto *memo = form2.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    // The first row skips this call, so that the history holds no step before the code under test.
    if (!before.isEmpty())
        form2.SetCode(before);
    const QString code = QStringLiteral("DISP 1;\"A\": ");
    form2.SetCode(code);
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, "typed");

    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(memo->toPlainText(), code);
    // The second undo must go straight back to the earlier code. If SetCode cleared and inserted
    // in two steps, an empty box would show here instead. In the first row, the null QString
    // equals the empty text.
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(memo->toPlainText(), before);
}

QTEST_MAIN(Unit2Test)
#include "Unit2Test.moc"
