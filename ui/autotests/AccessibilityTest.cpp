/*
 * Checks that the three windows can be used by keyboard and screen reader: controls have roles and
 * names, keys and press actions reach buttons and links, and text stands out from its ground.
 * Names and roles are read through QAccessible, addresses through the list a UrlCatcher keeps, and
 * colours through Contrast(). The tests after initTestCase() build their own Forms, so a visited
 * link or an open window does not carry over to the next test.
 */
#include "Application.h"
#include "FormTesting.h"
#include "ProUrl.h"
#include "RowEdit.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "UrlCatcher.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QtTest>
#include <cmath>

namespace {

// The three windows as the program has them.
struct Forms
{
    // The constructors of form2 and form3 set the globals Form2 and Form3, through which form1's
    // buttons reach them, so all three must exist before a button is pressed. A second Forms at
    // the same time would take the globals over.
    TForm1 form1;
    TForm2 form2;
    TForm3 form3;

    QWidget &operator[](int n)
    {
        return n == 1   ? static_cast<QWidget &>(form1)
               : n == 2 ? static_cast<QWidget &>(form2)
                        : static_cast<QWidget &>(form3);
    }
};

// Relative luminance as WCAG defines it, from 0 for black to 1 for white: each channel is turned
// from its sRGB value into linear light, then weighted, with weights that add up to 1.
double Luminance(const QColor &color)
{
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

// The WCAG contrast ratio, the same whichever colour comes first: 1 for two equal colours, (1 +
// 0.05) / (0 + 0.05) = 21 for black and white.
double Contrast(const QColor &a, const QColor &b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A dark desktop palette, like Breeze Dark.
QPalette DarkPalette()
{
    // Light text on dark grounds; WindowText on Window comes to about 10.7 to 1, well above the
    // 4.5 asked below.
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x31, 0x36, 0x3b));
    dark.setColor(QPalette::WindowText, QColor(0xef, 0xf0, 0xf1));
    dark.setColor(QPalette::Base, QColor(0x1b, 0x1e, 0x20));
    dark.setColor(QPalette::Text, QColor(0xef, 0xf0, 0xf1));
    dark.setColor(QPalette::Button, QColor(0x31, 0x36, 0x3b));
    dark.setColor(QPalette::ButtonText, QColor(0xef, 0xf0, 0xf1));
    return dark;
}

} // namespace

// Qt Test runs initTestCase() first, then the tests in the order they stand here. A slot ending in
// _data fills the table for the test of the same name, which runs once for each row.
class AccessibilityTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void focusableControlsAreNamed_data();
    void focusableControlsAreNamed();
    void windowsAreWindows();
    void linkPressActionOpensOnce();
    void keysOpenLinks_data();
    void keysOpenLinks();
    void textsAreReadable_data();
    void textsAreReadable();
    void returnPressesButtons();
    void focusShowsWhenAWindowComesBack();
};

void AccessibilityTest::initTestCase()
{
    SetUpApplication();
}

void AccessibilityTest::focusableControlsAreNamed_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name"); // "" where any name will do

    for (int row = 1; row <= 7; ++row)
        QTest::addRow("Edit%d", row)
            << 1 << QStringLiteral("Edit%1").arg(row) << QAccessible::EditableText
            << QStringLiteral("Row %1").arg(row);
    for (const char *button : {"Button1", "Button2", "Button3", "Button4"})
        QTest::addRow("main %s", button) << 1 << button << QAccessible::Button << "";
    for (const char *box : {"CheckBox1", "CheckBox2"})
        QTest::addRow("%s", box) << 1 << box << QAccessible::CheckBox << "";
    QTest::newRow("Memo1") << 2 << "Memo1" << QAccessible::EditableText << "Calculator code";
    for (const char *button : {"Button1", "Button2"})
        QTest::addRow("code %s", button) << 2 << button << QAccessible::Button << "";
    QTest::newRow("About Button1") << 3 << "Button1" << QAccessible::Button << "Close";
    QTest::newRow("ProUrlLabel1") << 3 << "ProUrlLabel1" << QAccessible::Link << "Vantrel Homepage";
    QTest::newRow("ProUrlLabel2") << 3 << "ProUrlLabel2" << QAccessible::Link << "E-mail Vantrel";
}

