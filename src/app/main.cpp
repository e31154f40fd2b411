#include "fontsubstitutes.h"
#include "frmmaingame.h"
#include "windowregistry.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvarin"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tolvarin"));
    installFontSubstitutes();

    showModeless<frmMainGame>();
    return app.exec();
}
