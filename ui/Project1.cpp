/*
 * Starts the program: it chooses Qt's platform, makes the three windows, shows the first and runs
 * the event loop. QApplication reads QT_QPA_PLATFORM while it is constructed, so the variable is
 * set before that and can be removed right after.
 */
#include "Application.h"
#include "FormSupport.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const QByteArray platforms = PreferredPlatforms(qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"),
                                                    qgetenv("XDG_CURRENT_DESKTOP"));
    if (!platforms.isEmpty())
        qputenv("QT_QPA_PLATFORM", platforms);
    QApplication app(argc, argv);
    // Programs started from here, such as a browser through xdg-open, make their own choice.
    if (!platforms.isEmpty())
        qunsetenv("QT_QPA_PLATFORM");
    SetUpApplication();

    const QFont desktopFont = UseFormsFont();
    TForm1 form1;
    TForm2 form2;
    TForm3 form3;
    QApplication::setFont(desktopFont);
    ShowInFront(form1);
    return QApplication::exec();
}
