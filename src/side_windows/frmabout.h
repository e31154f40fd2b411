#pragma once

#include "sidewindow.h"

class ImageBox;
class QLabel;

// The game's title, version and credits, with the logo. Clicking the logo often
// enough frees Bill, for this opening of the window only.
class frmAbout : public SideWindow
{
    Q_OBJECT

public:
    frmAbout();

    qint16 logoClickCount() const { return logoClicks; }
    bool isLogoRevealed() const { return logoRevealed != 0; }

protected:
    void load() override;

private slots:
    void clickLogo();

private:
    // 1 plus the clicks on the logo since the window loaded; it stops at the
    // largest value it can hold rather than wrap.
    qint16 logoClicks = 0;
    // 0 until the click that brings logoClicks to 30, then set for good.
    qint16 logoRevealed = 0;

    QLabel *lblTitle;
    QLabel *lblVersion;
    QLabel *lblBY;
    QLabel *lblContact;
    QLabel *lblWebsite;
    ImageBox *Image1;
    QLabel *billFreed;
    QPushButton *cmdLeave;
};
