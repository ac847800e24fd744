#pragma once

#include <QByteArray>
#include <QFont>
#include <QLocale>

// Application-wide settings, shared by the program and its window tests: the application's name,
// the windows' direction, which is the program's language's, and the fonts that stand in for the
// one the forms are laid out with.
void SetUpApplication();

// The language of the program's own texts.
QLocale ProgramLanguage();

// The platforms to try where the user chose none (QT_QPA_PLATFORM is `chosen`), given the X
// display and the current desktops (XDG_CURRENT_DESKTOP): under GNOME, whose Wayland compositor
// draws no title bars, X11 through XWayland first, whose window manager draws them, since Qt's
// own put minimize and maximize buttons on every window and cut a narrow window's caption short;
// Wayland where no X server answers. Empty: Qt's own choice.
QByteArray PreferredPlatforms(const QByteArray &chosen, const QByteArray &display,
                              const QByteArray &desktops);

// Makes the font the forms are laid out in, as their form files give it, the application's font,
// and returns the one it was. Each row lays out its empty text in the application's font as it is
// made, before it takes its form's: with this font in place while the forms are made, the
// desktop's font is not loaded for nothing at start-up.
QFont UseFormsFont();

// Loads Qt's own translations for `locale` where the system has them (Debian's
// qt6-translations-l10n), so that what Qt words, such as a row's context menu, follows the
// desktop's language as a standard edit field's menu does; the program's own texts stay as they
// are. Replaces translations loaded before. False where there are none for the locale.
bool LoadQtTranslations(const QLocale &locale);
