#pragma once

#include "httpclient.h"

#include <QObject>

#include <deque>
#include <functional>
#include <mutex>

// Runs work handed over from other threads on the user-interface thread, one
// piece after the other in the order it came. A piece that opens a modal box
// finishes before the next one starts, even though the box runs the event
// loop. Work still queued when the queue is destroyed is dropped.
class TUiThreadQueue final : public QObject {
public:
    using QObject::QObject;

    // Thread-safe.
    [[nodiscard]] TRunOnUiThread Runner();

private:
    void Push(std::function<void()> work);
    void Drain();

    std::mutex Lock;
    std::deque<std::function<void()>> Work;
    bool Draining = false;
};
