// The library's entry points over the in-memory reader of rar5.h.
#include "unrar.h"

#include "keyfilestore.h"
#include "rar5.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#define RAR_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The interface's structures are byte-packed; a changed layout would break
// callers built against the public interface.
static_assert(sizeof(RARHeaderData) == 260 + 260 + 9 * 4 + sizeof(char*) + 3 * 4);
static_assert(offsetof(RARHeaderData, CmtBuf) == 556);
static_assert(sizeof(RAROpenArchiveData) == 2 * sizeof(char*) + 5 * 4);
static_assert(offsetof(RAROpenArchiveData, CmtBuf) == sizeof(char*) + 8);
static_assert(offsetof(RARHeaderDataEx, Flags) == 2048 + 2048 * sizeof(wchar_t));

using rar5::TRarCode;

// An open archive with what it was opened with: its limits and the file
// that keeps its derived keys between runs (none: null).
struct THandle {
    THandle(
        std::vector<std::uint8_t> bytes, const rar5::TRarLimits& limits, std::unique_ptr<TKeyFileStore> store)
        : Store(std::move(store))
        , Reader(std::move(bytes), KeysThrough(Store.get()), limits)
    {
    }
    std::unique_ptr<TKeyFileStore> Store;
    rar5::TRarReader Reader;
    rar5::TRarEntry Entry;

private:
    // Keys from the process's cache, shared by every archive, with this
    // archive's own key file behind it.
    static rar5::TKeyDeriver KeysThrough(rar5::IKeyStore* store)
    {
        return [store](std::string_view password, const rar5::TSalt& salt, int count,
                   const rar5::TCheckValue* check) {
            return rar5::TKeyCache::Shared().Get(password, salt, count, check, store);
        };
    }
};

// The caller's limits in the core's terms (a count above the format's own
// maximum counts as that maximum).
rar5::TRarLimits LimitsOf(const BrikavoRarLimits& limits)
{
    rar5::TRarLimits result;
    result.MaxKdfCount = static_cast<int>(std::min<unsigned>(limits.MaxKdfCount, rar5::MaxKdfCount));
    result.MaxDerivations = limits.MaxDerivations;
    result.MaxArchiveSize = limits.MaxArchiveSize;
    return result;
}

