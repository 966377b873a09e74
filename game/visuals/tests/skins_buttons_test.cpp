/*
 * Drives the main, launcher and menu button sets and the hover glyphs against a fake surface, then
 * reads back pixels, hints and recorded commands. The fixture gives each picture strip its own tag
 * and one-pixel cells, so one colour tells both the button and its picture: for the sets, cell 0
 * is normal, 1 highlighted and 2 pressed. Tests call move, press and release in that order; the
 * press stores an index and the release runs it. Callbacks in the fakes can destroy or replace a
 * set in the middle of its release.
 */
#include "btngrph.h"
#include "btngrph1.h"
#include "casename.h"
#include "hoverglyphs.h"
#include "skins_fixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Strip tags: a main button's tag is its number; launchers 11 and 12.
constexpr int SettingsTag = 11, HelpTag = 12, MinCloseTag = 20, SendTag = 21, RecCloseTag = 22;

class TRecordingCommands final : public IMainButtonCommands {
public:
    void RunButtonCommand(int command) override
    {
        // Recorded before During runs, so the command is on record even when During destroys the
        // set that made the call.
        Commands.push_back(command);
        if (During)
            During();
    }
    std::vector<int> Commands;
    // Stands for what a command may do before it returns, such as replacing the calling set; when
    // empty, nothing more happens.
    std::function<void()> During;
};

// Logs the settings menu as 1 and the help menu as 2, and really stores the flag, so a test can
// see the set raise it or clear it itself while a menu is open.
class TFakeLauncherHost final : public ILauncherHost {
public:
    void ShowSettingsMenu() override
    {
        Opened.push_back(1);
        if (During)
            During();
    }
    void ShowHelpMenu() override
    {
        Opened.push_back(2);
        if (During)
            During();
    }
    bool ResetLaunchersAfterMenu() const override { return Flag; }
    void SetResetLaunchersAfterMenu(bool value) override { Flag = value; }
    std::vector<int> Opened;
    bool Flag = false;
    std::function<void()> During;
};

void Fill(TPicClip& clip, int tag)
{
    // Keeps the clip's own grid of columns and rows and makes each cell a single pixel, so
    // CellWidth and CellHeight come out as 1.
    clip.Picture = MakeStrip(tag, clip.Cols, clip.Rows, 1, 1);
}

// A container with 1 x 1 pixel cells, the 4 x 4 main mask and the 4 x 1
// launcher mask; a main picture whose every pixel differs.
class ButtonSetFixture : public testing::Test {
protected:
    ButtonSetFixture()
    {
        // The order must follow the button numbers, because index i gets tag i + 1: PausePicClip
        // at index 2 gets tag 3, and the tests expect CellColour(3, ...) for button 3.
        const std::array<TPicClip*, 8> main = { &Container.StartPicClip, &Container.StopPicClip,
            &Container.PausePicClip, &Container.RecordsPicClip, &Container.LeftArrowPicClip,
            &Container.RotateBtnPicClip, &Container.RightBtnPicClip, &Container.DownBtnPicClip };
        for (std::size_t i = 0; i < main.size(); ++i)
            Fill(*main[i], static_cast<int>(i + 1));
        Fill(Container.SetBtnPicClip, SettingsTag);
        Fill(Container.HelpBtnPicClip, HelpTag);
        Fill(Container.MinClosePicClip, MinCloseTag);
        Fill(Container.SendRecToSitePicClip, SendTag);
        Fill(Container.CloseRecFormPicClip, RecCloseTag);
        Container.MaskImage = MainMask4x4();
        Container.MaskImageSH = LauncherMask4x1();
        Picture = QImage(20, 10, QImage::Format_RGB32);
        // Red grows to 190 and green to 180, so neither overflows and each position has its own
        // colour: (3, 4) becomes (30, 80, 7). A backdrop copied from the wrong offset therefore
        // shows.
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x)
                Picture.setPixel(x, y, qRgb(x * 10, y * 20, 7));
    }

    // Building a set already draws it once on Surface, so a test that counts draws has to allow
    // for that.
    std::unique_ptr<TBtnGraph> MakeMain()
    {
        return std::make_unique<TBtnGraph>(Surface, Container, Picture, Layout, Commands);
    }
    std::unique_ptr<TBtnGraph1> MakeLaunchers()
    {
        return std::make_unique<TBtnGraph1>(Surface, Container, Picture, Layout, Host);
    }

    // The place of main button n on its surface (FixtureLayout).
    static QPoint Place(int n)
    {
        // The mask points named further down lie on these same pixels, so a point used for the
        // mouse is also where the button's picture shows.
        static const QPoint places[]
            = { { 1, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 }, { 0, 1 }, { 1, 1 }, { 2, 1 }, { 3, 1 } };
        // Button numbers run from 1 to 8, so Place(5) reads entry 4, (0, 1).
        return places[n - 1];
    }
    // What the surface shows at main button n's place.
    [[nodiscard]] QRgb ShownAt(int n) const { return Surface.Shown.pixel(Place(n)); }

    TContainerForm Container;
    QImage Picture;
    TSkinLayout Layout = FixtureLayout();
    TFakeSurface Surface;
    TRecordingCommands Commands;
    TFakeLauncherHost Host;
};

