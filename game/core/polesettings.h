#pragma once

#include "appfolders.h"
#include "fileio.h"
#include "result.h"
#include "settingsfile.h"
#include "settingsstartup.h"

#include <string>

// The game's settings in memory and their file, "brikavo.cfg" in the working
// folder. The Set... commands store a value and write the file; the Use...
// and Select... calls change the values in memory only, for the caller to
// write when it is done. The defaults lie in the data folder.
class TPoleSettings {
public:
    // write: the file system call the settings file is written with; it must
    // outlive the settings.
    TPoleSettings(TAppFolders folders, IWriteCall& write);

    // The values in memory, named as the file names them.
    [[nodiscard]] const TSettings& Current() const { return Values; }
    // Where each setting falls back to when its file has gone missing.
    [[nodiscard]] TSettingsDefaults Defaults() const;
    void ApplySettings(const TSettings& settings) { Values = settings; }

    // Reads the settings file, repairs settings whose files are gone and
    // writes the defaults on the first run. Problems are reported together;
    // the settings are usable whatever they are. With TSettingsWrite::Later
    // the write is left to WriteDueSettings.
    [[nodiscard]] TResult StartUpSettings(
        IPictureSetUnpacker& pictures, TSettingsWrite when = TSettingsWrite::Now);
    [[nodiscard]] std::string SettingsPath() const;
    // Replaces the settings file; on failure it keeps its previous contents
    // and the values stay in memory.
    [[nodiscard]] TResult WriteSettings();
    // Writes the settings when a write was left for later and no write has
    // been made since; success when nothing is due.
    [[nodiscard]] TResult WriteDueSettings();
    // A value that is not a number keeps the one in memory.
    [[nodiscard]] TResult ReadSettings();
    // WriteSettings, then ReadSettings: the values in memory are the file's.
    // Reading back after a failed write would bring the old values back, so
    // a failed write is reported and nothing is read.
    [[nodiscard]] TResult WriteAndReread();

    // Each stores the value, then writes the settings file (SetSkinFile with
    // TSettingsWrite::Later leaves the write due instead).
    [[nodiscard]] TResult SetRotateLeft(bool left);
    [[nodiscard]] TResult SetStepByStep(bool stepByStep);
    [[nodiscard]] TResult SetPictureRotation(bool stop);
    [[nodiscard]] TResult SetBottomUp(bool bottomUp);
    [[nodiscard]] TResult SetSoundFolder(const std::string& path);
    [[nodiscard]] TResult SetSkinFile(const std::string& path, TSettingsWrite when = TSettingsWrite::Now);

    // The figure file and the block look take effect at the field's next
    // Setup, the fall direction at the next game.
    void UseFigureFile(std::string path) { Values.FiguraConfFile = std::move(path); }
    void UseBlockBitmap(std::string path) { Values.FiguraConfFBMP = std::move(path); }
    void UseBottomUpFalling(bool bottomUp) { Values.BottomUpFalling = bottomUp; }
    // A picture set and the picture of it shown first, both or neither.
    void UsePictureSet(std::string setPath, std::string firstPicture);
    void UseNextBackground(std::string path) { Values.BackgroundNextFigFile = std::move(path); }
    void UseDefaultSkin() { Values.SkinFile = Defaults().Skin; }
    // The sound folder and the figure file a saved game names, looked for in
    // the game's own folders whatever folder they were in when the game was
    // saved: the player's own first, then the game's data.
    void UseSavedGameFiles(const std::string& soundFolderName, const std::string& figureFileName);
    // A list index below 0 counts as 0 (the first entry).
    void SelectGameType(int index);
    void SelectBlockLook(int index);

    // Folders for the file dialogs: the part of the path before its last
    // separator (the sound folder is itself the answer).
    [[nodiscard]] std::string SoundFolder() const { return Values.PathForSound; }
    [[nodiscard]] std::string FigureFolder() const;
    [[nodiscard]] std::string PictureSetFolder() const;
    [[nodiscard]] std::string NextBackgroundFolder() const;
    [[nodiscard]] std::string SkinFolder() const;

private:
    TAppFolders Folders;
    IWriteCall& FileWrite;
    TSettings Values;
    bool WriteDue = false; // a write was left for later (TSettingsWrite::Later)
};
