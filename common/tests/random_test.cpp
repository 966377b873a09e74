/*
 * Checks a seeded random generator against a clock that stands still, so the expected states and
 * draws are repeatable. Each test builds a TRandom on a TFixedClock and calls Reseed before
 * drawing, since the seed comes from the clock's second. Exact values cover the seeding and the
 * first draw, ranges and counts cover the index pickers.
 */
#include "random.h"

#include <gtest/gtest.h>

#include <array>

namespace {

class TFixedClock final : public IClock {
public:
    explicit TFixedClock(std::int64_t seconds) : Seconds(seconds) {}
    std::int64_t SecondsSinceEpoch() const override { return Seconds; }
    std::int64_t Seconds;
};

// Reference values computed by hand from the generator's definition.
std::uint64_t ReferenceSeed(std::uint64_t t) { return (t * 22695477ull + 1ull) % (1ull << 32); }

TEST(Random, ReseedKeepsOnlyTheLow32BitsOfTheSeedingStep)
{
    TFixedClock clock(1'700'000'000);
    TRandom random(clock);
    random.Reseed();
    EXPECT_EQ(random.State(), ReferenceSeed(1'700'000'000ull));
    EXPECT_LT(random.State(), 1ull << 32);
}

TEST(Random, NextRandomIsTheUpperHalfWithoutTheTopBit)
{
    // Second 0 seeds with 0 * 22695477 + 1, so the first draw can be worked out by hand.
    TFixedClock clock(0);
    TRandom random(clock);
    random.Reseed();  // state 1
    // 1 * 1486058704437 + 1 = 1486058704438; upper 32 bits = 346.
    EXPECT_EQ(random.NextRandom(), 346);
    for (int i = 0; i < 1000; ++i) {
        const int v = random.NextRandom();
        ASSERT_GE(v, 0);
    }
}

TEST(Random, SameSecondGivesTheSameStream)
{
    TFixedClock clock(123456);
    TRandom a(clock), b(clock);
    a.Reseed();
    b.Reseed();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(a.NextRandom(), b.NextRandom());
    // Both are reseeded after 20 draws and in the other order: only the second may matter, not
    // earlier draws.
    clock.Seconds = 123457;
    b.Reseed();
    a.Reseed();
    EXPECT_EQ(a.NextRandom(), b.NextRandom());
}

TEST(Random, PicksWithNoChoiceReturnZero)
{
    TFixedClock clock(42);
    TRandom random(clock);
    random.Reseed();
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(random.PickNextIndex(0), 0);
        EXPECT_EQ(random.PickFirstIndex(0), 0);
        EXPECT_EQ(random.PickImageIndex(0), 0);
        EXPECT_EQ(random.PickNextIndex(1), 0);
        EXPECT_EQ(random.PickFirstIndex(1), 0);
        EXPECT_EQ(random.PickImageIndex(1), 0);
    }
}

TEST(Random, FirstIndexNeverPicksTheLastFigureAndFavoursLowOnes)
{
    std::array<int, 7> counts{};
    // One first pick per seed, as the skew must hold across start times; six equal chances would
    // give about 833 each.
    for (std::int64_t t = 0; t < 5000; ++t) {
        TFixedClock clock(t);
        TRandom random(clock);
        random.Reseed();
        const int i = random.PickFirstIndex(7);
        ASSERT_GE(i, 0);
        ASSERT_LT(i, 6);
        ++counts[static_cast<std::size_t>(i)];
    }
    EXPECT_EQ(counts[6], 0);
    EXPECT_GT(counts[0], 2000);  // about half
    EXPECT_GT(counts[0], counts[1]);
}

TEST(Random, NextIndexCoversEveryFigure)
{
    TFixedClock clock(7);
    TRandom random(clock);
    random.Reseed();
    std::array<int, 7> counts{};
    for (int i = 0; i < 7000; ++i)
        ++counts[static_cast<std::size_t>(random.PickNextIndex(7))];
    // 7000 draws over 7 figures average 1000 each, so 700 leaves room for chance.
    for (int c : counts)
        EXPECT_GT(c, 700);
}

}  // namespace
