#pragma once

#include <QObject>

#include <deque>
#include <functional>
#include <mutex>

// Runs work handed over from other threads on the Qt user-interface thread,
// one piece after the other in the order it came. Each piece waits in a queue
// of its own (guarded by a standard mutex, so that thread checkers see the
// hand-over) and a queued call of this object, which lives on that thread,
// runs it when the event loop gets to it. A piece that runs a nested event
// loop (a modal box, the drop) finishes before the next one starts: the
// nested loop's call finds the queue draining and leaves the rest to the
// loop already running. Work still queued when the queue is destroyed is
// dropped. Create it on the UI thread and destroy it only after every thread
// that posts to it has stopped.
class TUiThreadQueue final : public QObject {
public:
    using QObject::QObject;

    // Thread-safe.
    void Post(std::function<void()> work);
    // Post as a function, for those that hold one. Thread-safe.
    [[nodiscard]] std::function<void(std::function<void()>)> Runner();

private:
    // Runs the queued work in order, on the UI thread.
    void Drain();

    std::mutex Lock;
    std::deque<std::function<void()>> Work;
    bool Draining = false; // touched on the UI thread only
};
