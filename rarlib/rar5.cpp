/*
 * Turns the bytes of an archive into file entries and verified plaintext, and shares derived keys
 * between threads. Open must run first: it checks the signature and leaves Pos at the first block.
 * ReadHeader then loops over ReadBlock, which loads a plain or decrypted header, lets ParseBlock
 * check and split it, and moves Pos past the block's data. A file block becomes Current, which one
 * call of Process uses up. Both paths get keys through Keys, which asks the reader's own KeyCache,
 * then the deriver, by default the process's TKeyCache.
 */
#include "rar5.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>

namespace rar5 {

namespace {

constexpr std::uint8_t Signature[] = { 0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x01, 0x00 };
// Matched just to tell an archive of the older format (UnknownFormat) from bytes that are no
// archive (BadArchive).
constexpr std::uint8_t OldSignature[] = { 0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x00 };
constexpr std::uint64_t MaxHeaderSize = 2 * 1024 * 1024;
// Three bytes carry 21 bits, so a header size read this way is at most 2,097,151, one below
// MaxHeaderSize.
constexpr std::size_t MaxSizeVint = 3;

enum THeaderType : std::uint64_t { Main = 1, File = 2, Service = 3, ArchiveCrypt = 4, End = 5 };
// These enums are unscoped so that their values can be tested with & against the 64-bit fields
// Vint returns.
enum THeaderFlag : std::uint64_t {
    HasExtra = 0x01,
    HasData = 0x02,
    SkipIfUnknown = 0x04,
    SplitBefore = 0x08,
    SplitAfter = 0x10
};
enum TFileFlag : std::uint64_t { IsDirectory = 0x01, HasMtime = 0x02, HasCrc = 0x04, UnknownSize = 0x08 };
enum TExtraType : std::uint64_t { CryptRecord = 1, HashRecord = 2, TimeRecord = 3 };
enum TTimeFlag : std::uint64_t { UnixTimes = 0x01, TimeM = 0x02, TimeC = 0x04, TimeA = 0x08, UnixNanoseconds = 0x10 };
constexpr std::uint64_t HashBlake2sp = 0;
constexpr std::uint64_t CryptHasCheck = 0x01;
constexpr std::uint64_t CryptKeyedSums = 0x02;
// Bits 7 to 9 of the compression field. Process refuses a member with one of them set, since it
// can only copy or decrypt stored data.
constexpr std::uint64_t MethodBits = 0x380;

// Bounds-checked cursor over a byte range; every read fails once past the end.
class TCursor {
public:
    explicit TCursor(std::span<const std::uint8_t> bytes)
        : Bytes(bytes)
    {
    }

    // Seven bits per byte, lowest group first; the high bit says another byte follows. For example
    // 0x96 0x01 gives 0x16 + (1 << 7) = 150. Running out of bytes, or of maxBytes, before a byte
    // without the high bit gives nullopt.
    [[nodiscard]] std::optional<std::uint64_t> Vint(std::size_t maxBytes = 10)
    {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < maxBytes && Pos < Bytes.size(); ++i) {
            const std::uint8_t b = Bytes[Pos++];
            // The tenth byte is shifted by 63, so just its lowest bit still fits in the value.
            if (i == 9 && (b & 0x7E) != 0)
                return std::nullopt; // more than 64 bits
            value |= std::uint64_t { b & 0x7Fu } << (7 * i);
            if ((b & 0x80) == 0)
                return value;
        }
        return std::nullopt;
    }

    [[nodiscard]] std::optional<std::uint32_t> U32()
    {
        if (Left() < 4)
            return std::nullopt;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= std::uint32_t { Bytes[Pos + i] } << (8 * i);
        Pos += 4;
        return v;
    }

    // Two little-endian halves, low one first. When the second is missing the first has already
    // been consumed, so a cursor is not to be used further after a failed read.
    [[nodiscard]] std::optional<std::uint64_t> U64()
    {
        const auto low = U32();
        const auto high = low ? U32() : std::nullopt;
        if (!high)
            return std::nullopt;
        return std::uint64_t { *high } << 32 | *low;
    }

