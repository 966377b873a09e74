#include "screenscale.h"

#include <gtest/gtest.h>

// A fractional factor would sample the pixel art unevenly (some pixels one
// screen pixel wide, others two); it is rounded down to a whole one.
TEST(WholeScaleFactor, RoundsFractionsDownAndKeepsTheRest)
{
    const struct {
        const char* Value;
        const char* Expected;
    } cases[] = {
        { "2", "2" },
        { "1", "1" },
        { "1.5", "1" },
        { "2.75", "2" },
        { "3.0", "3.0" },
        { "0.5", "1" },
        { "", "" },
        { "big", "big" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(WholeScaleFactor(QString::fromLatin1(c.Value)), QString::fromLatin1(c.Expected)) << c.Value;
}

// A per-screen factor of 1.5 would draw identical blocks 25 and 26 pixels
// wide; every factor of the list is rounded down, names kept.
TEST(WholeScaleFactor, ScreenListsRoundEveryFactor)
{
    const struct {
        const char* Value;
        const char* Expected;
    } cases[] = {
        { "1.5", "1" },
        { "1.5;2.5", "1;2" },
        { "HDMI-1=1.5;DP-1=2", "HDMI-1=1;DP-1=2" },
        { "DP-1=3.9", "DP-1=3" },
        { "2;x", "2;x" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(WholeScreenScaleFactors(QString::fromLatin1(c.Value)), QString::fromLatin1(c.Expected))
            << c.Value;
}

// The window size multiplies the whole factor; the empty value (no factor)
// counts as 1 and stays empty at size 1.
TEST(WholeScaleFactor, WindowSizeMultipliesTheFactor)
{
    EXPECT_EQ(ScaledByWindowSize(QString(), 1), QString());
    EXPECT_EQ(ScaledByWindowSize(QString(), 2), QStringLiteral("2"));
    EXPECT_EQ(ScaledByWindowSize(QStringLiteral("2"), 3), QStringLiteral("6"));
    EXPECT_EQ(ScaledByWindowSize(QStringLiteral("big"), 2), QStringLiteral("2"));
    EXPECT_EQ(ScaledByWindowSize(QStringLiteral("3"), 1), QStringLiteral("3"));
}

// Full screen takes the largest whole factor at which both sides fit; a
// picture larger than the screen, or none, stays at 1.
TEST(WholeScaleFactor, FullScreenTakesTheLargestFactorThatFits)
{
    const struct {
        QSize Screen;
        QSize Picture;
        int Factor;
    } cases[] = {
        { { 1280, 1024 }, { 400, 500 }, 2 },
        { { 1920, 1080 }, { 400, 500 }, 2 },
        { { 3840, 2160 }, { 400, 500 }, 4 },
        { { 1200, 1500 }, { 400, 500 }, 3 },
        { { 1199, 1500 }, { 400, 500 }, 2 },
        { { 1024, 768 }, { 400, 500 }, 1 },
        { { 300, 300 }, { 400, 500 }, 1 },
        { { 1280, 1024 }, { 0, 0 }, 1 },
        { { 0, 0 }, { 400, 500 }, 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FullScreenFactor(c.Screen, c.Picture), c.Factor)
            << c.Screen.width() << "x" << c.Screen.height() << " " << c.Picture.width();
}
