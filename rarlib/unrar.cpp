// The library's five entry points over the in-memory reader of rar5.h.
#include "unrar.h"

#include "rar5.h"

#include <cstddef>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>

#define RAR_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The interface's structures are byte-packed; a changed layout would break
// callers built against the public interface.
static_assert(sizeof(RARHeaderData) == 260 + 260 + 9 * 4 + sizeof(char*) + 3 * 4);
static_assert(offsetof(RARHeaderData, CmtBuf) == 556);
static_assert(sizeof(RAROpenArchiveData) == 2 * sizeof(char*) + 5 * 4);
static_assert(offsetof(RAROpenArchiveData, CmtBuf) == sizeof(char*) + 8);

using rar5::TRarCode;

struct THandle {
    explicit THandle(std::vector<std::uint8_t> bytes)
        : Reader(std::move(bytes))
    {
    }
    rar5::TRarReader Reader;
    rar5::TRarEntry Entry;
};

[[nodiscard]] bool ReadWholeFile(const char* path, std::vector<std::uint8_t>& bytes)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0)
        return false;
    in.seekg(0);
    bytes.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    return in.gcount() == size;
}

void CopyName(char (&out)[260], const std::string& name)
{
    const std::size_t n = std::min(name.size(), sizeof out - 1);
    std::memcpy(out, name.data(), n);
    out[n] = '\0';
}

// MS-DOS date and time in local time, as the interface reports file times.
unsigned DosTime(std::optional<std::uint32_t> unixSeconds)
{
    if (!unixSeconds)
        return 0;
    const std::time_t t = *unixSeconds;
    std::tm local {};
    if (!localtime_r(&t, &local) || local.tm_year < 80)
        return 0;
    const auto field = [](int value, int shift) { return static_cast<unsigned>(value) << shift; };
    return field(local.tm_year - 80, 25) | field(local.tm_mon + 1, 21) | field(local.tm_mday, 16)
        | field(local.tm_hour, 11) | field(local.tm_min, 5) | field(local.tm_sec / 2, 0);
}

// A stored name used as a path below the destination folder: relative, no
// "..", no control characters.
[[nodiscard]] bool IsSafeRelativePath(const std::string& name)
{
    if (name.empty() || name.front() == '/')
        return false;
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\\')
            return false;
    for (const auto& part : std::filesystem::path(name))
        if (part == "..")
            return false;
    return true;
}

// Writes through a temporary file and renames it, so a failed write never
// leaves a partial member under the final name.
[[nodiscard]] TRarCode WriteMember(const std::filesystem::path& target, const std::vector<std::uint8_t>& data)
{
    std::filesystem::path temporary = target;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return TRarCode::CreateFailed;
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return TRarCode::WriteFailed;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return TRarCode::CreateFailed;
    }
    return TRarCode::Success;
}

[[nodiscard]] TRarCode Extract(THandle& h, const char* destPath, const char* destName)
{
    std::filesystem::path target;
    if (destName && *destName) {
        target = destName;
    } else {
        if (!IsSafeRelativePath(h.Entry.Name))
            return TRarCode::CreateFailed;
        target = std::filesystem::path(destPath && *destPath ? destPath : ".") / h.Entry.Name;
    }
    std::vector<std::uint8_t> data;
    if (const TRarCode code = h.Reader.Process(rar5::TRarOperation::Extract, &data);
        code != TRarCode::Success)
        return code;
    std::error_code error;
    if (h.Entry.Directory) {
        std::filesystem::create_directories(target, error);
        return error ? TRarCode::CreateFailed : TRarCode::Success;
    }
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), error);
    return WriteMember(target, data);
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

} // namespace

RAR_EXPORT void* RAROpenArchive(RAROpenArchiveData* archiveData)
{
    if (!archiveData)
        return nullptr;
    std::unique_ptr<THandle> handle;
    archiveData->CmtSize = 0;
    archiveData->CmtState = 0;
    archiveData->OpenResult = static_cast<unsigned>(Guarded([&] {
        std::vector<std::uint8_t> bytes;
        if (!archiveData->ArcName || !ReadWholeFile(archiveData->ArcName, bytes))
            return TRarCode::OpenFailed;
        handle = std::make_unique<THandle>(std::move(bytes));
        return handle->Reader.Open();
    }));
    if (archiveData->OpenResult != ERAR_SUCCESS)
        return nullptr;
    return handle.release();
}

RAR_EXPORT int RARCloseArchive(void* handle)
{
    delete static_cast<THandle*>(handle);
    return ERAR_SUCCESS;
}

RAR_EXPORT int RARReadHeader(void* handle, RARHeaderData* headerData)
{
    if (!handle || !headerData)
        return ERAR_UNKNOWN;
    auto& h = *static_cast<THandle*>(handle);
    return Guarded([&] {
        const TRarCode code = h.Reader.ReadHeader(h.Entry);
        if (code != TRarCode::Success)
            return code;
        const rar5::TRarEntry& e = h.Entry;
        headerData->ArcName[0] = '\0';
        CopyName(headerData->FileName, e.Name);
        headerData->Flags
            = (e.Crypt ? unsigned { RHDF_ENCRYPTED } : 0u) | (e.Directory ? unsigned { RHDF_DIRECTORY } : 0u);
        headerData->PackSize = static_cast<unsigned>(e.PackSize);
        headerData->UnpSize = static_cast<unsigned>(e.UnpSize);
        headerData->HostOS = e.HostOs == 0 ? 2u : 3u; // the interface's numbering: 2 Windows, 3 Unix
        headerData->FileCRC = e.Crc.value_or(0);
        headerData->FileTime = DosTime(e.Mtime);
        headerData->UnpVer = 50;
        headerData->Method = 0x30 + static_cast<unsigned>((e.CompressionInfo >> 7) & 7);
        headerData->FileAttr = static_cast<unsigned>(e.Attributes);
        headerData->CmtSize = 0;
        headerData->CmtState = 0;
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
        static_cast<THandle*>(handle)->Reader.SetPassword(password ? password : "");
}
