#pragma once

#include <cstdint>

// The clock that seeds the generator. The game reads the wall clock; tests
// pass a clock they set by hand so every pick can be replayed.
class IClock {
public:
    virtual ~IClock() = default;
    // Seconds since 1970-01-01 00:00:00 UTC.
    [[nodiscard]] virtual std::int64_t SecondsSinceEpoch() const = 0;
};

class TSystemClock final : public IClock {
public:
    [[nodiscard]] std::int64_t SecondsSinceEpoch() const override;
    // One clock for the whole process; it has no state.
    static const TSystemClock& Instance();
};

// The game's random numbers: a 64-bit linear congruential generator whose
// 31-bit results pick figures, block images and pictures, and whose stream
// scrambles the records file and saved games (seeded with fixed seeds there).
class TRandom {
public:
    explicit TRandom(const IClock& clock = TSystemClock::Instance());

    // Seeds from the clock in whole seconds, so two reseeds within the same
    // second give the same stream.
    void Reseed();
    // The seeding step of Reseed with a given value in place of the time:
    // state := (value * 22695477 + 1) mod 2^32.
    void SeedWith(std::int64_t value);
    // Next value in 0 .. 2^31 - 1: the upper 32 bits of the new state with the
    // top bit cleared.
    int NextRandom();

    // (NextRandom mod 10n) div 10; 0 when n <= 0.
    int PickNextIndex(int n);
    // b := PickNextIndex(n); NextRandom mod b when b > 0, else 0. Never the last
    // of two or more figures; low indices are favoured.
    int PickFirstIndex(int n);
    // NextRandom mod m; 0 when m <= 0.
    int PickImageIndex(int m);

    [[nodiscard]] std::uint64_t State() const { return State_; }

private:
    const IClock* Clock;
    std::uint64_t State_ = 0;
};
