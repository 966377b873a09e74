/*
 * Joins lines into one text, splits text at its line ends and quotes names for a message.
 * SplitLines copies what SplitLineViews finds, so both follow the same rules for line ends.
 */
#include "textlines.h"

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::vector<std::string_view> SplitLineViews(std::string_view text, std::size_t most)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size() && lines.size() < most) {
        const auto end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        // CR LF is one end: in "a\r\nb" the CR is at 1, start goes to 2 and here past the LF to 3.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

std::vector<std::string> SplitLines(std::string_view text)
{
    const std::vector<std::string_view> lines = SplitLineViews(text);
    return { lines.begin(), lines.end() };
}

std::string NamesForMessage(const std::vector<std::string>& names, std::size_t most)
{
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < most; ++i) {
        text += i == 0 ? "\"" : ", \"";
        // The cast keeps bytes from 0x80 up, negative where char is signed, from passing as
        // control characters.
        for (const char c : names[i])
            text += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
        text += '"';
    }
    if (names.size() > most)
        text += " and " + std::to_string(names.size() - most) + " more";
    return text;
}
