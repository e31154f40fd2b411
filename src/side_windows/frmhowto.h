#pragma once

#include "sidewindow.h"

// The story and the rules, with the two characters.
class frmHowTo : public SideWindow
{
    Q_OBJECT

public:
    frmHowTo();

private:
    QPushButton *cmdOK;
};
