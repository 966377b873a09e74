#pragma once

#include <cstdint>
#include <vector>

#include "random.h"

// Fair figure order: every figure of the set comes once, in shuffled order,
// before any comes again. The order is seeded once per game, so a game's
// figures do not repeat when several enter within one second.
class TFigureBag {
public:
    // A new game's order from `seed`; the first Next starts a new round.
    void Start(std::int64_t seed);
    // The next figure of `count` (0 .. count - 1); a new round is shuffled
    // when the round is used up or the set has another size. 0 when count <= 0.
    [[nodiscard]] int Next(int count);

private:
    TRandom Random;
    std::vector<int> Round;
    std::size_t At = 0;
};