    template <std::size_t N> [[nodiscard]] bool Take(std::array<std::uint8_t, N>& out)
    {
        if (Left() < N)
            return false;
        std::copy_n(Bytes.begin() + static_cast<std::ptrdiff_t>(Pos), N, out.begin());
        Pos += N;
        return true;
    }

    [[nodiscard]] std::optional<std::span<const std::uint8_t>> Span(std::uint64_t n)
    {
        // Compared in 64 bits before the casts below, so a huge length from the archive is refused
        // instead of being narrowed to a small one.
        if (Left() < n)
            return std::nullopt;
        auto s = Bytes.subspan(Pos, static_cast<std::size_t>(n));
        Pos += static_cast<std::size_t>(n);
        return s;
    }

    // Reads move Pos only after checking the bytes are there, so Pos stays at or below the size
    // and this cannot wrap.
    [[nodiscard]] std::size_t Left() const { return Bytes.size() - Pos; }
    [[nodiscard]] std::size_t Position() const { return Pos; }

private:
    // Not owned: the buffer must outlive the cursor and must not be resized while the cursor, or a
    // span it returned, is in use.
    std::span<const std::uint8_t> Bytes;
    std::size_t Pos = 0;
};

// Reads an encryption record (file extra record 1, or the body of the
// archive encryption header, which has no IV).
[[nodiscard]] std::optional<TCryptRecord> ParseCrypt(TCursor& c, bool withIv, bool& supported)
{
    const auto version = c.Vint();
    const auto flags = c.Vint();
    std::array<std::uint8_t, 1> count {};
    TCryptRecord r;
    // The fields are read in the order they are stored, and || stops at the first that is cut
    // short. Without an IV, r.Iv keeps its initial value; encrypted headers carry their IVs in
    // front of each block.
    if (!version || !flags || !c.Take(count) || !c.Take(r.Salt) || (withIv && !c.Take(r.Iv)))
        return std::nullopt;
    r.KdfCount = count[0];
    r.KeyedChecksums = (*flags & CryptKeyedSums) != 0;
    // Without a usable check value Keys cannot report BadPassword; a wrong password then shows up
    // later, as data that fails its checks.
    if (*flags & CryptHasCheck) {
        TCheckSum sum {};
        if (!c.Take(r.Check) || !c.Take(sum))
            return std::nullopt;
        // A check value whose own checksum fails counts as absent.
        r.HasCheck = CheckValueSum(r.Check) == sum;
    }
    // Handed back apart from the result, so that callers can tell a well-formed record they cannot
    // use (UnknownFormat) from a broken one (BadArchive).
    supported = *version == 0 && r.KdfCount <= MaxKdfCount;
    return r;
}

// Reads a time record (file extra record 3) into the entry's times.
[[nodiscard]] bool ParseTimes(TCursor& c, TRarEntry& entry)
{
    const auto flags = c.Vint();
    if (!flags)
        return false;
    // Slots, flags and values share one index, in the order the times are stored: modified,
    // created, accessed.
    std::optional<std::uint64_t>* const slots[] = { &entry.Mtime, &entry.Ctime, &entry.Atime };
    const std::uint64_t present[] = { TimeM, TimeC, TimeA };
    // Times gather here first and reach the entry once the whole record has been read, so a record
    // cut short leaves the entry's times unchanged.
    std::uint64_t values[3] {};
    for (int i = 0; i < 3; ++i) {
        if (!(*flags & present[i]))
            continue;
        if (*flags & UnixTimes) {
            const auto seconds = c.U32();
            if (!seconds)
                return false;
            values[i] = FileTimeFromUnix(*seconds);
        } else {
            const auto fileTime = c.U64();
            if (!fileTime)
                return false;
            values[i] = *fileTime;
        }
    }
    // Unix times may carry their nanoseconds after the seconds, in the same order.
    for (int i = 0; i < 3 && (*flags & UnixTimes) && (*flags & UnixNanoseconds); ++i) {
        if (!(*flags & present[i]))
            continue;
        const auto ns = c.U32();
        if (!ns)
            return false;
        // FILETIME counts units of 100 ns: 123,456,789 ns adds 1,234,567. The remainder keeps an
        // oversized value below one second.
        values[i] += (*ns % 1000000000u) / 100u;
    }
    for (int i = 0; i < 3; ++i)
        if (*flags & present[i])
            *slots[i] = values[i];
    return true;
}

[[nodiscard]] bool StartsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> prefix)
{
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

} // namespace

