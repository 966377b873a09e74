#include "fileio.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string Reason(int error)
{
    return std::strerror(error);
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

constexpr std::string_view NewFileMark = ".new-";

// A name in the same folder as `path`, so the final rename never crosses a
// file system; the process id and a counter keep writers apart.
std::string NewFileName(const std::string& path)
{
    static std::atomic<unsigned> counter { 0 };
    return path + std::string(NewFileMark) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

std::string BaseName(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool AllDigits(std::string_view text)
{
    return !text.empty() && text.size() <= 10
        && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The writer's process id when `name` is "<forName>.new-<pid>-<n>" (any
// non-empty <forName> when none is given), else 0.
pid_t WriterOf(std::string_view name, std::string_view forName)
{
    const auto mark = name.rfind(NewFileMark);
    if (mark == std::string_view::npos || mark == 0 || (!forName.empty() && name.substr(0, mark) != forName))
        return 0;
    const std::string_view tail = name.substr(mark + NewFileMark.size());
    const auto dash = tail.find('-');
    if (dash == std::string_view::npos || !AllDigits(tail.substr(0, dash))
        || !AllDigits(tail.substr(dash + 1)))
        return 0;
    const unsigned long long pid = std::stoull(std::string(tail.substr(0, dash)));
    return pid > 0 && pid <= 0x7FFFFFFF ? static_cast<pid_t>(pid) : 0;
}

bool ProcessIsGone(pid_t pid)
{
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

TResult WriteAll(int fd, std::string_view bytes, IWriteCall& write)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const auto n = write.Write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return TResult::Failure(Reason(n < 0 ? errno : EIO));
        done += static_cast<std::size_t>(n);
    }
    return TResult::Success();
}

void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)::fsync(fd);
    ::close(fd);
}

TResult Fail(const std::string& path, const std::string& reason)
{
    return TResult::Failure("Can`t write file: " + path + " (" + reason + ")");
}

// Creates the new file of a write to `path` under the first free name; the
// descriptor, or -1 with errno set. A name that is taken (a file, a link, a
// leftover of an earlier process with the same id) is passed over.
int CreateNewFile(const std::string& path, mode_t mode, std::string& temp)
{
    constexpr int Attempts = 64;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        temp = NewFileName(path);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The mode the new file must end with: the replaced file's, when there is one.
TResult KeepMode(int fd, const std::string& path)
{
    struct stat old { };
    if (::stat(path.c_str(), &old) != 0 || !S_ISREG(old.st_mode))
        return TResult::Success();
    if (::fchmod(fd, old.st_mode & 07777) != 0)
        return TResult::Failure(Reason(errno));
    return TResult::Success();
}

} // namespace

std::int64_t TPosixWrite::Write(int fd, const void* data, std::size_t size)
{
    return ::write(fd, data, size);
}

TPosixWrite& TPosixWrite::Instance()
{
    static TPosixWrite write;
    return write;
}

TResult WriteFileAtomically(
    const std::string& path, std::string_view bytes, IWriteCall& write, TNewFileMode mode)
{
    std::string temp;
    const int fd = CreateNewFile(path, mode == TNewFileMode::Private ? 0600 : 0666, temp);
    if (fd < 0)
        return Fail(path, Reason(errno));
    TResult status = KeepMode(fd, path);
    if (status.Ok())
        status = WriteAll(fd, bytes, write);
    if (status.Ok() && ::fsync(fd) != 0)
        status = TResult::Failure(Reason(errno));
    if (::close(fd) != 0 && status.Ok())
        status = TResult::Failure(Reason(errno));
    if (status.Ok() && ::rename(temp.c_str(), path.c_str()) != 0)
        status = TResult::Failure(Reason(errno));
    if (!status.Ok()) {
        ::unlink(temp.c_str());
        return Fail(path, status.Message());
    }
    SyncFolder(FolderOf(path));
    // A saved game may live in any folder: its own leftovers go here.
    (void)RemoveStaleNewFiles(FolderOf(path), BaseName(path));
    return TResult::Success();
}

std::size_t RemoveStaleNewFiles(const std::string& folder, const std::string& forName)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return 0;
    }
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t pid = WriterOf(entry->d_name, forName);
        if (pid == 0 || pid == ::getpid() || !ProcessIsGone(pid))
            continue;
        struct stat info { };
        if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            stale.emplace_back(entry->d_name);
    }
    std::size_t removed = 0;
    for (const std::string& name : stale)
        removed += ::unlinkat(fd, name.c_str(), 0) == 0 ? 1 : 0;
    ::closedir(dir);
    return removed;
}

TReadResult ReadFileBytes(const std::string& path, std::size_t maxBytes)
{
    TReadResult result;
    // Non-blocking, so that a named pipe in the file's place cannot stall the
    // game; it is then refused as not a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat info { };
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        result.Status = TResult::Failure("Can`t open file: " + path);
        return result;
    }
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        ::close(fd);
        result.Status = TResult::Failure(
            "Can`t read file: " + path + " (larger than " + std::to_string(maxBytes) + " bytes)");
        return result;
    }
    char buffer[4096];
    for (;;) {
        const auto n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result.Status = TResult::Failure("Can`t read file: " + path + " (" + Reason(errno) + ")");
            result.Bytes.clear();
            break;
        }
        if (n == 0)
            break;
        result.Bytes.append(buffer, static_cast<std::size_t>(n));
        if (result.Bytes.size() > maxBytes) {
            result.Status = TResult::Failure(
                "Can`t read file: " + path + " (larger than " + std::to_string(maxBytes) + " bytes)");
            result.Bytes.clear();
            break;
        }
    }
    ::close(fd);
    return result;
}
