#include "uithreadqueue.h"

#include "eventwait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

// Hands each task on to the Qt queue and counts the tasks handed on and the
// ones that have run.
class TCountingQueue final : public IUiThreadQueue {
public:
    void Post(std::function<void()> task) override
    {
        Target.Post([this, task = std::move(task)] {
            task();
            ++Ran;
        });
        {
            std::lock_guard lock(Mutex);
            ++Posted;
        }
        Arrived.notify_all();
    }
    // Blocks, without running the Qt event loop, until count tasks were handed on.
    bool WaitForPosts(int count)
    {
        std::unique_lock lock(Mutex);
        return Arrived.wait_for(lock, std::chrono::seconds(10), [&] { return Posted >= count; });
    }

    int Ran = 0; // on the UI thread only

private:
    TQtUiThreadQueue Target;
    std::mutex Mutex;
    std::condition_variable Arrived;
    int Posted = 0;
};

TEST(QtUiThreadQueueTest, TicksRunOnTheUserInterfaceThread)
{
    TQtUiThreadQueue queue;
    TThreadedTimer timer(queue);
    int ticks = 0;
    bool onUiThread = true;
    timer.SetInterval(1);
    timer.SetOnTimer([&](TThreadedTimer&) {
        ++ticks;
        onUiThread = onUiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
    });
    EXPECT_TRUE(ProcessUntil([&] { return ticks >= 5; }));
    timer.SetEnabled(false);
    EXPECT_TRUE(onUiThread);
}

// The one-shot use: a handler that disables its own timer gets no further
// call, although the worker was waiting for it while it did so.
TEST(QtUiThreadQueueTest, HandlerThatDisablesItsTimerRunsOnce)
{
    TQtUiThreadQueue queue;
    TThreadedTimer timer(queue);
    int ticks = 0;
    timer.SetInterval(1);
    timer.SetOnTimer([&](TThreadedTimer& sender) {
        ++ticks;
        sender.SetEnabled(false);
    });
    EXPECT_TRUE(ProcessUntil([&] { return ticks == 1; }));
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 100)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(ticks, 1);
}

// Destroying a timer whose tick sits in the UI thread's queue, its worker
// waiting for it, must neither hang nor run the handler afterwards.
TEST(QtUiThreadQueueTest, DestroyingATimerWithATickQueuedNeitherHangsNorRunsIt)
{
    TCountingQueue queue;
    int ticks = 0;
    auto timer = std::make_unique<TThreadedTimer>(queue);
    timer->SetInterval(1);
    timer->SetOnTimer([&](TThreadedTimer&) { ++ticks; });
    // The worker has posted its tick and waits for it.
    ASSERT_TRUE(queue.WaitForPosts(1));
    timer.reset();
    EXPECT_TRUE(ProcessUntil([&] { return queue.Ran == 1; })) << "the stale tick reaches the UI thread";
    EXPECT_EQ(ticks, 0);
}

// A tick that opens a nested event loop (a modal window, the drop) lets later
// events run meanwhile; the worker waits, so no second tick overlaps it.
TEST(QtUiThreadQueueTest, TicksNeverOverlapWhileAHandlerRunsANestedLoop)
{
    TQtUiThreadQueue queue;
    TThreadedTimer timer(queue);
    int ticks = 0;
    int depth = 0;
    int deepest = 0;
    timer.SetInterval(1);
    timer.SetOnTimer([&](TThreadedTimer&) {
        ++depth;
        deepest = std::max(deepest, depth);
        ++ticks;
        QElapsedTimer nested;
        nested.start();
        while (nested.elapsed() < 20)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        --depth;
    });
    EXPECT_TRUE(ProcessUntil([&] { return ticks >= 3; }));
    timer.SetEnabled(false);
    EXPECT_EQ(deepest, 1);
}

} // namespace