struct TKeyCache::TImpl {
    // Called without Lock held, so different keys can be derived at the same time; the function
    // must allow that.
    std::function<TDerivedKeys(std::string_view, const TSalt&, int)> Derive;
    std::size_t Capacity = 0;
    mutable std::mutex Lock;
    std::condition_variable Derived; // signalled whenever a derivation ends
    // Keys and Order hold the same ids and must change together under Lock; otherwise eviction
    // would miss entries.
    std::map<std::tuple<std::string, TSalt, int>, TDerivedKeys> Keys;
    std::deque<std::tuple<std::string, TSalt, int>> Order; // oldest first
    std::set<std::tuple<std::string, TSalt, int>> Deriving; // keys a thread is deriving now
    std::uint64_t Derivations = 0;
    std::size_t Waiting = 0;
};

TKeyCache::TKeyCache(std::function<TDerivedKeys(std::string_view, const TSalt&, int)> derive, std::size_t capacity)
    : Impl(std::make_shared<TImpl>())
{
    Impl->Derive = std::move(derive);
    // At least one, so that eviction in Get cannot remove the entry it has just added.
    Impl->Capacity = std::max<std::size_t>(capacity, 1);
}

TDerivedKeys TKeyCache::Get(
    std::string_view password, const TSalt& salt, int count, const TCheckValue* check, IKeyStore* store)
{
    // DeriveKeys cuts the password the same way, so passwords that differ only beyond the cut
    // share one entry.
    auto id = std::make_tuple(PasswordBytes(password), salt, count);
    std::unique_lock lock(Impl->Lock);
    // A thread that asks for keys another thread is deriving waits for them
    // instead of deriving them a second time (an archive warmed up on one
    // thread while another opens it).
    for (;;) {
        // Both tests are made again after every wake-up, because the signal covers all ids and may
        // come without cause. If the other thread's derivation threw, the waiter finds neither
        // keys nor a claim and derives them itself.
        if (const auto found = Impl->Keys.find(id); found != Impl->Keys.end())
            return found->second;
        if (!Impl->Deriving.contains(id))
            break;
        ++Impl->Waiting;
        Impl->Derived.wait(lock);
        --Impl->Waiting;
    }
    // Claimed under the same lock that found no claim, so two threads cannot both start on one id.
    Impl->Deriving.insert(id);
    // Deriving is slow and the store may read a file; threads that want other keys go on
    // meanwhile.
    lock.unlock();
    TDerivedKeys keys;
    bool derived = false;
    std::optional<TKeyId> storeId;
    try {
        if (store)
            storeId = KeyIdOf(password, salt, count);
        // A stored entry that fails the check value (another file's, damaged,
        // or made for other keys) is derived again and replaced below.
        std::optional<TDerivedKeys> kept = store && check ? store->Find(*storeId) : std::nullopt;
        if (kept && kept->Check == *check) {
            keys = *kept;
        } else {
            keys = Impl->Derive(password, salt, count);
            derived = true;
        }
    } catch (...) {
        // The claim must be withdrawn on failure too, or threads waiting for this id would wait
        // for ever.
        lock.lock();
        Impl->Deriving.erase(id);
        Impl->Derived.notify_all();
        throw;
    }
    lock.lock();
    // The claim ends and the keys appear under one hold of the lock, so no thread can see neither
    // of them and derive again.
    Impl->Deriving.erase(id);
    if (derived)
        ++Impl->Derivations;
    if (Impl->Keys.emplace(id, keys).second) {
        // This moves id away, so the erase and emplace above have to come first.
        Impl->Order.push_back(std::move(id));
        // One entry came in, so one going out is enough. Age counts, not use: with a capacity of 2
        // and A, B, C added in turn, A goes even if it was read a moment ago.
        if (Impl->Order.size() > Impl->Capacity) {
            Impl->Keys.erase(Impl->Order.front());
            Impl->Order.pop_front();
        }
    }
    Impl->Derived.notify_all();
    lock.unlock();
    // Only keys that passed the check value are kept: no other entry could
    // ever be used. Written after the waiting threads have their keys.
    if (derived && store && check && keys.Check == *check)
        store->Keep(*storeId, keys);
    return keys;
}

