// The field's side of the settings file: what it holds in memory, the
// setters that write it and the start-up that reads and repairs it.
#include "stakkopole.h"

#include <algorithm>

std::string TStakkoPole::SettingsPath() const
{
    return Folders.WorkFolder + "/" + std::string(SettingsFileName);
}

TSettings TStakkoPole::CurrentSettings() const
{
    return { PathForSound, FiguraConfFile, FiguraConfFBMP, BackgroundFile, BackgroundLPCFile,
        BackgroundNextFigFile, isRotDirLeft, isStepByStepDown, StopPictureRotation, SkinFile, BottomUpFalling,
        CurrentGameTypeIndex, CurrentBlockLookIndex };
}

void TStakkoPole::ApplySettings(const TSettings& settings)
{
    PathForSound = settings.PathForSound;
    FiguraConfFile = settings.FiguraConfFile;
    FiguraConfFBMP = settings.FiguraConfFBMP;
    BackgroundFile = settings.BackgroundFile;
    BackgroundLPCFile = settings.BackgroundLPCFile;
    BackgroundNextFigFile = settings.BackgroundNextFigFile;
    isRotDirLeft = settings.isRotDirLeft;
    isStepByStepDown = settings.isStepByStepDown;
    StopPictureRotation = settings.StopPictureRotation;
    SkinFile = settings.SkinFile;
    BottomUpFalling = settings.BottomUpFalling;
    CurrentGameTypeIndex = settings.CurrentGameTypeIndex;
    CurrentBlockLookIndex = settings.CurrentBlockLookIndex;
}

TResult TStakkoPole::StartUpSettings(IPictureSetUnpacker& pictures)
{
    const auto startup = ::StartUpSettings(Folders, CurrentSettings(), pictures, Sides.FileWrite);
    ApplySettings(startup.Settings);
    return JoinProblems(startup.Problems);
}

TResult TStakkoPole::WriteSettings()
{
    return WriteSettingsFile(SettingsPath(), CurrentSettings(), Sides.FileWrite);
}

TResult TStakkoPole::ReadSettings()
{
    auto settings = CurrentSettings();
    auto read = ReadSettingsFile(SettingsPath(), settings);
    ApplySettings(settings);
    return read;
}

TResult TStakkoPole::SetRotateLeft(bool left)
{
    isRotDirLeft = left;
    return WriteSettings();
}

TResult TStakkoPole::SetStepByStep(bool stepByStep)
{
    isStepByStepDown = stepByStep;
    return WriteSettings();
}

TResult TStakkoPole::SetPictureRotation(bool stop)
{
    StopPictureRotation = stop;
    return WriteSettings();
}

TResult TStakkoPole::SetBottomUp(bool bottomUp)
{
    BottomUpFalling = bottomUp;
    return WriteSettings();
}

TResult TStakkoPole::SetSoundFolder(const std::string& path)
{
    PathForSound = path;
    return WriteSettings();
}

TResult TStakkoPole::SetSkinFile(const std::string& path)
{
    SkinFile = path;
    return WriteSettings();
}

void TStakkoPole::UsePictureSet(std::string setPath, std::string firstPicture)
{
    BackgroundLPCFile = std::move(setPath);
    BackgroundFile = std::move(firstPicture);
}

void TStakkoPole::SelectGameType(int index)
{
    CurrentGameTypeIndex = std::max(index, 0);
}

void TStakkoPole::SelectBlockLook(int index)
{
    CurrentBlockLookIndex = std::max(index, 0);
}

std::string TStakkoPole::FigureFolder() const
{
    return FolderOfPath(FiguraConfFile);
}

std::string TStakkoPole::PictureSetFolder() const
{
    return FolderOfPath(BackgroundLPCFile);
}

std::string TStakkoPole::NextBackgroundFolder() const
{
    return FolderOfPath(BackgroundNextFigFile);
}

std::string TStakkoPole::SkinFolder() const
{
    return FolderOfPath(SkinFile);
}
