// A plain QLineEdit alone in a window, for tests that hold the row against the stock widget over
// the accessibility bus.
#include <QApplication>
#include <QLineEdit>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QLineEdit edit;
    edit.setWindowTitle(QStringLiteral("Plain"));
    edit.setAccessibleName(QStringLiteral("Plain"));
    edit.resize(300, edit.sizeHint().height());
    edit.show();
    return application.exec();
}
