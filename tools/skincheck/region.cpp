#include "region.h"

#include "regionfile.h"

#include <QRect>

#include <cstddef>

namespace skintools {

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
    return UniteRegions(std::move(rows));
}

} // namespace skintools