void AccessibilityTest::focusableControlsAreNamed()
{
    QFETCH(int, form);
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);

    Forms forms;
    auto *widget = forms[form].findChild<QWidget *>(control);
    QVERIFY(widget);
    QVERIFY(widget->focusPolicy() & Qt::TabFocus);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(iface);
    QCOMPARE(iface->role(), role);
    const QString named = iface->text(QAccessible::Name);
    QVERIFY(!named.isEmpty());
    if (!name.isEmpty())
        QCOMPARE(named, name);

    // No other control of its window that takes focus has the same name, and every one has one.
    QSet<QString> names;
    // The set drops duplicates, the counter does not: two controls both named "Close" would add 1
    // to the set and 2 to the count, and the last comparison would fail.
    int focusable = 0;
    for (QWidget *other : forms[form].findChildren<QWidget *>()) {
        // isHidden() is asked, not isVisible(): in a window that was never shown no child is
        // visible, and the loop would pass over all of them.
        if (!(other->focusPolicy() & Qt::TabFocus) || other->isHidden() ||
            !QAccessible::queryAccessibleInterface(other))
            continue;
        const QString otherName =
            QAccessible::queryAccessibleInterface(other)->text(QAccessible::Name);
        QVERIFY2(!otherName.isEmpty(), qPrintable(other->objectName()));
        names.insert(otherName);
        ++focusable;
    }
    QCOMPARE(names.size(), focusable);
}

void AccessibilityTest::windowsAreWindows()
{
    // As a screen reader meets them: shown. A window that was never shown may have no name yet
    // (Qt 6.11 names it once it is).
    Forms forms;
    for (int n = 1; n <= 3; ++n) {
        forms[n].show();
        QVERIFY(QTest::qWaitForWindowExposed(&forms[n]));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&forms[n]);
        QCOMPARE(iface->role(), QAccessible::Window);
        QCOMPARE(iface->text(QAccessible::Name), forms[n].windowTitle());
    }
    auto *image = forms.form3.findChild<QLabel *>(QStringLiteral("Image1"));
    QVERIFY(!QAccessible::queryAccessibleInterface(image)->text(QAccessible::Name).isEmpty());
}

// Presses the link as a screen reader does, through its accessible action, without a mouse or key
// event. Comparing with a list of exactly one address catches a missing opening as well as a
// second one.
void AccessibilityTest::linkPressActionOpensOnce()
{
    UrlCatcher handler;
    Forms forms;
    auto *link = forms.form3.findChild<TProUrlLabel *>(QStringLiteral("ProUrlLabel1"));
    QAccessibleActionInterface *actions =
        QAccessible::queryAccessibleInterface(link)->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));

    actions->doAction(QAccessibleActionInterface::pressAction());

    QCOMPARE(handler.urls, QList<QUrl>{link->url()});
    QVERIFY(link->visited());
}

void AccessibilityTest::keysOpenLinks_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Return") << Qt::Key_Return;
    QTest::newRow("Enter") << Qt::Key_Enter;
    QTest::newRow("Space") << Qt::Key_Space;
}

void AccessibilityTest::keysOpenLinks()
{
    QFETCH(Qt::Key, key);

    UrlCatcher handler;
    Forms forms;
    forms.form1.show();
    Click(forms.form1, "Button3");
    // Activation and focus may arrive from the window system only after the click returns, so both
    // are waited for before Tab goes to the widget that has the focus.
    QTRY_VERIFY(forms.form3.isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(),
                 forms.form3.findChild<QWidget *>(QStringLiteral("Button1"))); // "Close"

    // Grows with the links: one address after ProUrlLabel1, two after ProUrlLabel2. Comparing the
    // whole list each time also catches a key that opens a link twice or opens the wrong one.
    QList<QUrl> expected;
    for (const char *name : {"ProUrlLabel1", "ProUrlLabel2"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto *link = forms.form3.findChild<TProUrlLabel *>(QLatin1String(name));
        QTRY_COMPARE(QApplication::focusWidget(), link);
        QTest::keyClick(link, key);
        expected << link->url();
        QCOMPARE(handler.urls, expected);
    }
}

void AccessibilityTest::textsAreReadable_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("default palette") << false;
    QTest::newRow("dark palette") << true;
}

