#pragma once

#include "threadedtimer.h"
#include "uiqueue.h"

// Hands the timers' ticks to the Qt user-interface thread through the queue
// both programs share: in order; a tick that runs a nested event loop (a
// modal window, the drop) finishes before the next starts; ticks still
// queued when this goes are dropped, which the timers allow for. Create it
// on the UI thread and destroy it only after every timer that posts to it.
class TQtUiThreadQueue final : public IUiThreadQueue {
public:
    void Post(std::function<void()> task) override { Queue.Post(std::move(task)); }

private:
    TUiThreadQueue Queue;
};
