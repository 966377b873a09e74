#include <gtest/gtest.h>

#include <atomic>
#include <thread>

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
    ASSERT_TRUE(ui.PumpUntil([&] { return ticks.Count >= 5; }, 10s));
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
    ASSERT_TRUE(ui.WaitForPosts(1, 5s));
    // The worker waits for the UI thread; disabling must neither block nor
    // let the queued tick through.
    timer.SetEnabled(false);
    ui.RunPending();
    EXPECT_EQ(ticks.Count, 0);
    EXPECT_FALSE(ui.PumpUntil([&] { return ticks.Count > 0; }, 100ms));
    // Enabling again lets the frozen tick come.
    timer.SetEnabled(true);
    EXPECT_TRUE(ui.PumpUntil([&] { return ticks.Count > 0; }, 5s));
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
    ASSERT_TRUE(ui.PumpUntil([&] { return calls > 0; }, 5s));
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
        ASSERT_TRUE(ui.WaitForPosts(1, 5s));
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
    ASSERT_TRUE(ui.PumpUntil([&] { return timer == nullptr; }, 5s));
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
    ASSERT_TRUE(ui.PumpUntil([&] { return calls > 0; }, 5s));
    // The next sleep reads the new, long interval.
    ui.PumpUntil([] { return false; }, 150ms);
    EXPECT_EQ(calls, 1);
}

TEST(ThreadedTimer, SleepInProgressRunsOutWithTheOldInterval)
{
    TManualUiQueue ui;
    TTicks ticks;
    TThreadedTimer timer(ui);
    timer.SetInterval(60000);
    timer.SetOnTimer(Counting(ticks));
    std::this_thread::sleep_for(20ms);
    timer.SetInterval(1);
    EXPECT_FALSE(ui.WaitForPosts(1, 150ms));
}

// Toggling and destroying timers while ticks are queued or running at
// unplanned moments: nothing may hang and ThreadSanitizer must stay quiet.
TEST(ThreadedTimer, ToggleAndDestroyUnderLoadNeverDeadlocks)
{
    TManualUiQueue ui;
    std::atomic<int> calls { 0 };
    for (int round = 0; round < 50; ++round) {
        TThreadedTimer timer(ui);
        timer.SetInterval(1);
        timer.SetOnTimer([&](TThreadedTimer&) { ++calls; });
        for (int k = 0; k < 5; ++k) {
            ui.RunPending();
            timer.SetEnabled((round + k) % 2 == 0);
            std::this_thread::yield();
        }
    }
    ui.RunPending();
    SUCCEED() << calls.load() << " ticks delivered";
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
    EXPECT_TRUE(ui.PumpUntil([&] { return ticks.Count >= 2; }, 10s));
}
} // namespace
