/*
 * Drives the settings button set with mouse moves, presses and releases on a 6 x 2 mask and checks
 * the picture, the hint and the commands that come out. The fixture builds a skin in which button
 * n lies on the pixel of its mask colour and shows colours made from n, so one pixel tells which
 * button is drawn and in which state. Moving highlights, pressing stores the button, and releasing
 * runs its command. The game state passed with a move or a press decides whether a button reacts.
 */
#include "setbtngr.h"

#include "casename.h"
#include "menufixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Notes the commands in the order they come. During lets a test act inside a command, while the
// button set is still in its release.
class TRecordingSettings final : public ISettingsCommands {
public:
    void RunSettingsCommand(int command, Qt::MouseButton button) override
    {
        Runs.emplace_back(command, button);
        if (During)
            During();
    }
    std::vector<std::pair<int, Qt::MouseButton>> Runs;
    std::function<void()> During;
};

// Mask 6 x 2: row 0 blue, red, lime, green, aqua, white; row 1 fuchsia,
// black, yellow, navy, teal, white. Button n stands on the pixel of its colour.
const std::vector<TColorRef> SettingsMaskPixels = {
    MakeColorRef(0, 0, 255),
    MakeColorRef(255, 0, 0),
    MakeColorRef(0, 255, 0),
    MakeColorRef(0, 128, 0),
    MakeColorRef(0, 255, 255),
    MakeColorRef(255, 255, 255), //
    MakeColorRef(255, 0, 255),
    MakeColorRef(0, 0, 0),
    MakeColorRef(255, 255, 0),
    MakeColorRef(0, 0, 128),
    MakeColorRef(0, 128, 128),
    MakeColorRef(255, 255, 255),
};

// Buttons 1 to 5 lie in row 0 and 6 to 10 in row 1, so column 5, white in both rows, belongs to
// none. Button 7 gives (1, 1), the black pixel.
QPoint PixelOf(int n)
{
    return n <= 5 ? QPoint(n - 1, 0) : QPoint(n - 6, 1);
}

class SetBtnGrphFixture : public testing::Test {
protected:
    SetBtnGrphFixture()
    {
        // The order here is the button numbering: clips[n - 1] belongs to button n, the number
        // that commands and Hints use too.
        TPicClip* clips[] = { &Container.SavePicClipSet, &Container.LoadPicClipSet,
            &Container.SoundPicClipSet, &Container.BackPicClipSet, &Container.SndLoadPicClipSet,
            &Container.LevelPicClipSet, &Container.LoadFigPicClipSet, &Container.ClosePicClipSet,
            &Container.SkinBtnPicClipSet, &Container.SetBtnPicClipSet };
        for (int n = 1; n <= 10; ++n)
            FillMenuStrip(*clips[n - 1], n);
        Container.SetMaskImage = MenuMask(SettingsMaskPixels, 6);
        // The skin's pairs: save, load, sound, backgrounds, sound folder,
        // skin, control settings, level, game settings, close.
        const int pairOfButton[] = { 1, 2, 3, 4, 5, 8, 9, 10, 6, 7 };
        for (int n = 1; n <= 10; ++n) {
            // The skin lists its pairs in another order than the button numbers: button 6 reads
            // pair 8, index 7, and button 9 pair 6, index 5.
            auto& pair = Layout.SettingsButtons[static_cast<std::size_t>(pairOfButton[n - 1] - 1)];
            pair = { PixelOf(n).x(), PixelOf(n).y() };
        }
    }
    std::unique_ptr<TSetBtnGrph> Make()
    {
        return std::make_unique<TSetBtnGrph>(Surface, Container, Layout, Commands);
    }
    [[nodiscard]] QRgb ShownAt(int n) const { return Surface.Shown.pixel(PixelOf(n)); }

    TContainerForm Container;
    TSkinLayout Layout;
    TMenuFakeSurface Surface;
    TRecordingSettings Commands;
};

TEST_F(SetBtnGrphFixture, ShowsEveryButtonAtItsSkinPlaceOnYellow)
{
    const auto set = Make();
    ASSERT_EQ(Surface.Shown.size(), QSize(6, 2));
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(ShownAt(n), MenuCellColour(n, 0)) << n;
    // No backdrop: what no button covers stays yellow, where the window shows.
    EXPECT_EQ(Surface.Shown.pixel(5, 0), TButtonSet::TransparentKey);
}

