#include "rarcrypto.h"

// The key chain uses the one-shot SHA-256 state (see THmacSha256), which
// OpenSSL 3 marks deprecated in favour of the slower digest contexts.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <blake2.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <zlib.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace rar5 {

namespace {

constexpr std::size_t Sha256Size = 32;
constexpr std::size_t Sha256Block = 64;
constexpr std::size_t MaxPasswordChars = 127;

// OpenSSL's first use would read the system's configuration file, which
// sets up TLS policy and optional providers and brings their code into
// memory; archives need neither. The first call of the process decides,
// so this one runs as the library is loaded.
[[maybe_unused]] const bool CryptoReady = OPENSSL_init_crypto(OPENSSL_INIT_NO_LOAD_CONFIG, nullptr) == 1;

struct TCipherCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using TCipherCtx = std::unique_ptr<EVP_CIPHER_CTX, TCipherCtxFree>;

// HMAC-SHA256 with the inner and outer pads absorbed once, so that each of
// the key chain's many rounds costs two plain state copies and two one-block
// hashes. The chain runs tens of thousands of rounds per key; the message
// digest interface of OpenSSL 3 allocates and frees a context on every copy,
// which made that copy cost more than the hashing itself, so the rounds use
// the one-shot SHA-256 state (same code and CPU instructions underneath).
class THmacSha256 {
public:
    explicit THmacSha256(std::span<const std::uint8_t> key)
    {
        std::array<std::uint8_t, Sha256Block> block {};
        if (key.size() > Sha256Block)
            ::SHA256(key.data(), key.size(), block.data());
        else
            std::copy(key.begin(), key.end(), block.begin());
        std::array<std::uint8_t, Sha256Block> pad {};
        for (std::size_t i = 0; i < Sha256Block; ++i)
            pad[i] = block[i] ^ 0x36;
        Absorb(Inner, pad);
        for (std::size_t i = 0; i < Sha256Block; ++i)
            pad[i] = block[i] ^ 0x5c;
        Absorb(Outer, pad);
    }

    void Mac(std::span<const std::uint8_t> message, std::uint8_t* out) const
    {
        std::array<std::uint8_t, Sha256Size> inner {};
        SHA256_CTX work = Inner;
        SHA256_Update(&work, message.data(), message.size());
        SHA256_Final(inner.data(), &work);
        work = Outer;
        SHA256_Update(&work, inner.data(), inner.size());
        SHA256_Final(out, &work);
    }

private:
    static void Absorb(SHA256_CTX& ctx, std::span<const std::uint8_t> pad)
    {
        if (SHA256_Init(&ctx) != 1 || SHA256_Update(&ctx, pad.data(), pad.size()) != 1)
            throw std::runtime_error("SHA-256 is not available");
    }

    SHA256_CTX Inner {};
    SHA256_CTX Outer {};
};

bool AesCbc(bool encrypt, const TKey& key, const TIv& iv, std::span<const std::uint8_t> in,
    std::vector<std::uint8_t>& out)
{
    if (in.size() % 16 != 0)
        return false;
    TCipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        throw std::bad_alloc();
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        return false;
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    out.resize(in.size());
    std::size_t done = 0;
    // EVP takes int lengths; feed large members in pieces.
    constexpr std::size_t Piece = 1 << 24;
    while (done < in.size()) {
        const std::size_t n = std::min(Piece, in.size() - done);
        int written = 0;
        if (EVP_CipherUpdate(ctx.get(), out.data() + done, &written, in.data() + done, static_cast<int>(n))
                != 1
            || static_cast<std::size_t>(written) != n)
            return false;
        done += n;
    }
    int tail = 0;
    return EVP_CipherFinal_ex(ctx.get(), out.data() + done, &tail) == 1 && tail == 0;
}

} // namespace

