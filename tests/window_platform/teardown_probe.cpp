// Runs a window to one of two ends of the program and writes what it saw, for
// tst_endprogram: "end" ends from inside a handler, "teardown" returns from
// main and lets the application be torn down.
#include "endprogram.h"
#include "platformwindow.h"
#include "windowregistry.h"
#include "windowtimer.h"

#include <QApplication>
#include <QTimer>

#include <iostream>

class ProbeWindow : public QWidget, public PlatformWindow
{
    Q_OBJECT

public:
    ~ProbeWindow() override { std::cout << "destroyed\n"; }

protected:
    void load() override
    {
        std::cout << "load\n";
        auto *timer = new WindowTimer(this);
        timer->setInterval(1);
        timer->start();
    }
    void goingAway() override { std::cout << "going away\n"; }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString mode = app.arguments().value(1);
    showModeless<ProbeWindow>();
    QTimer::singleShot(0, &app, [&] {
        if (mode == QLatin1String("end")) {
            std::cout << "ending\n";
            endProgram(7);
        }
        // exit(), not quit(): quit() first closes every visible window, which
        // is a close like the close box's and not the teardown watched here.
        std::cout << "quitting\n";
        QCoreApplication::exit(0);
    });
    return app.exec();
}

#include "teardown_probe.moc"
