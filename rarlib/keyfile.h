// The file in which derived keys outlive the process: a list of entries, each
// naming its password, salt and round count by a digest (never the password
// itself) and holding the keys one derivation gave for them. Bytes in, bytes
// out; the library reads and writes the file.
#pragma once

#include "rarcrypto.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace rar5 {

// SHA-256 of the password's bytes (as the key chain takes them), the salt and
// the round count.
using TKeyId = std::array<std::uint8_t, 32>;

[[nodiscard]] TKeyId KeyIdOf(std::string_view password, const TSalt& salt, int count);

struct TStoredKeys {
    TKeyId Id {};
    TDerivedKeys Keys;
};

// Entries the file keeps at most; the oldest go first.
inline constexpr std::size_t KeyFileCapacity = 32;

// The entries of a key file, oldest first. A file of another kind gives none;
// an entry that is cut short or whose own checksum fails is left out. Such an
// entry only costs a derivation, so nothing is reported.
[[nodiscard]] std::vector<TStoredKeys> ParseKeyFile(std::span<const std::uint8_t> bytes);

// The file's bytes for `entries` (oldest first), at most KeyFileCapacity of them
// (the newest).
[[nodiscard]] std::vector<std::uint8_t> KeyFileBytes(std::span<const TStoredKeys> entries);

} // namespace rar5
