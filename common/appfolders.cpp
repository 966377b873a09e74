/*
 * Works out where the program's data is read and its files are written, then moves the process
 * there. SetUpAppFolders first runs ChooseAppFolders, which only computes paths from what an
 * IFolderSystem reports, and passes them to PrepareWorkFolder, which creates folders and changes
 * the current one. Find and MapStoredPath later resolve names against that choice, trying the
 * working folder ahead of the data folder.
 */
#include "appfolders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool Exists(const std::string& path)
{
    // The error_code overload does not throw; a path that cannot be examined counts as missing.
    std::error_code error;
    return !path.empty() && fs::exists(path, error);
}

std::string Join(const std::string& folder, const std::string& relative)
{
    // An empty folder leaves `relative` as it is, and the root gives "/x" rather than "//x".
    if (folder.empty() || folder.back() == '/')
        return folder + relative;
    return folder + "/" + relative;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The data subfolder named `component`, case folded, in its default spelling;
// empty when it names none.
std::string DataSubfolderOf(const std::string& component)
{
    for (const char* name : DataSubfolders)
        if (Lower(component) == Lower(name))
            return name;
    return {};
}

std::string Lexical(const std::string& path)
{
    // Works on the text alone, so links are not resolved and a relative path stays relative. The
    // size test below keeps the root "/" from being stripped to nothing.
    std::string normal = fs::path(path).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    return normal;
}

std::string ReasonOf(const std::error_code& error)
{
    return error.message();
}

} // namespace

std::string TAppFolders::Find(const std::string& relative) const
{
    const std::string own = Join(WorkFolder, relative);
    // With one folder for both roles the two candidates are the same path, so the disk is not
    // asked.
    if (WorkFolder != DataFolder && Exists(own))
        return own;
    return Join(DataFolder, relative);
}

std::string TAppFolders::MapStoredPath(const std::string& stored) const
{
    if (stored.empty() || Exists(stored))
        return stored;
    // Split on both separators: a settings file may come from either system.
    std::vector<std::string> parts;
    std::string part;
    for (const char c : stored) {
        if (c == '/' || c == '\\') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // Added even when empty, so `parts` has at least one entry and size() - 1 below cannot wrap
    // around.
    parts.push_back(part);
    // The last data subfolder named in the path is the one the file lies in.
    for (std::size_t i = parts.size() - 1; i-- > 0;) {
        // The scan begins one before the last part, so the file name itself is never taken for a
        // data folder.
        const std::string subfolder = DataSubfolderOf(parts[i]);
        if (subfolder.empty())
            continue;
        // For example, "D:\old\skins\my.pel" becomes "Skins/my.pel", whatever stood before the
        // folder.
        std::string relative = subfolder;
        for (std::size_t k = i + 1; k < parts.size(); ++k) {
            // A ".." could lead out of the subfolder, and an empty part comes from a doubled or
            // trailing separator; either gives up the mapping.
            if (parts[k].empty() || parts[k] == "." || parts[k] == "..")
                return stored;
            relative += "/" + parts[k];
        }
        for (const std::string& folder : { WorkFolder, DataFolder })
            if (const std::string candidate = Join(folder, relative); Exists(candidate))
                return candidate;
        // Folders named earlier in the path are not tried once the last one has failed.
        return stored;
    }
    return stored;
}

bool TPosixFolderSystem::IsWritableFolder(const std::string& folder) const
{
    std::error_code error;
    // Creating a file in a folder takes both write and search permission.
    return fs::is_directory(folder, error) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool TPosixFolderSystem::IsFile(const std::string& path) const
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::string TPosixFolderSystem::Environment(const char* name) const
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string TPosixFolderSystem::PasswordHome() const
{
    // getpwuid returns storage that a later call may overwrite, so the folder is copied into a
    // string at once.
    const passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

TPosixFolderSystem& TPosixFolderSystem::Instance()
{
    static TPosixFolderSystem system;
    return system;
}

namespace {

// $<variable>/brikavo, or ~/<fallback> when the variable is unset, empty or
// not absolute (the XDG rules ignore a relative one).
std::string UserFolder(const IFolderSystem& system, const char* variable, const char* fallback)
{
    const std::string xdg = system.Environment(variable);
    if (!xdg.empty() && xdg.front() == '/')
        return Join(Lexical(xdg), "brikavo");
    std::string home = system.Environment("HOME");
    if (home.empty() || home.front() != '/')
        home = system.PasswordHome();
    // For the data folder, this empty result becomes the empty WorkFolder that PrepareWorkFolder
    // reports.
    if (home.empty())
        return {};
    return Join(Lexical(home), fallback);
}

} // namespace

std::string UserDataFolder(const IFolderSystem& system)
{
    return UserFolder(system, "XDG_DATA_HOME", ".local/share/brikavo");
}

std::string UserCacheFolder(const IFolderSystem& system)
{
    return UserFolder(system, "XDG_CACHE_HOME", ".cache/brikavo");
}

TAppFolders ChooseAppFolders(const std::string& appDir, const IFolderSystem& system)
{
    TAppFolders folders;
    // `appDir` should be absolute: Lexical does not make it so, and PrepareWorkFolder later
    // changes the current folder.
    folders.AppDir = Lexical(appDir);
    // A program in /usr/bin gives /usr/share/brikavo.
    const std::string installed = Lexical(Join(folders.AppDir, "../share/brikavo"));
    const bool dataBeside = system.IsFile(Join(folders.AppDir, DataMarkerFile));
    // Data beside the program wins over an installed copy, and AppDir is also the fallback when
    // neither place has the marker file.
    if (dataBeside || !system.IsFile(Join(installed, DataMarkerFile)))
        folders.DataFolder = folders.AppDir;
    else
        folders.DataFolder = installed;
    const bool portable = folders.DataFolder == folders.AppDir && system.IsWritableFolder(folders.AppDir);
    folders.WorkFolder = portable ? folders.AppDir : UserDataFolder(system);
    return folders;
}

TResult PrepareWorkFolder(const TAppFolders& folders)
{
    // Handled apart because the messages below need a folder name to show.
    if (folders.WorkFolder.empty())
        return TResult::Failure("Brikavo cannot find a folder for its settings, best scores and saved games: "
                                "the program folder \""
            + folders.AppDir + "\" cannot be written and no home folder is known (HOME is not set).");
    std::error_code error;
    for (const std::string& folder : { folders.WorkFolder, Join(folders.WorkFolder, SaveFolderName) }) {
        fs::create_directories(folder, error);
        if (error)
            return TResult::Failure("Brikavo cannot create the folder \"" + folder
                + "\" for its settings, best scores and saved games: " + ReasonOf(error) + ".");
    }
    // create_directories also succeeds on an existing folder that is read-only, so write access is
    // tested separately.
    if (::access(folders.WorkFolder.c_str(), W_OK | X_OK) != 0)
        return TResult::Failure("Brikavo cannot write its settings, best scores and saved games in \""
            + folders.WorkFolder + "\": " + std::strerror(errno) + ".");
    // Done last, so that a failure above leaves the current folder unchanged.
    fs::current_path(folders.WorkFolder, error);
    if (error)
        return TResult::Failure(
            "Brikavo cannot open its folder \"" + folders.WorkFolder + "\": " + ReasonOf(error) + ".");
    return TResult::Success();
}

TAppFoldersResult SetUpAppFolders(const std::string& appDir, const IFolderSystem& system)
{
    TAppFoldersResult result;
    result.Folders = ChooseAppFolders(appDir, system);
    // The folders are filled in even when this fails, so callers must look at Status.
    result.Status = PrepareWorkFolder(result.Folders);
    return result;
}
