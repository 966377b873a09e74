// The field's settings file and saved games, on real files in a scratch
// program folder, with the other sides of the field faked.
#include "filefakes.h"
#include "polefixture.h"
#include "scrambled.h"
#include "seeds.h"
#include "stakkopole.h"
#include "textlines.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class PoleFiles : public ::testing::Test, public TPoleFixture {
protected:
    // Runs before each test body. The folders and the figure file have to exist before Setup,
    // which is expected to succeed with them.
    PoleFiles()
    {
        std::filesystem::create_directories(Folder.Path / "FIGURES");
        std::filesystem::create_directories(Folder.Path / "SAVE");
        WriteRaw(AppDir + "/FIGURES/Standard.fig", SevenFigures);
        const auto setup = Pole.Setup(StandardField);
        // EXPECT rather than ASSERT, since ASSERT returns from the function it stands in and
        // cannot be used in a constructor.
        EXPECT_TRUE(setup.Ok()) << setup.Message();
    }

    // All 22 rows of '#' and '.', top row first.
    void SetPile(const std::vector<std::string>& rows) { SetPileFromBottom(rows); }
    std::vector<std::string> Pile() const { return PileRows(); }
    // Reads the file anew on each call, so a check sees what is on disk at that moment and not
    // what the settings hold in memory.
    std::vector<std::string> CfgLines() const { return SplitLines(ReadAll(AppDir + "/brikavo.cfg")); }
    // Compares whole lines: a value that is only part of a longer line does not count.
    bool CfgHas(const std::string& line) const
    {
        const auto lines = CfgLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // A failed ASSERT leaves only this helper; the calling test goes on and fails at its later
    // checks.
    void SaveAs(const std::string& name)
    {
        const auto saved = Saves.SaveGame(SavePath(name));
        ASSERT_TRUE(saved.Ok()) << saved.Message();
    }
    std::string SavePath(const std::string& name) const { return AppDir + "/SAVE/" + name; }

    // Folder belongs to the base class, so it is ready when this is initialized, and this in turn
    // is ready for the constructor's body.
    std::string AppDir = Folder.Path.string();
};

// Builds a field of 22 rows, top row first: the given rows, then empty ones, then the filled ones
// at the bottom. The given and the filled rows together must not exceed 22, as nothing is cut off.
std::vector<std::string> Rows(std::initializer_list<const char*> top, int bottomFilledRows = 0)
{
    std::vector<std::string> rows(top.begin(), top.end());
    while (static_cast<int>(rows.size()) < 22 - bottomFilledRows)
        rows.emplace_back("............");
    // The filled rows alternate between 11 and 10 blocks and each keeps a gap, so none is
    // complete. Three of them hold 11 + 10 + 11 = 32 blocks.
    for (int i = 0; i < bottomFilledRows; ++i)
        rows.emplace_back(i % 2 ? "#.##.#######" : "###########.");
    return rows;
}

