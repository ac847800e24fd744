/*
 * Drives the three forms as a user would, with keys, clicks, pastes, input method events and
 * accessibility presses, and checks the rows, the generated code, the clipboard and the event
 * loop's exit code. Each test builds its own forms on the stack, so no row or option carries over
 * to the next one. form1 is not handed the other windows, yet its buttons show them, so tests that
 * press those buttons construct the target window first. Results that depend on window activation
 * or on delayed clicks are polled with the QTRY macros; the rest are checked at once.
 */
#include "Unit1.h"

#include "Application.h"
#include "FormTesting.h"
#include "RowEdit.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QtTest>

namespace {

// Rows count from 1, matching the object names Edit1 to Edit7. Any other number gives null, and
// callers use the result unchecked, so they must stay in that range.
TRowEdit *Row(QWidget &form, int row)
{
    return form.findChild<TRowEdit *>(QStringLiteral("Edit%1").arg(row));
}

// Changes the box by a mouse click rather than setChecked(), so the form sees what a user does. A
// box already in the wanted state is left alone, because a click would flip it.
void SetChecked(QWidget &form, const char *name, bool checked)
{
    auto *box = form.findChild<QCheckBox *>(QLatin1String(name));
    if (box->isChecked() != checked)
        QTest::mouseClick(box, Qt::LeftButton);
}

// The code box's text exactly as it holds it; toPlainText() would turn no-break spaces into spaces.
QString Code(QWidget &codeWindow)
{
    return codeWindow.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->document()->toRawText();
}

} // namespace

// Qt Test runs a function once for each row that its namesake ending in _data adds, and QFETCH
// looks the columns up by name, so names and types must agree between the two.
class Unit1Test final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowSettings_data();
    void windowSettings();
    void captionsShowWhole();
    void formsFontIsTheFormFilesFont();
    void tabOrder();
    void codeItShowsTheCode_data();
    void codeItShowsTheCode();
    void codeItReplacesEditsAndStaysOneWindow();
    void clearHidesAndEmptiesButKeepsTheOptions();
    void aCompositionEndsBeforeTheRowsAreRead_data();
    void aCompositionEndsBeforeTheRowsAreRead();
    void clearWhileCodeItWaitsForTheInputMethod_data();
    void clearWhileCodeItWaitsForTheInputMethod();
    void typingStopsAtTheLimitInEveryRow();
    void pastedLinesFillTheRowsBelow();
    void returnDoesNothing();
    void pastedTextReachesTheClipboard_data();
    void pastedTextReachesTheClipboard();
    void endingThePrograms_data();
    void endingThePrograms();
    void closingAWindowKeepsTheProgramRunning_data();
    void closingAWindowKeepsTheProgramRunning();
};

void Unit1Test::initTestCase()
{
    SetUpApplication();
    QuietenOffscreenRaise();
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
}

// The program makes the forms with this font as the application's; it must be theirs.
void Unit1Test::formsFontIsTheFormFilesFont()
{
    const QFont desktop = UseFormsFont();
    const QFont forms = QApplication::font();
    // With the former font back in place before the forms are built, they cannot pick up the
    // family and size merely by inheriting the application's font.
    QApplication::setFont(desktop);
    TForm1 form1;
    TForm2 form2;
    TForm3 form3;
    for (const QWidget *form : std::initializer_list<const QWidget *>{&form1, &form2, &form3}) {
        QCOMPARE(form->font().family(), forms.family());
        QCOMPARE(form->font().pointSize(), forms.pointSize());
    }
}

// The values in a row follow the order of the addColumn calls, and their types must match the
// columns exactly.
void Unit1Test::windowSettings_data()
{
    QTest::addColumn<int>("form"); // 1 to 3
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<bool>("minimize");
    QTest::newRow("main window") << 1 << "QV DISP" << QSize(287, 168) << QPoint(192, 114) << true;
    QTest::newRow("code window") << 2 << "QV DISP -Code" << QSize(220, 123) << QPoint(427, 140)
                                 << false;
    QTest::newRow("About window") << 3 << "QV DISP - About" << QSize(292, 229) << QPoint(642, 138)
                                  << false;
}

