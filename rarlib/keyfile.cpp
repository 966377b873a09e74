#include "keyfile.h"

#include <openssl/sha.h>

#include <algorithm>
#include <string>

namespace rar5 {

namespace {

// The file's first bytes; a file that does not start with them is not ours.
constexpr std::array<std::uint8_t, 8> Magic { 'B', 'R', 'K', 'R', 'A', 'R', 'K', '1' };

// An entry: id, AES key, hash key, check value, then the first four bytes of
// SHA-256 of those 104 bytes.
constexpr std::size_t EntryBody = 32 + 32 + 32 + 8;
constexpr std::size_t EntrySize = EntryBody + 4;

using TSum = std::array<std::uint8_t, 4>;

TSum SumOf(std::span<const std::uint8_t> body)
{
    std::array<std::uint8_t, SHA256_DIGEST_LENGTH> digest {};
    ::SHA256(body.data(), body.size(), digest.data());
    TSum sum {};
    std::copy_n(digest.begin(), sum.size(), sum.begin());
    return sum;
}

template <std::size_t N> void Put(std::vector<std::uint8_t>& out, const std::array<std::uint8_t, N>& bytes)
{
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// The caller has checked that N bytes are left at `at`.
template <std::size_t N>
void Take(std::span<const std::uint8_t> in, std::size_t& at, std::array<std::uint8_t, N>& bytes)
{
    std::copy_n(in.begin() + static_cast<std::ptrdiff_t>(at), N, bytes.begin());
    at += N;
}

} // namespace

TKeyId KeyIdOf(std::string_view password, const TSalt& salt, int count)
{
    // The count and the salt have fixed sizes, so the password's bytes follow
    // them without a separator.
    std::string message = "rar5 derived keys";
    message.push_back('\0');
    message.push_back(static_cast<char>(count));
    message.append(salt.begin(), salt.end());
    message += PasswordBytes(password);
    TKeyId id {};
    ::SHA256(reinterpret_cast<const unsigned char*>(message.data()), message.size(), id.data());
    return id;
}

std::vector<TStoredKeys> ParseKeyFile(std::span<const std::uint8_t> bytes)
{
    std::vector<TStoredKeys> entries;
    if (bytes.size() < Magic.size() || !std::equal(Magic.begin(), Magic.end(), bytes.begin()))
        return entries;
    for (std::size_t at = Magic.size(); bytes.size() - at >= EntrySize;) {
        const auto body = bytes.subspan(at, EntryBody);
        TStoredKeys entry;
        TSum sum {};
        Take(bytes, at, entry.Id);
        Take(bytes, at, entry.Keys.AesKey);
        Take(bytes, at, entry.Keys.HashKey);
        Take(bytes, at, entry.Keys.Check);
        Take(bytes, at, sum);
        if (sum == SumOf(body))
            entries.push_back(entry);
    }
    if (entries.size() > KeyFileCapacity)
        entries.erase(entries.begin(), entries.end() - static_cast<std::ptrdiff_t>(KeyFileCapacity));
    return entries;
}

std::vector<std::uint8_t> KeyFileBytes(std::span<const TStoredKeys> entries)
{
    if (entries.size() > KeyFileCapacity)
        entries = entries.last(KeyFileCapacity);
    std::vector<std::uint8_t> out(Magic.begin(), Magic.end());
    out.reserve(Magic.size() + entries.size() * EntrySize);
    for (const TStoredKeys& entry : entries) {
        const std::size_t start = out.size();
        Put(out, entry.Id);
        Put(out, entry.Keys.AesKey);
        Put(out, entry.Keys.HashKey);
        Put(out, entry.Keys.Check);
        Put(out, SumOf(std::span(out).subspan(start)));
    }
    return out;
}

} // namespace rar5
