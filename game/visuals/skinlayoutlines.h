#pragma once

// The skin layout addressed by line, for the tools that place things with
// params.cfg's line numbers; the game itself reads the named members.

#include "skinlayout.h"

#include <cstdint>

// The value of line `line` (0 .. 108) as the layout holds it, as a 32-bit
// pattern: integers as their two's complement, colours as they are, the flag
// as 0 or 1.
[[nodiscard]] std::uint32_t SkinLayoutValue(const TSkinLayout& layout, int line);
