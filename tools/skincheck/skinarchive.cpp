/*
 * Loads an unrar library at run time, resolves five entry points and unpacks an archive member by
 * member into a folder. Headers and members alternate: reading a header positions the archive at a
 * member, and processing it moves on to the next. The first failure is kept as the result while
 * the loop goes on.
 */
#include "skinarchive.h"

#include "unrar.h"

#include <QByteArray>
#include <QDir>

#include <dlfcn.h>

#include <memory>
#include <vector>

namespace skintools {
namespace {

// Owns the dlopen handle. The destructor unloads the library on each way out of ExtractArchive,
// after the archive is closed, since the entry pointers are dead from then on.
struct TLibrary {
    void* Handle = nullptr;
    ~TLibrary()
    {
        if (Handle)
            dlclose(Handle);
    }
    template <typename T> T Entry(const char* name) const { return reinterpret_cast<T>(dlsym(Handle, name)); }
};

} // namespace

std::optional<std::string> ExtractArchive(
    const QString& library, const QString& archive, const std::string& password, const QString& folder)
{
    TLibrary lib;
    lib.Handle = dlopen(library.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!lib.Handle)
        return "cannot load the archive library " + library.toStdString() + ": " + dlerror();
    const auto open = lib.Entry<RAROpenArchiveFn>("RAROpenArchive");
    const auto close = lib.Entry<RARCloseArchiveFn>("RARCloseArchive");
    const auto readHeader = lib.Entry<RARReadHeaderFn>("RARReadHeader");
    const auto process = lib.Entry<RARProcessFileFn>("RARProcessFile");
    const auto setPassword = lib.Entry<RARSetPasswordFn>("RARSetPassword");
    if (!open || !close || !readHeader || !process || !setPassword)
        return "the archive library " + library.toStdString() + " lacks an entry point";
    // RAROpenArchiveData holds only a raw pointer, so this buffer has to stay alive through the
    // open call.
    QByteArray name = archive.toLocal8Bit();
    RAROpenArchiveData data {};
    data.ArcName = name.data();
    data.OpenMode = RAR_OM_EXTRACT;
    void* handle = open(&data);
    if (!handle || data.OpenResult != ERAR_SUCCESS) {
        if (handle)
            close(handle);
        return "cannot open " + archive.toStdString() + " (code " + std::to_string(data.OpenResult) + ")";
    }
    // The entry takes a writable C string, so the password is copied and its terminator added by
    // hand.
    std::vector<char> secret(password.begin(), password.end());
    secret.push_back('\0');
    if (!password.empty())
        setPassword(handle, secret.data());
    QDir().mkpath(folder);
    QByteArray destination = folder.toLocal8Bit();
    std::optional<std::string> error;
    RARHeaderData header {};
    int status = ERAR_SUCCESS;
    while ((status = readHeader(handle, &header)) == ERAR_SUCCESS) {
        const int result = process(handle, RAR_EXTRACT, destination.data(), nullptr);
        if (result != ERAR_SUCCESS && !error)
            error = std::string("member ") + header.FileName + " of " + archive.toStdString()
                + " failed to extract (code " + std::to_string(result) + ")";
    }
    // ERAR_END_ARCHIVE is the normal way out of the loop; another status is reported only if no
    // member failed earlier.
    if (status != ERAR_END_ARCHIVE && !error)
        error = "reading " + archive.toStdString() + " stopped with code " + std::to_string(status);
    close(handle);
    return error;
}

} // namespace skintools