TEST_F(ButtonSetFixture, NewMainSetShowsNormalButtonsOnTheBackdropOnceKeyed)
{
    const auto set = MakeMain();
    // Exactly one entry: the backdrop and buttons must be put together first and shown in one go,
    // not button by button.
    ASSERT_EQ(Surface.Draws, std::vector<IButtonSurface::TDraw> { IButtonSurface::TDraw::KeyedYellow });
    EXPECT_EQ(Surface.Shown.size(), QSize(4, 4));
    // The backdrop is the picture under the surface, which stands at (1, 1).
    EXPECT_EQ(Surface.Shown.pixel(0, 0), Picture.pixel(1, 1));
    // The buttons cover rows 0 and 1 only, so (2, 3) shows backdrop: adding the surface's offset
    // of (1, 1) gives picture pixel (3, 4).
    EXPECT_EQ(Surface.Shown.pixel(2, 3), Picture.pixel(3, 4));
    // Start is drawn after End on the shared spot, so Start shows.
    EXPECT_EQ(ShownAt(1), CellColour(1, 0));
    // Starts at 3 because buttons 1 and 2 share a spot, where End's picture is hidden under
    // Start's.
    for (int n = 3; n <= 8; ++n)
        EXPECT_EQ(ShownAt(n), CellColour(n, 0)) << n;
    EXPECT_EQ(set->PressedIndex, 0);
    EXPECT_FALSE(set->AnyHighlighted);
}

// A colour of the mask under the pointer and the field's state: the hint
// shown, the button highlighted, and the command a click runs.
struct TMaskCase {
    QPoint Point;
    TPoleState State;
    const char* Hint; // nullptr: the hint is left as it was
    int Highlighted; // 0: none
    int Command; // 0: the press takes nothing, the release runs nothing
};

// The suite's case names are made from this text as well, so point and state together should stay
// unique in the table.
void PrintTo(const TMaskCase& c, std::ostream* os)
{
    *os << "(" << c.Point.x() << "," << c.Point.y() << ") state " << int(c.State);
}

// Each point is named after the mask colour found there, except Outside, which lies off the 4 x 4
// mask in both directions and has to act like a spot without a button.
const QPoint Blue(1, 0), Red(2, 0), Lime(3, 0), Green(0, 1), Aqua(1, 1), Purple(2, 1), Black(3, 1),
    White(0, 0), Yellow(1, 2), Navy(3, 2), Outside(7, -1);

