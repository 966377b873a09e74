#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include <sys/syscall.h>
#include <unistd.h>

#include "corefakes.h"
#include "threadedtimer.h"

using namespace std::chrono_literals;

namespace {
struct TTicks {
    int Count = 0;
    std::thread::id Thread;
};

TThreadedTimer::THandler Counting(TTicks& ticks)
{
    return [&ticks](TThreadedTimer&) {
        ++ticks.Count;
        ticks.Thread = std::this_thread::get_id();
    };
}

TEST(ThreadedTimer, TicksRunOnTheUiThreadOneAtATime)
{
    TManualUiQueue ui;
    TTicks ticks;
    TThreadedTimer timer(ui);
    timer.SetInterval(1);
    timer.SetOnTimer(Counting(ticks));
    ASSERT_TRUE(ui.PumpUntil([&] { return ticks.Count >= 5; }, 60s));
    EXPECT_EQ(ticks.Thread, std::this_thread::get_id());
    // The worker waits for each tick: never more than one is queued at a time.
    EXPECT_LE(ui.PostCount(), ticks.Count + 1);
}

struct TGateCase {
    const char* Name;
    bool Enabled;
    std::uint16_t Interval;
    bool Handler;
};

class TimerGate : public testing::TestWithParam<TGateCase> { };

TEST_P(TimerGate, WorkerStaysAtTheGate)
{
    const auto& c = GetParam();
    TManualUiQueue ui;
    TTicks ticks;
    TThreadedTimer timer(ui);
    timer.SetInterval(c.Interval);
    timer.SetEnabled(c.Enabled);
    if (c.Handler)
        timer.SetOnTimer(Counting(ticks));
    EXPECT_FALSE(ui.WaitForPosts(1, 100ms));
    EXPECT_EQ(ticks.Count, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimerGate,
    testing::Values(TGateCase { "IntervalZero", true, 0, true }, TGateCase { "Disabled", false, 1, true },
        TGateCase { "NoHandler", true, 1, false }),
    [](const testing::TestParamInfo<TGateCase>& info) { return std::string(info.param.Name); });

TEST(ThreadedTimer, NoTickWhileDisabledEvenWhenAlreadyHandedOver)
{
    TManualUiQueue ui;
    TTicks ticks;
    TThreadedTimer timer(ui);
    timer.SetInterval(1);
    timer.SetOnTimer(Counting(ticks));
    ASSERT_TRUE(ui.WaitForPosts(1, 60s));
    // The worker waits for the UI thread; disabling must neither block nor
    // let the queued tick through.
    timer.SetEnabled(false);
    ui.RunPending();
    EXPECT_EQ(ticks.Count, 0);
    EXPECT_FALSE(ui.PumpUntil([&] { return ticks.Count > 0; }, 100ms));
    // Enabling again lets the frozen tick come.
    timer.SetEnabled(true);
    EXPECT_TRUE(ui.PumpUntil([&] { return ticks.Count > 0; }, 60s));
}

TEST(ThreadedTimer, HandlerThatDisablesItsTimerRunsOnce)
{
    TManualUiQueue ui;
    int calls = 0;
    TThreadedTimer timer(ui);
    timer.SetInterval(1);
    timer.SetOnTimer([&](TThreadedTimer& sender) {
        ++calls;
        sender.SetEnabled(false);
    });
    ASSERT_TRUE(ui.PumpUntil([&] { return calls > 0; }, 60s));
    ui.PumpUntil([] { return false; }, 100ms);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(timer.Enabled());
}

TEST(ThreadedTimer, DestroyedWhileItsWorkerWaitsForTheUiThread)
{
    TManualUiQueue ui;
    TTicks ticks;
    {
        TThreadedTimer timer(ui);
        timer.SetInterval(1);
        timer.SetOnTimer(Counting(ticks));
        ASSERT_TRUE(ui.WaitForPosts(1, 60s));
        // The destructor returns although the UI thread never ran the tick.
    }
    // The stale tick finds its timer gone and does nothing.
    EXPECT_EQ(ui.RunPending(), 1);
    EXPECT_EQ(ticks.Count, 0);
}

TEST(ThreadedTimer, HandlerThatDestroysItsTimer)
{
    TManualUiQueue ui;
    int calls = 0;
    auto timer = std::make_unique<TThreadedTimer>(ui);
    timer->SetInterval(1);
    timer->SetOnTimer([&](TThreadedTimer&) {
        ++calls;
        timer.reset();
    });
    ASSERT_TRUE(ui.PumpUntil([&] { return timer == nullptr; }, 60s));
    ui.PumpUntil([] { return false; }, 50ms);
    EXPECT_EQ(calls, 1);
}

TEST(ThreadedTimer, NewIntervalTakesEffectAtTheNextSleep)
{
    TManualUiQueue ui;
    int calls = 0;
    TThreadedTimer timer(ui);
    timer.SetInterval(1);
    timer.SetOnTimer([&](TThreadedTimer& sender) {
        ++calls;
        sender.SetInterval(60000);
    });
    ASSERT_TRUE(ui.PumpUntil([&] { return calls > 0; }, 60s));
    // The next sleep reads the new, long interval.
    ui.PumpUntil([] { return false; }, 150ms);
    EXPECT_EQ(calls, 1);
}

// Whether another thread of this process waits in the kernel with a time
// limit: the timer's worker asleep for its interval. Every other wait of
// these tests has no limit, and the worker waits at its gate without one.
bool AThreadSleepsWithATimeLimit()
{
    const std::string self = std::to_string(::gettid());
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (task.path().filename() == self)
            continue;
        // "number address operation value timeout ..." while in a system call
        std::ifstream file(task.path() / "syscall");
        long number = -1;
        std::string address, operation, value, timeout;
        if (file >> number >> address >> operation >> value >> timeout && number == SYS_futex
            && timeout != "0x0")
            return true;
    }
    return false;
}

TEST(ThreadedTimer, SleepInProgressRunsOutWithTheOldInterval)
{
    TManualUiQueue ui;
    TTicks ticks;
    TThreadedTimer timer(ui);
    timer.SetInterval(60000);
    timer.SetOnTimer(Counting(ticks));
    const auto limit = std::chrono::steady_clock::now() + 60s;
    while (!AThreadSleepsWithATimeLimit() && std::chrono::steady_clock::now() < limit)
        std::this_thread::yield();
    ASSERT_TRUE(AThreadSleepsWithATimeLimit()) << "the worker never began its sleep";
    timer.SetInterval(1);
    EXPECT_FALSE(ui.WaitForPosts(1, 150ms));
}

// Toggling and destroying timers while ticks are queued or running at
// unplanned moments, on a thread that plays the user-interface thread: no
// handler runs while its timer is disabled, the stale ticks of a destroyed
// timer do nothing, a timer still ticks afterwards, and nothing deadlocks
// (the test says so instead of hanging; ThreadSanitizer must stay quiet).
TEST(ThreadedTimer, ToggleAndDestroyUnderLoadNeverDeadlocks)
{
    struct TShared {
        TManualUiQueue Ui;
        int Calls = 0;
        int CallsWhileDisabled = 0;
        int StaleCalls = 0;
        bool TicksAfterwards = false;
        std::promise<void> Finished;
    };
    // Shared, so that a deadlocked thread left behind still finds it.
    auto shared = std::make_shared<TShared>();
    std::future<void> finished = shared->Finished.get_future();
    std::thread ui([shared] {
        TShared& s = *shared;
        const auto count = [&s](TThreadedTimer& sender) {
            ++s.Calls;
            if (!sender.Enabled())
                ++s.CallsWhileDisabled;
        };
        for (int round = 0; round < 50; ++round) {
            {
                TThreadedTimer timer(s.Ui);
                timer.SetInterval(1);
                timer.SetOnTimer(count);
                for (int k = 0; k < 5; ++k) {
                    s.Ui.RunPending();
                    timer.SetEnabled((round + k) % 2 == 0);
                    std::this_thread::yield();
                }
            }
            const int before = s.Calls;
            s.Ui.RunPending();
            s.StaleCalls += s.Calls - before;
        }
        TThreadedTimer timer(s.Ui);
        timer.SetInterval(1);
        timer.SetOnTimer(count);
        const int before = s.Calls;
        s.TicksAfterwards = s.Ui.PumpUntil([&] { return s.Calls > before; }, 30s);
        s.Finished.set_value();
    });
    if (finished.wait_for(60s) != std::future_status::ready) {
        ui.detach();
        FAIL() << "toggling or destroying a timer deadlocked";
    }
    ui.join();
    EXPECT_EQ(shared->CallsWhileDisabled, 0) << "a handler ran while its timer was disabled";
    EXPECT_EQ(shared->StaleCalls, 0) << "a tick ran after its timer was destroyed";
    EXPECT_TRUE(shared->TicksAfterwards);
}

TEST(ThreadedTimer, StartsEnabledWithASecondAtNormalPriority)
{
    TManualUiQueue ui;
    TThreadedTimer timer(ui);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000);
    EXPECT_EQ(timer.Priority(), TThreadPriority::tpNormal);
}

TEST(ThreadedTimer, LowerPriorityWorkerStillTicks)
{
    TManualUiQueue ui;
    TTicks ticks;
    TThreadedTimer timer(ui);
    timer.SetPriority(TThreadPriority::tpIdle);
    timer.SetInterval(1);
    timer.SetOnTimer(Counting(ticks));
    EXPECT_TRUE(ui.PumpUntil([&] { return ticks.Count >= 2; }, 60s));
}
} // namespace
