/*
 * Turns a records table into the form text of an upload. BuildPostData walks the entries for names
 * and scores, then CheckValue walks the same table again, so both must see the same order. Names
 * pass through EncodeFormValue, while numbers go in as plain decimal.
 */
#include "postdata.h"

#include "reclist.h"

#include <string_view>
#include <vector>

namespace {

// Wraps like the signed 32-bit arithmetic the receiving side does.
std::int32_t Wrap32(std::int64_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

} // namespace

std::string EncodeFormValue(std::string_view value)
{
    static constexpr std::string_view Reserved = "&=+%\r\n";
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(value.size());
    for (const char c : value) {
        if (Reserved.find(c) == std::string_view::npos) {
            result += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        result += '%';
        // '&' is 0x26, so the two halves of the byte pick '2' and '6' and the result is "%26".
        result += Hex[byte >> 4];
        result += Hex[byte & 0x0F];
    }
    return result;
}

std::int32_t CheckValue(std::span<const std::int32_t> scores)
{
    std::int32_t sum = 0;
    std::int64_t position = 1;
    for (const std::int32_t score : scores) {
        // The 64-bit position keeps the multiplication from overflowing before Wrap32 cuts it;
        // scores 10000 and 5000 both give the product 10000.
        const std::int32_t product = Wrap32(score * position++);
        // Only the term is reduced, not the sum: 10000 % 9973 is 27, so those two scores add up to
        // 54.
        sum = Wrap32(static_cast<std::int64_t>(sum) + product % CheckValueModulus);
    }
    return sum;
}

std::int32_t CheckValue(const TRecordsList& records)
{
    std::vector<std::int32_t> scores;
    for (const TEntryRecord& entry : records.Entries())
        scores.push_back(entry.Score);
    return CheckValue(scores);
}

std::string BuildPostData(const TRecordsList& records, std::string_view gameName)
{
    std::string data = "g=" + EncodeFormValue(gameName) + "&";
    int position = 0;
    for (const TEntryRecord& entry : records.Entries()) {
        const std::string index = std::to_string(position++);
        data += "n[" + index + "]=" + EncodeFormValue(entry.Name) + "&s[" + index
            + "]=" + std::to_string(entry.Score) + "&";
    }
    data += "r=" + std::to_string(CheckValue(records)) + "&nr=" + std::to_string(records.Capacity());
    return data;
}
