/*
 * Runs the settings start-up against a scratch program folder with a fake picture unpacker and
 * checks what comes back, what is written and which unpacker calls are made. A test prepares the
 * disk (a settings file, a missing file, a folder in the wrong place), starts once or twice and
 * compares the returned settings with the lines on disk. A start is handed fresh settings, so a
 * second one knows the first through the folder alone. The unpacker's call log runs on across
 * starts and is cleared where a test wants one start's calls.
 */
#include "filefakes.h"
#include "settingsstartup.h"
#include "testfiles.h"
#include "textlines.h"

#include <gtest/gtest.h>

namespace {

// A program folder holding every default file.
class SettingsStartup : public ::testing::Test {
protected:
    // The content is a bare "x", so these tests depend on the files being there and not on what
    // they hold. 2.jpg is left out on purpose: it appears once the unpacker has run.
    SettingsStartup()
    {
        for (const auto* file : { "SOUND/Standard/down.wav", "FIGURES/Standard.fig", "FIGURES/Standard.bmp",
                 "PICTURES/standard.lpc", "BACK_GRD/Back_nxt.bmp", "Skins/standard.pel" })
            Put(file);
    }
    void Put(const std::string& file)
    {
        const auto path = Folder.Path() / file;
        std::filesystem::create_directories(path.parent_path());
        WriteRaw(path.string(), "x");
    }
    std::vector<std::string> CfgLines() const { return SplitLines(ReadAll(Cfg)); }
    // Passes a new TSettings at each call, so nothing is carried over in memory. The write call
    // can be swapped to make the saving fail.
    TSettingsStartup Run(IWriteCall& write = TPosixWrite::Instance())
    {
        return StartUpSettings(AppDir, TSettings {}, Pictures, write);
    }

