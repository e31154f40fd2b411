#pragma once

class frmMainGame;

// Lets the main window's Help entries open the how-to-play and about windows.
void connectHelpMenu(frmMainGame *mainWindow);
