#pragma once

#include "fileio.h"
#include "result.h"

#include <string>
#include <string_view>
#include <vector>

// The game's settings as "brikavo.cfg" stores them: one line per setting,
// the value followed by "<=" and the key, for example 1<=isRotDirLeft.
struct TSettings {
    std::string PathForSound;
    std::string FiguraConfFile;
    std::string FiguraConfFBMP;
    std::string BackgroundFile; // a picture's file name in the working folder
    std::string BackgroundLPCFile;
    std::string BackgroundNextFigFile;
    bool isRotDirLeft = true;
    bool isStepByStepDown = false;
    bool StopPictureRotation = false;
    std::string SkinFile; // empty: the default skin
    bool BottomUpFalling = false;
    int CurrentGameTypeIndex = 0;
    int CurrentBlockLookIndex = 0;
};

inline constexpr std::string_view SettingsFileName = "brikavo.cfg";
// A settings file is a few hundred bytes; the limit only keeps a stray huge
// file from being read into memory.
inline constexpr std::size_t MaxSettingsFileBytes = 1u << 20;

// The 13 lines of the file, in their fixed order; booleans as 0 or 1.
[[nodiscard]] std::vector<std::string> FormatSettings(const TSettings& settings);

// Reads `lines` into `settings`. A line holds a setting when it contains "<="
// followed by the key; the value is what stands before. Lines without a key
// are skipped and a key on no line keeps its value; a later line wins. A
// FiguraConfFile line also sets FiguraConfFBMP to the same path ending in
// ".bmp" unless a FiguraConfFBMP line says otherwise. A value that is not a
// decimal number where one is expected keeps the value in memory, and the
// result names `fileName` and the first such line.
[[nodiscard]] TResult ParseSettings(
    const std::vector<std::string>& lines, TSettings& settings, const std::string& fileName);

// Reads the file at `path` into `settings` as ParseSettings does.
[[nodiscard]] TResult ReadSettingsFile(const std::string& path, TSettings& settings);
// Replaces the file at `path` with the settings; on failure it keeps its
// previous contents. A value holding a line end is refused, as the file
// could not hold it. A file that holds these very bytes already is left as
// it is: nothing is written, and that is a success.
[[nodiscard]] TResult WriteSettingsFile(
    const std::string& path, const TSettings& settings, IWriteCall& write);

// The folder of a path: everything before its last '/' or '\' (empty when
// there is none).
[[nodiscard]] std::string FolderOfPath(std::string_view path);
// The last name of a path: everything after its last '/' or '\'.
[[nodiscard]] std::string LastNameOfPath(std::string_view path);