void Unit1Test::windowSettings()
{
    QFETCH(int, form);
    QFETCH(QString, title);
    QFETCH(QSize, size);
    QFETCH(QPoint, position);
    QFETCH(bool, minimize);

    TForm1 form1;
    TForm2 form2;
    TForm3 form3;
    const std::array<QWidget *, 3> forms{&form1, &form2, &form3};
    // The table counts forms from 1 and the array from 0: form 2 is forms[1], the code window.
    const QWidget &window = *forms[form - 1];
    QCOMPARE(window.windowTitle(), title);
    QCOMPARE(window.size(), size);
    // Minimum and maximum both equal to the size mean that the user cannot resize the window.
    QCOMPARE(window.minimumSize(), size);
    QCOMPARE(window.maximumSize(), size);
    QCOMPARE(window.pos(), position);
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(flags.testFlag(Qt::WindowMinimizeButtonHint), minimize);
    QVERIFY(window.isWindow());
    // Constructing a form must not show it; the program decides when each window appears.
    QVERIFY(!window.isVisible());
    // QFontInfo reports the font that is really used after matching, whereas QFont would only
    // repeat what was asked for.
    QCOMPARE(QFontInfo(window.font()).pixelSize(), 11);
}

// The layouts are fixed; a font wider than the one they were made for clips the captions.
void Unit1Test::captionsShowWhole()
{
    TForm1 form1;
    TForm2 form2;
    TForm3 form3;
    for (QWidget *form : std::initializer_list<QWidget *>{&form1, &form2, &form3}) {
        for (auto *box : form->findChildren<QCheckBox *>()) {
            // The caption shares the box's width with the tick square and the gap after it, so
            // both are added to the text before comparing.
            const int indicator = box->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                                  box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
            const int textWidth = box->fontMetrics().horizontalAdvance(box->text());
            QVERIFY2(indicator + textWidth <= box->width(), qPrintable(box->text()));
        }
        for (auto *button : form->findChildren<QPushButton *>()) {
            const int margin =
                button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
            const int textWidth = button->fontMetrics().horizontalAdvance(button->text());
            QVERIFY2(textWidth + 2 * margin <= button->width(), qPrintable(button->text()));
        }
        for (auto *group : form->findChildren<QGroupBox *>()) {
            const int textWidth = group->fontMetrics().horizontalAdvance(group->title());
            QVERIFY2(textWidth + 16 <= group->width(), qPrintable(group->title()));
        }
        for (auto *label : form->findChildren<QLabel *>()) {
            if (label->text().isEmpty())
                continue;
            // Wrapped text adapts to the label's width, so only its height can overflow. Text on a
            // single line can overflow either way, so both directions are checked.
            if (label->wordWrap()) {
                QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                         qPrintable(label->text()));
            } else {
                QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->text()));
                QVERIFY2(label->fontMetrics().height() <= label->height(),
                         qPrintable(label->text()));
            }
        }
    }
}

// Thirteen Tab presses from Edit1 visit the other twelve stops and come back, so the list holds
// fourteen names and its last entry proves that the order wraps around.
void Unit1Test::tabOrder()
{
    TForm1 form1;
    form1.show();
    // QApplication::focusWidget() is null while no window of the program is active, and the lines
    // below dereference it.
    QVERIFY(QTest::qWaitForWindowActive(&form1));
    Row(form1, 1)->setFocus();
    QStringList order{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 13; ++i) {
        // The focus widget is looked up anew each time, since every Tab moves it on.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order,
             QStringList({"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Button1",
                          "Button2", "Button3", "CheckBox1", "CheckBox2", "Button4", "Edit1"}));
}

void Unit1Test::codeItShowsTheCode_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("erase");
    QTest::addColumn<bool>("freeze");
    QTest::addColumn<QString>("code");

    // Seven empty strings, one for each row. Every list in this table needs seven entries, because
    // the test indexes entries 0 to 6.
    const QStringList empty(7);
    // Empty rows are left out but still count: WORLD stays DISP 3 although it is the second line
    // of code.
    QTest::newRow("rows keep their numbers")
        << QStringList{"HELLO", "", "WORLD", "", "", "", ""} << true << true
        << "ERASE: DISP 1;\"HELLO\": DISP 3;\"WORLD\": FREEZE: ";
    QTest::newRow("no lines, both options") << empty << true << true << "ERASE: FREEZE: ";
    QTest::newRow("no lines, no options") << empty << false << false << "";
    QTest::newRow("freeze only") << QStringList{"", "", "", "", "", "", "end"} << false << true
                                 << "DISP 7;\"end\": FREEZE: ";
    QTest::newRow("characters beyond ASCII")
        << QStringList{"", "\u00e9t\u00e9 \u2192 \u00a0x", "", "", "", "", ""} << false << false
        << "DISP 2;\"\u00e9t\u00e9 \u2192 \u00a0x\": ";
}

