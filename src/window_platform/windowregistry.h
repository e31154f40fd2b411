#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <type_traits>
#include <typeindex>
#include <unordered_map>

// Keeps the one instance of each window class. A window is loaded the first
// time it is reached and stays loaded, hidden or shown, until it is unloaded;
// reaching it again then loads a fresh instance. Windows still alive when the
// application is torn down are deleted then, without their going-away step.
class WindowRegistry : public QObject
{
    Q_OBJECT

public:
    // The loaded window of a class, or null.
    static QWidget *loaded(std::type_index windowClass);
    // Registers a newly constructed window and runs its Load step.
    static QWidget *adopt(std::type_index windowClass, QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend void unload(QWidget *window);

    struct Entry
    {
        QPointer<QWidget> window;
        bool goingAway = false;
    };

    WindowRegistry();
    ~WindowRegistry() override;

    static WindowRegistry &instance();
    static void tearDown();

    std::unordered_map<std::type_index, Entry> m_loaded;
    // Every window made and not yet deleted, including unloaded ones whose
    // deferred deletion has not run yet, so that teardown leaves none behind.
    QList<QPointer<QWidget>> m_alive;
};

// Reaches the window of class T, loading it (construction, then its Load step)
// when it is not loaded. Reaching it never shows it.
template<class T>
T *form()
{
    static_assert(std::is_base_of_v<QWidget, T>, "a window class derives from QWidget");
    if (QWidget *window = WindowRegistry::loaded(typeid(T)))
        return static_cast<T *>(window);
    return static_cast<T *>(WindowRegistry::adopt(typeid(T), new T));
}

// The window of class T when it is loaded, or null: reaching it this way never
// loads it.
template<class T>
T *loadedForm()
{
    return static_cast<T *>(WindowRegistry::loaded(typeid(T)));
}

template<class T>
bool isLoaded()
{
    return loadedForm<T>() != nullptr;
}

// Modeless show: loads the window when needed, its Load step running before it
// is shown, and returns as soon as it is visible, without waiting for it to
// close and without running a nested event loop.
template<class T>
T *showModeless()
{
    T *window = form<T>();
    window->show();
    return window;
}

// The window goes: its going-away step runs, then it is hidden, its timers stop
// and the registry forgets it; the object itself, with its controls and fields,
// is deleted when control returns to the event loop, so that a window can unload
// itself from a handler of one of its own controls. Unloading a window that is
// not loaded, or is already going away, does nothing.
void unload(QWidget *window);

template<class T>
void unload()
{
    if (QWidget *window = WindowRegistry::loaded(typeid(T)))
        unload(window);
}