    // Members are initialised in this order, and the ones below use Folder and AppDir, so Folder
    // has to stay first and AppDir ahead of Defaults.
    TScratchFolder Folder;
    std::string AppDir = Folder.Path().string();
    std::string Cfg = Folder.File("brikavo.cfg");
    TSettingsDefaults Defaults = TSettingsDefaults::ForAppDir(AppDir);
    TFakeUnpacker Pictures { Folder.Path() };
};

TEST_F(SettingsStartup, FirstRunWritesTheDefaultsWithAnEmptySkin)
{
    const auto startup = Run();
    EXPECT_TRUE(startup.FirstRun);
    EXPECT_TRUE(startup.Problems.empty());
    // Old pictures go before the new set is unpacked, and the count comes last so that it sees the
    // new ones.
    EXPECT_EQ(
        Pictures.Calls, (std::vector<std::string> { "delete", "unpack " + Defaults.PictureSet, "count" }));
    // SkinFile is not set here, so the first run is expected to store it empty, unlike a start
    // that reads an existing file, which fills in the default skin.
    TSettings expected;
    expected.PathForSound = Defaults.SoundFolder;
    expected.FiguraConfFile = Defaults.FigureFile;
    expected.FiguraConfFBMP = Defaults.BlockBitmap;
    expected.BackgroundFile = "2.jpg";
    expected.BackgroundLPCFile = Defaults.PictureSet;
    expected.BackgroundNextFigFile = Defaults.NextBackground;
    EXPECT_EQ(FormatSettings(startup.Settings), FormatSettings(expected));
    EXPECT_EQ(CfgLines(), FormatSettings(expected));
}

TEST_F(SettingsStartup, LoneBottomUpLineRepairsEveryPathAndIsRewrittenComplete)
{
    // A line holds the value first, then "<=" and the name. With a single setting given, the
    // others begin at their TSettings defaults, and the empty paths count as missing.
    WriteRaw(Cfg, "1<=BottomUpFalling\r\n");
    const auto startup = Run();
    EXPECT_FALSE(startup.FirstRun);
    EXPECT_TRUE(startup.Written);
    const auto& s = startup.Settings;
    EXPECT_TRUE(s.BottomUpFalling);
    EXPECT_TRUE(s.isRotDirLeft);
    EXPECT_EQ(s.PathForSound, Defaults.SoundFolder);
    EXPECT_EQ(s.FiguraConfFile, Defaults.FigureFile);
    EXPECT_EQ(s.FiguraConfFBMP, Defaults.BlockBitmap);
    EXPECT_EQ(s.SkinFile, Defaults.Skin);
    EXPECT_EQ(s.BackgroundLPCFile, Defaults.PictureSet);
    EXPECT_EQ(s.BackgroundNextFigFile, Defaults.NextBackground);
    EXPECT_EQ(s.BackgroundFile, "2.jpg");
    EXPECT_EQ(CfgLines(), FormatSettings(s));
    // One line went in and the full set of 13 comes out.
    EXPECT_EQ(CfgLines().size(), 13u);
}

TEST_F(SettingsStartup, SoundFileFlagsAndIndicesSurviveWhenNothingIsMissing)
{
    // Not const, because its settings are altered and saved by hand before the second start.
    auto run = Run();
    run.Settings.isRotDirLeft = false;
    run.Settings.CurrentGameTypeIndex = 3;
    run.Settings.SkinFile = Defaults.Skin; // an empty skin always takes the default
    ASSERT_TRUE(WriteSettingsFile(Cfg, run.Settings, TPosixWrite::Instance()).Ok());
    const auto before = ReadAll(Cfg);
    Pictures.Calls.clear();
    const auto again = Run();
    EXPECT_TRUE(again.Problems.empty());
    EXPECT_FALSE(again.Written);
    EXPECT_EQ(FormatSettings(again.Settings), FormatSettings(run.Settings));
    // The picture from the first start is still there, so nothing is deleted or unpacked and the
    // pictures are just counted.
    EXPECT_EQ(Pictures.Calls, std::vector<std::string> { "count" });
    EXPECT_EQ(ReadAll(Cfg), before);
}

// One setting points at something that is gone; only that one is repaired.
struct TRepairCase {
    std::string Name;
    std::string Line; // with the program folder as "@"
    // A pointer to member lets one test body check whichever path the case is about.
    std::string TSettings::*Field;
    std::string Expected; // "@" stands for the program folder
};

// SettingsStartup already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class RepairOne : public SettingsStartup, public ::testing::WithParamInterface<TRepairCase> { };

// Replaces the first "@" and returns text without one unchanged. The cases are listed before a
// scratch folder exists, so the real path can be put in only when the test runs.
std::string Expand(std::string text, const std::string& appDir)
{
    if (const auto at = text.find('@'); at != std::string::npos)
        text.replace(at, 1, appDir);
    return text;
}

TEST_P(RepairOne, PutsTheDefaultBackAndRewrites)
{
    auto first = Run();
    auto lines = FormatSettings(first.Settings);
    // The file now holds two lines for the same name, the good one first. The case relies on the
    // later line taking effect.
    lines.push_back(Expand(GetParam().Line, AppDir));
    WriteRaw(Cfg, JoinLines(lines));
    const auto startup = Run();
    // The call and the member access bind tighter than ".*", so this reads the member that
    // GetParam().Field points to.
    EXPECT_EQ(startup.Settings.*GetParam().Field, Expand(GetParam().Expected, AppDir));
    EXPECT_TRUE(startup.Written);
    EXPECT_EQ(CfgLines(), FormatSettings(startup.Settings));
}

// The skin case names a folder that does exist, so being present is not enough for a file setting:
// "@/Skins" still gives way to standard.pel.
INSTANTIATE_TEST_SUITE_P(Settings, RepairOne,
    ::testing::Values(TRepairCase { "SoundFolderWithoutDownWav", "@/SOUND/Quiet<=PathForSound",
                          &TSettings::PathForSound, "@/SOUND/Standard" },
        TRepairCase { "MissingFigureFile", "@/FIGURES/Gone.fig<=FiguraConfFile", &TSettings::FiguraConfFile,
            "@/FIGURES/Standard.fig" },
        TRepairCase { "MissingBlockBitmap", "@/FIGURES/Gone.bmp<=FiguraConfFBMP", &TSettings::FiguraConfFBMP,
            "@/FIGURES/Standard.bmp" },
        TRepairCase {
            "SkinThatIsAFolder", "@/Skins<=SkinFile", &TSettings::SkinFile, "@/Skins/standard.pel" },
        TRepairCase { "MissingPictureSet", "@/PICTURES/gone.lpc<=BackgroundLPCFile",
            &TSettings::BackgroundLPCFile, "@/PICTURES/standard.lpc" },
        TRepairCase { "MissingNextBackground", "@/BACK_GRD/gone.bmp<=BackgroundNextFigFile",
            &TSettings::BackgroundNextFigFile, "@/BACK_GRD/Back_nxt.bmp" }),
    [](const auto& info) { return info.param.Name; });

TEST_F(SettingsStartup, SoundFolderNeedsDownWavEvenWithTheOtherThree)
{
    for (const auto* file :
        { "SOUND/Other/line.wav", "SOUND/Other/butclick.wav", "SOUND/Other/gameover.wav" })
        Put(file);
    WriteRaw(Cfg, AppDir + "/SOUND/Other<=PathForSound\r\n");
    EXPECT_EQ(Run().Settings.PathForSound, Defaults.SoundFolder);
    Put("SOUND/Other/down.wav");
    // The first start has already rewritten the file with the default folder, so the line must be
    // written again before the folder, now with down.wav, can be accepted.
    WriteRaw(Cfg, AppDir + "/SOUND/Other<=PathForSound\r\n");
    EXPECT_EQ(Run().Settings.PathForSound, AppDir + "/SOUND/Other");
}

TEST_F(SettingsStartup, MissingPictureIsUnpackedAgainFromTheCurrentSet)
{
    auto first = Run();
    std::filesystem::remove(Folder.Path() / "2.jpg");
    Pictures.Calls.clear();
    const auto again = Run();
    EXPECT_EQ(again.Settings.BackgroundFile, "2.jpg");
    // There is no "delete" this time, in contrast to a first run: the set is unpacked and the
    // pictures counted.
    EXPECT_EQ(Pictures.Calls, (std::vector<std::string> { "unpack " + Defaults.PictureSet, "count" }));
}

TEST_F(SettingsStartup, FailedUnpackIsReportedAndTheGameStarts)
{
    Pictures.Fail = true;
    const auto startup = Run();
    // A failed unpack costs one message and nothing else: the paths are still filled in and the
    // file is still saved.
    ASSERT_EQ(startup.Problems.size(), 1u);
    EXPECT_EQ(startup.Problems[0], "Can`t open archive: " + Defaults.PictureSet);
    EXPECT_EQ(startup.Settings.FiguraConfFile, Defaults.FigureFile);
    EXPECT_EQ(CfgLines(), FormatSettings(startup.Settings));
}

// The archives a start prepares early: those the file names where they are
// there, the defaults otherwise; reading changes nothing on disk.
TEST_F(SettingsStartup, StartArchivesFollowTheFileOrFallBack)
{
    Put("Skins/gold.pel");
    Put("PICTURES/space.lpc");
    const std::string gold = AppDir + "/Skins/gold.pel";
    const std::string space = AppDir + "/PICTURES/space.lpc";
    // The last case passes its length explicitly, because a string built from the bare literal
    // would end at the leading zero byte.
    const struct {
        const char* Why;
        std::string File; // empty: no settings file
        std::string PictureSet;
        std::string Skin;
    } cases[] = {
        { "no file", "", Defaults.PictureSet, Defaults.Skin },
        { "both named", space + "<=BackgroundLPCFile\r\n" + gold + "<=SkinFile\r\n", space, gold },
        { "missing files",
            AppDir + "/PICTURES/gone.lpc<=BackgroundLPCFile\r\n" + AppDir + "/Skins/gone.pel<=SkinFile\r\n",
            Defaults.PictureSet, Defaults.Skin },
        { "a folder is no archive", AppDir + "/Skins<=SkinFile\r\n", Defaults.PictureSet, Defaults.Skin },
        { "not a settings file", std::string("\0\xff<=\r\n\r\n", 7), Defaults.PictureSet, Defaults.Skin },
    };
    for (const auto& c : cases) {
        // Clears the previous case's file; remove just returns false when there is none.
        std::filesystem::remove(Cfg);
        if (!c.File.empty())
            WriteRaw(Cfg, c.File);
        const auto archives = StartArchives(TAppFolders::Single(AppDir));
        EXPECT_EQ(archives.PictureSet, c.PictureSet) << c.Why;
        EXPECT_EQ(archives.Skin, c.Skin) << c.Why;
        EXPECT_EQ(std::filesystem::exists(Cfg), !c.File.empty()) << c.Why;
        if (!c.File.empty()) {
            EXPECT_EQ(ReadAll(Cfg), c.File) << c.Why;
        }
    }
    EXPECT_TRUE(Pictures.Calls.empty());
}

TEST_F(SettingsStartup, NonNumericValueKeepsTheValueAndSaysWhere)
{
    WriteRaw(Cfg, "0<=isRotDirLeft\r\non<=BottomUpFalling\r\n");
    const auto startup = Run();
    EXPECT_FALSE(startup.Settings.isRotDirLeft);
    EXPECT_FALSE(startup.Settings.BottomUpFalling);
    ASSERT_FALSE(startup.Problems.empty());
    // rfind with position 0 can match at the start only, so this is a prefix test. Lines count
    // from 1, which makes the "on" line number 2.
    EXPECT_EQ(startup.Problems[0].rfind(Cfg + ", line 2: the value \"on\" of BottomUpFalling", 0), 0u);
}

TEST_F(SettingsStartup, UnwritableFileIsReportedAndTheSettingsStillHold)
{
    TFailingWrite write(10);
    const auto startup = Run(write);
    EXPECT_FALSE(startup.Written);
    ASSERT_EQ(startup.Problems.size(), 1u);
    EXPECT_EQ(startup.Problems[0].rfind("Can`t write file: " + Cfg, 0), 0u) << startup.Problems[0];
    EXPECT_EQ(startup.Settings.PathForSound, Defaults.SoundFolder);
    // A write that fails must not leave a partial settings file behind, or the next start would
    // read it instead of being a first run.
    EXPECT_FALSE(std::filesystem::exists(Cfg));
}

TEST_F(SettingsStartup, UnreadableFileIsNotReplaced)
{
    // A folder under the settings file's name exists but cannot be read as a file. That is not a
    // first run, so it must stay in place while the defaults are used in memory.
    std::filesystem::create_directory(Cfg);
    const auto startup = Run();
    EXPECT_FALSE(startup.FirstRun);
    ASSERT_FALSE(startup.Problems.empty());
    EXPECT_EQ(startup.Problems[0], "Can`t open file: " + Cfg);
    EXPECT_TRUE(std::filesystem::is_directory(Cfg));
    EXPECT_EQ(startup.Settings.PathForSound, Defaults.SoundFolder);
}

// The installed layout: the data in one folder, the settings file in the
// player's own. A settings file written by the portable game (or under
// another prefix) names the same files in folders that are gone: each is
// found again in this layout instead of falling back to its default.
class SettingsStartupInstalled : public SettingsStartup {
protected:
    // The gold skin and the Tetra figures are not defaults. Seeing them in the result proves that
    // a path was mapped, since a reset would give the standard files. The user folder must exist
    // before a test writes into it.
    SettingsStartupInstalled()
    {
        Put("Skins/gold.pel");
        Put("FIGURES/Tetra.fig");
        Put("FIGURES/Tetra.bmp");
        std::filesystem::create_directory(Folder.Path() / "user");
    }
    TAppFolders Folders { "/usr/games", AppDir, Folder.File("user") };
    std::string UserCfg = Folder.File("user/brikavo.cfg");
};

TEST_F(SettingsStartupInstalled, FirstRunWritesOnlyTheUserFolderWithDataDefaults)
{
    const auto startup = StartUpSettings(Folders, TSettings {}, Pictures, TPosixWrite::Instance());
    EXPECT_TRUE(startup.FirstRun);
    EXPECT_TRUE(startup.Written);
    EXPECT_EQ(startup.Settings.FiguraConfFile, AppDir + "/FIGURES/Standard.fig");
    EXPECT_TRUE(std::filesystem::exists(UserCfg));
    // Cfg lies in the data folder, which must stay untouched in this layout.
    EXPECT_FALSE(std::filesystem::exists(Cfg));
}

TEST_F(SettingsStartupInstalled, PathsOfTheOtherLayoutAreMappedNotReset)
{
    // This folder is not part of the layout, so the paths below can be found just by their tails:
    // old + "/FIGURES/Tetra.fig" has to become AppDir + "/FIGURES/Tetra.fig".
    const std::string old = "/home/ann/src/brikavo/build/bin";
    WriteRaw(UserCfg,
        old + "/SOUND/Standard<=PathForSound\r\n" + old + "/FIGURES/Tetra.fig<=FiguraConfFile\r\n" + old
            + "/FIGURES/Tetra.bmp<=FiguraConfFBMP\r\n1.jpg<=BackgroundFile\r\n" + old
            + "/PICTURES/standard.lpc<=BackgroundLPCFile\r\n" + old
            + "/BACK_GRD/Back_nxt.bmp<=BackgroundNextFigFile\r\n0<=isRotDirLeft\r\n" + old
            + "/Skins/gold.pel<=SkinFile\r\n");
    // The picture is a bare name looked up in the user folder. Without this file it would count as
    // missing and the start would go back to unpacking.
    WriteRaw(Folder.File("user/1.jpg"), "picture");
    const auto startup = StartUpSettings(Folders, TSettings {}, Pictures, TPosixWrite::Instance());
    EXPECT_TRUE(startup.Problems.empty());
    const auto& s = startup.Settings;
    EXPECT_EQ(s.PathForSound, AppDir + "/SOUND/Standard");
    EXPECT_EQ(s.FiguraConfFile, AppDir + "/FIGURES/Tetra.fig");
    EXPECT_EQ(s.FiguraConfFBMP, AppDir + "/FIGURES/Tetra.bmp");
    EXPECT_EQ(s.SkinFile, AppDir + "/Skins/gold.pel");
    EXPECT_EQ(s.BackgroundFile, "1.jpg");
    EXPECT_FALSE(s.isRotDirLeft);
    // Rewritten with this layout's paths, in the same format.
    EXPECT_TRUE(startup.Written);
    const auto lines = SplitLines(ReadAll(UserCfg));
    EXPECT_EQ(lines, FormatSettings(s));
}

} // namespace