// Fills the rows and options from the table and compares the code character by character,
// including the space after each final colon.
void Unit1Test::codeItShowsTheCode()
{
    QFETCH(QStringList, rows);
    QFETCH(bool, erase);
    QFETCH(bool, freeze);
    QFETCH(QString, code);

    TForm1 form1;
    TForm2 form2;
    form1.show();
    for (int row = 1; row <= 7; ++row)
        Type(Row(form1, row), rows[row - 1]);
    SetChecked(form1, "CheckBox1", erase);
    SetChecked(form1, "CheckBox2", freeze);

    Click(form1, "Button1");

    QVERIFY(form2.isVisible());
    // The window is shown during the click itself, but activation arrives later through the event
    // loop, so it is waited for.
    QTRY_VERIFY(form2.isActiveWindow());
    QCOMPARE(Code(form2), code);
}

// Edits the generated code by hand and generates again: the edit must be gone, not appended to,
// and the same window must be reused.
void Unit1Test::codeItReplacesEditsAndStaysOneWindow()
{
    TForm1 form1;
    TForm2 form2;
    form1.show();
    QTest::keyClicks(Row(form1, 1), "A");
    Click(form1, "Button1");
    auto *memo = form2.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    QTest::keyClicks(memo, "edited");
    QVERIFY(Code(form2).contains("edited"));
    // The first press made form2 active. Moving activation back to form1 makes the later check
    // prove that the second press brings the code window forward again.
    form1.activateWindow();
    QTRY_VERIFY(form1.isActiveWindow());

    Click(form1, "Button1");

    QCOMPARE(Code(form2), "ERASE: DISP 1;\"A\": FREEZE: ");
    QTRY_VERIFY(form2.isActiveWindow());
    QCOMPARE(ShownWindowsTitled(QStringLiteral("QV DISP -Code")), 1);
}

void Unit1Test::clearHidesAndEmptiesButKeepsTheOptions()
{
    TForm1 form1;
    TForm2 form2;
    form1.show();
    for (int row = 1; row <= 7; ++row)
        QTest::keyClicks(Row(form1, row), QStringLiteral("row %1").arg(row));
    // Both options start checked. Unchecking just one gives a mixed state, so a clearing that
    // reset the options to their starting values, or unchecked both, would be noticed.
    SetChecked(form1, "CheckBox1", false);
    Click(form1, "Button1");
    const QString code = Code(form2);

    Click(form1, "Button2");

    QVERIFY(!form2.isVisible());
    // Clearing hides the code window without touching its text; the old code stays until the next
    // generation replaces it.
    QCOMPARE(Code(form2), code);
    for (int row = 1; row <= 7; ++row)
        QCOMPARE(Row(form1, row)->text(), QString());
    QVERIFY(!form1.findChild<QCheckBox *>(QStringLiteral("CheckBox1"))->isChecked());
    QVERIFY(form1.findChild<QCheckBox *>(QStringLiteral("CheckBox2"))->isChecked());

    QTest::keyClicks(Row(form1, 2), "new");
    Click(form1, "Button1");
    QVERIFY(form2.isVisible());
    // Only row 2 appears, so nothing of the seven cleared rows found its way into the new code.
    QCOMPARE(Code(form2), "DISP 2;\"new\": FREEZE: ");
}

void Unit1Test::aCompositionEndsBeforeTheRowsAreRead_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("code"); // after the press, and then "Code it!"

    QTest::newRow("Code it!") << "Button1"
                              << QStringLiteral("ERASE: DISP 2;\"\uD558\uB098\": FREEZE: ");
    QTest::newRow("Clear") << "Button2" << QStringLiteral("ERASE: FREEZE: ");
}

