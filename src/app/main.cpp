#include "fontsubstitutes.h"
#include "frmmaingame.h"
#include "helpmenu.h"
#include "windowregistry.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // No display name: Qt would add it to every caption that does not end in it.
    QApplication::setApplicationName(QStringLiteral("Tolvarin"));
    installFontSubstitutes();

    connectHelpMenu(showModeless<frmMainGame>());
    return app.exec();
}
