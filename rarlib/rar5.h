// Reader of RAR 5.0 archives held in memory: walks the headers, decrypts
// headers and data, verifies every checksum. Members must be stored
// (no compression); a compressed member fails on its own and the walk goes on.
#pragma once

#include "keyfile.h"
#include "rarcrypto.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

namespace rar5 {

// Result codes, numbered as the public library interface numbers them.
enum class TRarCode : int {
    Success = 0,
    EndArchive = 10,
    NoMemory = 11,
    BadData = 12,
    BadArchive = 13,
    UnknownFormat = 14,
    OpenFailed = 15,
    CreateFailed = 16,
    CloseFailed = 17,
    ReadFailed = 18,
    WriteFailed = 19,
    SmallBuffer = 20,
    Unknown = 21,
    MissingPassword = 22,
    ReferenceError = 23,
    BadPassword = 24,
    // This library's own: a limit of TRarLimits refused the archive or member.
    KdfLimit = 30, // more key-derivation rounds, or more distinct derivations, than allowed
    SizeLimit = 31, // the archive file is larger than allowed
};

// What one archive may cost. Hostile archives otherwise stall the caller in
// key derivation (2^24 rounds per member, a salt of its own each) or exhaust
// memory (the archive is read whole).
struct TRarLimits {
    // log2 of the most PBKDF2 rounds a member or the headers may ask for; the
    // format's own maximum is MaxKdfCount (24), archivers write 15.
    int MaxKdfCount = 20;
    // Distinct key derivations (password, salt, count) one open archive may
    // need; archivers use one salt per archive.
    unsigned MaxDerivations = 4;
    // Bytes; a larger archive file is refused before it is read.
    std::uint64_t MaxArchiveSize = std::uint64_t { 128 } << 20;
};

// Keys kept beyond the process (a file). What it hands out is only a
// candidate: the cache uses it when it matches the archive's check value.
// Called from any thread; a failing store answers "none" and forgets, it
// does not throw.
class IKeyStore {
public:
    virtual ~IKeyStore() = default;
    [[nodiscard]] virtual std::optional<TDerivedKeys> Find(const TKeyId& id) = 0;
    // Keeps `keys` as the newest entry, in place of any entry with the same id.
    // A store that cannot keep them forgets them: they are derived again.
    virtual void Keep(const TKeyId& id, const TDerivedKeys& keys) = 0;
};

// Derived keys shared by every reader of the process, so that an archive
// opened again, or many members sharing a salt, cost one derivation. Bounded:
// the oldest entries go first. Thread-safe: threads that ask for the same keys
// at the same time wait for one derivation. Given a store, keys that an
// earlier process derived are used when they pass the archive's check value,
// and keys derived for that call are handed to the store.
class TKeyCache {
public:
    explicit TKeyCache(std::function<TDerivedKeys(std::string_view, const TSalt&, int)> derive = DeriveKeys,
        std::size_t capacity = 64);

    // `check`: the archive's check value for these keys, when it has one;
    // without it nothing is taken from the store. `store`: the caller's, or
    // null for none.
    [[nodiscard]] TDerivedKeys Get(std::string_view password, const TSalt& salt, int count,
        const TCheckValue* check = nullptr, IKeyStore* store = nullptr);
    // How many derivations ran (the misses), for callers that account for them.
    [[nodiscard]] std::uint64_t Derivations() const;
    // How many threads wait now for keys another thread is deriving.
    [[nodiscard]] std::size_t Waiting() const;

