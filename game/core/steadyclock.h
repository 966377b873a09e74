#pragma once

#include <chrono>
#include <cstdint>

// A clock that only runs forwards, for measuring short spans; tests pass one
// they move by hand.
class ISteadyClock {
public:
    virtual ~ISteadyClock() = default;
    // Microseconds since an arbitrary start.
    [[nodiscard]] virtual std::int64_t Microseconds() const = 0;
};

class TSteadyClock final : public ISteadyClock {
public:
    [[nodiscard]] std::int64_t Microseconds() const override
    {
        return std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    static const TSteadyClock& Instance()
    {
        static const TSteadyClock clock;
        return clock;
    }
};
