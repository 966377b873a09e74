#include "rar5.h"
#include "rarcrypto.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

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

// BLAKE2sp against digests computed independently with Python's hashlib
// (blake2s with fanout 8, depth 2, inner size 32: eight leaves taking the
// 64-byte blocks in turn, a root over their digests). The lengths cover
// an empty input, part of a block, exactly one block for a leaf, one stride
// of all eight leaves and a byte either side of it.
TEST(RarCrypto, Blake2spMatchesAnIndependentTreeHash)
{
    const std::pair<std::size_t, const char*> vectors[] = {
        { 0, "dd0e891776933f43c7d032b08a917e25741f8aa9a12c12e1cac8801500f2ca4f" },
        { 1, "a6b9eecc25227ad788c99d3f236debc8da408849e9a5178978727a81457f7239" },
        { 64, "52603b6cbfad4966cb044cb267568385cf35f21e6c45cf30aed19832cb51e9f5" },
        { 511, "8e1e8ee1ffa0a01028fff3bff0ae9df2565a82e55a04e9541bb78b9c4778336f" },
        { 512, "8d9e357863298dd8364b7caf4234317f8a49f180d788b7abffb521925f1e1ff1" },
        { 513, "8a4bc3330497e681f15daf24fc496044a1c32bf0a837a210399e1ae4af7e92be" },
        { 1000, "611f1af6610cdaf674ec2c9178f6376ebe234ef50998a3be3f1fa698fb779274" },
        { 4096, "dd02c617ddc87d204cbcb5795b637368467fa516710f880e9c782b00b0dca78c" },
    };
    for (const auto& [size, digest] : vectors) {
        std::vector<std::uint8_t> data(size);
        for (std::size_t i = 0; i < size; ++i)
            data[i] = static_cast<std::uint8_t>(i % 251);
        EXPECT_EQ(Hex(rar5::Blake2sp(data)), digest) << size << " bytes";
    }
}

// The keyed form is HMAC-SHA256 of the digest with the hash key (the same
// published hash key as above; digest of the 1000-byte input).
TEST(RarCrypto, KeyedBlake2spIsTheDigestsHmacWithTheHashKey)
{
    const auto hashKey = FromHex<32>("358eb01bed0cc6d9e6c4f8fef1b02adf173215e59325f70c788d46bc5b678464");
    const auto digest = FromHex<32>("611f1af6610cdaf674ec2c9178f6376ebe234ef50998a3be3f1fa698fb779274");
    EXPECT_EQ(Hex(rar5::KeyedBlake2sp(hashKey, digest)),
        "0762fd5a2b764e8070d0f58b7888460cb7f7805ef1bdfdca49540db94c87eeaf");
}

// Threads that ask for the same keys together get one derivation: the first
// derives while the others wait for its result. The deriver holds the first
// call until every other thread waits for it, or until a second call shows
// that a thread derived instead of waiting.
TEST(RarKeyCache, ThreadsAskingTogetherShareOneDerivation)
{
    constexpr int Threads = 6;
    std::mutex lock;
    std::condition_variable changed;
    int calls = 0;
    rar5::TKeyCache* cache = nullptr;
    rar5::TKeyCache shared([&](std::string_view password, const rar5::TSalt& salt, int count) {
        {
            std::unique_lock held(lock);
            ++calls;
            changed.notify_all();
            // Waiting() changes under the cache's own lock, which signals
            // nothing here: look again every millisecond.
            while (calls == 1 && cache->Waiting() != Threads - 1)
                changed.wait_for(held, std::chrono::milliseconds(1));
        }
        return rar5::DeriveKeys(password, salt, count);
    });
    cache = &shared;
    const rar5::TSalt salt {};
    std::vector<rar5::TDerivedKeys> got(Threads);
    std::vector<std::thread> threads;
    for (int i = 0; i < Threads; ++i)
        threads.emplace_back([&, i] { got[i] = shared.Get("password", salt, 4); });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(shared.Derivations(), 1U);
    const auto expected = rar5::DeriveKeys("password", salt, 4);
    for (const auto& keys : got)
        EXPECT_EQ(keys.AesKey, expected.AesKey);
}

// A derivation that fails leaves no thread waiting for it forever: the next
// caller derives again.
TEST(RarKeyCache, FailedDerivationIsTriedAgain)
{
    int calls = 0;
    rar5::TKeyCache cache([&](std::string_view password, const rar5::TSalt& salt, int count) {
        if (++calls == 1)
            throw std::runtime_error("no memory");
        return rar5::DeriveKeys(password, salt, count);
    });
    const rar5::TSalt salt {};
    EXPECT_THROW((void)cache.Get("password", salt, 4), std::runtime_error);
    EXPECT_EQ(cache.Get("password", salt, 4).AesKey, rar5::DeriveKeys("password", salt, 4).AesKey);
    EXPECT_EQ(calls, 2);
}
