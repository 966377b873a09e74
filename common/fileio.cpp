#include "fileio.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A name in the same folder as `path`, so the final rename never crosses a
// file system; the process id and a counter keep writers apart.
std::string NewFileName(const std::string& path)
{
    static std::atomic<unsigned> counter { 0 };
    return path + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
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

TResult WriteFileAtomically(const std::string& path, std::string_view bytes, IWriteCall& write)
{
    const std::string temp = NewFileName(path);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return Fail(path, Reason(errno));
    TResult status = WriteAll(fd, bytes, write);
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
    return TResult::Success();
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
