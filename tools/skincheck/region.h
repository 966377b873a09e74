#pragma once

// Window shapes for the tools that draw skins. The region files themselves
// are written and read by the game's own codec (regionfile.h:
// FormatRegionFile, ParseRegionFile), so the tools and the game agree on
// every byte.

#include <QRegion>

#include <vector>

namespace skintools {

// The pixels of a bitmap shape, row-major, true where the window is.
[[nodiscard]] QRegion RegionFromShape(const std::vector<bool>& inside, int width, int height);

} // namespace skintools
