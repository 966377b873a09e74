#pragma once

#include "appfolders.h"
#include "fileio.h"
#include "result.h"
#include "settingsfile.h"

#include <string>
#include <vector>

// Where each setting falls back to when its file has gone missing, all in
// the data folder.
struct TSettingsDefaults {
    std::string SoundFolder;
    std::string FigureFile;
    std::string BlockBitmap;
    std::string PictureSet;
    std::string NextBackground;
    std::string Skin;

    [[nodiscard]] static TSettingsDefaults ForAppDir(const std::string& appDir);
};

struct TPictureChoice {
    TResult Result = TResult::Success();
    std::string Picture; // file name of the chosen picture in the working folder
    // For the player, though the set works: what the set held that was not
    // unpacked. Empty when nothing was left out.
    std::string Notice;
};

// The picture sets' part of the start-up: unpacking a set into the working
// folder and choosing the picture shown behind the field.
class IPictureSetUnpacker {
public:
    virtual ~IPictureSetUnpacker() = default;
    // Removes the pictures an earlier run left in the working folder.
    virtual void DeletePictureFiles() = 0;
    // Unpacks the set at `path` into the working folder and chooses a first
    // picture.
    [[nodiscard]] virtual TPictureChoice UnpackPictureSet(const std::string& path) = 0;
    // Counts the pictures of the set now in the working folder, for the
    // picture changes of the game.
    [[nodiscard]] virtual TResult ReadPictureCount() = 0;
};

struct TSettingsStartup {
    TSettings Settings;
    // What went wrong, for the player to read; the game starts anyway.
    std::vector<std::string> Problems;
    bool FirstRun = false;
    bool Written = false; // the settings file was rewritten (or held these bytes already)
    bool WriteDue = false; // TSettingsWrite::Later: the file needs the write that was left to the caller
};

// When a changed setting reaches the file: at once, or later, when the caller
// writes what is due (the game's start leaves its writes until its window is
// on the screen, so that the window does not wait for the disk).
enum class TSettingsWrite { Now, Later };

// Reads "brikavo.cfg" in the working folder, maps paths of another layout to
// this one, puts every setting whose file has gone missing back to its
// default (in the data folder) and rewrites the file when anything changed.
// Without a file (first run) the defaults are written. `current` holds the
// values kept for keys the file does not name. With TSettingsWrite::Later
// nothing is written; WriteDue says whether the file needs the settings.
[[nodiscard]] TSettingsStartup StartUpSettings(const TAppFolders& folders, const TSettings& current,
    IPictureSetUnpacker& pictures, IWriteCall& write, TSettingsWrite when = TSettingsWrite::Now);
// The same with one folder for data and files, as the portable layout has.
[[nodiscard]] TSettingsStartup StartUpSettings(
    const std::string& appDir, const TSettings& current, IPictureSetUnpacker& pictures, IWriteCall& write);

// Each stored path that no longer exists but names a file of the data
// folders of another layout is pointed at the same file of this one; true
// when any path changed.
bool MapStoredPaths(TSettings& settings, const TAppFolders& folders);

// The repairs of the start-up on settings read from an existing file; true
// when any setting was changed. Unpacking problems are added to `problems`.
bool RepairSettings(TSettings& settings, const TSettingsDefaults& defaults, const std::string& workFolder,
    IPictureSetUnpacker& pictures, std::vector<std::string>& problems);

// The picture set and the skin a start opens first, as the settings file in
// the working folder names them; the defaults where it names none or a file
// that is not there. A guess made before the start-up reads the settings for
// real, so that the archives can be prepared early; it changes nothing.
struct TStartArchives {
    std::string PictureSet;
    std::string Skin;
};
[[nodiscard]] TStartArchives StartArchives(const TAppFolders& folders);

// Success when `problems` is empty, otherwise a failure whose message lists
// them one per line.
[[nodiscard]] TResult JoinProblems(const std::vector<std::string>& problems);
