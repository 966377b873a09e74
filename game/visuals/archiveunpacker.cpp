/*
 * Unpacks named members with a fresh TArchiveReader for each call, so no handle or error carries
 * over to the next, and translates between standard and Qt strings.
 */
#include "archiveunpacker.h"

#include <utility>

TArchiveUnpacker::TArchiveUnpacker(IArchiveErrorBox& errorBox, QString libraryFileName, QString programDir,
    QString workingDir, TArchiveOptions options)
    : ErrorBox(errorBox)
    , LibraryFileName(std::move(libraryFileName))
    , ProgramDir(std::move(programDir))
    , WorkingDir(std::move(workingDir))
    , Options(std::move(options))
{
}

TUnpackReport TArchiveUnpacker::ExtractMembers(
    const std::string& archivePath, const std::string& password, const std::vector<std::string>& names)
{
    TUnpackReport report;
    TArchiveReader reader(ErrorBox, LibraryFileName, ProgramDir, WorkingDir, Options);
    // Both failures give an empty report; only the load failure is also shown in the error box.
    if (!reader.LoadArchiveLibrary()
        || !reader.OpenArchive(QString::fromStdString(archivePath), QString::fromStdString(password)))
        return report;
    QStringList wanted;
    for (const std::string& name : names)
        wanted << QString::fromStdString(name);
    // The count of written members is not passed on, so an absent member leaves no trace in the
    // report.
    const TExtraction extraction = reader.ExtractMembers(wanted, TMemberNames::AnyCase);
    reader.CloseArchive();
    for (const QString& stored : extraction.Unexpected)
        report.Unexpected.push_back(stored.toStdString());
    // Still readable after CloseArchive, because the reader itself holds the text.
    report.WriteError = reader.WriteError().toStdString();
    return report;
}
