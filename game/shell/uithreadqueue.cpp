/*
 * Collects tasks under a lock and starts them in posting order on the thread of Context.
 */
#include "uithreadqueue.h"

#include <QMetaObject>

void TQtUiThreadQueue::Post(std::function<void()> task)
{
    {
        std::lock_guard lock(Mutex);
        Tasks.push_back(std::move(task));
    }
    QMetaObject::invokeMethod(
        &Context, [this] { Drain(); }, Qt::QueuedConnection);
}

void TQtUiThreadQueue::Drain()
{
    for (;;) {
        std::function<void()> task;
        {
            std::lock_guard lock(Mutex);
            if (Tasks.empty())
                return;
            task = std::move(Tasks.front());
            Tasks.pop_front();
        }
        // The lock is released here, so a task may call Post itself.
        task();
    }
}