std::uint64_t TKeyCache::Derivations() const
{
    const std::lock_guard lock(Impl->Lock);
    return Impl->Derivations;
}

std::size_t TKeyCache::Waiting() const
{
    const std::lock_guard lock(Impl->Lock);
    return Impl->Waiting;
}

TKeyCache& TKeyCache::Shared()
{
    // Built at the first call; the language makes that safe when several threads arrive together.
    static TKeyCache cache;
    return cache;
}

// The default deriver passes no store, so keys then last no longer than the process. A caller that
// wants a key file must give a deriver that hands its store to Get.
TRarReader::TRarReader(std::vector<std::uint8_t> bytes, TKeyDeriver deriver, TRarLimits limits)
    : Bytes(std::move(bytes))
    , Deriver(deriver ? std::move(deriver)
                      : TKeyDeriver([](std::string_view password, const TSalt& salt, int count,
                                        const TCheckValue* check) {
                            return TKeyCache::Shared().Get(password, salt, count, check);
                        }))
    , Limits(limits)
{
}

void TRarReader::SetPassword(std::string password)
{
    // Nothing cached needs clearing, as the password is part of every key id. With encrypted
    // headers it must be set before ReadHeader, because a MissingPassword or BadPassword there is
    // final.
    Password = std::move(password);
}

TRarCode TRarReader::Open()
{
    if (!StartsWith(Bytes, Signature))
        return StartsWith(Bytes, OldSignature) ? TRarCode::UnknownFormat : TRarCode::BadArchive;
    Pos = sizeof Signature;
    TBlock block;
    if (const TRarCode code = ReadPlainBlock(block); code != TRarCode::Success)
        return code;
    // The first block was read just to look at its type. If it is an ordinary one, Pos goes back
    // so that ReadHeader meets it again.
    if (block.Type != ArchiveCrypt) {
        Pos = sizeof Signature;
        return TRarCode::Success;
    }
    // The encryption header itself is plain; the encrypted blocks start right after it.
    Pos = static_cast<std::size_t>(block.DataOffset);
    TCursor c { std::span(block.Header).subspan(block.BodyStart) };
    bool supported = false;
    HeaderCrypt = ParseCrypt(c, false, supported);
    if (!HeaderCrypt)
        return TRarCode::BadArchive;
    if (!supported)
        return TRarCode::UnknownFormat;
    // Refused here, before a password is asked for; Keys would refuse the same count later.
    return HeaderCrypt->KdfCount > Limits.MaxKdfCount ? TRarCode::KdfLimit : TRarCode::Success;
}

TRarCode TRarReader::ReadHeader(TRarEntry& entry)
{
    // Dropped first, so that after a failed read Process cannot work on the member before it.
    Current.reset();
    // EndArchive is stored in Failure as well, so reading on past the end keeps returning it.
    while (!Failure) {
        TBlock block;
        if (const TRarCode code = ReadBlock(block); code != TRarCode::Success) {
            Failure = code;
            break;
        }
        switch (block.Type) {
        case Main:
        case Service:
            // ReadBlock has already moved Pos past the block and its data, so skipping takes no
            // more work.
            continue;
        case End:
            Failure = TRarCode::EndArchive;
            continue;
        case File:
            if (const TRarCode code = ParseFileHeader(block, entry); code != TRarCode::Success) {
                Failure = code;
                continue;
            }
            // A copy, so whatever the caller does to entry has no effect on Process.
            Current = entry;
            return TRarCode::Success;
        default:
            // A second encryption header lands here too, and is accepted only if it is marked as
            // skippable.
            if (!(block.Flags & SkipIfUnknown))
                Failure = TRarCode::BadArchive;
        }
    }
    return *Failure;
}

