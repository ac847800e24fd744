/*
 * Builds all three forms before the event loop starts, but shows only the first.
 */
#include "Application.h"
#include "FormSupport.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetUpApplication();

    const QFont desktopFont = UseFormsFont();
    TForm1 form1;
    TForm2 form2;
    TForm3 form3;
    // Must follow the constructors, which run under the font UseFormsFont sets.
    QApplication::setFont(desktopFont);
    ShowInFront(form1);
    return QApplication::exec();
}
