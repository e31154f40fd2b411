#pragma once

#include "sidewindow.h"

class QLabel;
class TextBox;

// The story and the rules, with the two characters. The texts can be edited, but
// every opening shows them as stored again.
class frmHowTo : public SideWindow
{
    Q_OBJECT

public:
    frmHowTo();

private:
    TextBox *Text1;
    TextBox *Text2;
    QPushButton *cmdOK;
    QLabel *Image2;
    QLabel *Image1;
};
