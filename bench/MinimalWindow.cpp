// One fixed-size window with one label: what any Qt Widgets program costs at the least.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(287, 168);
    QLabel label(QStringLiteral("Minimal window"), &window);
    label.move(8, 8);
    window.show();
    return QApplication::exec();
}
