#pragma once

#include "archivereader.h"
#include "archivesettings.h"
#include "picturesets.h"
#include "settingsstartup.h"
#include "skinarchive.h"

class IDialogs;

// The archive settings: the defaults, replaced by what the user's settings
// ("7kq"/"Brikavo") say for the library's file name and the two passwords.
[[nodiscard]] TArchiveSettings LoadArchiveSettings();

// The library's load failure in an error box; the reader then ends the program.
class TArchiveErrorBox final : public IArchiveErrorBox {
public:
    explicit TArchiveErrorBox(IDialogs& dialogs)
        : Dialogs(dialogs)
    {
    }
    void ShowError(const QString& caption, const QString& text) override;

private:
    IDialogs& Dialogs;
};

// Skin members and picture sets unpacked through the archive library, one
// reader per use.
class TArchiveUnpacker final : public ISkinArchive, public IArchiveUnpacker {
public:
    TArchiveUnpacker(IArchiveErrorBox& errorBox, TArchiveSettings settings, QString programDir);

    void ExtractMembers(const QString& archivePath, const QString& password, const QStringList& members,
        const QDir& workFolder) override;
    void ExtractAll(const std::string& archivePath, const std::string& password) override;

private:
    void Extract(
        const QString& archivePath, const QString& password, const QString& list, const QString& workFolder);

    IArchiveErrorBox& ErrorBox;
    TArchiveSettings Settings;
    QString ProgramDir;
};

// The start-up's picture-set work, done by the picture sets.
class TPictureStartup final : public IPictureSetUnpacker {
public:
    explicit TPictureStartup(TPictureSets& sets)
        : Sets(sets)
    {
    }
    void DeletePictureFiles() override { Sets.DeletePictureFiles(); }
    [[nodiscard]] TPictureChoice UnpackPictureSet(const std::string& path) override;
    [[nodiscard]] TResult ReadPictureCount() override;

private:
    TPictureSets& Sets;
};
