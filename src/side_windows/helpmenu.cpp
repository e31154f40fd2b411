/*
 * Connects each Help signal of the main window to opening its side window; deleting the main
 * window drops both connections.
 */
#include "helpmenu.h"

#include "frmabout.h"
#include "frmhowto.h"
#include "sidewindow.h"

void connectHelpMenu(frmMainGame *mainWindow)
{
    QObject::connect(mainWindow, &frmMainGame::howToPlayChosen, mainWindow,
                     &openSideWindow<frmHowTo>);
    QObject::connect(mainWindow, &frmMainGame::aboutChosen, mainWindow, &openSideWindow<frmAbout>);
}