std::string PasswordBytes(std::string_view utf8)
{
    std::size_t chars = 0;
    std::size_t i = 0;
    for (; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if ((c & 0xC0) != 0x80) {
            if (chars == MaxPasswordChars)
                break;
            ++chars;
        }
    }
    return std::string(utf8.substr(0, i));
}

TDerivedKeys DeriveKeys(std::string_view password, const TSalt& salt, int count)
{
    const std::string pw = PasswordBytes(password);
    THmacSha256 hmac({ reinterpret_cast<const std::uint8_t*>(pw.data()), pw.size() });
    std::array<std::uint8_t, 20> first {};
    std::copy(salt.begin(), salt.end(), first.begin());
    first[19] = 1; // block index 1, big-endian
    std::array<std::uint8_t, Sha256Size> u {};
    hmac.Mac(first, u.data());
    std::array<std::uint8_t, Sha256Size> sum = u;

    TDerivedKeys keys;
    const std::uint64_t rounds = std::uint64_t { 1 } << count;
    std::array<std::uint8_t, Sha256Size> check {};
    for (std::uint64_t round = 2; round <= rounds + 32; ++round) {
        hmac.Mac(u, u.data());
        for (std::size_t i = 0; i < Sha256Size; ++i)
            sum[i] ^= u[i];
        if (round == rounds)
            keys.AesKey = sum;
        else if (round == rounds + 16)
            keys.HashKey = sum;
        else if (round == rounds + 32)
            check = sum;
    }
    for (std::size_t i = 0; i < Sha256Size; ++i)
        keys.Check[i % keys.Check.size()] ^= check[i];
    return keys;
}

TCheckSum CheckValueSum(const TCheckValue& check)
{
    std::array<std::uint8_t, Sha256Size> digest {};
    SHA256(check.data(), check.size(), digest.data());
    TCheckSum sum {};
    std::copy_n(digest.begin(), sum.size(), sum.begin());
    return sum;
}

std::uint32_t KeyedCrc32(const TKey& hashKey, std::uint32_t crc)
{
    const std::array<std::uint8_t, 4> raw { static_cast<std::uint8_t>(crc),
        static_cast<std::uint8_t>(crc >> 8), static_cast<std::uint8_t>(crc >> 16),
        static_cast<std::uint8_t>(crc >> 24) };
    std::array<std::uint8_t, Sha256Size> digest {};
    THmacSha256(hashKey).Mac(raw, digest.data());
    std::uint32_t folded = 0;
    for (std::size_t i = 0; i < Sha256Size; ++i)
        folded ^= std::uint32_t { digest[i] } << (8 * (i % 4));
    return folded;
}

std::uint32_t Crc32(std::span<const std::uint8_t> bytes)
{
    return static_cast<std::uint32_t>(crc32_z(crc32_z(0, nullptr, 0), bytes.data(), bytes.size()));
}

TBlake2Digest Blake2sp(std::span<const std::uint8_t> bytes)
{
    blake2sp_state state;
    TBlake2Digest digest {};
    if (blake2sp_init(&state, digest.size()) != 0)
        throw std::runtime_error("BLAKE2sp is not available");
    // libb2 takes size_t lengths, but feed large members in pieces all the same.
    constexpr std::size_t Piece = 1 << 24;
    for (std::size_t done = 0; done < bytes.size(); done += Piece)
        (void)blake2sp_update(&state, bytes.data() + done, std::min(Piece, bytes.size() - done));
    (void)blake2sp_final(&state, digest.data(), digest.size());
    return digest;
}

TBlake2Digest KeyedBlake2sp(const TKey& hashKey, const TBlake2Digest& digest)
{
    TBlake2Digest keyed {};
    THmacSha256(hashKey).Mac(digest, keyed.data());
    return keyed;
}

bool AesCbcDecrypt(
    const TKey& key, const TIv& iv, std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out)
{
    return AesCbc(false, key, iv, in, out);
}

bool AesCbcEncrypt(
    const TKey& key, const TIv& iv, std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out)
{
    return AesCbc(true, key, iv, in, out);
}

} // namespace rar5
