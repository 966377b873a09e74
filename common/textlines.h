#pragma once

#include <string>
#include <string_view>
#include <vector>

// Text files of lines: written with CR LF, read with CR LF, CR or LF.

// Each line followed by CR LF.
[[nodiscard]] std::string JoinLines(const std::vector<std::string>& lines);
// Splits at CR LF, CR or LF; a final line end does not start another line.
[[nodiscard]] std::vector<std::string> SplitLines(std::string_view text);
