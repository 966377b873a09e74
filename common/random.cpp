/*
 * Produces a repeatable stream of numbers and draws list indices from it. Seeding replaces the
 * whole state and NextRandom advances it, so a replay needs the same seed and the same sequence of
 * calls. Until Reseed or SeedWith is called, the stream starts from state 0.
 */
#include "random.h"

#include <chrono>

namespace {
constexpr std::uint64_t SeedMultiplier = 22695477u;
// 346 * 2^32 + 20021
constexpr std::uint64_t StepMultiplier = 1486058704437ull;
}  // namespace

std::int64_t TSystemClock::SecondsSinceEpoch() const
{
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

const TSystemClock& TSystemClock::Instance()
{
    static const TSystemClock clock;
    return clock;
}

TRandom::TRandom(const IClock& clock) : Clock(&clock) {}

void TRandom::Reseed()
{
    SeedWith(Clock->SecondsSinceEpoch());
}

void TRandom::SeedWith(std::int64_t value)
{
    // Unsigned arithmetic wraps, which is the mod 2^32 / 2^64 of the rule.
    const auto t = static_cast<std::uint64_t>(value);
    State_ = (t * SeedMultiplier + 1u) & 0xFFFFFFFFull;
}

int TRandom::NextRandom()
{
    State_ = State_ * StepMultiplier + 1u;
    return static_cast<int>((State_ >> 32) & 0x7FFFFFFFull);
}

int TRandom::PickNextIndex(int n)
{
    if (n <= 0)
        return 0;
    // Widened because n * 10 can exceed an int. With n = 3, a draw of 47 gives 47 % 30 = 17 and
    // index 1.
    const auto range = static_cast<std::int64_t>(n) * 10;
    return static_cast<int>((NextRandom() % range) / 10);
}

int TRandom::PickFirstIndex(int n)
{
    const int b = PickNextIndex(n);
    return b > 0 ? NextRandom() % b : 0;
}

int TRandom::PickImageIndex(int m)
{
    return m > 0 ? NextRandom() % m : 0;
}