// Text still being composed is not part of a row's text(), so reading the row too early would give
// the first syllable alone. "Code it!" must include the second one, and "Clear" must drop it along
// with the rest.
void Unit1Test::aCompositionEndsBeforeTheRowsAreRead()
{
    QFETCH(QString, button);
    QFETCH(QString, code);

    TForm1 form1;
    TForm2 form2;
    form1.show();
    TRowEdit *row = Row(form1, 2);
    row->setFocus();
    // An input method has committed one syllable and composes the next.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("\uD558"));
    QCoreApplication::sendEvent(row, &commit);
    // The first argument is the preedit text, which the row displays but does not hold until it is
    // committed.
    QInputMethodEvent compose(QStringLiteral("\uB098"), {});
    QCoreApplication::sendEvent(row, &compose);

    // Pressed as a screen reader or voice control presses it, with the focus staying in the row.
    QAccessibleInterface *pressed =
        QAccessible::queryAccessibleInterface(form1.findChild<QPushButton *>(button));
    pressed->actionInterface()->doAction(QAccessibleActionInterface::pressAction());

    // The button shows itself pressed for a moment first.
    if (button == QStringLiteral("Button1"))
        QTRY_COMPARE(Code(form2), code);
    QTRY_COMPARE(row->text(),
                 button == QStringLiteral("Button1") ? QStringLiteral("\uD558\uB098") : QString());
    QInputMethodEvent end; // nothing is composed any more: the row shows only its text
    QCoreApplication::sendEvent(row, &end);
    // For "Code it!" this second press must repeat the same code, which shows that the syllable
    // was taken once and survives the end of the composition.
    Click(form1, "Button1");
    QCOMPARE(Code(form2), code);
}

// "Clear", pressed by a screen reader while "Code it!" waits for the input method to end a
// composition, clears the rows for good: the wait that goes on after it puts nothing back.
void Unit1Test::clearWhileCodeItWaitsForTheInputMethod_data()
{
    QTest::addColumn<bool>("takenAway");

    QTest::newRow("the input method does not answer") << false;
    // As Japanese input methods do: they end a conversion by taking it away, and commit nothing.
    QTest::newRow("the input method takes the composition away") << true;
}

// "Clear" pressed, as a screen reader presses it, while "Code it!" waits for the input method to
// end a composition: nothing that wait does afterwards puts text back in the rows.
void Unit1Test::clearWhileCodeItWaitsForTheInputMethod()
{
    QFETCH(bool, takenAway);

    TForm1 form1;
    TForm2 form2;
    form1.show();
    TRowEdit *row = Row(form1, 1);
    row->setFocus();
    // A widget has the focus only once its window is active, which can take several passes of the
    // event loop.
    QTRY_VERIFY(row->hasFocus());
    QInputMethodEvent compose(QStringLiteral("\u65E5\u672C\u8A9E"), {});
    QCoreApplication::sendEvent(row, &compose);

    const auto press = [&](const char *button) {
        QAccessible::queryAccessibleInterface(form1.findChild<QPushButton *>(button))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
    };
    // A button pressed so clicks a moment later: "Code it!" then waits for the input method,
    // which this platform never asks, and "Clear" comes during that wait.
    press("Button1");
    if (takenAway) {
        // At 150 ms this comes before the press of "Clear" at 200 ms, so the composition has
        // vanished by the time the rows are cleared.
        QTimer::singleShot(150, row, [row] {
            // An event with neither preedit nor commit text ends the composition and adds nothing
            // to the row.
            QInputMethodEvent away;
            QCoreApplication::sendEvent(row, &away);
        });
    }
    QTimer::singleShot(200, &form1, [&] { press("Button2"); });
    QTRY_VERIFY_WITH_TIMEOUT(form2.isVisible(), 10000); // "Code it!" is done, its wait with it
    // Checked only after "Code it!" has finished, so anything its wait might put back would
    // already be in the row.
    QCOMPARE(row->text(), QString());
    QCOMPARE(Code(form2), QStringLiteral("ERASE: FREEZE: "));
}

