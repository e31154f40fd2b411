#include "fontsubstitutes.h"
#include "frmmaingame.h"
#include "windowregistry.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvarin"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tolvarin"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon/tolvarin.png")));
    installFontSubstitutes();

    showModeless<frmMainGame>();
    return app.exec();
}