struct TSetCase {
    int Button; // 0: the white pixel, no button
    TPoleState State;
    bool Enabled;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// TSetCase. The test names are made from its text.
void PrintTo(const TSetCase& c, std::ostream* os)
{
    *os << "button " << c.Button << " state " << int(c.State);
}

const char* const Hints[]
    = { "Save game", "Load game", "Sound", "Load background pictures (Left/Right mouse button)",
          "Set sound dir", "Level", "Game settings", "Close", "Set new SKIN", "Control settings" };

// Save only in a paused game, Load never over the best scores, Level never
// in a paused game; the rest always.
std::vector<TSetCase> SetCases()
{
    std::vector<TSetCase> cases;
    for (TPoleState state : { psStopped, psPaused, psBestScores }) {
        for (int n = 1; n <= 10; ++n) {
            bool enabled = true;
            if (n == 1)
                enabled = state == psPaused;
            if (n == 2)
                enabled = state != psBestScores;
            if (n == 6)
                enabled = state != psPaused;
            cases.push_back({ n, state, enabled });
        }
        // With the white pixel there are 11 cases for a state and 33 in the three states.
        cases.push_back({ 0, state, false });
    }
    return cases;
}

class SettingsMaskColours : public SetBtnGrphFixture, public testing::WithParamInterface<TSetCase> { };

TEST_P(SettingsMaskColours, HintHighlightPressAndCommand)
{
    const TSetCase& c = GetParam();
    const auto set = Make();
    const QPoint at = c.Button != 0 ? PixelOf(c.Button) : QPoint(5, 1);
    set->MouseMove(at.x(), at.y(), c.State);
    // The hint does not depend on the state: a disabled button still shows its text, though it
    // neither lights up nor takes a press.
    EXPECT_EQ(Surface.Hint, c.Button != 0 ? QString::fromUtf8(Hints[c.Button - 1]) : QString());
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(set->Button(n).Highlighted, c.Enabled && n == c.Button) << "button " << n;
    if (c.Enabled) {
        EXPECT_EQ(ShownAt(c.Button), MenuCellColour(c.Button, 1));
    }

    set->MouseDown(at.x(), at.y(), c.State);
    EXPECT_EQ(set->PressedIndex, c.Enabled ? c.Button : 0);
    if (c.Enabled) {
        EXPECT_EQ(ShownAt(c.Button), MenuCellColour(c.Button, 2));
    }

    set->MouseUp(Qt::LeftButton);
    using TRuns = std::vector<std::pair<int, Qt::MouseButton>>;
    // A disabled button or the white pixel left PressedIndex at 0, so the release has nothing to
    // run.
    const TRuns expected = c.Enabled ? TRuns { { c.Button, Qt::LeftButton } } : TRuns {};
    EXPECT_EQ(Commands.Runs, expected);
    EXPECT_EQ(set->PressedIndex, 0);
    EXPECT_FALSE(set->AnyHighlighted);
    if (c.Button != 0) {
        EXPECT_EQ(ShownAt(c.Button), MenuCellColour(c.Button, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(ColoursByState, SettingsMaskColours, testing::ValuesIn(SetCases()),
    CaseNamedBy([](const TSetCase& c) { return testing::PrintToString(c); }));

TEST_F(SetBtnGrphFixture, TheReleasedMouseButtonReachesTheCommandWhereverThePointerIs)
{
    const auto set = Make();
    set->MouseDown(PixelOf(4).x(), PixelOf(4).y(), psStopped);
    // (100, 100) is far outside the 6 x 2 mask. The command follows from where the press was, not
    // from where the release is.
    set->MouseMove(100, 100, psStopped);
    set->MouseUp(Qt::RightButton);
    ASSERT_EQ(Commands.Runs.size(), 1u);
    EXPECT_EQ(Commands.Runs[0], std::make_pair(4, Qt::RightButton));
}

// A skin loaded by the command destroys the set during the release; the
// release must not touch it afterwards (the sanitizer build catches it).
TEST_F(SetBtnGrphFixture, ACommandThatReplacesTheSetEndsTheRelease)
{
    auto set = Make();
    // The lambda holds set by reference, so reset() destroys the very object whose MouseUp is
    // still running.
    Commands.During = [&set] { set.reset(); };
    set->MouseMove(PixelOf(9).x(), PixelOf(9).y(), psStopped);
    set->MouseDown(PixelOf(9).x(), PixelOf(9).y(), psStopped);
    set->MouseUp(Qt::LeftButton);
    EXPECT_EQ(set, nullptr);
    EXPECT_EQ(Commands.Runs.size(), 1u);
}

} // namespace
