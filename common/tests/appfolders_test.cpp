#include "appfolders.h"
#include "testfiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// The system as a table: which folders may be written, which files exist,
// the environment.
class TFakeFolderSystem final : public IFolderSystem {
public:
    bool IsWritableFolder(const std::string& folder) const override { return Writable.contains(folder); }
    bool IsFile(const std::string& path) const override { return Files.contains(path); }
    std::string Environment(const char* name) const override
    {
        const auto found = Env.find(name);
        return found == Env.end() ? "" : found->second;
    }
    std::string PasswordHome() const override { return Home; }

    std::set<std::string> Writable;
    std::set<std::string> Files;
    std::map<std::string, std::string> Env { { "HOME", "/home/ann" } };
    std::string Home = "/home/from-passwd";
};

struct TLayoutCase {
    const char* Name;
    bool DataBeside;
    bool DataInShare;
    bool AppDirWritable;
    const char* DataFolder;
    const char* WorkFolder;
};

class AppFolderChoice : public testing::TestWithParam<TLayoutCase> { };

// The program folder stays the working folder exactly when it can be written
// and the data is not installed beside it in ../share; an installed program
// folder never collects the player's files, even when root can write it.
TEST_P(AppFolderChoice, PicksDataAndWorkingFolder)
{
    const auto& c = GetParam();
    TFakeFolderSystem system;
    if (c.DataBeside)
        system.Files.insert("/opt/game/bin/Skins/standard.pel");
    if (c.DataInShare)
        system.Files.insert("/opt/game/share/brikavo/Skins/standard.pel");
    if (c.AppDirWritable)
        system.Writable.insert("/opt/game/bin");
    const TAppFolders folders = ChooseAppFolders("/opt/game/bin/", system);
    EXPECT_EQ(folders.AppDir, "/opt/game/bin");
    EXPECT_EQ(folders.DataFolder, c.DataFolder);
    EXPECT_EQ(folders.WorkFolder, c.WorkFolder);
    EXPECT_EQ(folders.Portable(), std::string(c.WorkFolder) == "/opt/game/bin");
}

INSTANTIATE_TEST_SUITE_P(Layouts, AppFolderChoice,
    testing::Values(TLayoutCase { "PortableWritable", true, false, true, "/opt/game/bin", "/opt/game/bin" },
        TLayoutCase { "PortableReadOnly", true, false, false, "/opt/game/bin", "/home/ann/.local/share/brikavo" },
        TLayoutCase { "InstalledReadOnly", false, true, false, "/opt/game/share/brikavo",
            "/home/ann/.local/share/brikavo" },
        TLayoutCase { "InstalledWritableByRoot", false, true, true, "/opt/game/share/brikavo",
            "/home/ann/.local/share/brikavo" },
        TLayoutCase { "BothPrefersBeside", true, true, true, "/opt/game/bin", "/opt/game/bin" },
        // No data anywhere (ScorePost copied on its own): the program folder
        // is named, so the messages about missing files point where the data
        // belongs, and a writable one keeps the files.
        TLayoutCase { "NoData", false, false, true, "/opt/game/bin", "/opt/game/bin" },
        TLayoutCase { "NoDataReadOnly", false, false, false, "/opt/game/bin", "/home/ann/.local/share/brikavo" }),
    [](const auto& info) { return std::string(info.param.Name); });

// The data folder and the cache folder follow the same rules, each with its
// own variable and fallback.
TEST(UserFolders, FollowTheirXdgVariableThenHome)
{
    const struct {
        std::string (*Folder)(const IFolderSystem&);
        const char* Variable;
        const char* Fallback;
    } cases[] = {
        { UserDataFolder, "XDG_DATA_HOME", ".local/share/brikavo" },
        { UserCacheFolder, "XDG_CACHE_HOME", ".cache/brikavo" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Variable);
        TFakeFolderSystem system;
        EXPECT_EQ(c.Folder(system), std::string("/home/ann/") + c.Fallback);
        system.Env[c.Variable] = "/data/ann/";
        EXPECT_EQ(c.Folder(system), "/data/ann/brikavo");
        // The other folder's variable is not this one's.
        system.Env[c.Variable == std::string("XDG_DATA_HOME") ? "XDG_CACHE_HOME" : "XDG_DATA_HOME"]
            = "/other";
        EXPECT_EQ(c.Folder(system), "/data/ann/brikavo");
        // A relative variable is ignored, as the XDG rules say.
        system.Env[c.Variable] = "relative/share";
        EXPECT_EQ(c.Folder(system), std::string("/home/ann/") + c.Fallback);
        system.Env.erase("HOME");
        EXPECT_EQ(c.Folder(system), std::string("/home/from-passwd/") + c.Fallback);
        system.Home.clear();
        EXPECT_EQ(c.Folder(system), "");
    }
}

