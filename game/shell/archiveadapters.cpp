#include "archiveadapters.h"

#include "dialogs.h"

#include <QSettings>

TArchiveSettings LoadArchiveSettings()
{
    TArchiveSettings settings;
    const QSettings user(QStringLiteral("7kq"), QStringLiteral("Brikavo"));
    settings.LibraryFileName
        = user.value(QStringLiteral("Archives/Library"), settings.LibraryFileName).toString();
    settings.SkinPassword
        = user.value(QStringLiteral("Archives/SkinPassword"), settings.SkinPassword).toString();
    settings.PicturePassword
        = user.value(QStringLiteral("Archives/PicturePassword"), settings.PicturePassword).toString();
    return settings;
}

void TArchiveErrorBox::ShowError(const QString& caption, const QString& text)
{
    Dialogs.ShowError(nullptr, caption + QStringLiteral(": ") + text);
}

TSkinArchiveReader::TSkinArchiveReader(
    IArchiveErrorBox& errorBox, QString libraryFileName, QString programDir)
    : ErrorBox(errorBox)
    , LibraryFileName(std::move(libraryFileName))
    , ProgramDir(std::move(programDir))
{
}

void TSkinArchiveReader::ExtractMembers(
    const QString& archivePath, const QString& password, const QStringList& members, const QDir& workFolder)
{
    // An empty list would mean every member.
    if (members.isEmpty())
        return;
    TArchiveReader reader(ErrorBox, LibraryFileName, ProgramDir, workFolder.path());
    reader.LoadArchiveLibrary();
    if (reader.OpenArchive(archivePath, password)) {
        reader.ExtractMembers(members.join(QLatin1Char(';')));
        reader.CloseArchive();
    }
}
