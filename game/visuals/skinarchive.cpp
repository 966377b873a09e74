#include "skinarchive.h"

TSkinArchiveReader::TSkinArchiveReader(
    IArchiveErrorBox& errorBox, QString libraryFileName, QString programFolder)
    : ErrorBox(errorBox)
    , LibraryFileName(std::move(libraryFileName))
    , ProgramFolder(std::move(programFolder))
{
}

void TSkinArchiveReader::ExtractMembers(
    const QString& archivePath, const QString& password, const QStringList& members, const QDir& workFolder)
{
    WriteError_.clear();
    TArchiveReader reader(ErrorBox, LibraryFileName, ProgramFolder, workFolder.path());
    if (!reader.LoadArchiveLibrary() || !reader.OpenArchive(archivePath, password))
        return;
    // An empty list would mean every member; the skin code always names them.
    if (!members.isEmpty())
        static_cast<void>(reader.ExtractMembers(members.join(u';')));
    reader.CloseArchive();
    WriteError_ = reader.WriteError();
}
