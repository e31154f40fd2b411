#pragma once

class QWidget;

// Centres a window on its screen's available area, but never lets its top-left
// corner leave it: on a screen smaller than the window, its title bar and menus stay
// reachable and the overhang falls off the right and bottom.
void centreOnScreen(QWidget *window);
