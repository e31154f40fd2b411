#include "frmhowto.h"

#include "controls.h"

frmHowTo::frmHowTo()
    : SideWindow(QStringLiteral("How to Play Tolvarin...."), QSize(661, 463), true)
{
    cmdOK =
        makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("O K"), QRect(8, 424, 649, 33));
    cmdOK->setFont(namedFont("MS Sans Serif", 8.25));
    setOkButton(cmdOK);
}
