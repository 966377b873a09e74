#include "uiqueue.h"

#include "eventwait.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

bool OnUiThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

TEST(UiThreadQueue, RunsWorkFromOtherThreadsOnTheUiThreadInOrder)
{
    TUiThreadQueue queue;
    const auto runner = queue.Runner();
    std::vector<int> order;
    bool onUiThread = true;
    std::thread worker([&] {
        for (int i = 0; i < 5; ++i) {
            auto work = [i, &order, &onUiThread] {
                order.push_back(i);
                onUiThread = onUiThread && OnUiThread();
            };
            if (i % 2 == 0)
                queue.Post(work);
            else
                runner(work);
        }
    });
    worker.join();
    EXPECT_TRUE(ProcessUntil([&] { return order.size() == 5; }));
    EXPECT_EQ(order, (std::vector<int> { 0, 1, 2, 3, 4 }));
    EXPECT_TRUE(onUiThread);
}

// A piece that runs a nested event loop (as a modal box does) while more work
// is queued: the later piece waits until the first has finished. Without the
// guard (the game's own copy had none) the nested loop ran it in the middle
// of the first.
TEST(UiThreadQueue, WorkThatRunsANestedLoopFinishesBeforeTheNextStarts)
{
    TUiThreadQueue queue;
    QObject marker;
    std::vector<std::string> events;
    queue.Post([&] {
        events.push_back("first starts");
        queue.Post([&] { events.push_back("second"); });
        // Queued calls arrive in order: once this one has run, the nested
        // loop has been offered the call meant for the second piece too.
        bool passed = false;
        QMetaObject::invokeMethod(
            &marker, [&passed] { passed = true; }, Qt::QueuedConnection);
        EXPECT_TRUE(ProcessUntil([&passed] { return passed; }));
        events.push_back("first ends");
    });
    EXPECT_TRUE(ProcessUntil([&] { return events.size() == 3; }));
    EXPECT_EQ(events, (std::vector<std::string> { "first starts", "first ends", "second" }));
}

// Work still queued when the queue goes is dropped: the owner of what it
// refers to may be gone with it.
TEST(UiThreadQueue, WorkStillQueuedWhenTheQueueGoesIsDropped)
{
    auto queue = std::make_unique<TUiThreadQueue>();
    bool ran = false;
    queue->Post([&ran] { ran = true; });
    queue.reset();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
