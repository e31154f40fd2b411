#include "sidewindow.h"

#include "placement.h"

SideWindow::SideWindow(const QString &caption, QSize clientSize, bool resizable)
    : QWidget(nullptr,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(caption);
    if (resizable)
        resize(clientSize);
    else
        setFixedSize(clientSize);
    centreOnScreen(this);
}

void SideWindow::setOkButton(QPushButton *button)
{
    m_okButton = button;
    connect(button, &QPushButton::clicked, this, [this] { unload(this); });
}

void SideWindow::goingAway()
{
    frmMainGame *mainWindow = form<frmMainGame>();
    mainWindow->setEnabled(true);
    mainWindow->activateWindow();
}