class AppFolderFiles : public testing::Test {
protected:
    AppFolderFiles()
    {
        for (const char* folder : { "bin", "share/brikavo/FIGURES", "share/brikavo/Skins", "user/FIGURES" })
            fs::create_directories(Scratch.Path() / folder);
        WriteRaw(Scratch.File("share/brikavo/FIGURES/Standard.fig"), "data");
        WriteRaw(Scratch.File("share/brikavo/Skins/standard.pel"), "data");
        WriteRaw(Scratch.File("share/brikavo/Skins/gold.pel"), "data");
        WriteRaw(Scratch.File("user/FIGURES/Mine.fig"), "mine");
        WriteRaw(Scratch.File("user/FIGURES/Standard.fig"), "own copy");
    }
    std::string At(const std::string& relative) const { return Scratch.File(relative); }

    TScratchFolder Scratch;
    TAppFolders Folders { At("bin"), At("share/brikavo"), At("user") };
};

TEST_F(AppFolderFiles, FindLooksInTheWorkingFolderFirst)
{
    EXPECT_EQ(Folders.Find("FIGURES/Standard.fig"), At("user/FIGURES/Standard.fig"));
    EXPECT_EQ(Folders.Find("Skins/standard.pel"), At("share/brikavo/Skins/standard.pel"));
    // Missing in both: the data folder's path, for the message.
    EXPECT_EQ(Folders.Find("IMAGES/none.png"), At("share/brikavo/IMAGES/none.png"));
}

// A settings file written by the portable game, or by a game installed under
// another prefix, names files that are gone; the same files of this layout are
// used instead of the defaults.
TEST_F(AppFolderFiles, StoredPathsOfAnotherLayoutMapToThisOne)
{
    const struct {
        std::string Stored;
        std::string Expected;
    } cases[] = {
        { "/home/ann/src/build/bin/Skins/gold.pel", At("share/brikavo/Skins/gold.pel") },
        { "/gone/usr/share/brikavo/FIGURES/Mine.fig", At("user/FIGURES/Mine.fig") },
        { "/gone/usr/share/brikavo/FIGURES/Standard.fig", At("user/FIGURES/Standard.fig") },
        { "D:\\Play\\Skins\\gold.pel", At("share/brikavo/Skins/gold.pel") },
        // Case folded folder names, as saved games restore them.
        { "/old/skins/gold.pel", At("share/brikavo/Skins/gold.pel") },
        // Only what follows the last data folder counts.
        { "/old/Skins/../Skins/gold.pel", At("share/brikavo/Skins/gold.pel") },
        // Existing paths, paths without a data folder, files this layout does
        // not have and paths that climb out stay as they are.
        { At("user/FIGURES/Mine.fig"), At("user/FIGURES/Mine.fig") },
        { "/home/ann/Downloads/gold.pel", "/home/ann/Downloads/gold.pel" },
        { "/old/Skins/silver.pel", "/old/Skins/silver.pel" },
        { "/old/Skins/../../etc/gold.pel", "/old/Skins/../../etc/gold.pel" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Folders.MapStoredPath(c.Stored), c.Expected) << c.Stored;
}

class CurrentFolderKept : public testing::Test {
protected:
    TScratchFolder Scratch;
    TWorkingFolderKept Kept; // goes before the scratch folder is removed
    const fs::path& Before = Kept.Before;
};

TEST_F(CurrentFolderKept, PrepareCreatesTheWorkingAndSaveFoldersAndEntersThem)
{
    const TAppFolders folders { Scratch.File("bin"), Scratch.File("bin"), Scratch.File("home/.local/share/brikavo") };
    ASSERT_TRUE(PrepareWorkFolder(folders).Ok());
    EXPECT_TRUE(fs::is_directory(Scratch.Path() / "home/.local/share/brikavo/SAVE"));
    EXPECT_EQ(fs::current_path(), fs::path(folders.WorkFolder));
    // A second run finds them there.
    EXPECT_TRUE(PrepareWorkFolder(folders).Ok());
}

TEST_F(CurrentFolderKept, PrepareNamesTheFolderItCannotCreate)
{
    WriteRaw(Scratch.File("home"), "a file where the folder should be");
    const TAppFolders folders { "/ro/bin", "/ro/share/brikavo", Scratch.File("home/.local/share/brikavo") };
    const TResult result = PrepareWorkFolder(folders);
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.Message().find(folders.WorkFolder), std::string::npos) << result.Message();
    EXPECT_EQ(fs::current_path(), Before);

    const TResult noHome = PrepareWorkFolder({ "/ro/bin", "/ro/bin", "" });
    ASSERT_FALSE(noHome.Ok());
    EXPECT_NE(noHome.Message().find("/ro/bin"), std::string::npos);
}

