#pragma once

#include "steadyclock.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

// The latency readout's measure: the time from a key press's arrival to the
// end of the paint of the first frame that shows what it did, median of the
// last 32 presses. The window reports the events in this order:
//   Pressed          a key (or gamepad button) that commands the field arrived;
//   BeginCommand     its command starts (the press it serves is the newest one
//                    still waiting; older waiting ones are dropped);
//   ViewChanged      the field's view was told to repaint a part of itself;
//   EndCommand       the command is over (a press whose command changed
//                    nothing on screen gives no sample);
//   FrameShown       a paint of the field's view ended.
// Commands may nest (a drop runs a loop in which keys are handled).
class TLatencyMeter {
public:
    static constexpr int Window = 32;
    // Presses waiting for their command longer than this never got one (a
    // key the field did not accept) and are dropped.
    static constexpr std::int64_t StaleMicroseconds = 1'000'000;

    explicit TLatencyMeter(const ISteadyClock& clock);

    void Pressed();
    void BeginCommand();
    void ViewChanged();
    void EndCommand();
    void FrameShown();

    // Median of the last Window samples in microseconds (the mean of the two
    // middle ones for an even count); none before the first sample.
    [[nodiscard]] std::optional<std::int64_t> Median() const;
    [[nodiscard]] int SampleCount() const { return static_cast<int>(Samples.size()); }

private:
    const ISteadyClock& Clock;
    std::deque<std::int64_t> Waiting; // arrival times of presses with no command yet
    std::optional<std::int64_t> Serving; // the press of the running command, until its first change
    std::vector<std::int64_t> Shown; // presses whose change awaits its frame
    std::deque<std::int64_t> Samples; // microseconds, oldest first
};
