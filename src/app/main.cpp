#include "fontsubstitutes.h"
#include "frmstartup.h"
#include "readablepalette.h"
#include "windowregistry.h"

#include <QApplication>

// The program starts on its splash, which opens the main window in its own time.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // No display name: Qt would add it to every caption that does not end in it.
    QApplication::setApplicationName(QStringLiteral("Tolvarin"));
    installFontSubstitutes();
    makeDisabledTextReadable();

    showModeless<frmStartup>();
    return app.exec();
}
