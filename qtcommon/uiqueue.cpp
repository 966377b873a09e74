/*
 * Post stores work under the lock and queues a call of Drain, which empties the queue; calls
 * arriving after that find nothing to do.
 */
#include "uiqueue.h"

#include <QMetaObject>

void TUiThreadQueue::Post(std::function<void()> work)
{
    {
        std::lock_guard guard(Lock);
        Work.push_back(std::move(work));
    }
    QMetaObject::invokeMethod(
        this, [this] { Drain(); }, Qt::QueuedConnection);
}

std::function<void(std::function<void()>)> TUiThreadQueue::Runner()
{
    return [this](std::function<void()> work) { Post(std::move(work)); };
}

void TUiThreadQueue::Drain()
{
    if (Draining)
        return;
    Draining = true;
    // Clears the flag on each way out, an exception from a piece included; left set, it would
    // block later drains.
    struct TDone {
        bool& Flag;
        ~TDone() { Flag = false; }
    } done { Draining };
    for (;;) {
        std::function<void()> work;
        {
            // Released before the piece runs, so that a piece may itself call Post.
            std::lock_guard guard(Lock);
            if (Work.empty())
                return;
            work = std::move(Work.front());
            Work.pop_front();
        }
        work();
    }
}
