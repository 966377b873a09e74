#pragma once

#include "threadedtimer.h"

#include <QObject>

#include <deque>
#include <mutex>

// Hands the timers' ticks to the Qt user-interface thread: each task waits in
// a queue of its own (guarded by a standard mutex, so that thread checkers see
// the hand-over) and a queued call of an object living on that thread runs it
// when the event loop (or a nested one: a modal window, the drop loop) gets
// to it. Tasks still queued when the object is destroyed are dropped, which
// the timers allow for. Create it on the UI thread and destroy it only after
// every timer that posts to it.
class TQtUiThreadQueue final : public IUiThreadQueue {
public:
    void Post(std::function<void()> task) override;

private:
    // Runs the queued tasks in order, on the UI thread.
    void Drain();

    std::mutex Mutex;
    std::deque<std::function<void()>> Tasks;
    QObject Context; // last: goes first, so no call reaches a dead queue
};
