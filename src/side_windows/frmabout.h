#pragma once

#include "sidewindow.h"

// The game's title, version and credits, with the logo.
class frmAbout : public SideWindow
{
    Q_OBJECT

public:
    frmAbout();

private:
    QPushButton *cmdLeave;
};