void Unit1Test::typingStopsAtTheLimitInEveryRow()
{
    TForm1 form1;
    form1.show();
    for (int row = 1; row <= 7; ++row) {
        // Of 25 digits typed, 22 stay. Each row gets its own digit, so row 3 must hold 22 threes
        // and typing that spilled over from row 2 would show.
        QTest::keyClicks(Row(form1, row), QString(25, QChar(u'0' + row)));
        QCOMPARE(Row(form1, row)->text(), QString(22, QChar(u'0' + row)));
    }
}

void Unit1Test::pastedLinesFillTheRowsBelow()
{
    TForm1 form1;
    TForm2 form2;
    form1.show();
    // Eight lines for seven rows: the last is dropped. The "\r\n" counts as one break, or an empty
    // row would separate "two" from "three".
    QGuiApplication::clipboard()->setText("one\ntwo\r\nthree\n4\n5\n6\n7\n8");
    QTest::keyClick(Row(form1, 1), Qt::Key_V, Qt::ControlModifier);

    Click(form1, "Button1");

    QCOMPARE(Code(form2), "ERASE: DISP 1;\"one\": DISP 2;\"two\": DISP 3;\"three\": DISP 4;\"4\": "
                          "DISP 5;\"5\": DISP 6;\"6\": DISP 7;\"7\": FREEZE: ");
}

void Unit1Test::returnDoesNothing()
{
    TForm1 form1;
    TForm2 form2;
    form1.show();
    QTest::keyClicks(Row(form1, 1), "text");
    // Key_Return is the main key and Key_Enter the one on the keypad; Qt reports them separately,
    // so both are tried.
    QTest::keyClick(Row(form1, 1), Qt::Key_Return);
    QTest::keyClick(Row(form1, 1), Qt::Key_Enter);
    QVERIFY(!form2.isVisible());
    QCOMPARE(Row(form1, 1)->text(), "text");
    QCOMPARE(Row(form1, 2)->text(), QString());
}

void Unit1Test::pastedTextReachesTheClipboard_data()
{
    QTest::addColumn<QString>("pasted");  // into the first row
    QTest::addColumn<QByteArray>("code"); // UTF-8, as a program pasting it receives it

    const QString smile = QStringLiteral("\U0001F600");
    // 1 << 20 is 1,048,576 characters, of which the row keeps the first 22.
    QTest::newRow("a megabyte on one line")
        << QString(1 << 20, u'x') << "ERASE: DISP 1;\"" + QByteArray(22, 'x') + "\": FREEZE: ";
    QTest::newRow("line breaks of every kind")
        << "a\r\nb\rc\nd"
        << QByteArray("ERASE: DISP 1;\"a\": DISP 2;\"b\": DISP 3;\"c\": "
                      "DISP 4;\"d\": FREEZE: ");
    // Control characters vanish and the letters close up to "abc". The null character is added as
    // a QChar because it would end a string literal early.
    QTest::newRow("control characters") << "a\tb\x01" + QString(QChar(0)) + "c\x7f"
                                        << QByteArray("ERASE: DISP 1;\"abc\": FREEZE: ");
    // The limit counts characters, not UTF-16 units: 21 letters and the smile make 22 characters
    // but 23 units. The smile stays whole, as four UTF-8 bytes, and the "B" is dropped.
    QTest::newRow("a character the limit would split")
        << QString(21, u'A') + smile + "B"
        << "ERASE: DISP 1;\"" + QByteArray(21, 'A') + "\xf0\x9f\x98\x80\": FREEZE: ";
    QTest::newRow("right-to-left text")
        << QStringLiteral("\u05e9\u05dc\u05d5\u05dd 42")
        << QByteArray("ERASE: DISP 1;\"\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d 42\": FREEZE: ");
    // Each accent stays a code point of its own, the bytes cc 81; composing it with its letter
    // would change the bytes.
    QTest::newRow("combining accents stay decomposed")
        << QStringLiteral("e\u0301te\u0301")
        << QByteArray("ERASE: DISP 1;\"e\xcc\x81te\xcc\x81\": FREEZE: ");
    // Quotes inside a row are not escaped or doubled, even though the code uses quotes as
    // delimiters.
    QTest::newRow("quotes, semicolons and colons")
        << "say \"A;B:C\": " << QByteArray("ERASE: DISP 1;\"say \"A;B:C\": \": FREEZE: ");
    // The expected literal is split because a hex escape takes in all hex digits that follow, so
    // "\xa0000" would be read as a single character.
    QTest::newRow("no-break space") << QStringLiteral("1\u00a0000")
                                    << QByteArray("ERASE: DISP 1;\"1\xc2\xa0"
                                                  "000\": FREEZE: ");
}

