// Writer of RAR 5.0 archives whose members are stored: optionally encrypted
// with AES-256 (one salt per archive, a fresh IV per member and per header),
// headers optionally encrypted too.
#pragma once

#include "rarcrypto.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rar5 {

struct TPackMember {
    std::string StoredName; // written as given; the packer passes upper-case base names
    std::vector<std::uint8_t> Data;
    // Compression information as written in the header. The packer always
    // stores (0); readers' tests set a method here to get a member they must refuse.
    std::uint64_t CompressionInfo = 0;
    // Modification time (Windows FILETIME), written in a time record when set.
    std::optional<std::uint64_t> Mtime {};
    // The archive's salt and iteration exponent unless set. Archivers use one
    // of each per archive; readers' tests set them to get costly archives.
    std::optional<TSalt> Salt {};
    std::optional<int> KdfCount {};
};

struct TPackOptions {
    std::string Password; // empty: nothing is encrypted
    bool EncryptHeaders = false;
    int KdfCount = DefaultKdfCount;
    // Salt and IVs come from this seed when set, so that a build writes the
    // same bytes every time; otherwise from the system's secure generator.
    std::optional<std::uint64_t> Seed;
    // The member's checksum: a BLAKE2sp digest in a hash record instead of
    // the header's CRC32.
    bool Blake2 = false;
    // Key derivation; readers' tests pass a cheap one for archives that must
    // be refused before any key is derived.
    std::function<TDerivedKeys(std::string_view, const TSalt&, int)> Derive = DeriveKeys;
};

[[nodiscard]] std::vector<std::uint8_t> WriteArchive(
    const std::vector<TPackMember>& members, const TPackOptions& options);

} // namespace rar5
