/*
 * Turns the body of a score post into a verified table or a refusal that carries its reason.
 * ParseUpload splits the body into fields, checks that their names are exactly the expected list
 * in the expected order, and from then on reads values by position. That order matters, as the
 * indexes are valid only once the layout has passed. Names are decoded while splitting; values
 * stay encoded views into the caller's body until their own check.
 */
#include "upload.h"

#include "decimal.h"
#include "names.h"
#include "postdata.h"
#include "urlquery.h"

#include <algorithm>
#include <span>
#include <vector>

namespace {

// Value points into the body being parsed, so a TField must not outlive that body. Name owns its
// text because decoding can change it.
struct TField {
    std::string Name; // decoded: "n%5B0%5D" is "n[0]"
    std::string_view Value; // still encoded
};

// The field names in the order ScorePost sends them.
const std::vector<std::string>& ExpectedNames()
{
    // Built on the first call and kept, so the returned reference stays valid. With ten entries
    // the list has 1 + 20 + 4 = 25 names: g at 0, n[i] at 1 + 2i, s[i] at 2 + 2i, r at 21.
    // ParseUpload reads by these positions, so a change here must be matched there.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list { "g" };
        for (int i = 0; i < UploadEntries; ++i) {
            list.push_back("n[" + std::to_string(i) + "]");
            list.push_back("s[" + std::to_string(i) + "]");
        }
        for (const char* name : { "r", "nr", "email", "addtomaillist" })
            list.push_back(name);
        return list;
    }();
    return names;
}

// Shows a field name or value in a reason: printable ASCII as it is, other
// bytes as \xHH, cut after 40 bytes.
std::string Quoted(std::string_view text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out = "'";
    for (const char c : text.substr(0, 40)) {
        // A plain char may be negative. As unsigned, the shift and the mask each give 0 to 15, a
        // valid index into Hex: byte 0xC3 is shown as \xC3.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            out += "\\x";
            out += Hex[byte >> 4];
            out += Hex[byte & 0x0F];
        }
    }
    if (text.size() > 40)
        out += "...";
    return out + "'";
}

TUploadParse Refuse(std::string reason)
{
    return TUploadParse { std::nullopt, TResult::Failure(std::move(reason)) };
}

// Splits the body into fields; the reason when a field has no '='.
std::optional<std::string> SplitFields(std::string_view body, std::vector<TField>& fields)
{
    // 25 expected names plus 8 make 33, so a table of up to fourteen entries (1 + 28 + 4 fields)
    // still reaches the nr check. A 34th field stops the split and bounds the work CheckLayout can
    // get.
    const std::size_t limit = ExpectedNames().size() + 8;
    std::size_t start = 0;
    while (true) {
        // After the last '&' find gives npos, which min turns into the end of the body. An empty
        // body or a trailing '&' therefore yields an empty field, refused because it has no '='.
        const std::size_t end = std::min(body.find('&', start), body.size());
        const std::string_view field = body.substr(start, end - start);
        const std::size_t equals = field.find('=');
        if (equals == std::string_view::npos)
            return "field " + Quoted(field) + " has no '='";
        if (fields.size() == limit)
            return "more fields than an upload has";
        fields.push_back({ DecodeFormValue(field.substr(0, equals)), field.substr(equals + 1) });
        if (end == body.size())
            return std::nullopt;
        start = end + 1;
    }
}

// Every expected field exactly once, nothing else, in the expected order.
std::optional<std::string> CheckLayout(const std::vector<TField>& fields)
{
    const std::vector<std::string>& expected = ExpectedNames();
    for (const TField& field : fields) {
        if (std::find(expected.begin(), expected.end(), field.Name) == expected.end())
            return "unknown field " + Quoted(field.Name);
        if (std::count_if(fields.begin(), fields.end(), [&](const TField& f) { return f.Name == field.Name; })
            > 1)
            return "field " + Quoted(field.Name) + " appears more than once";
    }
    for (const std::string& name : expected)
        if (std::none_of(fields.begin(), fields.end(), [&](const TField& f) { return f.Name == name; }))
            return "field '" + name + "' is missing";
    // By now the names are known, unique and complete, so both lists have the same length and
    // expected[i] is in range.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].Name != expected[i])
            return "field '" + expected[i] + "' is out of order";
    return std::nullopt;
}

