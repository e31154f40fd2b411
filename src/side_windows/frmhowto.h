#pragma once

#include "sidewindow.h"

class QLabel;
class QPlainTextEdit;

// The story and the rules, with the two characters. The texts can be edited, but
// every opening shows them as stored again.
class frmHowTo : public SideWindow
{
    Q_OBJECT

public:
    frmHowTo();

private:
    QPlainTextEdit *Text1;
    QPlainTextEdit *Text2;
    QPushButton *cmdOK;
    QLabel *Image2;
    QLabel *Image1;
};
