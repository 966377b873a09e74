/*
 * Extracts chosen members of RAR archives through a library opened with dlopen, whose functions
 * are kept in a table. Loading fills the table, opening yields a handle, and extraction walks the
 * members from header to header until reading one fails. Opening does nothing without the table,
 * and the later steps do nothing without the handle, so a call made too early returns false or an
 * empty result. One reader holds at most one open archive.
 */
#include "archivereader.h"

#include "unrar.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <memory>
#include <unistd.h>

struct TArchiveReader::TEntryPoints {
    RAROpenArchiveFn OpenArchive = nullptr;
    RARProcessFileFn ProcessFile = nullptr;
    RARSetPasswordFn SetPassword = nullptr;
    RARReadHeaderFn ReadHeader = nullptr;
    RARCloseArchiveFn CloseArchive = nullptr;
    // This library's own opening with options; another library of the
    // interface lacks it and opens with RAROpenArchive alone.
    BrikavoRarOpenArchiveFn OpenArchiveWith = nullptr;
};

namespace {

template <typename F> bool Take(void* library, const char* name, F& slot)
{
    slot = reinterpret_cast<F>(dlsym(library, name));
    return slot != nullptr;
}

BrikavoRarLimits LimitsOf(const TArchiveOptions& options)
{
    BrikavoRarLimits limits {};
    // Negative settings become 0 first, since -1 converted to unsigned would turn into a huge
    // limit.
    limits.MaxKdfCount = static_cast<unsigned>(std::max(options.MaxKdfCount, 0));
    limits.MaxDerivations = static_cast<unsigned>(std::max(options.MaxKeyDerivations, 0));
    limits.MaxArchiveSize = static_cast<unsigned long long>(std::max<qint64>(options.MaxArchiveBytes, 0));
    return limits;
}

// The reason a member could not be written: the folder's own refusal when it
// has one, else the file system's room.
QString WriteFailure(const QString& path, const QString& folder)
{
    // Creating a file needs both write and search permission on the folder, so both are asked for;
    // errno is read right after, before another call can change it.
    const QByteArray name = QFile::encodeName(folder);
    const QString reason = ::access(name.constData(), W_OK | X_OK) != 0
        ? QString::fromLocal8Bit(std::strerror(errno))
        : QCoreApplication::translate("TArchiveReader", "the folder has no room for it or refused it");
    return QCoreApplication::translate("TArchiveReader", "Cannot write \"%1\": %2").arg(path, reason);
}

} // namespace

TArchiveReader::TArchiveReader(IArchiveErrorBox& errorBox, QString libraryFileName, QString programDir,
    QString workingDir, TArchiveOptions options)
    : ErrorBox(errorBox)
    , LibraryFileName(std::move(libraryFileName))
    , ProgramDir(std::move(programDir))
    , WorkingDir(std::move(workingDir))
    , Options(std::move(options))
{
}

TArchiveReader::~TArchiveReader()
{
    // The order matters: closing calls through Entry into the library, so the table goes next and
    // the library is unloaded last.
    CloseArchive();
    delete Entry;
    if (Library)
        dlclose(Library);
}

bool TArchiveReader::LoadArchiveLibrary()
{
    QString error;
    if (TryLoadArchiveLibrary(error))
        return true;
    ErrorBox.ShowError(QCoreApplication::translate("TArchiveReader", "Error"),
        QCoreApplication::translate("TArchiveReader", "Failed to load %1").arg(LibraryFileName));
    return false;
}

bool TArchiveReader::TryLoadArchiveLibrary(QString& error)
{
    if (Library)
        return true;
    // The program folder first (the portable layout), then the installed
    // layout's private library folder beside it (P/bin and P/lib/brikavo); a
    // bare name then goes to the system's search path (never the working
    // folder).
    QStringList candidates;
    if (!QFileInfo(LibraryFileName).isAbsolute()) {
        candidates << QDir(ProgramDir).filePath(LibraryFileName);
        candidates << QDir(ProgramDir).filePath(QStringLiteral("../lib/brikavo/") + LibraryFileName);
    }
    candidates << LibraryFileName;
    for (const QString& candidate : candidates) {
        // RTLD_NOW resolves the library's own function references here, so a library with missing
        // ones fails now and not in the middle of an extraction.
        Library = dlopen(QFile::encodeName(candidate).constData(), RTLD_NOW | RTLD_LOCAL);
        if (Library)
            break;
        // Each failure replaces the one before, so in the end the last candidate's reason remains.
        // The text may be set even when a later candidate loads.
        error = QString::fromLocal8Bit(dlerror());
    }
    if (!Library)
        return false;
    auto entry = std::make_unique<TEntryPoints>();
    // The chain stops at the first missing name, so dlerror() below speaks of that one; it is read
    // before dlclose, which may replace it.
    if (!Take(Library, "RAROpenArchive", entry->OpenArchive)
        || !Take(Library, "RARProcessFile", entry->ProcessFile)
        || !Take(Library, "RARSetPassword", entry->SetPassword)
        || !Take(Library, "RARReadHeader", entry->ReadHeader)
        || !Take(Library, "RARCloseArchive", entry->CloseArchive)) {
        error = QString::fromLocal8Bit(dlerror());
        dlclose(Library);
        Library = nullptr;
        return false;
    }
    (void)Take(Library, "BrikavoRarOpenArchive", entry->OpenArchiveWith);
    // Set only now, so a non-null Entry means that all five required functions were found.
    Entry = entry.release();
    return true;
}

