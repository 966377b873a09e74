/*
 * Decodes, splits and cuts request text without ever refusing it: malformed escapes are copied
 * through. ParseQuery separates the pairs first and passes each half to DecodeUrlPart, so an
 * encoded '&' or '=' cannot act as a separator. CutUtf8 stands apart and works on plain bytes.
 */
#include "urlquery.h"

#include <optional>

namespace {

std::optional<int> HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

} // namespace

std::string DecodeUrlPart(std::string_view text, PlusIsSpace plus)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+' && plus == PlusIsSpace::Yes) {
            out += ' ';
            continue;
        }
        // Both digits must lie inside the text. If either is missing or no hexadecimal digit, only
        // the '%' is copied and the next characters are read normally, so "%4" stays "%4".
        if (c == '%' && i + 2 < text.size()) {
            const auto high = HexDigit(text[i + 1]);
            const auto low = HexDigit(text[i + 2]);
            if (high && low) {
                out += static_cast<char>(*high * 16 + *low);
                i += 2;
                continue;
            }
        }
        out += c;
    }
    return out;
}

std::multimap<std::string, std::string> ParseQuery(std::string_view query)
{
    std::multimap<std::string, std::string> fields;
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        // Without another '&' the rest becomes empty, which ends the loop.
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty())
            continue;
        const std::size_t equals = pair.find('=');
        const std::string_view name = pair.substr(0, equals);
        const std::string_view value
            = equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
        fields.emplace(DecodeUrlPart(name, PlusIsSpace::Yes), DecodeUrlPart(value, PlusIsSpace::Yes));
    }
    return fields;
}

std::string CutUtf8(std::string_view text, std::size_t limit)
{
    if (text.size() <= limit)
        return std::string(text);
    // The first byte left out is a continuation byte when the cut falls
    // inside a sequence: back to that sequence's first byte and drop it whole.
    std::size_t end = limit;
    // A UTF-8 character has at most three continuation bytes, so three steps back are enough. "a"
    // plus a four-byte character cut at 4 steps from 4 to 1 and leaves "a".
    while (end > 0 && limit - end < 3 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return std::string(text.substr(0, end));
}
