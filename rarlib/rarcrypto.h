// Cryptographic building blocks of the RAR 5.0 format: the key chain,
// AES-256-CBC, the password check value and the keyed form of a CRC32.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rar5 {

using TSalt = std::array<std::uint8_t, 16>;
using TIv = std::array<std::uint8_t, 16>;
using TKey = std::array<std::uint8_t, 32>;
using TCheckValue = std::array<std::uint8_t, 8>;
using TCheckSum = std::array<std::uint8_t, 4>;
using TBlake2Digest = std::array<std::uint8_t, 32>;

// The readers refuse larger iteration exponents: 2^24 rounds already take seconds.
inline constexpr int MaxKdfCount = 24;
// The exponent current archivers use.
inline constexpr int DefaultKdfCount = 15;

// Everything one PBKDF2-HMAC-SHA256 chain yields for a password and salt.
struct TDerivedKeys {
    TKey AesKey {};
    TKey HashKey {};
    TCheckValue Check {};
};

// The password as the format feeds it to the key chain: its UTF-8 bytes, cut
// after 127 characters.
[[nodiscard]] std::string PasswordBytes(std::string_view utf8);

// Runs the chain with 2^count + 32 rounds and takes the three values on its way.
[[nodiscard]] TDerivedKeys DeriveKeys(std::string_view password, const TSalt& salt, int count);

// First four bytes of SHA-256 of the check value, stored beside it.
[[nodiscard]] TCheckSum CheckValueSum(const TCheckValue& check);

// CRC32 as stored for an encrypted member whose checksums are keyed.
[[nodiscard]] std::uint32_t KeyedCrc32(const TKey& hashKey, std::uint32_t crc);

[[nodiscard]] std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

// BLAKE2sp (eight BLAKE2s leaves in parallel, 32-byte digest) of the bytes.
[[nodiscard]] TBlake2Digest Blake2sp(std::span<const std::uint8_t> bytes);

// BLAKE2sp digest as stored for an encrypted member whose checksums are keyed:
// HMAC-SHA256 with the hash key.
[[nodiscard]] TBlake2Digest KeyedBlake2sp(const TKey& hashKey, const TBlake2Digest& digest);

// Unix seconds as Windows FILETIME, and back (nullopt before 1970 or past 2106).
[[nodiscard]] constexpr std::uint64_t FileTimeFromUnix(std::uint64_t seconds, std::uint32_t nanoseconds = 0)
{
    return (seconds + 11644473600u) * 10000000u + nanoseconds / 100u;
}
[[nodiscard]] constexpr std::optional<std::uint32_t> UnixFromFileTime(std::uint64_t fileTime)
{
    const std::uint64_t seconds = fileTime / 10000000u;
    if (seconds < 11644473600u || seconds - 11644473600u > 0xFFFFFFFFu)
        return std::nullopt;
    return static_cast<std::uint32_t>(seconds - 11644473600u);
}

// AES-256-CBC without padding; the length must be a multiple of 16.
[[nodiscard]] bool AesCbcDecrypt(
    const TKey& key, const TIv& iv, std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out);
[[nodiscard]] bool AesCbcEncrypt(
    const TKey& key, const TIv& iv, std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out);

[[nodiscard]] constexpr std::uint64_t RoundUp16(std::uint64_t n)
{
    return (n + 15) & ~std::uint64_t { 15 };
}

} // namespace rar5
