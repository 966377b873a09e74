// TArchiveReader: one object per use of an archive, through the archive
// library loaded at run time by file name. Calling order: LoadArchiveLibrary,
// OpenArchive, ExtractMembers, CloseArchive. Each reader opens its archives
// with its own options (limits, key file), whatever other readers use.
#pragma once

#include "archivesettings.h"

#include <QString>
#include <QStringList>

struct RARHeaderData;

// Shows the library's load failure; the shell gives it a message box.
class IArchiveErrorBox {
public:
    virtual ~IArchiveErrorBox() = default;
    virtual void ShowError(const QString& caption, const QString& text) = 0;
};

// How a stored member name is compared with a wanted name.
enum class TMemberNames {
    UpperCase, // the stored name is the wanted name in upper case, exactly
    AnyCase, // the two are equal without regard to case
};

struct TExtraction {
    int Written = 0;
    // Stored names of the members that were not asked for; never written.
    QStringList Unexpected;
};

class TArchiveReader {
public:
    // programDir: where the library is looked for first, then in
    // programDir/../lib/brikavo (the installed layout); workingDir: where
    // members are written; options: the limits and the key file this reader
    // gives the library with each archive it opens.
    TArchiveReader(IArchiveErrorBox& errorBox, QString libraryFileName, QString programDir,
        QString workingDir, TArchiveOptions options = {});
    ~TArchiveReader();
    TArchiveReader(const TArchiveReader&) = delete;
    TArchiveReader& operator=(const TArchiveReader&) = delete;

    // Loads the library and its five entry points. When that fails it shows
    // "Failed to load <file>" and returns false; the caller decides what is
    // left to do (the game's main() ends with exit code 1).
    [[nodiscard]] bool LoadArchiveLibrary();
    // The same without the box: false with the reason.
    [[nodiscard]] bool TryLoadArchiveLibrary(QString& error);

    // False when the archive is missing or cannot be opened; then nothing is extracted.
    bool OpenArchive(const QString& path, const QString& password);

    // Writes the members named by `wanted` (the names the program opens them
    // by) to the working folder under the lower-case form of those names,
    // each name at most once. Nothing else is ever written: a member
    // that matches no wanted name is skipped and its stored name reported,
    // and so is one whose stored name is not a plain file name. An empty list
    // writes nothing.
    [[nodiscard]] TExtraction ExtractMembers(
        const QStringList& wanted, TMemberNames match = TMemberNames::UpperCase);

    void CloseArchive();

    // Reads the first member's header and checks its data without writing
    // anything: the library derives the archive's keys on the way and keeps
    // them for every later reader. False when there is no such member or its
    // data do not check out.
    bool TestFirstMember();

    // Why the first member that could not be written failed, naming the file
    // and the reason; empty while every write went through. A full disk or
    // a read-only working folder is not a damaged archive.
    [[nodiscard]] const QString& WriteError() const { return WriteError_; }

    // A name that can only mean a file in the working folder.
    [[nodiscard]] static bool IsPlainFileName(const QString& name);

private:
    struct TEntryPoints;

    bool ExtractCurrent(const QString& name);

    IArchiveErrorBox& ErrorBox;
    QString LibraryFileName;
    QString ProgramDir;
    QString WorkingDir;
    TArchiveOptions Options;
    void* Library = nullptr;
    TEntryPoints* Entry = nullptr;
    void* Archive = nullptr;
    QString WriteError_;
};