TRarCode TRarReader::ReadBlock(TBlock& block)
{
    if (Pos >= Bytes.size())
        return TRarCode::BadArchive; // cut off before the end header
    const TRarCode code = HeaderCrypt ? ReadEncryptedBlock(block) : ReadPlainBlock(block);
    if (code != TRarCode::Success)
        return code;
    // The header itself is still returned. With 100 bytes, data at 60 and a data size of 50, 50 >
    // 40 puts Pos at 101: this member can be listed, testing it gives ReadFailed, and the next
    // ReadHeader gives BadArchive.
    if (block.DataSize > Bytes.size() - std::min<std::uint64_t>(block.DataOffset, Bytes.size()))
        Pos = Bytes.size() + 1; // the data area runs past the end: nothing follows
    else
        Pos = static_cast<std::size_t>(block.DataOffset + block.DataSize);
    return TRarCode::Success;
}

// Checks the header's CRC and splits the fields after "header size".
TRarCode TRarReader::ParseBlock(TBlock& block, std::uint32_t crc, std::uint64_t dataOffset)
{
    // The CRC covers the size field and everything after it, but neither the CRC field itself nor
    // the padding of an encrypted header.
    if (Crc32(block.Header) != crc)
        return TRarCode::BadData;
    block.DataOffset = dataOffset;
    // The size comes first in Header again; the callers have used it already, so it is read just
    // to step over it.
    TCursor c(block.Header);
    (void)c.Vint(MaxSizeVint);
    const auto type = c.Vint();
    const auto flags = c.Vint();
    if (!type || !flags)
        return TRarCode::BadArchive;
    block.Type = *type;
    block.Flags = *flags;
    if (block.Flags & HasExtra) {
        const auto e = c.Vint();
        if (!e)
            return TRarCode::BadArchive;
        block.ExtraSize = *e;
    }
    if (block.Flags & HasData) {
        const auto d = c.Vint();
        if (!d)
            return TRarCode::BadArchive;
        block.DataSize = *d;
    }
    block.BodyStart = c.Position();
    // This check lets ParseFileHeader subtract ExtraSize from the header's length and land at or
    // after BodyStart.
    return block.ExtraSize > c.Left() ? TRarCode::BadArchive : TRarCode::Success;
}

TRarCode TRarReader::ReadPlainBlock(TBlock& block)
{
    TCursor c { std::span(Bytes).subspan(Pos) };
    const auto crc = c.U32();
    const std::size_t sizeStart = c.Position();
    const auto size = c.Vint(MaxSizeVint);
    if (!crc || !size || *size == 0 || *size > MaxHeaderSize)
        return TRarCode::BadArchive;
    // The stored size does not count its own field: a one-byte size of 20 makes 21 bytes. The
    // subtraction below cannot wrap, since the four CRC bytes were read.
    const std::size_t total = c.Position() - sizeStart + static_cast<std::size_t>(*size);
    if (Bytes.size() - Pos - 4 < total)
        return TRarCode::BadArchive;
    const auto first = Bytes.begin() + static_cast<std::ptrdiff_t>(Pos + 4);
    block.Header.assign(first, first + static_cast<std::ptrdiff_t>(total));
    return ParseBlock(block, *crc, Pos + 4 + total);
}

TRarCode TRarReader::ReadEncryptedBlock(TBlock& block)
{
    TKey key {};
    if (const TRarCode code = HeaderKey(key); code != TRarCode::Success)
        return code;
    TCursor c { std::span(Bytes).subspan(Pos) };
    TIv iv {};
    // The header's length is itself encrypted, so the first 16 bytes are decrypted alone to learn
    // it.
    const auto firstBlock = c.Take(iv) ? c.Span(16) : std::nullopt;
    std::vector<std::uint8_t> plain;
    if (!firstBlock || !AesCbcDecrypt(key, iv, *firstBlock, plain))
        return TRarCode::BadArchive;
    TCursor p(plain);
    const auto crc = p.U32();
    const auto size = p.Vint(MaxSizeVint);
    if (!crc || !size || *size == 0 || *size > MaxHeaderSize)
        return TRarCode::BadData; // damaged, or a wrong password where no check value tells it
    // With a one-byte size of 40 the header is 41 bytes, 45 with its CRC, padded to 48; its data
    // starts at Pos + 16 + 48.
    const std::size_t headerLength = p.Position() - 4 + static_cast<std::size_t>(*size);
    const std::size_t padded = static_cast<std::size_t>(RoundUp16(4 + headerLength));
    TCursor all { std::span(Bytes).subspan(Pos + 16) };
    const auto cipher = all.Span(padded);
    // Decrypts again from the first block with the same IV. This overwrites plain, so the cursor p
    // must not be read from here on.
    if (!cipher || !AesCbcDecrypt(key, iv, *cipher, plain))
        return TRarCode::BadArchive;
    block.Header.assign(plain.begin() + 4, plain.begin() + 4 + static_cast<std::ptrdiff_t>(headerLength));
    return ParseBlock(block, *crc, Pos + 16 + padded);
}

