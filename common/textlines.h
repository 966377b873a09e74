#pragma once

#include <string>
#include <string_view>
#include <vector>

// Text files of lines: written with CR LF, read with CR LF, CR or LF.

// Each line followed by CR LF.
[[nodiscard]] std::string JoinLines(const std::vector<std::string>& lines);
// Splits at CR LF, CR or LF; a final line end does not start another line,
// an empty line in between is kept. Every reader of text lines uses it.
[[nodiscard]] std::vector<std::string> SplitLines(std::string_view text);
// The same lines as views into `text`, which must outlive them; at most
// `most` of them, so that a reader that needs only the first lines of a file
// does not split the rest.
[[nodiscard]] std::vector<std::string_view> SplitLineViews(
    std::string_view text, std::size_t most = std::string_view::npos);

// Names for a message to the player: each in double quotes with control
// characters shown as '?', separated by commas, at most `most` of them and
// then how many more there are.
[[nodiscard]] std::string NamesForMessage(const std::vector<std::string>& names, std::size_t most = 10);
