#include "Application.h"

#include "Accessibility.h"
#include "BuildInfo.h"
#include "FormSupport.h"
#include "WindowIcons.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QPixmap>
#include <QString>
#include <QTranslator>
#include <algorithm>
#include <cstddef>

namespace {

// The font family the form files lay the windows out in.
QString FormsFamily()
{
    return QStringLiteral("MS Sans Serif");
}

} // namespace

QLocale ProgramLanguage()
{
    return QLocale(QLocale::English);
}

QByteArray PreferredPlatforms(const QByteArray &chosen, const QByteArray &display,
                              const QByteArray &desktops)
{
    if (!chosen.isEmpty() || display.isEmpty())
        return {};
    for (const QByteArray &desktop : desktops.split(':')) {
        if (desktop.compare("GNOME", Qt::CaseInsensitive) == 0)
            return QByteArrayLiteral("xcb;wayland");
    }
    return {};
}

void SetUpApplication()
{
    // The name becomes the window class that labels the task-bar entry. No display name is set:
    // Qt would append it to every window caption.
    QCoreApplication::setApplicationName(QString::fromUtf8(ApplicationName));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(ProgramVersion));
    // Wayland compositors match the window to its desktop entry by this ID.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(ApplicationId));

    // The icons come as pixels: reading a PNG would first load every image plugin's description
    // and libpng, which costs the start a few per cent of its time and memory.
    QIcon icon;
    for (const WindowIconPicture &picture : WindowIcons) {
        QImage image(picture.size, picture.size, QImage::Format_ARGB32);
        auto *pixel = reinterpret_cast<QRgb *>(image.bits());
        for (std::size_t i = 0; i < picture.runCount; ++i) // row after row, without a gap
            pixel = std::fill_n(pixel, picture.runs[i].count, picture.runs[i].argb);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    QApplication::setWindowIcon(icon);

    InstallAccessibility();
    // The windows read in the program's language, English, whatever the desktop's: Qt would turn
    // them right to left as it loads a right-to-left language's translations, mirroring the forms
    // and setting the program's own captions right to left. Set explicitly, the direction stays;
    // Qt's own words, such as a row's context menu, still come in the desktop's language.
    QGuiApplication::setLayoutDirection(ProgramLanguage().textDirection());
    LoadQtTranslations(QLocale());

    // The forms are laid out for MS Sans Serif. Where it is missing, a font with the same metrics
    // keeps every caption whole; the usual fallback is wider and clips them.
    QFont::insertSubstitutions(FormsFamily(),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
}

QFont UseFormsFont()
{
    const QFont previous = QApplication::font();
    QApplication::setFont(QFont(FormsFamily(), 8));
    return previous;
}

bool LoadQtTranslations(const QLocale &locale)
{
    const QString name = QStringLiteral("qtbase");
    QCoreApplication *app = QCoreApplication::instance();
    if (auto *loaded = app->findChild<QTranslator *>(name, Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(loaded);
        delete loaded;
    }
    auto *translator = new QTranslator(app);
    translator->setObjectName(name);
    if (!translator->load(locale, name, QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}
