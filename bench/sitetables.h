#pragma once
// The tables the site's load tools store: table number n holds ten names
// drawn from a pool of players and ten scores from its own generator, so
// every table is different and names recur as on a real site. Names are
// made of syllables and sometimes a number ("Karomi", "Tenzuvo47"), so a
// search by a piece of a name finds a realistic share of the names.
#include "postdata.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <span>
#include <string>

struct TLoadTable {
    std::array<std::string, 10> Names;
    std::array<std::int32_t, 10> Scores {}; // best first
    std::int32_t Check = 0;
};

// Player k of the pool: distinct k give distinct syllables and numbers.
inline std::string LoadName(long k)
{
    static constexpr std::array<const char*, 40> Syllables
        = { "ka", "ro", "mi", "ten", "zu", "la", "bri", "vo", "sa", "ne", "to", "rik", "ma", "lo", "fen",
              "di", "ga", "shi", "por", "el", "an", "ku", "be", "mar", "ti", "jo", "ral", "vi", "na", "sto",
              "he", "dan", "ki", "wu", "ler", "pa", "ze", "gor", "yu", "fi" };
    const auto part = [&k](long n) {
        const long digit = k % n;
        k /= n;
        return digit;
    };
    std::string name = Syllables[static_cast<std::size_t>(part(40))];
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    name += Syllables[static_cast<std::size_t>(part(40))];
    name += Syllables[static_cast<std::size_t>(part(40))];
    if (const long number = k; number > 0)
        name += std::to_string(number); // a fourth syllable's worth of players and more
    return name.substr(0, 12);
}

inline TLoadTable LoadTableOf(long n, long pool)
{
    std::mt19937 random(static_cast<unsigned>(n * 2654435761u + 17));
    TLoadTable table;
    for (auto& score : table.Scores)
        score = static_cast<std::int32_t>(random() % 60000);
    std::sort(table.Scores.begin(), table.Scores.end(), std::greater<>());
    for (auto& name : table.Names)
        name = LoadName(static_cast<long>(random() % static_cast<unsigned long>(pool)));
    table.Check = CheckValue(std::span<const std::int32_t>(table.Scores));
    return table;
}
