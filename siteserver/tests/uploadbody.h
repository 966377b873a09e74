#pragma once

#include "postdata.h"
#include "upload.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

// Bodies as ScorePost builds them, for the tests: the given results first,
// the rest of the ten places "Empty" with 0, names encoded as ScorePost
// encodes them, the check value computed with the shared modulus.
inline std::string UploadBody(const std::vector<std::pair<std::string, std::int32_t>>& results,
    const std::string& email = {}, const std::string& mailList = {})
{
    std::array<std::int32_t, UploadEntries> scores {};
    std::string body = "g=Brikavo&";
    for (int i = 0; i < UploadEntries; ++i) {
        const bool given = i < static_cast<int>(results.size());
        const std::string name = given ? results[static_cast<std::size_t>(i)].first : "Empty";
        scores[static_cast<std::size_t>(i)] = given ? results[static_cast<std::size_t>(i)].second : 0;
        body += "n[" + std::to_string(i) + "]=" + EncodeFormValue(name) + "&s[" + std::to_string(i)
            + "]=" + std::to_string(scores[static_cast<std::size_t>(i)]) + "&";
    }
    body += "r=" + std::to_string(CheckValue(std::span<const std::int32_t>(scores))) + "&nr=10&email="
        + EncodeFormValue(email) + "&addtomaillist=" + EncodeFormValue(mailList) + "\r\n";
    return body;
}

// `body` with the first `from` replaced by `to`.
inline std::string Replaced(std::string body, const std::string& from, const std::string& to)
{
    const std::size_t at = body.find(from);
    if (at != std::string::npos)
        body.replace(at, from.size(), to);
    return body;
}
