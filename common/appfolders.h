#pragma once

// The folders both programs work with.
//
// AppDir is the folder of the program file. The game's data (skins, picture
// sets, figures, sounds, images, the help page) lies either beside the
// programs (the portable layout, such as the build's program folder) or in
// AppDir/../share/brikavo (an installed game). Everything the programs write
// goes to the working folder, which is AppDir in the portable layout when it
// can be written, and otherwise a per-user folder, $XDG_DATA_HOME/brikavo
// (default ~/.local/share/brikavo), created on first run. Each program makes
// the working folder its current folder, so files opened by bare name are
// read and written there; data files are looked up in the working folder
// first, then in the data folder.

#include "result.h"

#include <string>

// The names of the game's data folders, spelt as the defaults spell them.
inline constexpr const char* DataSubfolders[] = { "SOUND", "FIGURES", "PICTURES", "BACK_GRD", "Skins", "SAVE" };

// The folder saved games go to, inside the working folder.
inline constexpr const char* SaveFolderName = "SAVE";

// The file whose presence marks a folder as holding the game's data.
inline constexpr const char* DataMarkerFile = "Skins/standard.pel";

struct TAppFolders {
    std::string AppDir; // the program file's folder, no trailing '/'
    std::string DataFolder; // the game's data, read only
    std::string WorkFolder; // everything written; the current folder

    // One folder for all three, as tests and tools use it.
    [[nodiscard]] static TAppFolders Single(const std::string& folder) { return { folder, folder, folder }; }

    [[nodiscard]] bool Portable() const { return WorkFolder == AppDir; }

    // `relative` in the working folder when it is there, else in the data
    // folder (whether or not it exists there).
    [[nodiscard]] std::string Find(const std::string& relative) const;

    // A path read from the settings file or a saved game that no longer
    // exists, but names a file in one of the data subfolders of another
    // layout or of a moved program folder: the same file under this run's
    // working or data folder, when it is there. Anything else comes back
    // unchanged.
    [[nodiscard]] std::string MapStoredPath(const std::string& stored) const;
};

// What the folder choice asks of the system; tests pass their own answers.
class IFolderSystem {
public:
    virtual ~IFolderSystem() = default;
    // The folder exists and this process may create files in it.
    [[nodiscard]] virtual bool IsWritableFolder(const std::string& folder) const = 0;
    [[nodiscard]] virtual bool IsFile(const std::string& path) const = 0;
    // An environment variable; empty when unset.
    [[nodiscard]] virtual std::string Environment(const char* name) const = 0;
    // The user's home folder from the password database, for an unset HOME.
    [[nodiscard]] virtual std::string PasswordHome() const = 0;
};

class TPosixFolderSystem final : public IFolderSystem {
public:
    [[nodiscard]] bool IsWritableFolder(const std::string& folder) const override;
    [[nodiscard]] bool IsFile(const std::string& path) const override;
    [[nodiscard]] std::string Environment(const char* name) const override;
    [[nodiscard]] std::string PasswordHome() const override;
    static TPosixFolderSystem& Instance();
};

// The per-user folder: $XDG_DATA_HOME/brikavo, or ~/.local/share/brikavo when
// XDG_DATA_HOME is unset, empty or not absolute. Empty when no home folder
// is known either.
[[nodiscard]] std::string UserDataFolder(const IFolderSystem& system);

// The per-user folder of files that may be lost at any time and are made
// again (derived archive keys): $XDG_CACHE_HOME/brikavo, or ~/.cache/brikavo,
// by the same rules. Empty when no home folder is known.
[[nodiscard]] std::string UserCacheFolder(const IFolderSystem& system);

// Chooses the three folders for a program file in `appDir`. The program
// folder stays the working folder when it can be written and the data is not
// installed elsewhere; an installed program folder (data in ../share/brikavo,
// or read-only) never does, even for root.
[[nodiscard]] TAppFolders ChooseAppFolders(const std::string& appDir, const IFolderSystem& system);

// Creates the working folder and its SAVE folder where missing, and makes
// the working folder the current folder. The failure names the folder and
// the system's reason.
[[nodiscard]] TResult PrepareWorkFolder(const TAppFolders& folders);

struct TAppFoldersResult {
    TAppFolders Folders;
    TResult Status = TResult::Success();
};

// ChooseAppFolders and PrepareWorkFolder, as each program starts.
[[nodiscard]] TAppFoldersResult SetUpAppFolders(
    const std::string& appDir, const IFolderSystem& system = TPosixFolderSystem::Instance());
