// The floor that the game is measured against: a Qt Widgets program that opens one
// main window with a menu bar and a line of text, as the game's own window has, and
// closes it a second after it is on screen. A bare QWidget would load no font at all
// and so sit about 3 MB lower than any window a game could show.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
    window.setCentralWidget(new QLabel(QStringLiteral("A line of text")));
    window.resize(627, 504);
    window.show();
    QTimer::singleShot(1000, &app, &QCoreApplication::quit);
    return app.exec();
}
