#include "Application.h"

#include "Accessibility.h"
#include "BuildInfo.h"
#include "FormSupport.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QPixmap>
#include <QString>
#include <QTranslator>

namespace {

// The font family the form files lay the windows out in.
QString FormsFamily()
{
    return QStringLiteral("MS Sans Serif");
}

} // namespace

void SetUpApplication()
{
    // The name becomes the window class that labels the task-bar entry. No display name is set:
    // Qt would append it to every window caption.
    QCoreApplication::setApplicationName(QString::fromUtf8(ApplicationName));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(ProgramVersion));
    // Wayland compositors match the window to its desktop entry by this ID.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(ApplicationId));

    QIcon icon;
    for (const int size : {16, 32, 48, 64})
        icon.addPixmap(ReadPng(QStringLiteral(":/vantrel-disp-%1.png").arg(size)));
    QApplication::setWindowIcon(icon);

    InstallAccessibility();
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