TEST_F(PoleFiles, SavedPileComesBackPausedWithItsScoreAndLevel)
{
    const auto pile = Rows({}, 3);
    SetPile(pile);
    Pole.Scoring().SetScore(250);
    Pole.Scoring().SetLevel(3);
    SaveAs("noname.gsv");
    // A game with another pile is put in place after saving, so that the values checked below can
    // only come from the file.
    ASSERT_TRUE(Pole.StartGame().Ok());
    SetPile(Rows({}, 1));
    // From here on the log holds only what the load draws.
    Factory.Log.clear();

    const auto loaded = Saves.LoadGame(SavePath("noname.gsv"));
    ASSERT_TRUE(loaded.Ok()) << loaded.Message();
    EXPECT_EQ(Pile(), pile);
    EXPECT_EQ(Pole.Values().Score, 250);
    EXPECT_EQ(Pole.Values().Level, 3);
    EXPECT_EQ(Pole.Values().FallInterval, 250);
    EXPECT_EQ(Pole.GetState(), psPaused);
    EXPECT_FALSE(Pole.Values().FallTimerEnabled);
    // The one start is the StartGame above; loading a game is not counted as a start.
    EXPECT_EQ(Pole.Values().GamesStarted, 1);
    EXPECT_FALSE(Pole.Settings().Current().BottomUpFalling);
    // With three filled rows out of 22 the pile covers rows 19 to 21, and the edge is its highest
    // row.
    EXPECT_EQ(Pole.Values().EdgeRow, 19);
    EXPECT_EQ(Pole.Values().FigX, 6);
    EXPECT_EQ(Pole.Values().FigY, 0);
    EXPECT_EQ(Owner.ShownScore, 250);
    // Every restored block is stamped, column by column from the top.
    const auto stamps = Factory.Calls("StampBlock");
    // These are the 32 blocks of the three rows. In column 0 the first block from the top is in
    // row 19. Column 11 is empty in rows 19 and 21, so the last stamp is in row 20.
    ASSERT_EQ(stamps.size(), 32u);
    // rfind with position 0 tests for a prefix; what follows column and row in the entry is left
    // open.
    EXPECT_EQ(stamps.front().rfind("StampBlock 0 19 ", 0), 0u);
    EXPECT_EQ(stamps.back().rfind("StampBlock 11 20 ", 0), 0u);
    EXPECT_EQ(Factory.Log.back(), "ShowStatus 1");
    EXPECT_TRUE(CfgHas(AppDir + "/SOUND/Standard<=PathForSound"));
    EXPECT_TRUE(CfgHas(AppDir + "/FIGURES/Standard.fig<=FiguraConfFile"));
    // The exact set of names also shows that writing the settings leaves no temporary file beside
    // them.
    EXPECT_EQ(NamesIn(Folder.Path), (std::set<std::string> { "FIGURES", "SAVE", "brikavo.cfg" }));
}

// A saved game has no line for the falling direction. It is read off the pile: a block in row 0
// means that the pile hangs from the top and figures rise towards it.
TEST_F(PoleFiles, TopRowBlockSwitchesToBottomUpAndBack)
{
    SetPile(Rows({ "##########..", "#.#.#.#.#.#.", "#..........." }));
    SaveAs("hanging.gsv");
    SetPile(Rows({}, 2));
    SaveAs("lying.gsv");

    ASSERT_TRUE(Saves.LoadGame(SavePath("hanging.gsv")).Ok());
    EXPECT_TRUE(Pole.Settings().Current().BottomUpFalling);
    EXPECT_TRUE(CfgHas("1<=BottomUpFalling"));
    // The hanging pile covers rows 0 to 2 and the edge is 3, the first row past it. For the lying
    // pile below, rows 20 and 21, the edge is 20, a row of the pile itself.
    EXPECT_EQ(Pole.Values().EdgeRow, 3);
    EXPECT_EQ(Pole.Values().FigY, 19);

    // Loaded second on purpose: the setting is on by now, so the load has to switch it off and not
    // merely leave it alone.
    ASSERT_TRUE(Saves.LoadGame(SavePath("lying.gsv")).Ok());
    EXPECT_FALSE(Pole.Settings().Current().BottomUpFalling);
    EXPECT_TRUE(CfgHas("0<=BottomUpFalling"));
    EXPECT_EQ(Pole.Values().EdgeRow, 20);
}

TEST_F(PoleFiles, EmptyFieldAtLevelEightLoadsAtTheFloorInterval)
{
    SetPile({});
    Pole.Scoring().SetLevel(8);
    SaveAs("fast.gsv");
    // Moves the level away from 8, so that the interval of 1 has to come from the loaded level.
    Pole.Scoring().SetLevel(0);
    ASSERT_TRUE(Saves.LoadGame(SavePath("fast.gsv")).Ok());
    EXPECT_EQ(Pole.Values().FallInterval, 1);
    // An empty field has its edge at the last row, 21, and with no block in row 0 it counts as
    // top-down.
    EXPECT_EQ(Pole.Values().EdgeRow, 21);
    EXPECT_FALSE(Pole.Settings().Current().BottomUpFalling);
    EXPECT_TRUE(Factory.Calls("StampBlock").empty());
}

