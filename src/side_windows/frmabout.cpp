#include "frmabout.h"

#include "controls.h"
#include "imagebox.h"
#include "pictures.h"

#include <QLabel>

#include <limits>

namespace {

const qint16 revealingClickCount = 30;
const qint16 flagSet = 1;

} // namespace

frmAbout::frmAbout()
    : SideWindow(QStringLiteral("About"), QSize(276, 270), false)
{
    setBackgroundRole(QPalette::Button);

    const QFont captionFont = namedFont("Times New Roman", 9.75, true);
    lblTitle = makeLabel(this, QStringLiteral("lblTitle"), QStringLiteral("Tolvarin"),
                         QRect(8, 16, 225, 57), namedFont("Times New Roman", 36, true));
    lblVersion = makeLabel(this, QStringLiteral("lblVersion"), QStringLiteral("Version 1.0"),
                           QRect(8, 80, 161, 33), namedFont("Times New Roman", 21.75));
    lblBY = makeLabel(this, QStringLiteral("lblBY"), QStringLiteral("Created by Dallowen"),
                      QRect(8, 120, 225, 49), namedFont("Comic Sans MS", 12, true));
    lblContact = makeLabel(this, QStringLiteral("lblContact"),
                           QStringLiteral("Contact me at    tolvarin@example.org"),
                           QRect(8, 184, 225, 17), captionFont);
    lblWebsite = makeLabel(this, QStringLiteral("lblWebsite"),
                           QStringLiteral("Find me at   www.example.org/tolvarin"),
                           QRect(8, 208, 225, 17), captionFont);

    // Made after the labels, so it lies in front of the part of lblBY it covers.
    Image1 = new ImageBox(this, QStringLiteral("Image1"),
                          QString::fromLatin1(picture("logo").resource), QPoint(168, 80));
    connect(Image1, &ImageBox::clicked, this, &frmAbout::clickLogo);

    // Inside the logo's box and deaf to the mouse, so that clicks on it still land
    // on the logo.
    billFreed = makeImageBox(Image1, QStringLiteral("billFreed"),
                             QString::fromLatin1(picture("billFreed").resource), QPoint(0, 0));
    billFreed->setAttribute(Qt::WA_TransparentForMouseEvents);
    billFreed->hide();

    cmdLeave = makeButton(this, QStringLiteral("cmdLeave"), QStringLiteral("O K"),
                          QRect(32, 232, 201, 33));
    cmdLeave->setFont(namedFont("MS Sans Serif", 13.5, true));
    // Not the window's default button: this only lets Enter press it while it has the
    // focus, which it always has.
    cmdLeave->setAutoDefault(true);
    setOkButton(cmdLeave);
}

void frmAbout::load()
{
    logoClicks = 1;
    logoRevealed = 0;
}

void frmAbout::clickLogo()
{
    if (logoClicks < std::numeric_limits<qint16>::max())
        ++logoClicks;
    if (logoClicks == revealingClickCount)
        logoRevealed = flagSet;

    if (logoRevealed != 0)
        billFreed->setVisible(true);
}
