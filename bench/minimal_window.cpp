// The floor that the game's memory is measured against: a Qt Widgets program that
// opens one window and closes it once it is on screen.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(627, 504);
    window.show();
    QTimer::singleShot(1000, &app, &QCoreApplication::quit);
    return app.exec();
}
