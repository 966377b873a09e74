#pragma once

#include "threadedtimer.h"

#include <QObject>

// Hands the timers' ticks to the Qt user-interface thread: each task is
// queued as an event of an object that lives on that thread and runs when the
// event loop (or a nested one: a modal window, the drop loop) gets to it.
// Tasks still queued when the object is destroyed are dropped, which the
// timers allow for. Create it on the UI thread and destroy it only after every
// timer that posts to it.
class TQtUiThreadQueue final : public IUiThreadQueue {
public:
    void Post(std::function<void()> task) override;

private:
    QObject Context;
};
