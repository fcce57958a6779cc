// The yardstick for start-up: the least a Qt Widgets program does to show a
// window, a plain widget the size of our splash.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(754, 300);
    window.show();
    return QApplication::exec();
}