void AccessibilityTest::textsAreReadable()
{
    QFETCH(bool, dark);

    const QPalette previous = QApplication::palette();
    // The palette belongs to the whole application and a failed check returns at once, so a guard
    // puts the old one back on any way out. Made before the forms, it acts after they are gone.
    auto restore = qScopeGuard([&] { QApplication::setPalette(previous); });
    if (dark)
        QApplication::setPalette(DarkPalette());

    Forms forms;
    for (int n = 1; n <= 3; ++n) {
        for (QLabel *label : forms[n].findChildren<QLabel *>()) {
            if (label->text().isEmpty())
                continue; // the emblem
            const auto *link = qobject_cast<const TProUrlLabel *>(label);
            const QColor ground =
                link ? link->Ground() : forms[n].palette().color(QPalette::Window);
            const QColor text = label->palette().color(QPalette::WindowText);
            // 4.5 to 1 is the least that WCAG level AA asks for text of normal size.
            QVERIFY2(Contrast(text, ground) >= 4.5, qPrintable(label->objectName()));
        }
        const auto readable = [](const QWidget *widget, QPalette::ColorRole text,
                                 QPalette::ColorRole ground) {
            const QPalette p = widget->palette();
            return Contrast(p.color(text), p.color(ground)) >= 4.5;
        };
        for (const QPushButton *button : forms[n].findChildren<QPushButton *>())
            QVERIFY2(readable(button, QPalette::ButtonText, QPalette::Button),
                     qPrintable(button->objectName()));
        for (const QWidget *box : forms[n].findChildren<QWidget *>()) {
            // The pair of roles depends on the widget's type: boxes are measured as window text on
            // the window, fields as text on their Base ground. Widgets of other types are passed
            // over.
            if (qobject_cast<const QCheckBox *>(box) || qobject_cast<const QGroupBox *>(box))
                QVERIFY2(readable(box, QPalette::WindowText, QPalette::Window),
                         qPrintable(box->objectName()));
            if (qobject_cast<const TRowEdit *>(box) || qobject_cast<const QPlainTextEdit *>(box))
                QVERIFY2(readable(box, QPalette::Text, QPalette::Base),
                         qPrintable(box->objectName()));
        }
    }
    // A link reads the same on any palette: each colour it shows at rest has its contrast, also
    // when the palette changes while the window exists.
    auto *link = forms.form3.findChild<TProUrlLabel *>(QStringLiteral("ProUrlLabel1"));
    forms.form3.show();
    // The two palettes take turns, so that at least two of the three steps are real changes, also
    // in the dark row, where the first palette is already set.
    for (const QPalette &palette : {DarkPalette(), previous, DarkPalette()}) {
        QApplication::setPalette(palette);
        const QColor drawn = link->grab().toImage().pixelColor(0, 0);
        QCOMPARE(drawn, link->Ground());
        for (const QRgb color : {TProUrlLabel::LinkColor, TProUrlLabel::VisitedColor})
            QVERIFY(Contrast(QColor::fromRgb(color), drawn) >= 4.5);
    }
}

void AccessibilityTest::returnPressesButtons()
{
    Forms forms;
    forms.form1.show();
    for (int n = 1; n <= 3; ++n) {
        forms[n].show();
        for (QAbstractButton *button : forms[n].findChildren<QPushButton *>()) {
            QSignalSpy clicked(button, &QAbstractButton::clicked);
            QTest::keyClick(button, Qt::Key_Return);
            QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
            QVERIFY2(clicked.count() == 2, qPrintable(forms[n].windowTitle() + button->text()));
        }
    }

    // Return in a row presses nothing.
    forms.form2.hide();
    // A QSignalSpy cannot be copied, so the list holds pointers, and the guard deletes them also
    // when a check fails.
    QList<QSignalSpy *> spies;
    auto cleanup = qScopeGuard([&] { qDeleteAll(spies); });
    for (QAbstractButton *button : forms.form1.findChildren<QPushButton *>())
        spies << new QSignalSpy(button, &QAbstractButton::clicked);
    auto *row = forms.form1.findChild<TRowEdit *>(QStringLiteral("Edit1"));
    QTest::keyClick(row, Qt::Key_Return);
    for (const QSignalSpy *spy : spies)
        QCOMPARE(spy->count(), 0);
    // A visible code window would mean that Return had generated code by a way the spies do not
    // see.
    QVERIFY(!forms.form2.isVisible());
}

// Qt sets WA_KeyboardFocusChange on a window when the keyboard moves the focus there, and styles
// may draw the focus frame only then. The code window is closed by mouse and opened again, and
// must come back with the attribute set.
void AccessibilityTest::focusShowsWhenAWindowComesBack()
{
    Forms forms;
    forms.form1.show();
    Click(forms.form1, "Button1");
    QTRY_VERIFY(forms.form2.isActiveWindow());
    Click(forms.form2, "Button2"); // Close, by mouse
    QTRY_VERIFY(!forms.form2.isVisible());
    // Cleared by hand, so that a value left from the first showing cannot satisfy the last check.
    forms.form2.setAttribute(Qt::WA_KeyboardFocusChange, false);

    Click(forms.form1, "Button1");

    QTRY_VERIFY(forms.form2.isActiveWindow());
    QVERIFY(forms.form2.testAttribute(Qt::WA_KeyboardFocusChange));
}

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
