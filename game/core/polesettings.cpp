/*
 * Keeps one set of settings values in memory and moves it between the start-up, the settings file
 * and the callers that change it. The saving setters change the values first and then go through
 * WriteSettings, which alone clears WriteDue, so a failed write keeps both the new value and any
 * write still due. Start-up and a postponed skin change can raise that flag, and WriteDueSettings
 * settles it. The file always receives the whole set, so one write also saves earlier changes made
 * in memory only.
 */
#include "polesettings.h"

#include <algorithm>
#include <utility>

TPoleSettings::TPoleSettings(TAppFolders folders, IWriteCall& write)
    : Folders(std::move(folders))
    , FileWrite(write)
{
    // Defaults reads Folders, which the initialiser list has already filled by the time the body
    // runs.
    const TSettingsDefaults defaults = Defaults();
    Values.PathForSound = defaults.SoundFolder;
    Values.FiguraConfFile = defaults.FigureFile;
    Values.FiguraConfFBMP = defaults.BlockBitmap;
    Values.BackgroundLPCFile = defaults.PictureSet;
    Values.BackgroundNextFigFile = defaults.NextBackground;
}

TSettingsDefaults TPoleSettings::Defaults() const
{
    return TSettingsDefaults::ForAppDir(Folders.DataFolder);
}

std::string TPoleSettings::SettingsPath() const
{
    return Folders.WorkFolder + "/" + std::string(SettingsFileName);
}

TResult TPoleSettings::StartUpSettings(IPictureSetUnpacker& pictures, TSettingsWrite when)
{
    // The leading :: selects the free function; without it the name would resolve to this member.
    const auto startup = ::StartUpSettings(Folders, Values, pictures, FileWrite, when);
    Values = startup.Settings;
    // Or-ing keeps a write that was already due; a plain assignment would lose it when this
    // start-up leaves nothing to write.
    WriteDue |= startup.WriteDue;
    return JoinProblems(startup.Problems);
}

TResult TPoleSettings::WriteSettings()
{
    TResult written = WriteSettingsFile(SettingsPath(), Values, FileWrite);
    if (written.Ok())
        WriteDue = false;
    return written;
}

TResult TPoleSettings::WriteDueSettings()
{
    return WriteDue ? WriteSettings() : TResult::Success();
}

TResult TPoleSettings::ReadSettings()
{
    return ReadSettingsFile(SettingsPath(), Values);
}

TResult TPoleSettings::WriteAndReread()
{
    TResult written = WriteSettings();
    if (!written.Ok())
        return written;
    return ReadSettings();
}

TResult TPoleSettings::SetRotateLeft(bool left)
{
    Values.isRotDirLeft = left;
    return WriteSettings();
}

TResult TPoleSettings::SetStepByStep(bool stepByStep)
{
    Values.isStepByStepDown = stepByStep;
    return WriteSettings();
}

TResult TPoleSettings::SetPictureRotation(bool stop)
{
    Values.StopPictureRotation = stop;
    return WriteSettings();
}

TResult TPoleSettings::SetBottomUp(bool bottomUp)
{
    Values.BottomUpFalling = bottomUp;
    return WriteSettings();
}

TResult TPoleSettings::SetSoundFolder(const std::string& path)
{
    Values.PathForSound = path;
    return WriteSettings();
}

TResult TPoleSettings::SetSkinFile(const std::string& path, TSettingsWrite when)
{
    Values.SkinFile = path;
    if (when == TSettingsWrite::Now)
        return WriteSettings();
    WriteDue = true;
    return TResult::Success();
}

void TPoleSettings::UsePictureSet(std::string setPath, std::string firstPicture)
{
    Values.BackgroundLPCFile = std::move(setPath);
    Values.BackgroundFile = std::move(firstPicture);
}

void TPoleSettings::UseSavedGameFiles(const std::string& soundFolderName, const std::string& figureFileName)
{
    Values.PathForSound = Folders.Find("SOUND/" + soundFolderName);
    Values.FiguraConfFile = Folders.Find("FIGURES/" + figureFileName);
}

void TPoleSettings::SelectGameType(int index)
{
    // An index of -1, for instance, is stored as 0, while 3 stays 3.
    Values.CurrentGameTypeIndex = std::max(index, 0);
}

void TPoleSettings::SelectBlockLook(int index)
{
    Values.CurrentBlockLookIndex = std::max(index, 0);
}

std::string TPoleSettings::FigureFolder() const
{
    // "data/FIGURES/a.txt" gives "data/FIGURES"; a path without a separator gives an empty text.
    return FolderOfPath(Values.FiguraConfFile);
}

std::string TPoleSettings::PictureSetFolder() const
{
    return FolderOfPath(Values.BackgroundLPCFile);
}

std::string TPoleSettings::NextBackgroundFolder() const
{
    return FolderOfPath(Values.BackgroundNextFigFile);
}

std::string TPoleSettings::SkinFolder() const
{
    return FolderOfPath(Values.SkinFile);
}
