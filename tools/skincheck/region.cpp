#include "region.h"

#include <QRect>

#include <cstddef>

namespace skintools {
namespace {

// Unites pairwise, so that many runs cost n log n rather than n squared.
QRegion UniteAll(std::vector<QRegion> parts)
{
    if (parts.empty())
        return {};
    while (parts.size() > 1) {
        std::vector<QRegion> next;
        next.reserve(parts.size() / 2 + 1);
        for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
            next.push_back(parts[i].united(parts[i + 1]));
        if (parts.size() % 2 == 1)
            next.push_back(parts.back());
        parts.swap(next);
    }
    return parts.front();
}

} // namespace

QRegion RegionFromShape(const std::vector<bool>& inside, int width, int height)
{
    // One region per row: its runs of inside pixels.
    std::vector<QRegion> rows;
    rows.reserve(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        QRegion row;
        const std::size_t base = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width;) {
            if (!inside[base + static_cast<std::size_t>(x)]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width && inside[base + static_cast<std::size_t>(x)])
                ++x;
            row += QRect(start, y, x - start, 1);
        }
        rows.push_back(row);
    }
    return UniteAll(std::move(rows));
}

} // namespace skintools
