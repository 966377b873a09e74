/*
 * Push stores work in a locked deque and posts a queued call, which makes Drain run it on the
 * thread this object lives in.
 */
#include "uithreadqueue.h"

TRunOnUiThread TUiThreadQueue::Runner()
{
    return [this](std::function<void()> work) { Push(std::move(work)); };
}

void TUiThreadQueue::Push(std::function<void()> work)
{
    {
        std::lock_guard guard(Lock);
        Work.push_back(std::move(work));
    }
    QMetaObject::invokeMethod(
        this, [this] { Drain(); }, Qt::QueuedConnection);
}

void TUiThreadQueue::Drain()
{
    // A nested event loop inside work() can call Drain again; the outer loop takes that work
    // later.
    if (Draining)
        return;
    Draining = true;
    struct TDone {
        bool& Flag;
        ~TDone() { Flag = false; }
    } done { Draining };
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard guard(Lock);
            if (Work.empty())
                break;
            work = std::move(Work.front());
            Work.pop_front();
        }
        // Called with the lock released, so work may push more.
        work();
    }
}
