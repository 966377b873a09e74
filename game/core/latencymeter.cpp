/*
 * Moves press times from Waiting through Serving and Shown to Samples as events arrive, and takes
 * the median of the samples.
 */
#include "latencymeter.h"

#include <algorithm>

TLatencyMeter::TLatencyMeter(const ISteadyClock& clock)
    : Clock(clock)
{
}

void TLatencyMeter::Pressed()
{
    Waiting.push_back(Clock.Microseconds());
    // Key repeat can outrun the commands; only the newest presses matter.
    while (Waiting.size() > Window)
        Waiting.pop_front();
}

void TLatencyMeter::BeginCommand()
{
    const std::int64_t now = Clock.Microseconds();
    Serving.reset();
    // The newest press is at the back, so if it is stale the older ones are too.
    if (!Waiting.empty() && now - Waiting.back() <= StaleMicroseconds)
        Serving = Waiting.back();
    Waiting.clear();
}

void TLatencyMeter::ViewChanged()
{
    if (!Serving)
        return;
    Shown.push_back(*Serving);
    // Further repaints by the same command then add no second sample.
    Serving.reset();
}

void TLatencyMeter::EndCommand()
{
    Serving.reset();
}

void TLatencyMeter::FrameShown()
{
    if (Shown.empty())
        return;
    const std::int64_t now = Clock.Microseconds();
    for (const std::int64_t pressed : Shown) {
        Samples.push_back(now - pressed);
        if (Samples.size() > Window)
            Samples.pop_front();
    }
    Shown.clear();
}

std::optional<std::int64_t> TLatencyMeter::Median() const
{
    if (Samples.empty())
        return std::nullopt;
    // Sorts a copy, because Samples must stay in arrival order for the oldest to be dropped.
    std::vector<std::int64_t> sorted(Samples.begin(), Samples.end());
    std::sort(sorted.begin(), sorted.end());
    const std::size_t middle = sorted.size() / 2;
    if (sorted.size() % 2 == 1)
        return sorted[middle];
    // For 10, 20, 30 and 50, middle is 2 and the result is (20 + 30) / 2 = 25.
    return (sorted[middle - 1] + sorted[middle]) / 2;
}