// Only the last part of the sound folder and of the figure file survives saving and loading; the
// rest of the path is replaced by the game's own folders. A saved game therefore still works after
// the program folder has moved.
TEST_F(PoleFiles, NamesAreLookedForInTheGamesOwnFolders)
{
    ChangeSettings(Pole, [&](TSettings& s) { s.PathForSound = "/elsewhere/MySounds"; });
    // A path with backslashes must be cut at them on every platform, leaving Mine.fig.
    Pole.Settings().UseFigureFile("C:\\Play\\FIGURES\\Mine.fig");
    // The block bitmap is not among the names in a saved game, so the load must leave it as it
    // was.
    const auto bitmap = Pole.Settings().Current().FiguraConfFBMP;
    SaveAs("moved.gsv");
    const auto loaded = Saves.LoadGame(SavePath("moved.gsv"));
    EXPECT_EQ(Pole.Settings().Current().PathForSound, AppDir + "/SOUND/MySounds");
    EXPECT_EQ(Pole.Settings().Current().FiguraConfFile, AppDir + "/FIGURES/Mine.fig");
    EXPECT_EQ(Pole.Settings().Current().FiguraConfFBMP, bitmap);
    // The figure file is not there: said so, and the figures in use stay.
    ASSERT_FALSE(loaded.Ok());
    EXPECT_NE(loaded.Message().find("Mine.fig"), std::string::npos) << loaded.Message();
    EXPECT_EQ(Pole.FigureCount(), 7);
    // The failure concerns the figures only: the loaded game is in place and waits in pause.
    EXPECT_EQ(Pole.GetState(), psPaused);
}

// The saved game is written while the disk still works; only then is the failing writer put in.
// The load has to report the refused settings file and still keep the names it read.
TEST_F(PoleFiles, UnwritableSettingsDuringLoadKeepTheLoadedNames)
{
    ChangeSettings(Pole, [&](TSettings& s) { s.PathForSound = "/elsewhere/MySounds"; });
    SaveAs("g.gsv");
    TFailingWrite write(0);
    Disk.Target = &write;
    // Puts another sound folder in memory, so that finding MySounds afterwards proves that the
    // load set it.
    ChangeSettings(Pole, [&](TSettings& s) { s.PathForSound = AppDir + "/SOUND/Standard"; });
    const auto loaded = Saves.LoadGame(SavePath("g.gsv"));
    ASSERT_FALSE(loaded.Ok());
    EXPECT_NE(loaded.Message().find("Can`t write file: " + AppDir + "/brikavo.cfg"), std::string::npos);
    EXPECT_EQ(Pole.Settings().Current().PathForSound, AppDir + "/SOUND/MySounds");
    EXPECT_EQ(Pole.GetState(), psPaused);
}

// A bad saved game is refused before anything of the game in progress is
// touched: pile, score, state, drawing, labels and the settings file.
struct TBadGameCase {
    std::string Name;
    // A function and not a path, because the cases are built when the suite is registered, before
    // a test has its scratch folder.
    std::function<std::string(const std::string& folder)> MakeFile; // returns the path
    // The message must start with this text and go straight on with the path.
    std::string MessageStart;
};

// PoleFiles already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BadGameFile : public PoleFiles, public ::testing::WithParamInterface<TBadGameCase> { };

TEST_P(BadGameFile, ChangesNothing)
{
    ASSERT_TRUE(Pole.StartGame().Ok());
    SetPile(Rows({}, 2));
    Pole.Scoring().SetScore(90);
    Pole.TogglePause();
    // Makes sure that there is a settings file to compare with, holding the current values.
    ASSERT_TRUE(Pole.Settings().WriteSettings().Ok());
    const auto cfg = ReadAll(AppDir + "/brikavo.cfg");
    const auto pile = Pile();
    // The length of the log is enough: entries are only added, so an equal length means that
    // nothing was drawn.
    const auto log = Factory.Log.size();
    const auto labels = Owner.ShowScoreCalls;
    // Called after the settings were read; it writes at most into SAVE and so does not disturb the
    // comparison.
    const auto path = GetParam().MakeFile(AppDir + "/SAVE");

    const auto loaded = Saves.LoadGame(path);
    ASSERT_FALSE(loaded.Ok());
    EXPECT_EQ(loaded.Message().rfind(GetParam().MessageStart + path, 0), 0u) << loaded.Message();
    EXPECT_EQ(Pile(), pile);
    EXPECT_EQ(Pole.Values().Score, 90);
    EXPECT_EQ(Pole.GetState(), psPaused);
    EXPECT_EQ(Factory.Log.size(), log);
    EXPECT_EQ(Owner.ShowScoreCalls, labels);
    EXPECT_EQ(ReadAll(AppDir + "/brikavo.cfg"), cfg);
}