// Hint and highlight follow different rules. An inactive button still gives its hint, as Lime does
// while playing, but no highlight and no command. A colour without a button clears the hint. Blue
// belongs to both Start and End: the state picks one of them, and when neither is active, as in
// psPaused, the hint is left alone.
std::vector<TMaskCase> MaskCases()
{
    return {
        { Blue, psPlaying, "End playing", 2, 2 },
        { Red, psPlaying, "Set/Unset pause", 3, 3 },
        { Lime, psPlaying, "Best scores", 0, 0 },
        { Green, psPlaying, "Move left", 5, 5 },
        { Aqua, psPlaying, "Rotate figure", 6, 6 },
        { Purple, psPlaying, "Move right", 7, 7 },
        { Black, psPlaying, "Drop figure", 8, 8 },
        { White, psPlaying, "", 0, 0 },
        { Yellow, psPlaying, "", 0, 0 },
        { Outside, psPlaying, "", 0, 0 },
        { Blue, psStopped, "Start playing", 1, 1 },
        { Red, psStopped, "Set/Unset pause", 0, 0 },
        { Lime, psStopped, "Best scores", 4, 4 },
        { Green, psStopped, "Move left", 0, 0 },
        { Aqua, psStopped, "Rotate figure", 0, 0 },
        { Purple, psStopped, "Move right", 0, 0 },
        { Black, psStopped, "Drop figure", 0, 0 },
        { Navy, psStopped, "", 0, 0 },
        { Blue, psPaused, nullptr, 0, 0 },
        { Red, psPaused, "Set/Unset pause", 3, 3 },
        { Lime, psPaused, "Best scores", 4, 4 },
        { Green, psPaused, "Move left", 0, 0 },
        { Aqua, psPaused, "Rotate figure", 0, 0 },
        { Purple, psPaused, "Move right", 0, 0 },
        { Black, psPaused, "Drop figure", 0, 0 },
        { White, psPaused, "", 0, 0 },
        { Blue, psBestScores, nullptr, 0, 0 },
        { Red, psBestScores, "Set/Unset pause", 0, 0 },
        { Lime, psBestScores, "Best scores", 4, 4 },
        { Green, psBestScores, "Move left", 0, 0 },
        { Aqua, psBestScores, "Rotate figure", 0, 0 },
        { Purple, psBestScores, "Move right", 0, 0 },
        { Black, psBestScores, "Drop figure", 0, 0 },
        { White, psBestScores, "", 0, 0 },
    };
}

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class MainMaskColours : public ButtonSetFixture, public testing::WithParamInterface<TMaskCase> { };

