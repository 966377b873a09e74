#include "latencymeter.h"

#include <gtest/gtest.h>

namespace {

class TManualClock final : public ISteadyClock {
public:
    [[nodiscard]] std::int64_t Microseconds() const override { return Now; }
    std::int64_t Now = 1'000'000;
};

class LatencyMeterTest : public testing::Test {
protected:
    // A press whose command changes the view after `toChange` and whose frame
    // ends `toFrame` after that.
    void PressShown(std::int64_t toChange, std::int64_t toFrame)
    {
        Meter.Pressed();
        Clock.Now += toChange;
        Meter.BeginCommand();
        Meter.ViewChanged();
        Meter.EndCommand();
        Clock.Now += toFrame;
        Meter.FrameShown();
    }

    TManualClock Clock;
    TLatencyMeter Meter { Clock };
};

TEST_F(LatencyMeterTest, NoSampleNoMedian)
{
    EXPECT_FALSE(Meter.Median());
    Meter.FrameShown();
    EXPECT_FALSE(Meter.Median());
}

// The span runs from the press's arrival to the end of the frame, not to the
// change: a meter that stopped at the change would report 1000 here.
TEST_F(LatencyMeterTest, SpanEndsWithTheFrameThatShowsTheChange)
{
    PressShown(1000, 15000);
    EXPECT_EQ(Meter.Median(), 16000);
}

TEST_F(LatencyMeterTest, MedianOfOddAndEvenCountsAndOnlyTheLast32)
{
    for (const std::int64_t span : { 9000, 1000, 5000 })
        PressShown(0, span);
    EXPECT_EQ(Meter.Median(), 5000);
    PressShown(0, 7000);
    EXPECT_EQ(Meter.Median(), 6000) << "mean of the two middle samples";

    for (int i = 0; i < TLatencyMeter::Window; ++i)
        PressShown(0, 20000 + i);
    EXPECT_EQ(Meter.SampleCount(), TLatencyMeter::Window);
    EXPECT_EQ(Meter.Median(), 20015) << "the first four samples have left the window";
}

// Presses that changed nothing (a move against the wall, a key the field did
// not take) give no sample; a fall step that changes the view while a press
// waits for its command is not that press's effect.
TEST_F(LatencyMeterTest, PressesWithoutAVisibleEffectGiveNoSample)
{
    Meter.Pressed();
    Meter.BeginCommand();
    Meter.EndCommand();
    Meter.ViewChanged(); // a fall step after the command
    Meter.FrameShown();
    EXPECT_EQ(Meter.SampleCount(), 0);

    Meter.Pressed(); // a key the stopped field ignores: no command comes
    Clock.Now += TLatencyMeter::StaleMicroseconds + 1;
    Meter.Pressed();
    Meter.ViewChanged(); // a fall step before the command
    Clock.Now += 2000;
    Meter.BeginCommand();
    Meter.ViewChanged();
    Meter.EndCommand();
    Meter.FrameShown();
    EXPECT_EQ(Meter.SampleCount(), 1);
    EXPECT_EQ(Meter.Median(), 2000) << "the newest press, not the stale one";

    Meter.Pressed();
    Clock.Now += TLatencyMeter::StaleMicroseconds + 1;
    Meter.BeginCommand(); // a mouse click long after the key
    Meter.ViewChanged();
    Meter.EndCommand();
    Meter.FrameShown();
    EXPECT_EQ(Meter.SampleCount(), 1);
}

// A drop runs a loop in which a further key is handled: each press is timed
// on its own, the drop's later steps time nothing.
TEST_F(LatencyMeterTest, NestedCommandsTimeTheirOwnPresses)
{
    Meter.Pressed();
    Clock.Now += 1000;
    Meter.BeginCommand(); // the drop
    Meter.ViewChanged();
    Clock.Now += 4000;
    Meter.FrameShown(); // 5000 for the drop key
    Meter.Pressed();
    Clock.Now += 500;
    Meter.BeginCommand(); // a move inside the drop
    Meter.ViewChanged();
    Meter.EndCommand();
    Meter.ViewChanged(); // the drop's next step
    Clock.Now += 2500;
    Meter.FrameShown(); // 3000 for the move key
    Meter.EndCommand();
    EXPECT_EQ(Meter.SampleCount(), 2);
    EXPECT_EQ(Meter.Median(), 4000);
}

} // namespace
