#pragma once

#include "forms/windowregistry.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

// Unloads every window a test left loaded and deletes them at once, so that
// no event of theirs reaches the next test's server.
inline void unloadAllWindows()
{
    for (QWidget* w : forms::loadedWindows())
        forms::unloadWindow(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
