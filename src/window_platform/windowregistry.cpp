#include "windowregistry.h"

#include "platformwindow.h"
#include "windowtimer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <algorithm>

namespace {
WindowRegistry *registry = nullptr;
}

WindowRegistry::WindowRegistry() = default;

// Runs from the application's destructor, while Qt is still whole: top-level
// widgets that nobody deletes would otherwise outlive it as leaks. Deleting a
// widget sends it no close event, so no going-away step runs here.
WindowRegistry::~WindowRegistry()
{
    const QList<QPointer<QWidget>> alive = m_alive;
    for (const QPointer<QWidget> &window : alive)
        delete window.data();
}

WindowRegistry &WindowRegistry::instance()
{
    if (!registry) {
        registry = new WindowRegistry;
        qAddPostRoutine(&WindowRegistry::tearDown);
    }
    return *registry;
}

void WindowRegistry::tearDown()
{
    delete registry;
    registry = nullptr;
}

QWidget *WindowRegistry::loaded(std::type_index windowClass)
{
    const auto &windows = instance().m_loaded;
    const auto found = windows.find(windowClass);
    return found == windows.end() ? nullptr : found->second.window.data();
}

QWidget *WindowRegistry::adopt(std::type_index windowClass, QWidget *window)
{
    WindowRegistry &self = instance();
    self.m_alive.removeAll(nullptr);
    self.m_alive.append(window);
    self.m_loaded[windowClass] = Entry {window};
    window->installEventFilter(&self);
    if (auto *steps = dynamic_cast<PlatformWindow *>(window))
        steps->load();
    return window;
}

// The close box and the keyboard's close command reach a window as a close
// event; sending it on to the same unload as the window's own OK button makes
// both one going-away event. A disabled window takes no input, and its close
// box is input too: it stays.
bool WindowRegistry::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Close || !watched->isWidgetType())
        return false;
    auto *window = static_cast<QWidget *>(watched);
    if (!window->isEnabled()) {
        event->ignore();
        return true;
    }
    unload(window);
    return false;
}

void unload(QWidget *window)
{
    auto &windows = WindowRegistry::instance().m_loaded;
    const auto isThisWindow = [window](const auto &item) { return item.second.window == window; };
    auto found = std::find_if(windows.begin(), windows.end(), isThisWindow);
    if (!window || found == windows.end() || found->second.goingAway)
        return;
    found->second.goingAway = true;

    const QPointer<QWidget> guard(window);
    if (auto *steps = dynamic_cast<PlatformWindow *>(window))
        steps->goingAway();

    // The going-away step may have loaded other windows and moved the entry,
    // or deleted its window outright, which leaves a null entry behind.
    std::erase_if(windows, [](const auto &item) { return item.second.window.isNull(); });
    found = std::find_if(windows.begin(), windows.end(), isThisWindow);
    if (found != windows.end())
        windows.erase(found);
    if (!guard)
        return;
    for (WindowTimer *timer : window->findChildren<WindowTimer *>())
        timer->stop();
    for (QTimer *timer : window->findChildren<QTimer *>())
        timer->stop();
    window->hide();
    window->deleteLater();
}
