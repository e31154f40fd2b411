#include "frmstartup.h"

#include "frmmaingame.h"
#include "helpmenu.h"
#include "pictures.h"
#include "placement.h"
#include "windowregistry.h"
#include "windowtimer.h"

#include <QImageReader>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTimer>

#include <string_view>

namespace {

// One pixel narrower and two shorter than the picture, whose black last column and
// last two rows are therefore cut off.
const QSize clientSize(399, 248);

constexpr const char *splashResource = picture("splash").resource;
static_assert(std::string_view(splashResource).ends_with(".png"));

// Read by Qt's own PNG code alone. Left to find its reader, Qt would first load every
// image format plugin to ask each whether it knows the file, and with them the SVG
// library, before the first window of the program is on screen.
QPixmap readSplashPicture()
{
    QImageReader reader(QString::fromLatin1(splashResource), "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace

// Frameless, with no taskbar button, and never taking the keyboard focus. Disabled,
// it takes no input at all: no click, no key, and no close request from the desktop,
// which the platform refuses for a disabled window. Gone early, it would leave the
// program running with no window, since only its 50th tick opens the main window.
frmStartup::frmStartup()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , m_picture(readSplashPicture())
{
    setWindowTitle(QStringLiteral("Form1"));
    setFixedSize(clientSize);
    setEnabled(false);
    // The picture covers every pixel, so no background is ever painted under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    centreOnScreen(this);

    Timer1 = new WindowTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1);
    connect(Timer1, &WindowTimer::tick, this, &frmStartup::countTick);
    Timer1->start();
}

void frmStartup::load()
{
    tickCount = 0;
}

void frmStartup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
    // Once the title is on screen, the main window's fonts and pictures are made ready
    // while the ticks count, so that the 50th tick has little left to do.
    if (!m_preparedAhead) {
        m_preparedAhead = true;
        QTimer::singleShot(0, this, &frmMainGame::prepareAhead);
    }
}

void frmStartup::countTick()
{
    // The 50th tick loads the main window, and a failing load shows its error box
    // in a nested event loop that would deliver further ticks into this very
    // handler and take the splash away behind the box. A tick runs to its end first.
    if (m_countingTick)
        return;
    const QScopedValueRollback counting(m_countingTick, true);

    tickCount += 1;
    if (tickCount == 50)
        connectHelpMenu(showModeless<frmMainGame>());
    if (tickCount == 59)
        unload(this);
}