TRarCode TRarReader::HeaderKey(TKey& key)
{
    TDerivedKeys keys;
    const TRarCode code = Keys(*HeaderCrypt, keys);
    // Assigned whatever the code is, so the caller must look at the code before using the key.
    key = keys.AesKey;
    return code;
}

TRarCode TRarReader::Keys(const TCryptRecord& record, TDerivedKeys& keys)
{
    if (Password.empty())
        return TRarCode::MissingPassword;
    if (record.KdfCount > MaxKdfCount)
        return TRarCode::UnknownFormat;
    if (record.KdfCount > Limits.MaxKdfCount)
        return TRarCode::KdfLimit;
    // With the password in the id, a corrected password is not answered with the keys of the wrong
    // one.
    const auto id = std::make_tuple(Password, record.Salt, record.KdfCount);
    auto found = KeyCache.find(id);
    if (found == KeyCache.end()) {
        // Each distinct salt may cost a full derivation: an archive gets a few.
        if (KeyCache.size() >= Limits.MaxDerivations)
            return TRarCode::KdfLimit;
        const TCheckValue* check = record.HasCheck ? &record.Check : nullptr;
        found = KeyCache.emplace(id, Deriver(Password, record.Salt, record.KdfCount, check)).first;
    }
    // The keys stay cached even when the check below fails, so the same wrong password costs no
    // second derivation.
    keys = found->second;
    if (record.HasCheck && keys.Check != record.Check)
        return TRarCode::BadPassword;
    return TRarCode::Success;
}

TRarCode TRarReader::ParseFileHeader(const TBlock& block, TRarEntry& entry) const
{
    const std::size_t extraStart = block.Header.size() - static_cast<std::size_t>(block.ExtraSize);
    // The cursor ends where the extra area starts, so a false name length cannot reach into the
    // extra records.
    TCursor c { std::span(block.Header).subspan(block.BodyStart, extraStart - block.BodyStart) };
    entry = TRarEntry {};
    const auto fileFlags = c.Vint();
    const auto unpSize = c.Vint();
    const auto attributes = c.Vint();
    if (!fileFlags || !unpSize || !attributes)
        return TRarCode::BadArchive;
    if (*fileFlags & HasMtime) {
        const auto mtime = c.U32();
        if (!mtime)
            return TRarCode::BadArchive;
        entry.Mtime = FileTimeFromUnix(*mtime);
    }
    if (*fileFlags & HasCrc) {
        entry.Crc = c.U32();
        if (!entry.Crc)
            return TRarCode::BadArchive;
    }
    const auto compression = c.Vint();
    const auto hostOs = c.Vint();
    const auto nameLength = c.Vint();
    const auto name = nameLength ? c.Span(*nameLength) : std::nullopt;
    // A zero byte would cut the name short wherever it is used as a C string, so such a header is
    // refused.
    if (!compression || !hostOs || !name || std::find(name->begin(), name->end(), 0) != name->end())
        return TRarCode::BadArchive;
    entry.Name.assign(name->begin(), name->end());
    entry.UnpSize = *unpSize;
    entry.Attributes = *attributes;
    entry.HostOs = *hostOs;
    entry.CompressionInfo = *compression;
    entry.Directory = (*fileFlags & IsDirectory) != 0;
    entry.SizeUnknown = (*fileFlags & UnknownSize) != 0;
    entry.Split = (block.Flags & (SplitBefore | SplitAfter)) != 0;
    entry.PackSize = block.DataSize;
    entry.DataOffset = block.DataOffset;

    TCursor extra { std::span(block.Header).subspan(extraStart) };
    while (extra.Left() > 0) {
        // Every record gets a cursor of its own, so unknown types and bytes left over in a record
        // are passed over. A size of 0 has no room for the type and is refused.
        const auto size = extra.Vint();
        const auto record = size && *size > 0 ? extra.Span(*size) : std::nullopt;
        if (!record)
            return TRarCode::BadArchive;
        TCursor r(*record);
        const auto type = r.Vint();
        if (!type)
            return TRarCode::BadArchive;
        if (*type == CryptRecord) {
            bool supported = false;
            entry.Crypt = ParseCrypt(r, true, supported);
            // The count set below is one that Keys answers with UnknownFormat, so the member can
            // still be listed and skipped.
            if (!entry.Crypt)
                return TRarCode::BadArchive;
            if (!supported)
                entry.Crypt->KdfCount = MaxKdfCount + 1; // fails the member, not the walk
        } else if (*type == HashRecord) {
            const auto hashType = r.Vint();
            TBlake2Digest digest {};
            if (!hashType || (*hashType == HashBlake2sp && !r.Take(digest)))
                return TRarCode::BadArchive;
            if (*hashType == HashBlake2sp)
                entry.Blake2 = digest; // other hash types are not known: not checked
        } else if (*type == TimeRecord) {
            if (!ParseTimes(r, entry))
                return TRarCode::BadArchive;
        }
    }
    return TRarCode::Success;
}

