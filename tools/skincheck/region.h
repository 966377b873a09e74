#pragma once

// Region files (".msk"): a 4-byte little-endian count N of the bytes that
// follow, then a Windows RGNDATA: a 32-byte header (dwSize 32, iType 1,
// nCount, nRgnSize, the bounding rectangle) and nCount rectangles of four
// little-endian int32 (left, top, right, bottom; right and bottom exclusive).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skintools {

struct TRect {
    std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TRect&) const = default;
};

struct TRegion {
    TRect Bound;
    std::vector<TRect> Rects;
};

// Rows of a bitmap shape, row-major, true where the window is. Runs of equal
// rows are merged, so a plain shape costs few rectangles.
[[nodiscard]] std::vector<TRect> RectsFromShape(const std::vector<bool>& inside, int width, int height);
[[nodiscard]] std::string EncodeRegion(const std::vector<TRect>& rects);

struct TRegionResult {
    std::optional<TRegion> Region; // empty with N = 0 as well as on error; Error tells them apart
    std::string Error;
};
[[nodiscard]] TRegionResult DecodeRegion(std::string_view bytes, std::string_view fileName);

} // namespace skintools