std::optional<std::int32_t> ParseScore(std::string_view text)
{
    // Decimal digits only: no sign, no spaces; ParseDecimal refuses overflow.
    if (text.empty() || text.size() > 10
        || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return ParseDecimal(text);
}

} // namespace

std::string DecodeFormValue(std::string_view value)
{
    // ScorePost leaves '+' as it is.
    return DecodeUrlPart(value, PlusIsSpace::No);
}

TUploadParse ParseUpload(std::string_view body)
{
    if (body.size() > MaxUploadBytes)
        return Refuse("the upload is longer than " + std::to_string(MaxUploadBytes) + " bytes");
    // CR LF is tested first because it also ends with LF. A line end left in place would become
    // part of the addtomaillist value.
    if (body.ends_with("\r\n"))
        body.remove_suffix(2);
    else if (body.ends_with("\n"))
        body.remove_suffix(1);
    std::vector<TField> fields;
    if (auto reason = SplitFields(body, fields))
        return Refuse(*reason);
    // A table of another size fails on its own field before any other check.
    for (const TField& field : fields)
        if (field.Name == "nr" && field.Value != std::to_string(UploadEntries))
            return Refuse("nr must be " + std::to_string(UploadEntries) + ", not " + Quoted(field.Value));
    if (auto reason = CheckLayout(fields))
        return Refuse(*reason);

    TUpload upload;
    upload.Game = DecodeFormValue(fields[0].Value);
    // Compared after decoding, so an escaped spelling such as %42rikavo passes too.
    if (upload.Game != "Brikavo")
        return Refuse("unknown game " + Quoted(upload.Game));
    std::vector<std::int32_t> scores;
    for (int i = 0; i < UploadEntries; ++i) {
        TUploadEntry& entry = upload.Entries[static_cast<std::size_t>(i)];
        entry.Name = DecodeFormValue(fields[static_cast<std::size_t>(1 + 2 * i)].Value);
        if (CharacterCount(entry.Name) > MaxNameCharacters)
            return Refuse("n[" + std::to_string(i) + "] is longer than " + std::to_string(MaxNameCharacters)
                + " characters");
        const std::string_view scoreText = fields[static_cast<std::size_t>(2 + 2 * i)].Value;
        const auto score = ParseScore(scoreText);
        if (!score)
            return Refuse(
                "s[" + std::to_string(i) + "] is not a score from 0 to 2147483647: " + Quoted(scoreText));
        entry.Score = *score;
        scores.push_back(*score);
    }
    // The first index after the table, 21: r is there, nr at 22, email at 23 and addtomaillist at
    // 24.
    const std::size_t tail = 1 + 2 * UploadEntries;
    const std::string_view checkText = fields[tail].Value;
    const auto check = ParseDecimal(checkText);
    if (!check)
        return Refuse("r is not a decimal number: " + Quoted(checkText));
    // The check covers all ten scores in table order, the filler zeros included, so it has to wait
    // until the loop has collected them.
    if (*check != CheckValue(std::span<const std::int32_t>(scores)))
        return Refuse("r does not match the scores");
    upload.CheckValue = *check;
    upload.Email = DecodeFormValue(fields[tail + 2].Value);
    if (CharacterCount(upload.Email) > MaxEmailCharacters)
        return Refuse("email is longer than " + std::to_string(MaxEmailCharacters) + " characters");
    upload.MailList = DecodeFormValue(fields[tail + 3].Value);
    if (upload.MailList != "" && upload.MailList != "yes")
        return Refuse("addtomaillist must be 'yes' or empty, not " + Quoted(upload.MailList));
    return TUploadParse { std::move(upload), TResult::Success() };
}
