#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class TRecordsList;

// The modulus of the upload's check value. The site server (siteserver/)
// verifies with this same constant; a different number on either side makes
// every upload fail.
inline constexpr std::int32_t CheckValueModulus = 9973;

// A form value as it goes into the upload body: the characters that would
// change the form's structure ('&', '=', '+', '%', CR, LF) as %XX, every other
// byte unchanged, so the receiving script decodes the same text.
[[nodiscard]] std::string EncodeFormValue(std::string_view value);

// The check value: for each entry, score times its position counted from 1,
// taken as a signed 32-bit product and reduced modulo CheckValueModulus (the
// remainder keeps the product's sign); the terms added in signed 32 bits.
[[nodiscard]] std::int32_t CheckValue(std::span<const std::int32_t> scores);
[[nodiscard]] std::int32_t CheckValue(const TRecordsList& records);

// The table as the start of the upload body:
// "g=<game>&n[0]=<name>&s[0]=<score>&...&r=<check>&nr=<capacity>".
[[nodiscard]] std::string BuildPostData(const TRecordsList& records, std::string_view gameName);