    // The process's cache, used by readers by default.
    static TKeyCache& Shared();

private:
    struct TImpl;
    std::shared_ptr<TImpl> Impl;
};

enum class TRarOperation { Skip, Test, Extract };

// An encryption record: of a file's data, or of the archive's headers.
struct TCryptRecord {
    int KdfCount = 0;
    TSalt Salt {};
    TIv Iv {};
    bool HasCheck = false; // the check value is present and its own checksum matched
    TCheckValue Check {};
    bool KeyedChecksums = false;
};

struct TRarEntry {
    std::string Name; // UTF-8, '/' separated, as stored
    std::uint64_t PackSize = 0;
    std::uint64_t UnpSize = 0;
    std::uint64_t Attributes = 0;
    std::uint64_t HostOs = 0; // 0 Windows, 1 Unix
    // Times as Windows FILETIME (100 ns since 1601-01-01 UTC): the header's
    // own Unix mtime, or the time record's, which wins when both are present.
    std::optional<std::uint64_t> Mtime;
    std::optional<std::uint64_t> Ctime;
    std::optional<std::uint64_t> Atime;
    std::optional<std::uint32_t> Crc; // as stored: keyed when Crypt->KeyedChecksums
    // BLAKE2sp digest of the hash record, as stored: keyed when Crypt->KeyedChecksums.
    std::optional<TBlake2Digest> Blake2;
    std::uint64_t CompressionInfo = 0;
    bool Directory = false;
    bool Split = false; // continues from or into another volume
    bool SizeUnknown = false;
    std::optional<TCryptRecord> Crypt;
    std::uint64_t DataOffset = 0; // in the archive's bytes
};

// Key derivation as a function, so that a caller may cache it. `check` is the
// archive's check value for the keys, when it has one.
using TKeyDeriver = std::function<TDerivedKeys(
    std::string_view password, const TSalt& salt, int count, const TCheckValue* check)>;

class TRarReader {
public:
    // Keys come from the process's TKeyCache unless a deriver is given.
    explicit TRarReader(
        std::vector<std::uint8_t> bytes, TKeyDeriver deriver = nullptr, TRarLimits limits = TRarLimits {});

    // Checks the signature and reads the archive encryption header if there is one.
    [[nodiscard]] TRarCode Open();
    void SetPassword(std::string password);
    [[nodiscard]] bool HeadersEncrypted() const { return HeaderCrypt.has_value(); }

    // Success with the next file header in `entry`, EndArchive after the last,
    // or an error; after an error in the headers every later call repeats it.
    [[nodiscard]] TRarCode ReadHeader(TRarEntry& entry);

    // Works on the member ReadHeader gave last: Skip does nothing, Test decrypts
    // and verifies, Extract does the same and hands over the plaintext.
    [[nodiscard]] TRarCode Process(TRarOperation operation, std::vector<std::uint8_t>* data);

private:
    struct TBlock {
        std::vector<std::uint8_t> Header; // from "header size" to the end of the extra area
        std::uint64_t Type = 0;
        std::uint64_t Flags = 0;
        std::uint64_t ExtraSize = 0;
        std::uint64_t DataSize = 0;
        std::size_t BodyStart = 0; // offset in Header of the type-specific fields
        std::uint64_t DataOffset = 0;
    };

    [[nodiscard]] static TRarCode ParseBlock(TBlock& block, std::uint32_t crc, std::uint64_t dataOffset);
    [[nodiscard]] TRarCode ReadBlock(TBlock& block);
    [[nodiscard]] TRarCode ReadPlainBlock(TBlock& block);
    [[nodiscard]] TRarCode ReadEncryptedBlock(TBlock& block);
    [[nodiscard]] TRarCode HeaderKey(TKey& key);
    [[nodiscard]] TRarCode ParseFileHeader(const TBlock& block, TRarEntry& entry) const;
    [[nodiscard]] TRarCode Keys(const TCryptRecord& record, TDerivedKeys& keys);

    std::vector<std::uint8_t> Bytes;
    TKeyDeriver Deriver;
    TRarLimits Limits;
    std::string Password;
    std::size_t Pos = 0;
    std::optional<TCryptRecord> HeaderCrypt;
    std::optional<TRarCode> Failure;
    std::optional<TRarEntry> Current;
    std::map<std::tuple<std::string, TSalt, int>, TDerivedKeys> KeyCache;
};

} // namespace rar5
