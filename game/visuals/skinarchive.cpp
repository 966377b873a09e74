/*
 * Unpacks named members of a skin archive with a reader that lives for one call, and keeps that
 * reader's write error for later.
 */
#include "skinarchive.h"

TSkinArchiveReader::TSkinArchiveReader(
    IArchiveErrorBox& errorBox, QString libraryFileName, QString programFolder, TArchiveOptions options)
    : ErrorBox(errorBox)
    , LibraryFileName(std::move(libraryFileName))
    , ProgramFolder(std::move(programFolder))
    , Options(std::move(options))
{
}

QStringList TSkinArchiveReader::ExtractMembers(
    const QString& archivePath, const QString& password, const QStringList& members, const QDir& workFolder)
{
    // Cleared before anything can return early, so a failed open does not leave the previous
    // call's error standing.
    WriteError_.clear();
    TArchiveReader reader(ErrorBox, LibraryFileName, ProgramFolder, workFolder.path(), Options);
    if (!reader.LoadArchiveLibrary() || !reader.OpenArchive(archivePath, password))
        return {};
    TExtraction extraction = reader.ExtractMembers(members);
    reader.CloseArchive();
    WriteError_ = reader.WriteError();
    return std::move(extraction.Unexpected);
}
