#include <gtest/gtest.h>

#include <functional>
#include <iostream>

#include "autoplay.h"
#include "corefakes.h"

namespace {
class AutoplayGames : public testing::TestWithParam<bool> { };

// Whole games through the field's public operations; every landing is checked
// against the model of the rules inside the harness.
TEST_P(AutoplayGames, EveryLandingFollowsTheRules)
{
    TTempFolder folder;
    TAutoplayOptions options;
    options.FigureFile = folder.Write("classic.fig", ClassicFigureFile);
    options.AppDir = folder.Path.string();
    options.BottomUp = GetParam();
    options.Figures = 6000;
    options.Games = 4;
    int views = 0;
    options.AfterLanding = [&](const TStakkoPole&, const TTextGraphic&) { ++views; };
    const TAutoplayReport report = Autoplay(options);
    ASSERT_TRUE(report.Ok()) << report.Failure;
    EXPECT_GT(report.Rows, 0);
    EXPECT_EQ(views, report.Figures);
    EXPECT_TRUE(report.Games == 4 || report.Figures == 6000);
    std::cout << report.Figures << " figures, " << report.Games << " games, " << report.Rows << " rows, best "
              << report.BestScore << "\n";
}

INSTANTIATE_TEST_SUITE_P(
    Directions, AutoplayGames, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
        return std::string(info.param ? "BottomUp" : "TopDown");
    });

// Figures that can never complete a row (a 4 x 4 ring) end each game quickly.
TEST(Autoplay, GamesEndAndRestart)
{
    TTempFolder folder;
    TAutoplayOptions options;
    options.FigureFile = folder.Write("ring.fig", "1111100110011111\r\n");
    options.AppDir = folder.Path.string();
    options.Figures = 1000;
    options.Games = 3;
    const TAutoplayReport report = Autoplay(options);
    ASSERT_TRUE(report.Ok()) << report.Failure;
    EXPECT_EQ(report.Games, 3);
    EXPECT_LT(report.Figures, 100);
}

TEST(Autoplay, UnreadableFigureFileIsReported)
{
    TTempFolder folder;
    TAutoplayOptions options;
    options.FigureFile = folder.Write("bad.fig", "12\r\n");
    const TAutoplayReport report = Autoplay(options);
    EXPECT_FALSE(report.Ok());
    EXPECT_NE(report.Failure.find("bad.fig"), std::string::npos);
    EXPECT_EQ(report.Figures, 0);
}
} // namespace

namespace {
// The harness's check must notice each kind of broken rule, or a passing run
// proves nothing. A bar lands on the empty floor; then one value is spoiled.
struct TTamperCase {
    const char* Name;
    std::function<void(TStakkoPole&)> Spoil;
    bool FreshView; // compare against a view that never saw the landing
    const char* Expect;
};

class LandingCheck : public testing::TestWithParam<TTamperCase> { };

TEST_P(LandingCheck, NoticesTheBrokenRule)
{
    const auto& c = GetParam();
    TTempFolder folder;
    TFixedClock clock;
    TFakeOwner owner;
    TTextGraphicFactory factory(7);
    TFakeRecords records;
    TFakeNewRecord names;
    TFakePictures pictures;
    TFakeSounds sounds;
    TManualUiQueue ui;
    TStakkoPole pole(
        TPoleSides { owner, factory, records, names, pictures, sounds, ui, clock, TPosixWrite::Instance() },
        TAppFolders::Single(folder.Path.string()));
    pole.Settings().UseFigureFile(folder.Write("classic.fig", ClassicFigureFile));
    ASSERT_TRUE(pole.Setup(StandardField).Ok());
    ASSERT_TRUE(pole.StartGame().Ok());
    ASSERT_TRUE(pole.PutFigure(TFigura("1111000000000000", 0), 2, 21));
    const TLandingCheck check(pole);
    ASSERT_FALSE(pole.Tick());
    c.Spoil(pole);
    const TTextGraphic fresh(pole.GraphicConfig(), 7);
    int rows = -1;
    const std::string fault = check.Check(pole, c.FreshView ? fresh : *factory.Current(), rows);
    EXPECT_EQ(rows, 0);
    if (std::string(c.Expect).empty())
        EXPECT_EQ(fault, "");
    else
        EXPECT_NE(fault.find(c.Expect), std::string::npos) << fault;
}

INSTANTIATE_TEST_SUITE_P(Cases, LandingCheck,
    testing::Values(TTamperCase { "Untouched", [](TStakkoPole&) {}, false, "" },
        TTamperCase { "GridCell", [](TStakkoPole& p) { p.Grid().SetCell(9, 21, 1); }, false, "grid" },
        TTamperCase {
            "Score", [](TStakkoPole& p) { p.Scoring().SetScore(p.Values().Score + 10); }, false, "score" },
        TTamperCase {
            "EdgeRow", [](TStakkoPole& p) { ASSERT_TRUE(p.Grid().SetEdgeRow(20)); }, false, "EdgeRow" },
        TTamperCase { "GameEnded", [](TStakkoPole& p) { p.SetState(psStopped); }, false, "ended" },
        TTamperCase { "Speed", [](TStakkoPole& p) { p.Scoring().SetInterval(300); }, false, "fall interval" },
        TTamperCase { "DrawnPile", [](TStakkoPole&) {}, true, "drawn pile" }),
    [](const testing::TestParamInfo<TTamperCase>& info) { return std::string(info.param.Name); });
} // namespace

namespace {
// A seeded game with every option of the game's own off must play exactly as
// the designed game: the same figures in the same order, the same pile after
// every landing. The fingerprints were taken from the designed rules before
// any option existed; a change to the picks, the moves or the landings that
// leaks into the designed game changes them.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t value)
{
    return (hash ^ value) * 1099511628211ull;
}

class DesignedGame : public testing::TestWithParam<std::tuple<bool, std::uint64_t>> { };

TEST_P(DesignedGame, SeededGameWithOptionsOffPlaysAsDesigned)
{
    const auto& [bottomUp, expected] = GetParam();
    TTempFolder folder;
    TAutoplayOptions options;
    options.FigureFile = folder.Write("classic.fig", ClassicFigureFile);
    options.AppDir = folder.Path.string();
    options.BottomUp = bottomUp;
    options.Figures = 400;
    std::uint64_t hash = 14695981039346656037ull;
    std::string kinds;
    options.AfterLanding = [&](const TStakkoPole& pole, const TTextGraphic&) {
        kinds += static_cast<char>('0' + pole.GetCurrentFigure().Kind);
        hash = Mix(hash, static_cast<std::uint64_t>(pole.GetCurrentFigure().Kind));
        hash = Mix(hash, static_cast<std::uint64_t>(pole.Values().NextIndex));
        hash = Mix(hash, static_cast<std::uint64_t>(pole.Values().Score));
        for (const std::uint8_t cell : pole.Grid().Cells())
            hash = Mix(hash, cell);
    };
    const TAutoplayReport report = Autoplay(options);
    ASSERT_TRUE(report.Ok()) << report.Failure;
    EXPECT_EQ(report.Figures, 400);
    EXPECT_EQ(hash, expected) << "figures: " << kinds.substr(0, 60);
}

INSTANTIATE_TEST_SUITE_P(Directions, DesignedGame,
    testing::Values(std::make_tuple(false, std::uint64_t { 15615685531013939724ull }),
        std::make_tuple(true, std::uint64_t { 16690011118611492760ull })),
    [](const testing::TestParamInfo<std::tuple<bool, std::uint64_t>>& info) {
        return std::string(std::get<0>(info.param) ? "BottomUp" : "TopDown");
    });
} // namespace