// Scrambles the lines with the seed that saved games use. The file can then be unscrambled, and a
// refusal is due to the lines themselves.
std::string Scrambled(const std::string& folder, std::vector<std::string> lines)
{
    const auto path = folder + "/bad.gsv";
    EXPECT_TRUE(SaveScrambled(lines, path, SavedGameSeed).Ok());
    return path;
}

// The lines of a valid saved game: 12 columns of 22 rows make 264 cells, then come two numbers,
// the sound folder at index 266 and the figure file at 267. Each bad case below spoils one thing
// about it.
std::vector<std::string> GoodLines()
{
    std::vector<std::string> lines(264, "0");
    lines.insert(lines.end(), { "0", "0", "Standard", "Standard.fig" });
    return lines;
}

INSTANTIATE_TEST_SUITE_P(Files, BadGameFile,
    ::testing::Values(
        TBadGameCase { "Missing", [](const std::string& f) { return f + "/none.gsv"; }, "Can`t open file: " },
        TBadGameCase { "Plain text, not scrambled",
            [](const std::string& f) {
                // The lines themselves are valid; only the scrambling is left out.
                WriteRaw(f + "/plain.gsv", JoinLines(GoodLines()));
                return f + "/plain.gsv";
            },
            "Damaged saved game " },
        TBadGameCase { "TooShort",
            [](const std::string& f) {
                auto lines = GoodLines();
                // 200 lines end within the 264 cells, before any of the numbers or names.
                lines.resize(200);
                return Scrambled(f, lines);
            },
            "Damaged saved game " },
        TBadGameCase { "LetterInACell",
            [](const std::string& f) {
                auto lines = GoodLines();
                // A letter that looks like a zero: a cell must not be read as empty just because
                // it is no number.
                lines[100] = "o";
                return Scrambled(f, lines);
            },
            "Damaged saved game " },
        TBadGameCase { "SoundFolderOutsideTheGame",
            [](const std::string& f) {
                auto lines = GoodLines();
                // The name is joined to the game's SOUND folder, and this one would lead out of
                // it. The whole file is refused rather than the name cut to its last part.
                lines[266] = "../../../tmp";
                return Scrambled(f, lines);
            },
            "Damaged saved game " }),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "Plain text, not scrambled"
        // becomes "Plaintextnotscrambled". The cast is needed because isalnum is undefined for
        // negative char values.
        std::string name;
        for (char c : info.param.Name)
            if (std::isalnum(static_cast<unsigned char>(c)))
                name += c;
        return name;
    });

// Each setter stores its value and rewrites the file; a refused write says
// so, keeps the previous file and the game goes on with the new value.
struct TSetterCase {
    std::string Name;
    std::function<TResult(TStakkoPole&)> Set;
    // Looks at the value in memory, apart from the file, as the two differ after a refused write.
    std::function<bool(const TStakkoPole&)> Holds;
    // Must differ from what the untouched settings give, or the check before the failing write
    // stops the test.
    std::string Line;
};

class SettingSetter : public PoleFiles, public ::testing::WithParamInterface<TSetterCase> { };

