#include "region.h"

#include <algorithm>

namespace skintools {
namespace {

void Put32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::uint32_t Get32(std::string_view bytes, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

constexpr std::size_t HeaderSize = 32;
constexpr std::size_t RectSize = 16;

} // namespace

std::vector<TRect> RectsFromShape(const std::vector<bool>& inside, int width, int height)
{
    std::vector<TRect> rects;
    std::vector<TRect> open; // rectangles still growing downwards
    for (int y = 0; y <= height; ++y) {
        std::vector<TRect> runs;
        for (int x = 0; y < height && x < width;) {
            if (!inside[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)
                    + static_cast<std::size_t>(x)]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width
                && inside[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)
                    + static_cast<std::size_t>(x)])
                ++x;
            runs.push_back({ start, y, x, y + 1 });
        }
        std::vector<TRect> next;
        for (TRect& run : runs) {
            const auto same = std::find_if(open.begin(), open.end(),
                [&](const TRect& r) { return r.Left == run.Left && r.Right == run.Right; });
            if (same != open.end()) {
                TRect grown = *same;
                grown.Bottom = y + 1;
                next.push_back(grown);
                open.erase(same);
            } else {
                next.push_back(run);
            }
        }
        rects.insert(rects.end(), open.begin(), open.end());
        open = std::move(next);
    }
    std::sort(rects.begin(), rects.end(),
        [](const TRect& a, const TRect& b) { return a.Top != b.Top ? a.Top < b.Top : a.Left < b.Left; });
    return rects;
}

std::string EncodeRegion(const std::vector<TRect>& rects)
{
    TRect bound { 0, 0, 0, 0 };
    if (!rects.empty()) {
        bound = rects.front();
        for (const TRect& r : rects)
            bound = { std::min(bound.Left, r.Left), std::min(bound.Top, r.Top),
                std::max(bound.Right, r.Right), std::max(bound.Bottom, r.Bottom) };
    }
    std::string body;
    Put32(body, HeaderSize);
    Put32(body, 1); // RDH_RECTANGLES
    Put32(body, static_cast<std::uint32_t>(rects.size()));
    Put32(body, static_cast<std::uint32_t>(rects.size() * RectSize));
    for (std::int32_t v : { bound.Left, bound.Top, bound.Right, bound.Bottom })
        Put32(body, static_cast<std::uint32_t>(v));
    for (const TRect& r : rects)
        for (std::int32_t v : { r.Left, r.Top, r.Right, r.Bottom })
            Put32(body, static_cast<std::uint32_t>(v));
    std::string out;
    Put32(out, static_cast<std::uint32_t>(body.size()));
    return out + body;
}

TRegionResult DecodeRegion(std::string_view bytes, std::string_view fileName)
{
    const auto fail = [&](const std::string& what) {
        return TRegionResult { std::nullopt, std::string(fileName) + ": " + what };
    };
    if (bytes.size() < 4)
        return fail("shorter than its 4-byte length");
    const std::uint32_t n = Get32(bytes, 0);
    if (n == 0)
        return {};
    if (n > bytes.size() - 4)
        return fail(
            "says " + std::to_string(n) + " bytes follow but " + std::to_string(bytes.size() - 4) + " do");
    if (n < HeaderSize)
        return fail("region data shorter than its 32-byte header");
    const std::string_view data = bytes.substr(4, n);
    if (Get32(data, 0) != HeaderSize || Get32(data, 4) != 1)
        return fail("region header is not a 32-byte rectangle header");
    const std::uint32_t count = Get32(data, 8);
    if (count > (n - HeaderSize) / RectSize)
        return fail("region says " + std::to_string(count) + " rectangles but holds fewer");
    TRegion region;
    const auto rect = [&](std::size_t at) {
        return TRect { static_cast<std::int32_t>(Get32(data, at)),
            static_cast<std::int32_t>(Get32(data, at + 4)), static_cast<std::int32_t>(Get32(data, at + 8)),
            static_cast<std::int32_t>(Get32(data, at + 12)) };
    };
    region.Bound = rect(16);
    for (std::uint32_t i = 0; i < count; ++i) {
        region.Rects.push_back(rect(HeaderSize + i * RectSize));
        const TRect& r = region.Rects.back();
        if (r.Right < r.Left || r.Bottom < r.Top)
            return fail("rectangle " + std::to_string(i) + " has a negative size");
    }
    return { region, {} };
}

} // namespace skintools
