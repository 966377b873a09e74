#pragma once

#include "result.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The one system call the atomic writer uses to put bytes into the new file.
// Tests pass a writer that fails part-way to show the old file survives.
class IWriteCall {
public:
    virtual ~IWriteCall() = default;
    // As POSIX write(): the number of bytes written, or -1 with errno set.
    virtual std::int64_t Write(int fd, const void* data, std::size_t size) = 0;
};

class TPosixWrite final : public IWriteCall {
public:
    std::int64_t Write(int fd, const void* data, std::size_t size) override;
    static TPosixWrite& Instance();
};

// Who may read a file that a write creates. A file that exists already keeps
// its own mode whatever is asked here.
enum class TNewFileMode {
    Shared, // 0666 less the process's umask, as any program's files
    Private, // 0600: the file holds personal data
};

// Replaces `path` with `bytes`: they are written to a new file in the same
// folder, flushed to disk and renamed over `path`. The new file is created
// exclusively under a name nobody uses, never through a link; it takes the
// mode of the file it replaces. On any failure the new file is removed and
// `path` keeps its previous contents (or stays absent).
[[nodiscard]] TResult WriteFileAtomically(const std::string& path, std::string_view bytes,
    IWriteCall& write = TPosixWrite::Instance(), TNewFileMode mode = TNewFileMode::Shared);

// Removes what writers of earlier runs left when they were killed between
// creating their new file and renaming it: regular files in `folder` named
// "<name>.new-<pid>-<n>" (WriteFileAtomically's pattern) whose process is
// gone. Files of this process and of running processes stay, and so does
// anything else (links, folders, other names). With `forName`, only the
// leftovers of that one file name. Returns how many were removed.
std::size_t RemoveStaleNewFiles(const std::string& folder, const std::string& forName = {});

struct TReadResult {
    TResult Status = TResult::Success();
    std::string Bytes;
};

// Reads the whole of `path`. A file larger than `maxBytes` is refused rather
// than read, so a stray huge file cannot exhaust memory.
[[nodiscard]] TReadResult ReadFileBytes(const std::string& path, std::size_t maxBytes);
