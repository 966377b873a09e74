/*
 * Deals figures from a shuffled round of indexes, which Next refills and reshuffles once it is
 * used up.
 */
#include "figurebag.h"

#include <numeric>
#include <utility>

void TFigureBag::Start(std::int64_t seed)
{
    Random.SeedWith(seed);
    Round.clear();
    At = 0;
}

int TFigureBag::Next(int count)
{
    if (count <= 0)
        return 0;
    // With count 3, calls take places 0, 1 and 2; the fourth finds At at 3.
    if (At >= Round.size() || Round.size() != static_cast<std::size_t>(count)) {
        Round.resize(static_cast<std::size_t>(count));
        std::iota(Round.begin(), Round.end(), 0);
        // Fisher-Yates, drawing from the top of the round down.
        for (std::size_t i = Round.size() - 1; i > 0; --i)
            std::swap(Round[i], Round[static_cast<std::size_t>(Random.NextRandom()) % (i + 1)]);
        At = 0;
    }
    return Round[At++];
}
