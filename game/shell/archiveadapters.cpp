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

TArchiveUnpacker::TArchiveUnpacker(IArchiveErrorBox& errorBox, TArchiveSettings settings, QString programDir)
    : ErrorBox(errorBox)
    , Settings(std::move(settings))
    , ProgramDir(std::move(programDir))
{
}

void TArchiveUnpacker::Extract(
    const QString& archivePath, const QString& password, const QString& list, const QString& workFolder)
{
    TArchiveReader reader(ErrorBox, Settings.LibraryFileName, ProgramDir, workFolder);
    reader.LoadArchiveLibrary();
    if (reader.OpenArchive(archivePath, password)) {
        reader.ExtractMembers(list);
        reader.CloseArchive();
    }
}

void TArchiveUnpacker::ExtractMembers(
    const QString& archivePath, const QString& password, const QStringList& members, const QDir& workFolder)
{
    // An empty list would mean every member.
    if (!members.isEmpty())
        Extract(archivePath, password, members.join(QLatin1Char(';')), workFolder.path());
}

void TArchiveUnpacker::ExtractAll(const std::string& archivePath, const std::string& password)
{
    Extract(QString::fromStdString(archivePath), QString::fromStdString(password), QString(), ProgramDir);
}

TPictureChoice TPictureStartup::UnpackPictureSet(const std::string& path)
{
    TPictureChoice choice;
    choice.Result = Sets.UnpackSet(path);
    if (choice.Result.Ok())
        choice.Picture = Sets.PickPicture();
    return choice;
}

TResult TPictureStartup::ReadPictureCount()
{
    if (const auto count = Sets.ReadPictureCount()) {
        Sets.PictureCount = *count;
        return TResult::Success();
    }
    return TResult::Failure("The picture set in the program folder has no \"nmb.cfg\" with the "
                            "number of its pictures");
}