class TFd {
public:
    explicit TFd(int fd = -1)
        : Fd(fd)
    {
    }
    ~TFd()
    {
        if (Fd >= 0)
            ::close(Fd);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    TFd(TFd&& other) noexcept
        : Fd(std::exchange(other.Fd, -1))
    {
    }
    TFd& operator=(TFd&& other) noexcept
    {
        if (this != &other) {
            if (Fd >= 0)
                ::close(Fd);
            Fd = std::exchange(other.Fd, -1);
        }
        return *this;
    }
    [[nodiscard]] int Get() const { return Fd; }
    [[nodiscard]] int Release() { return std::exchange(Fd, -1); }

private:
    int Fd;
};

// Reads the archive file whole, unless it is larger than the limit: then it
// is refused before a byte of it is read.
[[nodiscard]] TRarCode ReadArchiveFile(
    const char* path, std::uint64_t maxBytes, std::vector<std::uint8_t>& bytes)
{
    // Non-blocking, so that a named pipe in the archive's place cannot stall the caller.
    const TFd fd(::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info { };
    if (fd.Get() < 0 || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return TRarCode::OpenFailed;
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > maxBytes)
        return TRarCode::SizeLimit;
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const auto n = ::read(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return TRarCode::ReadFailed; // failed, or the file shrank under us
        done += static_cast<std::size_t>(n);
    }
    return TRarCode::Success;
}

template <std::size_t N> void CopyName(char (&out)[N], const std::string& name)
{
    const std::size_t n = std::min(name.size(), N - 1);
    std::memcpy(out, name.data(), n);
    out[n] = '\0';
}

// MS-DOS date and time in local time, as the interface reports file times.
unsigned DosTime(std::optional<std::uint64_t> fileTime)
{
    const auto unixSeconds = fileTime ? rar5::UnixFromFileTime(*fileTime) : std::nullopt;
    if (!unixSeconds)
        return 0;
    const std::time_t t = *unixSeconds;
    std::tm local {};
    if (!localtime_r(&t, &local) || local.tm_year < 80 || local.tm_year > 80 + 127)
        return 0;
    const auto field = [](int value, int shift) { return static_cast<unsigned>(value) << shift; };
    return field(local.tm_year - 80, 25) | field(local.tm_mon + 1, 21) | field(local.tm_mday, 16)
        | field(local.tm_hour, 11) | field(local.tm_min, 5) | field(local.tm_sec / 2, 0);
}

[[nodiscard]] bool IsControl(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
}

// A stored name used as a path below the destination folder: relative, parts
// that are neither empty, "." nor "..", no backslash, no control character.
// A trailing '/' (an empty last part) names no file.
[[nodiscard]] bool SplitSafeRelativePath(const std::string& name, std::vector<std::string>& parts)
{
    parts.clear();
    if (name.empty()
        || std::any_of(name.begin(), name.end(), [](char c) { return IsControl(c) || c == '\\'; }))
        return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = name.find('/', start);
        std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        parts.push_back(std::move(part));
        if (slash == std::string::npos)
            return true;
        start = slash + 1;
    }
}

// The folders an extraction created, removed again (deepest first) when the
// member fails, so that a failed member leaves nothing behind.
class TCreatedFolders {
public:
    ~TCreatedFolders()
    {
        for (auto it = Folders.rbegin(); it != Folders.rend(); ++it)
            (void)::unlinkat(it->first, it->second.c_str(), AT_REMOVEDIR);
        for (const int fd : Parents)
            ::close(fd);
    }
    // `name` was created in the folder `parent`; the object keeps its own
    // descriptor of that folder.
    void Add(int parent, std::string name)
    {
        const int fd = ::fcntl(parent, F_DUPFD_CLOEXEC, 0);
        if (fd < 0)
            return;
        Parents.push_back(fd);
        Folders.emplace_back(fd, std::move(name));
    }
    void Commit() { Folders.clear(); }

private:
    std::vector<std::pair<int, std::string>> Folders;
    std::vector<int> Parents;
};

// Opens (creating where missing) the folder `parts` below `base`, one part at
// a time and never through a symbolic link, so that a link planted in the
// destination cannot lead the member outside it.
[[nodiscard]] TFd OpenFolderBelow(int base, const std::vector<std::string>& parts, TCreatedFolders& created)
{
    TFd current(::fcntl(base, F_DUPFD_CLOEXEC, 0));
    for (const std::string& part : parts) {
        if (current.Get() < 0)
            return current;
        if (::mkdirat(current.Get(), part.c_str(), 0777) == 0) {
            created.Add(current.Get(), part);
        } else if (errno != EEXIST) {
            return TFd();
        }
        current = TFd(::openat(current.Get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    return current;
}

// How many temporary names one member tries before it gives up.
constexpr int TemporaryAttempts = 16;

// The temporary name of attempt `attempt` in this process: short and
// independent of the member's name, so that a name near the file system's
// 255-byte limit still has room.
std::string TemporaryMemberName(int attempt)
{
    return ".unrar-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".part";
}

// Writes `data` to a new file in `folder`, created exclusively under a fresh
// name (never through what is already there: not a link, not another file),
// and renames it over `leaf`. A failed member never leaves a partial file and
// never destroys an older file of the same name.
[[nodiscard]] TRarCode WriteMember(int folder, const std::string& leaf, const std::vector<std::uint8_t>& data)
{
    std::string temporary;
    TFd out;
    for (int attempt = 0; attempt < TemporaryAttempts && out.Get() < 0; ++attempt) {
        temporary = TemporaryMemberName(attempt);
        out = TFd(
            ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (out.Get() < 0 && errno != EEXIST)
            return TRarCode::CreateFailed;
    }
    if (out.Get() < 0)
        return TRarCode::CreateFailed;
    std::size_t done = 0;
    TRarCode code = TRarCode::Success;
    while (done < data.size()) {
        const auto n = ::write(out.Get(), data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            code = TRarCode::WriteFailed;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(out.Release()) != 0 && code == TRarCode::Success)
        code = TRarCode::WriteFailed;
    if (code == TRarCode::Success && ::renameat(folder, temporary.c_str(), folder, leaf.c_str()) != 0)
        code = TRarCode::CreateFailed;
    if (code != TRarCode::Success)
        (void)::unlinkat(folder, temporary.c_str(), 0);
    return code;
}

// Creates `folder` and the folders missing above it; the ones it made,
// deepest first, so that a failed member can take them away again.
std::vector<std::filesystem::path> MakeFolders(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> missing;
    std::error_code error;
    for (std::filesystem::path p = folder; !p.empty() && !std::filesystem::exists(p, error);
         p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path())
            break;
    }
    std::vector<std::filesystem::path> made;
    for (auto p = missing.rbegin(); p != missing.rend(); ++p) {
        if (!std::filesystem::create_directory(*p, error))
            break;
        made.insert(made.begin(), *p);
    }
    return made;
}

// Removes folders MakeFolders made, as long as they are empty.
void RemoveFolders(const std::vector<std::filesystem::path>& made)
{
    std::error_code error;
    for (const std::filesystem::path& folder : made)
        if (!std::filesystem::remove(folder, error))
            break;
}

[[nodiscard]] TRarCode Extract(THandle& h, const char* destPath, const char* destName)
{
    // Where the member goes: below a base folder, in the folder `parts`, as `leaf`.
    std::string baseFolder;
    std::vector<std::string> parts;
    std::string leaf;
    if (destName && *destName) {
        // The caller's own path, taken as it stands; its folder is created if missing.
        const std::filesystem::path target = destName;
        if (h.Entry.Directory) {
            if (const TRarCode code = h.Reader.Process(rar5::TRarOperation::Extract, nullptr);
                code != TRarCode::Success)
                return code;
            std::error_code error;
            std::filesystem::create_directories(target, error);
            return error ? TRarCode::CreateFailed : TRarCode::Success;
        }
        leaf = target.filename().string();
        if (leaf.empty() || leaf == "." || leaf == "..")
            return TRarCode::CreateFailed;
        baseFolder = target.has_parent_path() ? target.parent_path().string() : ".";
    } else {
        if (!SplitSafeRelativePath(h.Entry.Name, parts))
            return TRarCode::CreateFailed;
        if (!h.Entry.Directory) {
            leaf = parts.back();
            parts.pop_back();
        }
        baseFolder = destPath && *destPath ? destPath : ".";
    }
    // Verified in full before anything is created.
    std::vector<std::uint8_t> data;
    if (const TRarCode code = h.Reader.Process(rar5::TRarOperation::Extract, &data);
        code != TRarCode::Success)
        return code;
    // The caller's folders: made now, and gone again if the member fails.
    const std::vector<std::filesystem::path> made
        = destName && *destName ? MakeFolders(baseFolder) : std::vector<std::filesystem::path> {};
    const TFd base(::open(baseFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    TRarCode code = TRarCode::CreateFailed;
    if (base.Get() >= 0) {
        TCreatedFolders created;
        const TFd folder = OpenFolderBelow(base.Get(), parts, created);
        if (folder.Get() >= 0)
            code = h.Entry.Directory ? TRarCode::Success : WriteMember(folder.Get(), leaf, data);
        if (code == TRarCode::Success)
            created.Commit();
    }
    if (code != TRarCode::Success)
        RemoveFolders(made);
    return code;
}

template <typename F> int Guarded(F&& body)
{
    try {
        return static_cast<int>(body());
    } catch (const std::bad_alloc&) {
        return static_cast<int>(TRarCode::NoMemory);
    } catch (...) {
        return static_cast<int>(TRarCode::Unknown);
    }
}

[[nodiscard]] void* OpenArchive(RAROpenArchiveData* archiveData, const BrikavoRarOpenOptions* options)
{
    if (!archiveData)
        return nullptr;
    std::unique_ptr<THandle> handle;
    archiveData->CmtSize = 0;
    archiveData->CmtState = 0;
    archiveData->OpenResult = static_cast<unsigned>(Guarded([&] {
        if (!archiveData->ArcName)
            return TRarCode::OpenFailed;
        const rar5::TRarLimits limits = options ? LimitsOf(options->Limits) : rar5::TRarLimits {};
        std::vector<std::uint8_t> bytes;
        if (const TRarCode code = ReadArchiveFile(archiveData->ArcName, limits.MaxArchiveSize, bytes);
            code != TRarCode::Success)
            return code;
        auto store = options && options->KeyCacheFile && *options->KeyCacheFile
            ? std::make_unique<TKeyFileStore>(options->KeyCacheFile)
            : nullptr;
        handle = std::make_unique<THandle>(std::move(bytes), limits, std::move(store));
        return handle->Reader.Open();
    }));
    if (archiveData->OpenResult != ERAR_SUCCESS)
        return nullptr;
    return handle.release();
}

RAR_EXPORT void* RAROpenArchive(RAROpenArchiveData* archiveData)
{
    return OpenArchive(archiveData, nullptr);
}

RAR_EXPORT int RARCloseArchive(void* handle)
{
    delete static_cast<THandle*>(handle);
    return ERAR_SUCCESS;
}

// Fills the fields the plain and the extended header have in common.
template <typename THeader> void FillCommon(const rar5::TRarEntry& e, THeader& out)
{
    out.ArcName[0] = '\0';
    CopyName(out.FileName, e.Name);
    out.Flags
        = (e.Crypt ? unsigned { RHDF_ENCRYPTED } : 0u) | (e.Directory ? unsigned { RHDF_DIRECTORY } : 0u);
    out.PackSize = static_cast<unsigned>(e.PackSize);
    out.UnpSize = static_cast<unsigned>(e.UnpSize);
    out.HostOS = e.HostOs == 0 ? 2u : 3u; // the interface's numbering: 2 Windows, 3 Unix
    out.FileCRC = e.Crc.value_or(0);
    out.FileTime = DosTime(e.Mtime);
    out.UnpVer = 50;
    out.Method = 0x30 + static_cast<unsigned>((e.CompressionInfo >> 7) & 7);
    out.FileAttr = static_cast<unsigned>(e.Attributes);
    out.CmtSize = 0;
    out.CmtState = 0;
}

void Halves(std::uint64_t value, unsigned int& low, unsigned int& high)
{
    low = static_cast<unsigned>(value);
    high = static_cast<unsigned>(value >> 32);
}

[[nodiscard]] THandle* Handle(void* handle)
{
    return static_cast<THandle*>(handle);
}

} // namespace

RAR_EXPORT int RARReadHeader(void* handle, RARHeaderData* headerData)
{
    if (!handle || !headerData)
        return ERAR_UNKNOWN;
    auto& h = *Handle(handle);
    return Guarded([&] {
        const TRarCode code = h.Reader.ReadHeader(h.Entry);
        if (code == TRarCode::Success)
            FillCommon(h.Entry, *headerData);
        return code;
    });
}

RAR_EXPORT int RARReadHeaderEx(void* handle, RARHeaderDataEx* headerData)
{
    if (!handle || !headerData)
        return ERAR_UNKNOWN;
    auto& h = *Handle(handle);
    return Guarded([&] {
        const TRarCode code = h.Reader.ReadHeader(h.Entry);
        if (code != TRarCode::Success)
            return code;
        const rar5::TRarEntry& e = h.Entry;
        RARHeaderDataEx& out = *headerData;
        FillCommon(e, out);
        out.ArcNameW[0] = L'\0';
        // The wide name: the UTF-8 name decoded, one code point per wchar_t
        // (a malformed sequence ends it).
        std::size_t n = 0;
        for (std::size_t i = 0; i < e.Name.size() && n + 1 < std::size(out.FileNameW);) {
            const auto lead = static_cast<unsigned char>(e.Name[i]);
            const std::size_t length = lead < 0x80 ? 1
                : (lead >> 5) == 6                 ? 2
                : (lead >> 4) == 14                ? 3
                : (lead >> 3) == 30                ? 4
                                                   : 0;
            if (length == 0 || i + length > e.Name.size())
                break;
            char32_t c = length == 1 ? lead : lead & (0x7F >> length);
            bool valid = true;
            for (std::size_t k = 1; k < length; ++k) {
                const auto next = static_cast<unsigned char>(e.Name[i + k]);
                valid = valid && (next & 0xC0) == 0x80;
                c = (c << 6) | (next & 0x3F);
            }
            if (!valid)
                break;
            out.FileNameW[n++] = static_cast<wchar_t>(c);
            i += length;
        }
        out.FileNameW[n] = L'\0';
        Halves(e.PackSize, out.PackSize, out.PackSizeHigh);
        Halves(e.UnpSize, out.UnpSize, out.UnpSizeHigh);
        out.DictSize = 0;
        out.HashType = e.Blake2 ? unsigned { RAR_HASH_BLAKE2 } : e.Crc ? unsigned { RAR_HASH_CRC32 } : 0u;
        if (e.Blake2)
            std::memcpy(out.Hash, e.Blake2->data(), sizeof out.Hash);
        out.RedirType = 0;
        out.RedirName = nullptr;
        out.RedirNameSize = 0;
        out.DirTarget = 0;
        Halves(e.Mtime.value_or(0), out.MtimeLow, out.MtimeHigh);
        Halves(e.Ctime.value_or(0), out.CtimeLow, out.CtimeHigh);
        Halves(e.Atime.value_or(0), out.AtimeLow, out.AtimeHigh);
        return TRarCode::Success;
    });
}

RAR_EXPORT int RARProcessFile(void* handle, int operation, char* destPath, char* destName)
{
    if (!handle)
        return ERAR_UNKNOWN;
    auto& h = *static_cast<THandle*>(handle);
    return Guarded([&] {
        switch (operation) {
        case RAR_SKIP:
            return h.Reader.Process(rar5::TRarOperation::Skip, nullptr);
        case RAR_TEST:
            return h.Reader.Process(rar5::TRarOperation::Test, nullptr);
        case RAR_EXTRACT:
            return Extract(h, destPath, destName);
        default:
            return TRarCode::Unknown;
        }
    });
}

RAR_EXPORT void RARSetPassword(void* handle, char* password)
{
    if (handle)
        Handle(handle)->Reader.SetPassword(password ? password : "");
}

RAR_EXPORT void BrikavoRarDefaultLimits(BrikavoRarLimits* limits)
{
    if (!limits)
        return;
    const rar5::TRarLimits defaults;
    limits->MaxKdfCount = static_cast<unsigned>(defaults.MaxKdfCount);
    limits->MaxDerivations = defaults.MaxDerivations;
    limits->MaxArchiveSize = defaults.MaxArchiveSize;
}

RAR_EXPORT void* BrikavoRarOpenArchive(RAROpenArchiveData* archiveData, const BrikavoRarOpenOptions* options)
{
    return OpenArchive(archiveData, options);
}

RAR_EXPORT unsigned long long BrikavoRarKeyDerivations(void)
{
    return rar5::TKeyCache::Shared().Derivations();
}
