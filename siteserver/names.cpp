/*
 * Turns the raw bytes of a player's name into text that pages, JSON and comparisons can use.
 * ShownName comes first in that path: it decides once for the whole string whether it is UTF-8 or
 * Windows-1252 and returns valid UTF-8. Escaping and folding then work on single bytes, which
 * holds because the bytes of multi-byte characters are all 0x80 or above and so never look like
 * ASCII. SameNameKey goes further and uses ICU to reduce different spellings to one key. Nothing
 * here keeps state between calls.
 */
#include "names.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <cstdint>

namespace {

// The length of the UTF-8 sequence starting at `at`, or 0 when it is not a
// valid one (overlong forms, surrogates and values above U+10FFFF included).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    std::uint32_t point = 0;
    // C0 and C1 are left out as leads because they could only start overlong forms of ASCII, which
    // is why the overlong test below needs no case for two bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: for C3 A9 the lead leaves 0x03, and 0x03 << 6 |
        // 0x29 gives 0xE9.
        point = (point << 6) | (byte(at + i) & 0x3F);
    }
    // E0 80 80 would decode to 0 in three bytes, and F4 90 80 80 to 0x110000; the lead byte alone
    // rules out neither.
    const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    if (overlong || surrogate || point > 0x10FFFF)
        return 0;
    return length;
}

// Writes at most three bytes, so the point must not exceed 0xFFFF; ShownName passes nothing above
// U+FFFD. 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t point)
{
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

// Windows-1252 bytes 0x80..0x9F; the five it leaves undefined become U+FFFD.
constexpr std::array<std::uint16_t, 32> Cp1252High = { 0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020,
    0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C,
    0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178 };

constexpr std::uint32_t Replacement = 0xFFFD;

bool IsControl(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}

} // namespace

bool IsValidUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::size_t CharacterCount(std::string_view text)
{
    if (!IsValidUtf8(text))
        return text.size();
    std::size_t count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

std::string ShownName(std::string_view bytes)
{
    std::string shown;
    shown.reserve(bytes.size());
    // One invalid sequence anywhere makes every high byte count as Windows-1252: C3 A9 alone shows
    // as one letter, but C3 A9 FF as three characters.
    const bool utf8 = IsValidUtf8(bytes);
    for (std::size_t at = 0; at < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[at]);
        if (IsControl(c)) {
            AppendUtf8(shown, Replacement);
            ++at;
        } else if (c < 0x80) {
            shown += static_cast<char>(c);
            ++at;
        } else if (utf8) {
            // A UTF-8 C1 control (U+0080..U+009F) is no more showable than a C0 one.
            const std::size_t length = Utf8SequenceLength(bytes, at);
            // Reading the next byte stays within bounds because valid UTF-8 always has one after
            // C2.
            if (c == 0xC2 && static_cast<unsigned char>(bytes[at + 1]) < 0xA0)
                AppendUtf8(shown, Replacement);
            else
                shown.append(bytes.substr(at, length));
            at += length;
        } else {
            // From 0xA0 up Windows-1252 bytes equal their code points; only 0x80 to 0x9F need the
            // table, so 0x80 takes entry 0, U+20AC.
            AppendUtf8(shown, c < 0xA0 ? Cp1252High[c - 0x80] : c);
            ++at;
        }
    }
    return shown;
}

std::string FoldedName(std::string_view shown)
{
    std::string folded(shown);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

std::string HtmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    // One pass over the input, so the ampersands that the replacements bring in are not escaped
    // again.
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string JsonString(std::string_view text)
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || c == '<' || c == '>' || c == '&') {
            // Markup characters as escapes too, so the text is safe inside a <script> block.
            out += "\\u00";
            out += Hex[byte >> 4];
            out += Hex[byte & 0x0F];
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

bool IsBlankName(std::string_view shown)
{
    // UTF-8 of the characters that show nothing: no-break space, soft hyphen,
    // the Unicode spaces U+2000..U+200A, zero-width space, non-joiner and
    // joiner, marks of direction, narrow no-break space, medium mathematical
    // space, word joiner, ideographic space, byte-order mark; and U+FFFD is
    // not among them (it shows).
    static constexpr std::string_view Invisible[] = { "\xC2\xA0", "\xC2\xAD", "\xE2\x80\x80", "\xE2\x80\x81",
        "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87",
        "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\x8B", "\xE2\x80\x8C", "\xE2\x80\x8D",
        "\xE2\x80\x8E", "\xE2\x80\x8F", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE2\x81\xA0", "\xE3\x80\x80",
        "\xEF\xBB\xBF" };
    while (!shown.empty()) {
        if (shown.front() == ' ' || shown.front() == '\t') {
            shown.remove_prefix(1);
            continue;
        }
        const auto invisible = std::find_if(std::begin(Invisible), std::end(Invisible),
            [shown](std::string_view mark) { return shown.starts_with(mark); });
        // The first character that is neither white space nor in the list settles it; an empty
        // name falls through to true.
        if (invisible == std::end(Invisible))
            return false;
        shown.remove_prefix(invisible->size());
    }
    return true;
}

// The order matters: ignorable characters go before normalisation, since a joiner between a letter
// and its combining accent would keep the two from composing, and the ends are trimmed last, on
// the normalised text.
std::string SameNameKey(std::string_view bytes)
{
    const std::string shown = ShownName(bytes);
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(shown.data(), static_cast<std::int32_t>(shown.size())));
    icu::UnicodeString visible;
    for (std::int32_t at = 0; at < text.length();) {
        const UChar32 point = text.char32At(at);
        at += U16_LENGTH(point);
        if (u_hasBinaryProperty(point, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) || u_charType(point) == U_FORMAT_CHAR)
            continue;
        visible.append(point);
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
    icu::UnicodeString normal = U_SUCCESS(status) ? nfkc->normalize(visible, status) : visible;
    // One test covers both a normaliser that could not be got and a normalize call that failed, as
    // both report through status.
    if (U_FAILURE(status))
        normal = visible; // ICU's data missing: compared as written rather than not at all
    std::int32_t first = 0;
    std::int32_t end = normal.length();
    while (first < end && u_isUWhiteSpace(normal.char32At(first)))
        first += U16_LENGTH(normal.char32At(first));
    // char32At on the second half of a surrogate pair returns the whole character, so end moves
    // back by two units for it and never splits a pair.
    while (end > first && u_isUWhiteSpace(normal.char32At(end - 1)))
        end -= U16_LENGTH(normal.char32At(end - 1));
    std::string key;
    normal.tempSubStringBetween(first, end).toUTF8String(key);
    return key;
}
