#include "frmabout.h"

#include "controls.h"

frmAbout::frmAbout()
    : SideWindow(QStringLiteral("About"), QSize(276, 270), false)
{
    cmdLeave = makeButton(this, QStringLiteral("cmdLeave"), QStringLiteral("O K"),
                          QRect(32, 232, 201, 33));
    cmdLeave->setFont(namedFont("MS Sans Serif", 13.5, true));
    setOkButton(cmdLeave);
}
