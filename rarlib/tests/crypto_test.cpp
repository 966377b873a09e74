#include "rarcrypto.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Hex(std::span<const std::uint8_t> bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (const auto b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

template <std::size_t N> std::array<std::uint8_t, N> FromHex(const std::string& hex)
{
    std::array<std::uint8_t, N> out {};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = static_cast<std::uint8_t>(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
    return out;
}

// Published vectors of the format: a fault anywhere in the key chain (round
// count, block index, the fold of the check value) changes these values.
TEST(RarCrypto, CheckValueMatchesThePublishedVector)
{
    const auto keys = rar5::DeriveKeys("hashcat", FromHex<16>("74575567518807622265582327032280"), 15);
    EXPECT_EQ(Hex(keys.Check), "9843834ed0f7c754");
}

TEST(RarCrypto, KeyedCrcMatchesThePublishedVector)
{
    const auto hashKey = FromHex<32>("358eb01bed0cc6d9e6c4f8fef1b02adf173215e59325f70c788d46bc5b678464");
    EXPECT_EQ(rar5::KeyedCrc32(hashKey, 0xefe883ba), 0x292f7419u);
}

TEST(RarCrypto, PasswordIsCutAfter127Characters)
{
    const std::string ascii(130, 'a');
    EXPECT_EQ(rar5::PasswordBytes(ascii).size(), 127u);
    std::string twoByte;
    for (int i = 0; i < 130; ++i)
        twoByte += "\xc3\xa9";
    EXPECT_EQ(rar5::PasswordBytes(twoByte).size(), 254u);
    EXPECT_EQ(rar5::PasswordBytes("short"), "short");
}

TEST(RarCrypto, AesRoundTripAndRefusesPartialBlocks)
{
    rar5::TKey key {};
    key[0] = 7;
    rar5::TIv iv {};
    iv[3] = 9;
    std::vector<std::uint8_t> plain(48, 0x5a), cipher, back;
    ASSERT_TRUE(rar5::AesCbcEncrypt(key, iv, plain, cipher));
    EXPECT_NE(cipher, plain);
    ASSERT_TRUE(rar5::AesCbcDecrypt(key, iv, cipher, back));
    EXPECT_EQ(back, plain);
    plain.resize(17);
    EXPECT_FALSE(rar5::AesCbcEncrypt(key, iv, plain, cipher));
}

} // namespace