bool TArchiveReader::OpenArchive(const QString& path, const QString& password)
{
    CloseArchive();
    if (!Entry)
        return false;
    QByteArray name = QFile::encodeName(path);
    RAROpenArchiveData data {};
    data.ArcName = name.data();
    data.OpenMode = RAR_OM_EXTRACT;
    if (Entry->OpenArchiveWith) {
        // A named array, because options keeps only a pointer into it, which must hold until the
        // open call returns.
        const QByteArray keyFile = QFile::encodeName(Options.KeyCacheFile);
        BrikavoRarOpenOptions options {};
        options.Limits = LimitsOf(Options);
        options.KeyCacheFile = keyFile.constData();
        Archive = Entry->OpenArchiveWith(&data, &options);
    } else {
        Archive = Entry->OpenArchive(&data);
    }
    if (Archive && !password.isEmpty()) {
        QByteArray utf8 = password.toUtf8();
        // Needs the handle, so it follows the opening. The result tells whether the archive
        // opened, not whether the password fits.
        Entry->SetPassword(Archive, utf8.data());
    }
    return Archive != nullptr;
}

TExtraction TArchiveReader::ExtractMembers(const QStringList& wanted, TMemberNames match)
{
    TExtraction result;
    if (!Archive)
        return result;
    const auto matches = [match](const QString& stored, const QString& name) {
        // With UpperCase, the wanted "a.jpg" matches a stored "A.JPG" but not "a.jpg"; AnyCase
        // takes both.
        return match == TMemberNames::UpperCase ? stored == name.toUpper()
                                                : stored.compare(name, Qt::CaseInsensitive) == 0;
    };
    // Names leave this list once used, while `wanted` stays whole to recognise repeats. For the
    // wanted "1.jpg" and two members "1.JPG", the first is extracted and the second skipped
    // unreported.
    QStringList remaining = wanted;
    RARHeaderData header {};
    // The end of the archive and an unreadable header both end the loop; what was gathered so far
    // is returned.
    while (Entry->ReadHeader(Archive, &header) == ERAR_SUCCESS) {
        const QString stored = QString::fromUtf8(header.FileName);
        const bool asked = std::any_of(
            wanted.begin(), wanted.end(), [&](const QString& name) { return matches(stored, name); });
        const auto left = std::find_if(
            remaining.begin(), remaining.end(), [&](const QString& name) { return matches(stored, name); });
        const bool plainFile = IsPlainFileName(stored) && !(header.Flags & RHDF_DIRECTORY);
        if (plainFile && left != remaining.end()) {
            // Written under the name asked for, so that no case folding of
            // the stored name can make it another file's.
            const QString name = left->toLower();
            // Erased before the extraction, so a failed member is not tried again from a second
            // copy.
            remaining.erase(left);
            result.Written += ExtractCurrent(name) ? 1 : 0;
        } else {
            // A skipped member must still be processed, as this moves the library on to the next
            // header.
            Entry->ProcessFile(Archive, RAR_SKIP, nullptr, nullptr);
            // A second copy of a wanted member is skipped without a word.
            if (!asked || !plainFile)
                result.Unexpected << stored;
        }
    }
    return result;
}

bool TArchiveReader::ExtractCurrent(const QString& name)
{
    const QString path = QDir(WorkingDir).filePath(name);
    QByteArray target = QFile::encodeName(path);
    const int code = Entry->ProcessFile(Archive, RAR_EXTRACT, nullptr, target.data());
    // Only the first write failure is kept, and it outlasts CloseArchive. Other codes, such as one
    // for damaged data, leave it empty and show up only in the count.
    if ((code == ERAR_ECREATE || code == ERAR_EWRITE) && WriteError_.isEmpty())
        WriteError_ = WriteFailure(path, WorkingDir);
    return code == ERAR_SUCCESS;
}

bool TArchiveReader::TestFirstMember()
{
    RARHeaderData header {};
    // Testing moves past the member, so the archive has to be opened again before an extraction
    // that should include it.
    return Archive && Entry->ReadHeader(Archive, &header) == ERAR_SUCCESS
        && Entry->ProcessFile(Archive, RAR_TEST, nullptr, nullptr) == ERAR_SUCCESS;
}

void TArchiveReader::CloseArchive()
{
    if (Archive)
        Entry->CloseArchive(Archive);
    // Cleared so that a second close, or the destructor after it, does nothing.
    Archive = nullptr;
}

bool TArchiveReader::IsPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return false;
    // Both kinds of slash are refused, so "../a.jpg" and "dir\a.jpg" fail, while "a..jpg" passes.
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return true;
}
