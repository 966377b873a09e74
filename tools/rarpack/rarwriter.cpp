/*
 * Builds a complete RAR 5.0 archive in memory and returns its bytes. WriteArchive makes a
 * TArchiveWriter, whose constructor checks the options, derives the keys and starts Out with the
 * signature; Finish then appends the blocks in file order. Fields are gathered in small buffers
 * first, because sizes and checksums stand before the bytes they cover. The salt and IVs drawn
 * here come from one TByteSource, so with a seed the order of its calls shapes the output.
 * Failures are thrown, and no partial archive is returned.
 */
#include "rarwriter.h"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <iterator>

#include <stdexcept>

namespace rar5 {

namespace {

constexpr std::uint8_t Signature[] = { 0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x01, 0x00 };
constexpr std::uint64_t MainHeader = 1, FileHeader = 2, CryptHeader = 4, EndHeader = 5;
constexpr std::uint64_t FlagExtra = 0x01, FlagData = 0x02, FlagSkipIfUnknown = 0x04;
constexpr std::uint64_t FileHasCrc = 0x04;
constexpr std::uint64_t HostUnix = 1;
constexpr std::uint64_t UnixRegularFile0644 = 0100644;
constexpr std::uint64_t CryptRecordType = 1, HashRecordType = 2, TimeRecordType = 3;
constexpr std::uint64_t HashBlake2sp = 0;
constexpr std::uint64_t TimeHasMtime = 0x02; // FILETIME form
constexpr std::uint64_t CryptHasCheck = 0x01, CryptKeyedSums = 0x02;

using TBytes = std::vector<std::uint8_t>;

// Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes AC 02.
// The loop runs at least once, so 0 still takes one byte.
void PutVint(TBytes& out, std::uint64_t value)
{
    do {
        std::uint8_t b = value & 0x7F;
        value >>= 7;
        if (value)
            b |= 0x80;
        out.push_back(b);
    } while (value);
}

// Lowest byte first, whatever the machine's byte order: 0x12345678 becomes 78 56 34 12.
void PutU32(TBytes& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

template <typename C> void Put(TBytes& out, const C& bytes)
{
    out.insert(out.end(), std::begin(bytes), std::end(bytes));
}

// Salts and IVs: from the secure generator, or a SHA-256 counter stream of the seed.
class TByteSource {
public:
    explicit TByteSource(std::optional<std::uint64_t> seed)
        : Seed(seed)
    {
    }

    // With a seed, hashes its eight bytes followed by the call counter and keeps the first N bytes
    // of the digest. For seed 42 the first call hashes 2A, seven zero bytes and 00, the second the
    // same with 01 at the end. Adding, dropping or reordering calls therefore changes seeded
    // archives.
    template <std::size_t N> std::array<std::uint8_t, N> Next()
    {
        std::array<std::uint8_t, N> out {};
        if (!Seed) {
            if (RAND_bytes(out.data(), static_cast<int>(N)) != 1)
                throw std::runtime_error("the system's random generator failed");
            return out;
        }
        TBytes input;
        for (int i = 0; i < 8; ++i)
            input.push_back(static_cast<std::uint8_t>(*Seed >> (8 * i)));
        PutVint(input, Counter++);
        std::array<std::uint8_t, SHA256_DIGEST_LENGTH> digest {};
        SHA256(input.data(), input.size(), digest.data());
        // One digest serves one call, so N can be at most 32.
        static_assert(N <= SHA256_DIGEST_LENGTH);
        std::copy_n(digest.begin(), N, out.begin());
        return out;
    }

private:
    std::optional<std::uint64_t> Seed;
    std::uint64_t Counter = 0;
};

class TArchiveWriter {
public:
    TArchiveWriter(const TPackOptions& options)
        : Options(options)
        , Random(options.Seed)
    {
        // The exponent is later written as a single byte and sets the cost of the derivation,
        // which doubles with each step.
        if (options.KdfCount < 0 || options.KdfCount > MaxKdfCount)
            throw std::invalid_argument("the iteration exponent must lie between 0 and 24");
        if (options.EncryptHeaders && options.Password.empty())
            throw std::invalid_argument("encrypted headers need a password");
        if (!options.Password.empty()) {
            // The salt is the first draw from Random and must exist before the keys, which depend
            // on it. Without a password nothing is drawn at all, and the seed has no effect.
            Salt = Random.Next<16>();
            Keys = options.Derive(options.Password, Salt, options.KdfCount);
        }
        Put(Out, Signature);
    }

    // Moves Out away, so a writer can be used for one archive only.
    TBytes Finish(const std::vector<TPackMember>& members)
    {
        // Comes before the other blocks because a reader needs the salt and exponent in it to
        // derive the key for the encrypted headers that follow.
        if (Options.EncryptHeaders)
            WriteCryptHeader();
        TBytes mainBody;
        PutVint(mainBody, 0); // archive flags
        AddBlock(MainHeader, 0, mainBody, {}, {});
        for (const auto& member : members)
            AddMember(member);
        TBytes endBody;
        PutVint(endBody, 0); // last volume
        AddBlock(EndHeader, FlagSkipIfUnknown, endBody, {}, {});
        return std::move(Out);
    }

private:
    bool Encrypted() const { return !Options.Password.empty(); }

    void PutCheck(TBytes& out) const
    {
        Put(out, Keys.Check);
        Put(out, CheckValueSum(Keys.Check));
    }

    // Appends to Out directly and in clear: AddBlock would encrypt it, and a reader could not yet
    // decrypt it.
    void WriteCryptHeader()
    {
        TBytes body;
        PutVint(body, 0); // AES-256
        PutVint(body, CryptHasCheck);
        body.push_back(static_cast<std::uint8_t>(Options.KdfCount));
        Put(body, Salt);
        PutCheck(body);
        const TBytes header = HeaderBytes(CryptHeader, 0, body, {}, {});
        PutU32(Out, Crc32(header));
        Put(Out, header);
    }

    // From "header size" to the end of the extra area.
    static TBytes HeaderBytes(std::uint64_t type, std::uint64_t flags, const TBytes& body,
        const TBytes& extra, std::optional<std::uint64_t> dataSize)
    {
        // The flags for the extra area and the data follow from the arguments, so callers pass
        // only the remaining flags. A data size of 0 still sets its flag, which is how an empty
        // member is written.
        TBytes fields;
        PutVint(fields, type);
        PutVint(fields, flags | (extra.empty() ? 0 : FlagExtra) | (dataSize ? FlagData : 0));
        if (!extra.empty())
            PutVint(fields, extra.size());
        if (dataSize)
            PutVint(fields, *dataSize);
        Put(fields, body);
        Put(fields, extra);
        TBytes header;
        // The size counts the bytes after itself. The main header has the fields 01 00 00 and
        // becomes 03 01 00 00.
        PutVint(header, fields.size());
        Put(header, fields);
        return header;
    }

    // Writes the header only; dataSize is just recorded in it, and the caller must append exactly
    // that many bytes next.
    void AddBlock(std::uint64_t type, std::uint64_t flags, const TBytes& body, const TBytes& extra,
        std::optional<std::uint64_t> dataSize)
    {
        const TBytes header = HeaderBytes(type, flags, body, extra, dataSize);
        TBytes block;
        PutU32(block, Crc32(header));
        Put(block, header);
        if (!Options.EncryptHeaders) {
            Put(Out, block);
            return;
        }
        // CBC needs whole 16-byte blocks. The main header with its CRC takes 8 bytes and is filled
        // with zeros to 16; the size field inside still gives the true length, so a reader can
        // tell the fill apart.
        block.resize(static_cast<std::size_t>(RoundUp16(block.size())), 0);
        const TIv iv = Random.Next<16>();
        TBytes cipher;
        if (!AesCbcEncrypt(Keys.AesKey, iv, block, cipher))
            throw std::runtime_error("AES encryption failed");
        Put(Out, iv);
        Put(Out, cipher);
    }

    static void PutRecord(TBytes& extra, const TBytes& record)
    {
        PutVint(extra, record.size());
        Put(extra, record);
    }

    void AddMember(const TPackMember& member)
    {
        // Both checksums are taken from the plain data, before padding and encryption, so they
        // confirm what a reader gets after decrypting.
        std::uint32_t crc = Crc32(member.Data);
        TBlake2Digest digest {};
        if (Options.Blake2)
            digest = Blake2sp(member.Data);
        TBytes extra;
        TBytes data = member.Data;
        if (Encrypted()) {
            const int count = member.KdfCount.value_or(Options.KdfCount);
            const TSalt salt = member.Salt.value_or(Salt);
            // Derivation is slow by design, so the archive's keys are reused unless the member
            // brings a different salt or exponent.
            const TDerivedKeys keys
                = count == Options.KdfCount && salt == Salt ? Keys : Options.Derive(Options.Password, salt, count);
            const TIv iv = Random.Next<16>();
            // In a readable header a plain checksum would give away something about the contents,
            // so it is mixed with the hash key. Encrypted headers already hide it. The flag in the
            // record below tells the reader which form to expect.
            const bool keyed = !Options.EncryptHeaders;
            if (keyed) {
                crc = KeyedCrc32(keys.HashKey, crc);
                digest = KeyedBlake2sp(keys.HashKey, digest);
            }
            TBytes record;
            PutVint(record, CryptRecordType);
            PutVint(record, 0); // AES-256
            PutVint(record, CryptHasCheck | (keyed ? CryptKeyedSums : 0));
            record.push_back(static_cast<std::uint8_t>(count));
            Put(record, salt);
            Put(record, iv);
            Put(record, keys.Check);
            Put(record, CheckValueSum(keys.Check));
            PutRecord(extra, record);
            // Only the stored copy grows: an 8-byte file is stored as 16 bytes, while the body
            // below records 8, so the reader can cut off the fill.
            data.resize(static_cast<std::size_t>(RoundUp16(data.size())), 0);
            // The input is a temporary copy because data is also the output.
            if (!AesCbcEncrypt(keys.AesKey, iv, TBytes(data), data))
                throw std::runtime_error("AES encryption failed");
        }
        if (Options.Blake2) {
            TBytes record;
            PutVint(record, HashRecordType);
            PutVint(record, HashBlake2sp);
            Put(record, digest);
            PutRecord(extra, record);
        }
        if (member.Mtime) {
            TBytes record;
            PutVint(record, TimeRecordType);
            PutVint(record, TimeHasMtime);
            // Two halves, low one first, which together make a 64-bit little-endian number.
            PutU32(record, static_cast<std::uint32_t>(*member.Mtime));
            PutU32(record, static_cast<std::uint32_t>(*member.Mtime >> 32));
            PutRecord(extra, record);
        }
        TBytes body;
        // This flag announces the CRC field, so it must agree with the condition below; otherwise
        // a reader would take the following fields from the wrong place.
        PutVint(body, Options.Blake2 ? 0 : FileHasCrc);
        PutVint(body, member.Data.size());
        PutVint(body, UnixRegularFile0644);
        if (!Options.Blake2)
            PutU32(body, crc);
        PutVint(body, member.CompressionInfo);
        PutVint(body, HostUnix);
        PutVint(body, member.StoredName.size());
        Put(body, member.StoredName);
        // The size is that of the stored bytes, padding included. They follow straight after the
        // header and, if encrypted, use their own IV rather than the header's.
        AddBlock(FileHeader, 0, body, extra, data.size());
        Put(Out, data);
    }

    // Held by reference, so the options must outlive the writer; in WriteArchive the writer lasts
    // for just one statement.
    const TPackOptions& Options;
    TByteSource Random;
    TSalt Salt {};
    TDerivedKeys Keys;
    TBytes Out;
};

} // namespace

std::vector<std::uint8_t> WriteArchive(const std::vector<TPackMember>& members, const TPackOptions& options)
{
    return TArchiveWriter(options).Finish(members);
}

} // namespace rar5
