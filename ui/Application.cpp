#include "Application.h"

#include <QCoreApplication>
#include <QFont>
#include <QString>

void SetUpApplication()
{
    // The name becomes the window class that labels the task-bar entry. No display name is set:
    // Qt would append it to every window caption.
    QCoreApplication::setApplicationName(QStringLiteral("Vantrel Disp"));
    // The forms are laid out for MS Sans Serif. Where it is missing, a font with the same metrics
    // keeps every caption whole; the usual fallback is wider and clips them.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
}
