#include "keyfilestore.h"

#include "fileio.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace {

// Far more than KeyFileCapacity entries: a larger file is not ours.
constexpr std::size_t MaxKeyFileBytes = 64 * 1024;

// The new file gets the owner's read and write permission alone before its
// first byte is written: the keys never sit in a file others may read.
class TOwnerOnlyWrite final : public IWriteCall {
public:
    std::int64_t Write(int fd, const void* data, std::size_t size) override
    {
        if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0)
            return -1;
        return TPosixWrite::Instance().Write(fd, data, size);
    }
};

// Creates the folders of `path` that are missing, each for its owner alone.
void MakeFoldersOf(const std::string& path)
{
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        if (::mkdir(path.substr(0, slash).c_str(), S_IRWXU) != 0 && errno != EEXIST)
            return;
}

} // namespace

TKeyFileStore::TKeyFileStore(std::string path)
    : Path(std::move(path))
{
}

void TKeyFileStore::Load()
{
    const TReadResult read = ReadFileBytes(Path, MaxKeyFileBytes);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(read.Bytes.data());
    Entries = read.Status.Ok() ? rar5::ParseKeyFile({ bytes, read.Bytes.size() })
                               : std::vector<rar5::TStoredKeys> {};
    Loaded = true;
}

std::optional<rar5::TDerivedKeys> TKeyFileStore::Find(const rar5::TKeyId& id)
{
    // The file only saves time: whatever goes wrong with it (even memory)
    // leaves the keys to be derived.
    try {
        const std::lock_guard lock(Lock);
        if (!Loaded)
            Load();
        const auto found
            = std::find_if(Entries.begin(), Entries.end(), [&id](const auto& e) { return e.Id == id; });
        if (found != Entries.end())
            return found->Keys;
    } catch (...) {
    }
    return std::nullopt;
}

void TKeyFileStore::Keep(const rar5::TKeyId& id, const rar5::TDerivedKeys& keys)
{
    try {
        const std::lock_guard lock(Lock);
        Load();
        std::erase_if(Entries, [&id](const auto& e) { return e.Id == id; });
        Entries.push_back({ id, keys });
        if (Entries.size() > rar5::KeyFileCapacity)
            Entries.erase(Entries.begin());
        const std::vector<std::uint8_t> bytes = rar5::KeyFileBytes(Entries);
        MakeFoldersOf(Path);
        TOwnerOnlyWrite write;
        (void)WriteFileAtomically(Path, { reinterpret_cast<const char*>(bytes.data()), bytes.size() }, write);
    } catch (...) {
    }
}