// Runs `check` in a child process as the user "nobody" and returns its exit
// code; root ignores mode bits, so a read-only folder needs a real user.
int AsNobody(const std::function<int()>& check)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(100);
        ::_exit(check());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

// A program folder with the game's data, made read-only, and a scratch home;
// the checks run as "nobody", because root ignores mode bits.
class AppFoldersAsUser : public testing::Test {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root to act as another user";
        ::chmod(Scratch.Path().c_str(), 0755);
        fs::create_directories(Scratch.Path() / "bin/Skins");
        fs::create_directories(Scratch.Path() / "home");
        WriteRaw(Scratch.File("bin/Skins/standard.pel"), "data");
        ::chmod(Bin.c_str(), 0555);
    }
    void TearDown() override { ::chmod(Bin.c_str(), 0755); }

    TScratchFolder Scratch;
    std::string Bin = Scratch.File("bin");
    std::string Home = Scratch.File("home");
};

// The read-only program folder the fault was found with: copied, made
// read-only, started by an ordinary user. Only the per-user folder is written.
TEST_F(AppFoldersAsUser, ReadOnlyProgramFolderSendsWritesToTheUserFolder)
{
    ASSERT_EQ(::chown(Home.c_str(), 65534, 65534), 0);
    const int code = AsNobody([&] {
        if (TPosixFolderSystem::Instance().IsWritableFolder(Bin))
            return 1;
        ::setenv("HOME", Home.c_str(), 1);
        ::unsetenv("XDG_DATA_HOME");
        const auto result = SetUpAppFolders(Bin);
        if (!result.Status.Ok())
            return 2;
        if (result.Folders.DataFolder != Bin || result.Folders.WorkFolder != Home + "/.local/share/brikavo")
            return 3;
        return fs::current_path() == fs::path(Home + "/.local/share/brikavo") ? 0 : 4;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(fs::is_directory(Home + "/.local/share/brikavo/SAVE"));
    EXPECT_EQ(NamesIn(Bin), std::set<std::string> { "Skins" });
}

// A data folder the user cannot write either: the start-up ends with the
// folder and the reason, not with messages about damaged files.
TEST_F(AppFoldersAsUser, UnwritableUserFolderIsNamed)
{
    fs::create_directories(Home + "/brikavo");
    const int code = AsNobody([&] {
        ::setenv("XDG_DATA_HOME", Home.c_str(), 1);
        const auto result = SetUpAppFolders(Bin);
        if (result.Status.Ok())
            return 1;
        return result.Status.Message().find(Home + "/brikavo") != std::string::npos ? 0 : 2;
    });
    EXPECT_EQ(code, 0);
}

} // namespace
