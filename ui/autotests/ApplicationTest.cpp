/*
 * Checks two parts of the application's set-up: that the windows look the same whatever language
 * Qt's own words come in, and that a platform list is given just in the cases that call for it.
 * The first test draws the three windows before and after loading Qt's translations and compares
 * the pictures. The second passes sample environment values to PreferredPlatforms() as arguments,
 * so the real environment plays no part in it.
 */
#include "Application.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QtTest>

class ApplicationTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(); }
    void windowsReadInTheProgramsLanguage_data();
    void windowsReadInTheProgramsLanguage();
    void platformsWhereNoneWasChosen_data();
    void platformsWhereNoneWasChosen();
};

void ApplicationTest::windowsReadInTheProgramsLanguage_data()
{
    QTest::addColumn<QLocale>("desktop");
    QTest::newRow("Hebrew") << QLocale(QLocale::Hebrew, QLocale::Israel);
    QTest::newRow("Arabic") << QLocale(QLocale::Arabic, QLocale::Egypt);
    QTest::newRow("Persian") << QLocale(QLocale::Persian, QLocale::Iran);
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany);
}

// On a desktop of any language the three windows are laid out as the program's English reads, to
// the pixel as in the C locale, while Qt's own words come in the desktop's language.
void ApplicationTest::windowsReadInTheProgramsLanguage()
{
    QFETCH(QLocale, desktop);
    // Builds the windows afresh on each call, so that they meet the translations loaded at that
    // moment. The font that UseFormsFont() returned is set before the pictures are taken.
    const auto pictures = [] {
        const QFont desktopFont = UseFormsFont();
        TForm1 form1;
        TForm2 form2;
        TForm3 form3;
        QApplication::setFont(desktopFont);
        QList<QImage> shots;
        for (QWidget *form : std::initializer_list<QWidget *>{&form1, &form2, &form3}) {
            if (form->layoutDirection() != Qt::LeftToRight)
                qWarning() << form->objectName() << "is laid out right to left";
            shots << form->grab().toImage();
        }
        return shots;
    };
    const QList<QImage> english = pictures();
    // Made before the translations are loaded, so that a skipped or failed run also goes back to
    // the C locale before the next row.
    const auto back = qScopeGuard([] { LoadQtTranslations(QLocale::c()); });
    if (!LoadQtTranslations(desktop))
        QSKIP("Qt's translations for the language are not installed (qt6-translations-l10n)");
    // Shows that the translation is really in use; with Qt's words still in English, equal
    // pictures would prove nothing.
    QVERIFY(QCoreApplication::translate("QLineEdit", "&Undo") != QLatin1String("&Undo"));
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    // From here on, the warning in the lambda above fails the test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("right to left")));
    const QList<QImage> shown = pictures();
    for (int form = 0; form < 3; ++form)
        QVERIFY2(shown[form] == english[form], qPrintable(QStringLiteral("form %1").arg(form + 1)));
}

void ApplicationTest::platformsWhereNoneWasChosen_data()
{
    QTest::addColumn<QByteArray>("chosen"); // QT_QPA_PLATFORM
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("desktops"); // XDG_CURRENT_DESKTOP
    QTest::addColumn<QByteArray>("platforms");

    const QByteArray xwayland = "xcb;wayland";
    QTest::newRow("GNOME") << QByteArray() << QByteArray(":0") << QByteArray("GNOME") << xwayland;
    QTest::newRow("Ubuntu's GNOME")
        << QByteArray() << QByteArray(":1") << QByteArray("ubuntu:GNOME") << xwayland;
    QTest::newRow("GNOME Classic")
        << QByteArray() << QByteArray(":0") << QByteArray("GNOME-Classic:GNOME") << xwayland;
    // A QT_QPA_PLATFORM that is set but empty counts as no choice, with the same answer as an
    // unset one.
    QTest::newRow("GNOME, chosen empty")
        << QByteArray("") << QByteArray(":0") << QByteArray("GNOME") << xwayland;
    QTest::newRow("GNOME, the user's choice")
        << QByteArray("wayland") << QByteArray(":0") << QByteArray("GNOME") << QByteArray();
    QTest::newRow("GNOME without XWayland")
        << QByteArray() << QByteArray() << QByteArray("GNOME") << QByteArray();
    QTest::newRow("KDE, which draws title bars")
        << QByteArray() << QByteArray(":0") << QByteArray("KDE") << QByteArray();
    // The desktops are names parted by colons, and one must be GNOME as a whole: "ubuntu:GNOME"
    // has it, "GNOME-Flashback" does not.
    QTest::newRow("a desktop named like GNOME")
        << QByteArray() << QByteArray(":0") << QByteArray("GNOME-Flashback") << QByteArray();
    QTest::newRow("no desktop named")
        << QByteArray() << QByteArray(":0") << QByteArray() << QByteArray();
}

void ApplicationTest::platformsWhereNoneWasChosen()
{
    QFETCH(QByteArray, chosen);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, desktops);
    QFETCH(QByteArray, platforms);

    QCOMPARE(PreferredPlatforms(chosen, display, desktops), platforms);
}

QTEST_MAIN(ApplicationTest)
#include "ApplicationTest.moc"