TEST_P(MainMaskColours, HintHighlightPressAndCommand)
{
    // For Blue while playing, the spot shows cell 1 of strip 2 after the move, cell 2 after the
    // press and cell 0 after the release, and the log holds command 2.
    const TMaskCase& c = GetParam();
    const auto set = MakeMain();
    set->MouseMove(c.Point.x(), c.Point.y(), c.State);
    // The fake surface starts with "(untouched)" as its hint, so this also shows that building the
    // set writes no hint.
    EXPECT_EQ(Surface.Hint, c.Hint != nullptr ? QString::fromUtf8(c.Hint) : QStringLiteral("(untouched)"));
    // Checks the other seven buttons too, so a highlight on the wrong one is caught.
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(set->Button(n).Highlighted, n == c.Highlighted) << "button " << n;
    if (c.Highlighted != 0) {
        EXPECT_EQ(ShownAt(c.Highlighted), CellColour(c.Highlighted, 1));
    }

    set->MouseDown(c.Point.x(), c.Point.y(), c.State);
    EXPECT_EQ(set->PressedIndex, c.Command);
    if (c.Command != 0) {
        EXPECT_EQ(ShownAt(c.Command), CellColour(c.Command, 2));
    }

    // Also called when the press took nothing; the release must then run nothing.
    set->MouseUp();
    EXPECT_EQ(Commands.Commands, c.Command != 0 ? std::vector<int> { c.Command } : std::vector<int> {});
    EXPECT_EQ(set->PressedIndex, 0);
    EXPECT_FALSE(set->AnyHighlighted);
    if (c.Command != 0) {
        EXPECT_EQ(ShownAt(c.Command), CellColour(c.Command, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(ColoursByState, MainMaskColours, testing::ValuesIn(MaskCases()),
    CaseNamedBy([](const TMaskCase& c) { return testing::PrintToString(c); }));

TEST_F(ButtonSetFixture, ReleaseAwayFromTheSurfaceStillRunsThePressedCommand)
{
    const auto set = MakeMain();
    set->MouseMove(Blue.x(), Blue.y(), psStopped);
    set->MouseDown(Blue.x(), Blue.y(), psStopped);
    // Leaving the surface clears the hint but not the pressed index. MouseUp takes no position, so
    // the release still runs command 1.
    set->MouseMove(Outside.x(), Outside.y(), psStopped);
    EXPECT_EQ(Surface.Hint, QString());
    set->MouseUp();
    EXPECT_EQ(Commands.Commands, std::vector<int> { 1 });
}

TEST_F(ButtonSetFixture, PressOnAnInactiveButtonMakesTheReleaseRunNothing)
{
    const auto set = MakeMain();
    // Move left has a hint while paused but is not active, so the press must neither draw the
    // pressed picture nor store an index.
    set->MouseMove(Green.x(), Green.y(), psPaused);
    set->MouseDown(Green.x(), Green.y(), psPaused);
    EXPECT_EQ(ShownAt(5), CellColour(5, 0));
    set->MouseUp();
    EXPECT_TRUE(Commands.Commands.empty());
}

TEST_F(ButtonSetFixture, PointerFromLeftStraightOntoRight)
{
    const auto set = MakeMain();
    set->MouseMove(Green.x(), Green.y(), psPlaying);
    // There is no move over empty mask in between, so entering the new button must itself put the
    // old one back to normal.
    set->MouseMove(Purple.x(), Purple.y(), psPlaying);
    EXPECT_EQ(Surface.Hint, QStringLiteral("Move right"));
    EXPECT_EQ(ShownAt(5), CellColour(5, 0));
    EXPECT_EQ(ShownAt(7), CellColour(7, 1));
    EXPECT_FALSE(set->Button(5).Highlighted);
}

TEST_F(ButtonSetFixture, InactiveButtonKeepsTheOtherHighlight)
{
    const auto set = MakeMain();
    set->MouseMove(Lime.x(), Lime.y(), psPaused);
    // Button 5 is inactive while paused: it takes over the hint, but only an active button or a
    // spot without one ends the highlight of button 4.
    set->MouseMove(Green.x(), Green.y(), psPaused);
    EXPECT_EQ(Surface.Hint, QStringLiteral("Move left"));
    EXPECT_TRUE(set->Button(4).Highlighted);
    EXPECT_EQ(ShownAt(4), CellColour(4, 1));
}

TEST_F(ButtonSetFixture, PointerOffTheButtonsClearsHintAndHighlights)
{
    const auto set = MakeMain();
    set->MouseMove(Aqua.x(), Aqua.y(), psPlaying);
    // The mask's corner holds no button. Unlike an inactive button, it clears the highlight
    // together with the hint.
    set->MouseMove(0, 0, psPlaying);
    EXPECT_EQ(Surface.Hint, QString());
    EXPECT_FALSE(set->AnyHighlighted);
    EXPECT_EQ(ShownAt(6), CellColour(6, 0));
}

TEST_F(ButtonSetFixture, PressedButtonIsNotHighlightedOverItsPressedPicture)
{
    const auto set = MakeMain();
    set->MouseMove(Black.x(), Black.y(), psPlaying);
    set->MouseDown(Black.x(), Black.y(), psPlaying);
    // A repeated move over the pressed button must not replace its pressed picture, cell 2, with
    // the highlighted one, cell 1.
    set->MouseMove(Black.x(), Black.y(), psPlaying);
    EXPECT_EQ(ShownAt(8), CellColour(8, 2));
    // Another highlight redraws it normal; coming back does not highlight it
    // while it is still the pressed one.
    set->MouseMove(Aqua.x(), Aqua.y(), psPlaying);
    set->MouseMove(Black.x(), Black.y(), psPlaying);
    EXPECT_EQ(ShownAt(8), CellColour(8, 0));
    EXPECT_FALSE(set->Button(8).Highlighted);
    EXPECT_EQ(Surface.Hint, QStringLiteral("Drop figure"));
    // Drawing the button normal did not end the press: the stored index is still 8, so its command
    // runs.
    set->MouseUp();
    EXPECT_EQ(Commands.Commands, std::vector<int> { 8 });
}

TEST_F(ButtonSetFixture, WhileStartIsPressedTheSharedSpotChangesNothing)
{
    const auto set = MakeMain();
    set->MouseMove(Blue.x(), Blue.y(), psStopped);
    set->MouseDown(Blue.x(), Blue.y(), psStopped);
    // A marker text, so that a hint left alone can be told from one written again.
    Surface.Hint = QStringLiteral("(untouched)");
    // While playing, Blue would mean End. With Start still pressed, the move must not change the
    // hint or highlight End.
    set->MouseMove(Blue.x(), Blue.y(), psPlaying); // the state changed meanwhile
    EXPECT_EQ(Surface.Hint, QStringLiteral("(untouched)"));
    EXPECT_FALSE(set->Button(2).Highlighted);
}

struct TResetCase {
    TPoleState State;
    QRgb Shown; // on the Start/End spot
};

class ResetStartStop : public ButtonSetFixture, public testing::WithParamInterface<TResetCase> { };

TEST_P(ResetStartStop, ShowsTheButtonThatFitsTheState)
{
    const auto set = MakeMain();
    // A new set already shows Start, so without this switch to End the psStopped case would pass
    // even if the second call did nothing.
    set->ResetStartStop(psPlaying);
    set->ResetStartStop(GetParam().State);
    EXPECT_EQ(Surface.Draws.back(), IButtonSurface::TDraw::Plain);
    EXPECT_EQ(ShownAt(1), GetParam().Shown);
    EXPECT_FALSE(set->Button(1).Highlighted);
    EXPECT_FALSE(set->Button(2).Highlighted);
}

// Start fits only the stopped state; the other three show End's normal picture.
INSTANTIATE_TEST_SUITE_P(States, ResetStartStop,
    testing::Values(TResetCase { psStopped, CellColour(1, 0) }, TResetCase { psPlaying, CellColour(2, 0) },
        TResetCase { psPaused, CellColour(2, 0) }, TResetCase { psBestScores, CellColour(2, 0) }),
    CaseNamedBy([](const TResetCase& c) {
        // Indexed by the state's value, so the names must keep the order of the enumerators.
        const char* const states[] = { "Playing", "Stopped", "Paused", "BestScores" };
        return states[c.State];
    }));

// A command that replaces the set (a skin loaded inside a nested event loop)
// must not be followed by a touch of the destroyed set.
TEST_F(ButtonSetFixture, CommandThatDestroysTheSetEndsTheRelease)
{
    auto set = MakeMain();
    Commands.During = [&set] { set.reset(); };
    set->MouseMove(Black.x(), Black.y(), psPlaying);
    set->MouseDown(Black.x(), Black.y(), psPlaying);
    // Once MouseUp returns this pointer dangles, so only the unique_ptr and the recorder are
    // looked at afterwards.
    TBtnGraph* raw = set.get();
    raw->MouseUp();
    EXPECT_EQ(Commands.Commands, std::vector<int> { 8 });
    EXPECT_EQ(set, nullptr);
}

TEST_F(ButtonSetFixture, LaunchersAreActiveInEveryStateAndOpenTheirMenus)
{
    const auto set = MakeLaunchers();
    // The launcher surface stands at (10, 1) on the picture. Its pixels 1 and 2 hold Settings and
    // Help; 0 and 3 hold no button.
    EXPECT_EQ(Surface.Shown.pixel(0, 0), Picture.pixel(10, 1));
    EXPECT_EQ(Surface.Shown.pixel(1, 0), CellColour(SettingsTag, 0));
    set->MouseMove(2, 0);
    EXPECT_EQ(Surface.Hint, QStringLiteral("Help"));
    EXPECT_EQ(Surface.Shown.pixel(2, 0), CellColour(HelpTag, 1));
    set->MouseDown(2, 0);
    EXPECT_EQ(Surface.Shown.pixel(2, 0), CellColour(HelpTag, 2));
    set->MouseUp();
    EXPECT_EQ(Host.Opened, std::vector<int> { 2 });
    EXPECT_EQ(Surface.Shown.pixel(2, 0), CellColour(HelpTag, 0));
    set->MouseMove(1, 0);
    EXPECT_EQ(Surface.Hint, QStringLiteral("Settings"));
    set->MouseMove(3, 0);
    EXPECT_EQ(Surface.Hint, QString());
    EXPECT_FALSE(set->AnyHighlighted);
}

TEST_F(ButtonSetFixture, SettingsMenuReturnResetsTheLauncherWhileTheFlagHolds)
{
    const auto set = MakeLaunchers();
    set->MouseMove(1, 0);
    set->MouseDown(1, 0);
    set->MouseUp();
    EXPECT_EQ(Host.Opened, std::vector<int> { 1 });
    // The host's flag starts false, so finding it true means the set raised it during the click.
    EXPECT_TRUE(Host.Flag);
    EXPECT_EQ(set->PressedIndex, 0);
    EXPECT_FALSE(set->Button(1).Highlighted);
    EXPECT_EQ(Surface.Shown.pixel(1, 0), CellColour(SettingsTag, 0));
}

// A skin chosen in the settings menu replaces the launcher set and clears
// the flag; the old set's release must not touch anything afterwards.
TEST_F(ButtonSetFixture, SkinChosenInTheSettingsMenuLeavesTheOldSetAlone)
{
    auto set = MakeLaunchers();
    // Declared outside the callback, so the new set lives on after the menu has closed.
    std::unique_ptr<TBtnGraph1> replacement;
    Host.During = [&] {
        set.reset();
        replacement = MakeLaunchers();
        Host.Flag = false;
    };
    set->MouseMove(1, 0);
    set->MouseDown(1, 0);
    TBtnGraph1* raw = set.get();
    // Counted after the press, so the comparison covers only what is drawn during the release.
    const std::size_t draws = Surface.Draws.size();
    raw->MouseUp();
    EXPECT_EQ(Surface.Draws.size(), draws + 1); // only the new set's first showing
    EXPECT_EQ(Surface.Draws.back(), IButtonSurface::TDraw::KeyedYellow);
}

TEST_F(ButtonSetFixture, HelpMenuThatReplacesTheSetLeavesTheOldSetAlone)
{
    auto set = MakeLaunchers();
    // Only destroys the set; unlike the settings case it leaves Host.Flag as it is.
    Host.During = [&] { set.reset(); };
    set->MouseMove(2, 0);
    set->MouseDown(2, 0);
    set->MouseUp();
    EXPECT_EQ(Host.Opened, std::vector<int> { 2 });
}

// A menu set as the settings and help menus build theirs on the shared base:
// no backdrop, its own table, the pressed button highlighted again.
class TMenuSet final : public TButtonSet {
public:
    // Each entry holds the button's number, its mask colour, its hint and the states in which it
    // is active. The table is static because the base constructor receives it before this object's
    // own members exist.
    static constexpr std::array<TButtonEntry, 2> Entries = { {
        { 1, MakeColorRef(0, 0, 255), "Save game", StateBit(psPaused) },
        { 2, MakeColorRef(255, 0, 0), "Load game", AnyState & ~StateBit(psBestScores) },
    } };
    // The surface is 3 pixels wide but the buttons cover only x = 0 and x = 1, which leaves x = 2
    // for the test of the uncovered part.
    TMenuSet(IButtonSurface& surface, const TContainerForm& container)
        : TButtonSet(surface, container, container.SetMaskImage, QSize(3, 1), Entries)
    {
        // Lets a button that is still pressed be highlighted when the pointer comes back, which
        // the main set does not do.
        HighlightPressedButton = true;
        AddButton(1, { 0, 0 }, container.SavePicClipSet);
        AddButton(2, { 1, 0 }, container.LoadPicClipSet);
        // Comes last, so that the first showing includes both buttons.
        ShowSurfaceKeyed();
    }
    void MouseMove(int x, int y, TPoleState state) { MoveOver(x, y, state); }
    void MouseDown(int x, int y, TPoleState state) { PressAt(x, y, state); }
};

TEST_F(ButtonSetFixture, MenuSetsShareTheMechanics)
{
    Fill(Container.SavePicClipSet, 31);
    Fill(Container.LoadPicClipSet, 32);
    // Cuts out the two mask pixels that match the colours in Entries. The mask and strips must be
    // in place before the set is built, as its constructor takes them.
    Container.SetMaskImage = MainMask4x4().copy(1, 0, 2, 1); // blue, red
    TMenuSet set(Surface, Container);
    // Without a backdrop the uncovered part stays yellow, the transparent key.
    EXPECT_EQ(Surface.Shown.pixel(2, 0), TButtonSet::TransparentKey);
    // Save is active only while paused, so here it gives its hint without a highlight.
    set.MouseMove(0, 0, psStopped);
    EXPECT_EQ(Surface.Hint, QStringLiteral("Save game"));
    EXPECT_FALSE(set.AnyHighlighted);
    set.MouseMove(1, 0, psStopped);
    set.MouseDown(1, 0, psStopped);
    EXPECT_EQ(set.PressedIndex, 2);
    set.MouseMove(0, 0, psPaused); // another highlight redraws Load normal
    // Load is still pressed, yet it shows cell 1 on return. In the main set the same moves leave
    // the button at cell 0.
    set.MouseMove(1, 0, psPaused);
    EXPECT_EQ(Surface.Shown.pixel(1, 0), CellColour(32, 1));
}

// Keeps the last glyph colour for each button, indexed by the enumerator's value, and counts the
// calls, so that setting the same glyph again is noticed.
class TRecordingGlyphs final : public IImageButtonGlyphs {
public:
    void SetGlyph(TImageButton button, const QImage& glyph) override
    {
        Shown[static_cast<std::size_t>(button)] = glyph.pixel(0, 0);
        ++Changes;
    }
    std::array<QRgb, 3> Shown {};
    int Changes = 0;
};

TEST_F(ButtonSetFixture, ImageButtonsSwapToTheirHoverGlyphsOneAtATime)
{
    TRecordingGlyphs glyphs;
    // Close and Minimize share one strip: cells 0 and 1 are Close, normal and hovered, and cells 2
    // and 3 are Minimize. Send has its own strip, with cells 0 and 1.
    TImageButtonHover hover(Container, glyphs);
    hover.ShowNormalGlyphs();
    const auto shown = [&glyphs] { return std::vector<QRgb>(glyphs.Shown.begin(), glyphs.Shown.end()); };
    EXPECT_EQ(shown(),
        (std::vector<QRgb> {
            CellColour(MinCloseTag, 0), CellColour(MinCloseTag, 2), CellColour(SendTag, 0) }));
    hover.PointerOver(TImageButton::Close);
    EXPECT_EQ(shown(),
        (std::vector<QRgb> {
            CellColour(MinCloseTag, 1), CellColour(MinCloseTag, 2), CellColour(SendTag, 0) }));
    const int changes = glyphs.Changes;
    // Staying on the same button must not set any glyph again, which the counter shows and the
    // colours could not.
    hover.PointerOver(TImageButton::Close);
    EXPECT_EQ(glyphs.Changes, changes);
    // Moving to another button has to do two things: return Close to cell 0 and bring Minimize to
    // cell 3.
    hover.PointerOver(TImageButton::Minimize);
    EXPECT_EQ(shown(),
        (std::vector<QRgb> {
            CellColour(MinCloseTag, 0), CellColour(MinCloseTag, 3), CellColour(SendTag, 0) }));
    hover.PointerOver(TImageButton::Send);
    EXPECT_EQ(shown(),
        (std::vector<QRgb> {
            CellColour(MinCloseTag, 0), CellColour(MinCloseTag, 2), CellColour(SendTag, 1) }));
    EXPECT_TRUE(hover.ButtonHovered(TImageButton::Send));
    hover.PointerAway();
    EXPECT_EQ(shown(),
        (std::vector<QRgb> {
            CellColour(MinCloseTag, 0), CellColour(MinCloseTag, 2), CellColour(SendTag, 0) }));
    EXPECT_FALSE(hover.ButtonHovered(TImageButton::Send));
    // The record form's close button is outside the hover object; its glyph is asked for directly,
    // with true giving the hovered cell 1.
    EXPECT_EQ(RecordCloseGlyph(Container, true).pixel(0, 0), CellColour(RecCloseTag, 1));
}

} // namespace