TRarCode TRarReader::Process(TRarOperation operation, std::vector<std::uint8_t>* data)
{
    if (!Current)
        return TRarCode::Unknown;
    // Taken out before any work: a second Process without a new ReadHeader gets Unknown, whether
    // or not this one succeeds. Errors from here on do not touch Failure, so the walk can
    // continue.
    const TRarEntry entry = std::move(*Current);
    Current.reset();
    if (operation == TRarOperation::Skip || entry.Directory)
        return TRarCode::Success;
    if (entry.Split || (entry.CompressionInfo & MethodBits) != 0)
        return TRarCode::UnknownFormat;
    // The offset is tested first so that the subtraction cannot wrap.
    if (entry.DataOffset > Bytes.size() || entry.PackSize > Bytes.size() - entry.DataOffset)
        return TRarCode::ReadFailed;
    const auto packed = std::span(Bytes).subspan(
        static_cast<std::size_t>(entry.DataOffset), static_cast<std::size_t>(entry.PackSize));
    std::vector<std::uint8_t> plain;
    TDerivedKeys keys;
    if (!entry.Crypt) {
        if (!entry.SizeUnknown && entry.UnpSize != entry.PackSize)
            return TRarCode::BadData;
        plain.assign(packed.begin(), packed.end());
    } else {
        // Keys come before the size test, so a missing or wrong password is reported ahead of
        // UnknownFormat.
        if (const TRarCode code = Keys(*entry.Crypt, keys); code != TRarCode::Success)
            return code;
        if (entry.SizeUnknown)
            return TRarCode::UnknownFormat;
        // Encrypted data is padded to 16 bytes, so a 20-byte member must take 32. The first
        // comparison turns away sizes near 2^64 before they are rounded up.
        if (entry.UnpSize > entry.PackSize || RoundUp16(entry.UnpSize) != entry.PackSize
            || !AesCbcDecrypt(keys.AesKey, entry.Crypt->Iv, packed, plain))
            return TRarCode::BadData;
        // Cuts off the padding, which the checksums do not cover.
        plain.resize(static_cast<std::size_t>(entry.UnpSize));
    }
    // Keyed sums are stored after a transformation with HashKey, so the plain sum is computed
    // first and transformed the same way before comparing.
    const bool keyed = entry.Crypt && entry.Crypt->KeyedChecksums;
    if (entry.Crc) {
        std::uint32_t crc = Crc32(plain);
        if (keyed)
            crc = KeyedCrc32(keys.HashKey, crc);
        if (crc != *entry.Crc)
            return TRarCode::BadData;
    }
    if (entry.Blake2) {
        TBlake2Digest digest = Blake2sp(plain);
        if (keyed)
            digest = KeyedBlake2sp(keys.HashKey, digest);
        if (digest != *entry.Blake2)
            return TRarCode::BadData;
    }
    // Reached after the checksums that are present have matched, so on an error the caller's
    // buffer keeps its old content.
    if (operation == TRarOperation::Extract && data)
        *data = std::move(plain);
    return TRarCode::Success;
}

} // namespace rar5
