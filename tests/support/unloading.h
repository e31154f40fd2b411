#pragma once

#include "windowregistry.h"

#include <QCoreApplication>
#include <QEvent>

// unload() leaves deleting the window to the event loop, which a test step does
// not return to. This runs the deletions that unloading left pending, so that the
// windows, their controls and their timers are gone before the test goes on.
inline void deleteUnloadedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Unloads the window of class T, when it is loaded, and deletes it at once, so
// that the next form<T>() loads a fresh instance, as at the start of a run.
template<class T>
void unloadAndDelete()
{
    unload<T>();
    deleteUnloadedWindows();
}