TEST_P(SettingSetter, WritesTheFileOrSaysWhyNot)
{
    // A copy taken before the setter runs, used below to go back to the earlier values.
    const TSettings unset = Pole.Settings().Current();
    ASSERT_TRUE(GetParam().Set(Pole).Ok());
    EXPECT_TRUE(GetParam().Holds(Pole));
    EXPECT_TRUE(CfgHas(GetParam().Line)) << GetParam().Line;
    // The file is written as a whole, with a line for each setting and not just for the changed
    // one.
    EXPECT_EQ(CfgLines().size(), 13u);

    // The file holds the value before the setting: the failed write below
    // would have changed it.
    std::filesystem::remove(AppDir + "/brikavo.cfg");
    // ApplySettings changes only the values in memory; the file comes back with the WriteSettings
    // that follows.
    Pole.Settings().ApplySettings(unset);
    ASSERT_TRUE(Pole.Settings().WriteSettings().Ok());
    const auto before = ReadAll(AppDir + "/brikavo.cfg");
    // Without this, an unchanged file after the failed write would prove nothing.
    ASSERT_FALSE(CfgHas(GetParam().Line));
    TFailingWrite write(20);
    Disk.Target = &write;
    const auto result = GetParam().Set(Pole);
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.Message().rfind("Can`t write file: " + AppDir + "/brikavo.cfg", 0), 0u);
    EXPECT_EQ(ReadAll(AppDir + "/brikavo.cfg"), before);
    // The value in memory is not rolled back, so here it is ahead of the file.
    EXPECT_TRUE(GetParam().Holds(Pole));
}

// Every case picks a value that is not the default. Note that true given to SetPictureRotation is
// stored unchanged in StopPictureRotation, so it means stop.
INSTANTIATE_TEST_SUITE_P(Setters, SettingSetter,
    ::testing::Values(
        TSetterCase { "RotateRight", [](TStakkoPole& p) { return p.Settings().SetRotateLeft(false); },
            [](const TStakkoPole& p) { return !p.Settings().Current().isRotDirLeft; }, "0<=isRotDirLeft" },
        TSetterCase { "StepByStep", [](TStakkoPole& p) { return p.Settings().SetStepByStep(true); },
            [](const TStakkoPole& p) { return p.Settings().Current().isStepByStepDown; },
            "1<=isStepByStepDown" },
        TSetterCase { "StopPictures", [](TStakkoPole& p) { return p.Settings().SetPictureRotation(true); },
            [](const TStakkoPole& p) { return p.Settings().Current().StopPictureRotation; },
            "1<=StopPictureRotation" },
        TSetterCase { "BottomUp", [](TStakkoPole& p) { return p.Settings().SetBottomUp(true); },
            [](const TStakkoPole& p) { return p.Settings().Current().BottomUpFalling; },
            "1<=BottomUpFalling" },
        TSetterCase { "SoundFolder", [](TStakkoPole& p) { return p.Settings().SetSoundFolder("/snd/Loud"); },
            [](const TStakkoPole& p) { return p.Settings().Current().PathForSound == "/snd/Loud"; },
            "/snd/Loud<=PathForSound" },
        TSetterCase { "Skin", [](TStakkoPole& p) { return p.Settings().SetSkinFile("/s/dark.pel"); },
            [](const TStakkoPole& p) { return p.Settings().Current().SkinFile == "/s/dark.pel"; },
            "/s/dark.pel<=SkinFile" }),
    [](const auto& info) { return info.param.Name; });

TEST_F(PoleFiles, ReadSettingsKeepsWhatIsNotANumberAndTheFolderQueriesCut)
{
    // Gives the index a value that can be told from a default, to show that the unreadable line
    // leaves it alone.
    Pole.Settings().SelectBlockLook(5);
    WriteRaw(AppDir + "/brikavo.cfg",
        "/p/PICTURES/sea.lpc<=BackgroundLPCFile\r\nfive<=CurrentBlockLookIndex\r\n/k/Skins/"
        "a.pel<=SkinFile\r\n");
    const auto read = Pole.Settings().ReadSettings();
    ASSERT_FALSE(read.Ok());
    EXPECT_NE(read.Message().find("line 2"), std::string::npos);
    EXPECT_EQ(Pole.Settings().Current().CurrentBlockLookIndex, 5);
    // The folder is the stored path without its file name: "/p/PICTURES/sea.lpc" gives
    // "/p/PICTURES".
    EXPECT_EQ(Pole.Settings().PictureSetFolder(), "/p/PICTURES");
    EXPECT_EQ(Pole.Settings().SkinFolder(), "/k/Skins");
    EXPECT_EQ(Pole.Settings().FigureFolder(), AppDir + "/FIGURES");
    EXPECT_EQ(Pole.Settings().NextBackgroundFolder(), AppDir + "/BACK_GRD");
    // The sound setting is itself a folder, so nothing is cut from it.
    EXPECT_EQ(Pole.Settings().SoundFolder(), AppDir + "/SOUND/Standard");
}

