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

// Only the main window that stands: reaching it by form<>() would load a new one,
// unseen, if it had gone.
void SideWindow::goingAway()
{
    if (frmMainGame *mainWindow = loadedForm<frmMainGame>()) {
        mainWindow->setEnabled(true);
        mainWindow->activateWindow();
    }
}
