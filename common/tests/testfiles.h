#pragma once

// Test helpers for code that reads and writes real files: a scratch folder
// that is removed afterwards and a write call that fails on purpose.

#include "fileio.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Every name in a folder, hidden ones included.
inline std::set<std::string> NamesIn(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        names.insert(item.path().filename().string());
    return names;
}

// The working folder as it was when the object was made, entered again when
// it goes, however the test leaves (an ASSERT returns early).
class TWorkingFolderKept {
public:
    TWorkingFolderKept() = default;
    TWorkingFolderKept(const TWorkingFolderKept&) = delete;
    TWorkingFolderKept& operator=(const TWorkingFolderKept&) = delete;
    ~TWorkingFolderKept()
    {
        std::error_code ignored;
        std::filesystem::current_path(Before, ignored);
    }
    const std::filesystem::path Before = std::filesystem::current_path();
};

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes.
class TScratchFolder {
public:
    TScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "brikavo-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        Path_ = pattern;
    }
    ~TScratchFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(Path_, error);
    }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return Path_; }
    [[nodiscard]] std::string File(const std::string& name) const { return (Path_ / name).string(); }

    // Every name in the folder, hidden ones included.
    [[nodiscard]] std::set<std::string> Names() const { return NamesIn(Path_); }

private:
    std::filesystem::path Path_;
};

inline std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

inline void WriteRaw(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The id of a process that has ended and been reaped.
inline pid_t GonePid()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// Writes for real, but the disk is "full" after `Limit` bytes: the bytes up
// to the limit reach the file, then every call fails with ENOSPC.
class TFailingWrite final : public IWriteCall {
public:
    explicit TFailingWrite(std::size_t limit)
        : Limit(limit)
    {
    }
    std::int64_t Write(int fd, const void* data, std::size_t size) override
    {
        if (Written >= Limit) {
            errno = ENOSPC;
            return -1;
        }
        const auto n = ::write(fd, data, std::min(size, Limit - Written));
        if (n > 0)
            Written += static_cast<std::size_t>(n);
        return n;
    }
    std::size_t Limit;
    std::size_t Written = 0;
};

// Writes at most `Chunk` bytes per call, as a pipe or a slow disk may.
class TShortWrite final : public IWriteCall {
public:
    explicit TShortWrite(std::size_t chunk)
        : Chunk(chunk)
    {
    }
    std::int64_t Write(int fd, const void* data, std::size_t size) override
    {
        ++Calls;
        return ::write(fd, data, std::min(size, Chunk));
    }
    std::size_t Chunk;
    int Calls = 0;
};