TEST_F(PoleFiles, StartUpWithTheLoneBottomUpLine)
{
    // Replaces the file by a single line; all other settings have to be filled in by the start-up.
    WriteRaw(AppDir + "/brikavo.cfg", "1<=BottomUpFalling\r\n");
    TFakeUnpacker unpacker(Folder.Path);
    const auto started = Pole.Settings().StartUpSettings(unpacker);
    EXPECT_TRUE(started.Ok()) << started.Message();
    EXPECT_TRUE(Pole.Settings().Current().BottomUpFalling);
    EXPECT_EQ(Pole.Settings().Current().PathForSound, Pole.Settings().Defaults().SoundFolder);
    EXPECT_EQ(Pole.Settings().Current().SkinFile, Pole.Settings().Defaults().Skin);
    // The start-up chose this picture, as the file names none.
    EXPECT_EQ(Pole.Settings().Current().BackgroundFile, "2.jpg");
    // The lone line has become a full file that agrees with the settings in memory.
    EXPECT_EQ(CfgLines(), FormatSettings(Pole.Settings().Current()));
}

// The start-up and a skin may leave their writes for later (the game's start
// writes once its window shows): nothing touches the file until the due
// write, which carries every value changed since, including the picture the
// start-up chose; a failed due write stays due, and a write made meanwhile
// leaves nothing due.
TEST_F(PoleFiles, WritesLeftForLaterReachTheFileOnlyWhenDue)
{
    WriteRaw(AppDir + "/brikavo.cfg", "1<=BottomUpFalling\r\n");
    const auto before = ReadAll(AppDir + "/brikavo.cfg");
    // Stands in for the disk during the start-up. A write made too early would be refused and show
    // up as a failed result.
    TFailingWrite refused(0);
    Disk.Target = &refused;
    TFakeUnpacker unpacker(Folder.Path);
    const auto started = Pole.Settings().StartUpSettings(unpacker, TSettingsWrite::Later);
    EXPECT_TRUE(started.Ok()) << started.Message();
    EXPECT_TRUE(Pole.Settings().SetSkinFile("/s/dark.pel", TSettingsWrite::Later).Ok());
    EXPECT_EQ(ReadAll(AppDir + "/brikavo.cfg"), before);
    // The first real attempt to write. It fails, and the old file must survive it.
    const auto failed = Pole.Settings().WriteDueSettings();
    ASSERT_FALSE(failed.Ok());
    EXPECT_EQ(failed.Message().rfind("Can`t write file: " + AppDir + "/brikavo.cfg", 0), 0u);
    EXPECT_EQ(ReadAll(AppDir + "/brikavo.cfg"), before);

    Disk.Target = &TPosixWrite::Instance();
    // Nothing was changed since the failure, so this writes only because the failed write is still
    // due.
    ASSERT_TRUE(Pole.Settings().WriteDueSettings().Ok());
    EXPECT_EQ(CfgLines(), FormatSettings(Pole.Settings().Current()));
    EXPECT_TRUE(CfgHas("2.jpg<=BackgroundFile"));
    EXPECT_TRUE(CfgHas("/s/dark.pel<=SkinFile"));
    EXPECT_TRUE(CfgHas("1<=BottomUpFalling"));
    // With the refusing writer back in place, success means that no write was tried.
    Disk.Target = &refused;
    EXPECT_TRUE(Pole.Settings().WriteDueSettings().Ok()) << "the due write was made twice";

    Disk.Target = &TPosixWrite::Instance();
    ASSERT_TRUE(Pole.Settings().SetSkinFile("/s/light.pel", TSettingsWrite::Later).Ok());
    // This setter writes at once, and a write carries all current values, so the skin left for
    // later goes to the file with it.
    ASSERT_TRUE(Pole.Settings().SetRotateLeft(false).Ok());
    EXPECT_TRUE(CfgHas("/s/light.pel<=SkinFile"));
    Disk.Target = &refused;
    EXPECT_TRUE(Pole.Settings().WriteDueSettings().Ok()) << "a write made meanwhile left one due";
}

} // namespace
