#pragma once

class frmMainGame;

// Lets the main window's Help entries open the how-to-play and about windows; once
// for the one main window of a run.
void connectHelpMenu(frmMainGame *mainWindow);
