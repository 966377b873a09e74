#include <gtest/gtest.h>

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
