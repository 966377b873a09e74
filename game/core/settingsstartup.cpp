/*
 * Turns the stored settings into ones the game can start with: they are read, paths of another
 * layout are mapped, and a path that names no file falls back to a default in the data folder. The
 * order matters, since a path that can still be mapped would otherwise be lost to its default, and
 * the picture set's own path is settled before a picture is unpacked from it. Problems are
 * collected as text and do not stop the start.
 */
#include "settingsstartup.h"

#include "textlines.h"

#include <algorithm>
#include <filesystem>

namespace {

// The error code keeps a path that cannot be examined from throwing; it counts as no file.
bool IsFile(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// Puts `value` back to `fallback` when `keep` is false; true when it did.
bool Repair(std::string& value, bool keep, const std::string& fallback)
{
    if (keep)
        return false;
    value = fallback;
    return true;
}

// A notice and a failure are reported independently, so a set can give both a picture and a
// problem. When unpacking fails, BackgroundFile keeps the name it had.
void ChoosePicture(TSettings& settings, IPictureSetUnpacker& pictures, std::vector<std::string>& problems)
{
    auto choice = pictures.UnpackPictureSet(settings.BackgroundLPCFile);
    if (!choice.Notice.empty())
        problems.push_back(choice.Notice);
    if (choice.Result.Ok())
        settings.BackgroundFile = choice.Picture;
    else
        problems.push_back(choice.Result.Message());
}

} // namespace

TSettingsDefaults TSettingsDefaults::ForAppDir(const std::string& appDir)
{
    return { appDir + "/SOUND/Standard", appDir + "/FIGURES/Standard.fig", appDir + "/FIGURES/Standard.bmp",
        appDir + "/PICTURES/standard.lpc", appDir + "/BACK_GRD/Back_nxt.bmp",
        appDir + "/Skins/standard.pel" };
}

bool MapStoredPaths(TSettings& settings, const TAppFolders& folders)
{
    bool changed = false;
    // BackgroundFile is left out, as it is a bare file name in the working folder and not a path
    // to map.
    for (std::string* path : { &settings.PathForSound, &settings.FiguraConfFile, &settings.FiguraConfFBMP,
             &settings.BackgroundLPCFile, &settings.BackgroundNextFigFile, &settings.SkinFile }) {
        std::string mapped = folders.MapStoredPath(*path);
        changed |= mapped != *path;
        *path = std::move(mapped);
    }
    return changed;
}

bool RepairSettings(TSettings& settings, const TSettingsDefaults& defaults, const std::string& workFolder,
    IPictureSetUnpacker& pictures, std::vector<std::string>& problems)
{
    bool repaired = Repair(settings.PathForSound,
        !settings.PathForSound.empty() && IsFile(settings.PathForSound + "/down.wav"), defaults.SoundFolder);
    // The figure file and its block bitmap go back together, so that the default figures are not
    // paired with the bitmap of another set.
    if (!IsFile(settings.FiguraConfFile)) {
        settings.FiguraConfFile = defaults.FigureFile;
        settings.FiguraConfFBMP = defaults.BlockBitmap;
        repaired = true;
    }
    repaired |= Repair(settings.SkinFile, IsFile(settings.SkinFile), defaults.Skin);
    repaired |= Repair(settings.FiguraConfFBMP, IsFile(settings.FiguraConfFBMP), defaults.BlockBitmap);
    repaired |= Repair(settings.BackgroundLPCFile, IsFile(settings.BackgroundLPCFile), defaults.PictureSet);
    // Comes after the repair of BackgroundLPCFile, because that is the set unpacked here.
    if (settings.BackgroundFile.empty() || !IsFile(workFolder + "/" + settings.BackgroundFile)) {
        ChoosePicture(settings, pictures, problems);
        repaired = true;
    }
    repaired |= Repair(
        settings.BackgroundNextFigFile, IsFile(settings.BackgroundNextFigFile), defaults.NextBackground);
    return repaired;
}

TSettingsStartup StartUpSettings(
    const std::string& appDir, const TSettings& current, IPictureSetUnpacker& pictures, IWriteCall& write)
{
    return StartUpSettings(TAppFolders::Single(appDir), current, pictures, write);
}

TSettingsStartup StartUpSettings(const TAppFolders& folders, const TSettings& current,
    IPictureSetUnpacker& pictures, IWriteCall& write, TSettingsWrite when)
{
    const auto defaults = TSettingsDefaults::ForAppDir(folders.DataFolder);
    const auto path = folders.WorkFolder + "/" + std::string(SettingsFileName);
    TSettingsStartup startup;
    startup.Settings = current;
    auto& settings = startup.Settings;
    // These four start from fixed values whatever `current` holds, so a key missing from the file
    // gives these and not the values in memory.
    settings.BottomUpFalling = false;
    settings.isRotDirLeft = true;
    settings.isStepByStepDown = false;
    settings.StopPictureRotation = false;
    std::error_code error;
    startup.FirstRun = !std::filesystem::exists(path, error);
    bool writeFile = true;
    if (!startup.FirstRun) {
        // A file that is there but cannot be read is not replaced: what it
        // holds may come back, the defaults would not.
        const auto file = ReadFileBytes(path, MaxSettingsFileBytes);
        if (!file.Status.Ok())
            startup.Problems.push_back(file.Status.Message());
        else if (auto parsed = ParseSettings(SplitLines(file.Bytes), settings, path); !parsed.Ok())
            startup.Problems.push_back(parsed.Message());
        // Mapping runs before the repairs, which would replace a path of another layout by the
        // default. The repair call stands first in the || below, so that it runs even when mapping
        // has already changed something.
        const bool mapped = file.Status.Ok() && MapStoredPaths(settings, folders);
        const bool repaired
            = RepairSettings(settings, defaults, folders.WorkFolder, pictures, startup.Problems) || mapped;
        writeFile = repaired && file.Status.Ok();
    } else {
        // Pictures of an earlier run go first, since the default set is unpacked into the same
        // folder.
        pictures.DeletePictureFiles();
        settings.PathForSound = defaults.SoundFolder;
        settings.FiguraConfFile = defaults.FigureFile;
        settings.FiguraConfFBMP = defaults.BlockBitmap;
        settings.BackgroundLPCFile = defaults.PictureSet;
        settings.BackgroundNextFigFile = defaults.NextBackground;
        ChoosePicture(settings, pictures, startup.Problems);
    }
    if (writeFile && when == TSettingsWrite::Later) {
        startup.WriteDue = true;
    } else if (writeFile) {
        auto written = WriteSettingsFile(path, settings, write);
        startup.Written = written.Ok();
        if (!written.Ok())
            startup.Problems.push_back(written.Message());
    }
    if (auto counted = pictures.ReadPictureCount(); !counted.Ok())
        startup.Problems.push_back(counted.Message());
    return startup;
}

// Maps before it falls back, as the start-up does, so that a path of another layout is not taken
// for a missing file. A path the file does not give stays empty, which IsFile refuses, and the
// default is returned.
TStartArchives StartArchives(const TAppFolders& folders)
{
    const auto defaults = TSettingsDefaults::ForAppDir(folders.DataFolder);
    // What the file holds, as far as it reads; its problems are the start-up's to report.
    TSettings settings;
    (void)ReadSettingsFile(folders.WorkFolder + "/" + std::string(SettingsFileName), settings);
    (void)MapStoredPaths(settings, folders);
    (void)Repair(settings.BackgroundLPCFile, IsFile(settings.BackgroundLPCFile), defaults.PictureSet);
    (void)Repair(settings.SkinFile, IsFile(settings.SkinFile), defaults.Skin);
    return { settings.BackgroundLPCFile, settings.SkinFile };
}

TResult JoinProblems(const std::vector<std::string>& problems)
{
    if (problems.empty())
        return TResult::Success();
    // One cause may show at two steps (an unpack that failed, then the count
    // of its pictures); the player reads it once.
    std::string text;
    // Each text is searched for among those before it and added when the search reaches the end of
    // that range: "a", "b", "a" gives "a" and "b" on two lines.
    for (std::size_t i = 0; i < problems.size(); ++i)
        if (std::find(problems.begin(), problems.begin() + static_cast<std::ptrdiff_t>(i), problems[i])
            == problems.begin() + static_cast<std::ptrdiff_t>(i))
            text += (text.empty() ? "" : "\n") + problems[i];
    return TResult::Failure(text);
}
