#include "archiveunpacker.h"

#include <utility>

TArchiveUnpacker::TArchiveUnpacker(
    IArchiveErrorBox& errorBox, QString libraryFileName, QString programDir, QString workingDir)
    : ErrorBox(errorBox)
    , LibraryFileName(std::move(libraryFileName))
    , ProgramDir(std::move(programDir))
    , WorkingDir(std::move(workingDir))
{
}

void TArchiveUnpacker::ExtractAll(const std::string& archivePath, const std::string& password)
{
    WriteError_.clear();
    TArchiveReader reader(ErrorBox, LibraryFileName, ProgramDir, WorkingDir);
    if (!reader.LoadArchiveLibrary()
        || !reader.OpenArchive(QString::fromStdString(archivePath), QString::fromStdString(password)))
        return;
    (void)reader.ExtractMembers(QStringLiteral("0"));
    reader.CloseArchive();
    WriteError_ = reader.WriteError().toStdString();
}