// What the user pastes reaches the code byte for byte, or is kept to the rows as they take it.
void Unit1Test::pastedTextReachesTheClipboard()
{
    QFETCH(QString, pasted);
    QFETCH(QByteArray, code);

    TForm1 form1;
    TForm2 form2;
    form1.show();
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(Row(form1, 1), Qt::Key_V, Qt::ControlModifier);
    Click(form1, "Button1");
    // Copying has to overwrite the pasted text still on the clipboard; if this press did nothing,
    // the comparison would meet the original input.
    Click(form2, "Button1");

    QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), code);
}

void Unit1Test::endingThePrograms_data()
{
    QTest::addColumn<bool>("byExitButton");
    QTest::newRow("Exit") << true;
    QTest::newRow("close box") << false;
}

// Both end the program at once, even with the code window and the About window open.
void Unit1Test::endingThePrograms()
{
    QFETCH(bool, byExitButton);
    TForm1 form1;
    TForm2 form2;
    TForm3 form3;
    form1.show();
    Click(form1, "Button1");
    Click(form1, "Button3");
    QVERIFY(form2.isVisible());
    QVERIFY(form3.isVisible());

    // A zero timer fires only once exec() is running. Ending the program before that would have no
    // effect, because there would be no event loop to leave.
    QTimer::singleShot(0, &form1, [&] {
        if (byExitButton)
            Click(form1, "Button4");
        else
            form1.close();
    });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); }); // not ended: fail, not hang
    // An ordinary quit returns 0, which tells it apart from the timeout's 1.
    QCOMPARE(QCoreApplication::exec(), 0);
}

void Unit1Test::closingAWindowKeepsTheProgramRunning_data()
{
    QTest::addColumn<bool>("codeWindow");     // else the About window
    QTest::addColumn<QString>("closeButton"); // empty: the close box; "Esc", the key
    QTest::newRow("code window, Close") << true << "Button2";
    QTest::newRow("code window, close box") << true << "";
    QTest::newRow("code window, Escape in the code box") << true << "Esc";
    QTest::newRow("About window, Close") << false << "Button1";
    QTest::newRow("About window, close box") << false << "";
    QTest::newRow("About window, Escape") << false << "Esc";
}

// Even when it is the last window open, closing the code window or the About window only hides it.
void Unit1Test::closingAWindowKeepsTheProgramRunning()
{
    QFETCH(bool, codeWindow);
    QFETCH(QString, closeButton);
    TForm1 form1;
    TForm2 form2;
    TForm3 form3;
    // The cast gives both branches of the conditional the common type QWidget, since TForm2 and
    // TForm3 do not convert to each other.
    QWidget &window = codeWindow ? static_cast<QWidget &>(form2) : form3;
    // The handlers are called directly because form1 is never shown here, which leaves the tested
    // window as the only one open.
    codeWindow ? form1.Button1Click() : form1.Button3Click();
    QVERIFY(window.isVisible());
    QTRY_VERIFY(window.isActiveWindow());

    QTimer::singleShot(0, &window, [&] {
        if (closeButton.isEmpty())
            window.close();
        else if (closeButton == QLatin1String("Esc"))
            QTest::keyClick(window.focusWidget(), Qt::Key_Escape);
        else
            Click(window, qPrintable(closeButton));
        // Queued, so a quit that closing the window might post is handled first. exec() would then
        // return 0, and the 7 proves that the program was still running.
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(7); }, Qt::QueuedConnection);
    });
    QCOMPARE(QCoreApplication::exec(), 7);
    QVERIFY(!window.isVisible());
    // Closing keeps the code that opening produced: with empty rows and both options checked, just
    // the two option words.
    if (codeWindow)
        QCOMPARE(Code(form2), "ERASE: FREEZE: ");
}

QTEST_MAIN(Unit1Test)
#include "Unit1Test.moc"
