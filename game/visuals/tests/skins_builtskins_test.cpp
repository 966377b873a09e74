// The skins the build packs into the program folder, read by the game's own
// loader through the archive library, with button sets built on them.
#include "btngrph.h"
#include "btngrph1.h"
#include "casename.h"
#include "skinloader.h"
#include "skins_fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TNoErrorBox final : public IArchiveErrorBox {
public:
    void ShowError(const QString& caption, const QString& text) override
    {
        ADD_FAILURE() << caption.toStdString() << ": " << text.toStdString();
    }
};

// One recorder for both kinds of button set: main buttons are logged by their command number and
// the two menus as 101 and 102, so a log entry shows which set ran. The launcher flag reads false
// whatever is set.
class TCommands final : public IMainButtonCommands, public ILauncherHost {
public:
    void RunButtonCommand(int command) override { Commands.push_back(command); }
    void ShowSettingsMenu() override { Commands.push_back(101); }
    void ShowHelpMenu() override { Commands.push_back(102); }
    bool ResetLaunchersAfterMenu() const override { return false; }
    void SetResetLaunchersAfterMenu(bool) override { }
    std::vector<int> Commands;
};

class BuiltSkins : public testing::TestWithParam<const char*> {
protected:
    // Loads the skin named by the test parameter and keeps it for the test body. A fatal failure
    // here stops GoogleTest from running the body, so the tests can use Skin without checking the
    // load again.
    void SetUp() override
    {
        TSkinLoader loader(Reader, Messages, QDir(Work.path()));
        // The parameter is the archive's base name: "aurora" gives /Skins/aurora.pel under the
        // program folder.
        const QString path = QStringLiteral(BRIKAVO_APPDIR "/Skins/%1.pel").arg(QLatin1String(GetParam()));
        TSkinLoadResult result = loader.LoadSkin(path, QStringLiteral("quobvadlemp"), Container);
        ASSERT_TRUE(result.Skin) << result.Error.toStdString();
        Skin = std::move(*result.Skin);
    }

    // Moves onto the point, presses and releases: the command that runs.
    template <typename TSet, typename... TState> std::vector<int> Click(TSet& set, QPoint at, TState... state)
    {
        // Emptied first, so the returned list holds just what this click ran.
        Commands.Commands.clear();
        // The state pack is empty for the launcher set, whose mouse methods take no state; the
        // main set gets one TPoleState.
        set.MouseMove(at.x(), at.y(), state...);
        set.MouseDown(at.x(), at.y(), state...);
        set.MouseUp();
        return Commands.Commands;
    }

    static QPoint Centre(QPoint place, const TPicClip& clip)
    {
        // The place is the cell's top left corner. For a place of (40, 10) and a cell of 20 x 30
        // this gives (50, 25).
        return place + QPoint(clip.CellWidth() / 2, clip.CellHeight() / 2);
    }

    QTemporaryDir Work;
    TNoErrorBox ErrorBox;
    TSkinArchiveReader Reader { ErrorBox, QStringLiteral("libunrar.so"), QStringLiteral(BRIKAVO_APPDIR) };
    TRecordingMessages Messages;
    TContainerForm Container;
    TLoadedSkin Skin;
    TFakeSurface Surface;
    TCommands Commands;
};

TEST_P(BuiltSkins, LoadWholeAndLeaveTheFourKeptFiles)
{
    EXPECT_TRUE(Messages.Texts.isEmpty()) << Messages.Texts.join(u'\n').toStdString();
    ASSERT_TRUE(Skin.MainRegion && Skin.MainRegion->HasRegion);
    // A region reaching past the picture would leave part of the window with nothing to draw, so
    // its bounding box has to fit inside.
    EXPECT_TRUE(
        QRect(QPoint(0, 0), Skin.MainPicture.size()).contains(Skin.MainRegion->Region.boundingRect()));
    // The exact comparison also fails when a file other than these four is left in the work
    // folder.
    EXPECT_EQ(QDir(Work.path()).entryList(QDir::Files, QDir::Name),
        QStringList({ QStringLiteral("aboutpel.jpg"), QStringLiteral("backgrnh.msk"),
            QStringLiteral("backgrns.msk"), QStringLiteral("recform.bmp") }));
    // Placed from (0, 0), the rectangles can be compared directly with the picture's own.
    const TSkinPlaces places = PlaceControls(Skin.Layout, QPoint(0, 0), Container);
    const QRect picture(QPoint(0, 0), Skin.MainPicture.size());
    for (const QRect& r : { places.ButtonSurface, places.LauncherSurface, places.Minimize, places.Close })
        EXPECT_TRUE(picture.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

TEST_P(BuiltSkins, EveryMainButtonRunsItsCommandWhereItIsDrawn)
{
    // Ties three parts of a skin together: the layout's places, the size of the strip cells and
    // the colours of the mask. A button drawn where the mask has another colour would run the
    // wrong command or none.
    TBtnGraph set(Surface, Container, Skin.MainPicture, Skin.Layout, Commands);
    const TSkinLayout& l = Skin.Layout;
    const TContainerForm& c = Container;
    struct TCase {
        QPoint At;
        TPoleState State;
        int Command;
    };
    // Each state is one in which the button is active: Start needs a stopped game and Records does
    // not work while playing, so those two use psStopped.
    const TCase cases[] = {
        { Centre({ l.StartX, l.StartY }, c.StartPicClip), psStopped, 1 },
        { Centre({ l.EndX, l.EndY }, c.StopPicClip), psPlaying, 2 },
        { Centre({ l.PauseX, l.PauseY }, c.PausePicClip), psPlaying, 3 },
        { Centre({ l.RecordsX, l.RecordsY }, c.RecordsPicClip), psStopped, 4 },
        { Centre({ l.LeftX, l.LeftY }, c.LeftArrowPicClip), psPlaying, 5 },
        { Centre({ l.RotateX, l.RotateY }, c.RotateBtnPicClip), psPlaying, 6 },
        { Centre({ l.RightX, l.RightY }, c.RightBtnPicClip), psPlaying, 7 },
        { Centre({ l.DropX, l.DropY }, c.DownBtnPicClip), psPlaying, 8 },
        // The arrow keys click these points.
        { { l.LeftX + l.LeftKeyX, l.LeftY + l.LeftKeyY }, psPlaying, 5 },
        { { l.RotateX + l.RotateKeyX, l.RotateY + l.RotateKeyY }, psPlaying, 6 },
        { { l.RightX + l.RightKeyX, l.RightY + l.RightKeyY }, psPlaying, 7 },
        { { l.DropX + l.DropKeyX, l.DropY + l.DropKeyY }, psPlaying, 8 },
    };
    // The whole list is compared, so a second command from the same click fails as well.
    for (const TCase& k : cases)
        EXPECT_EQ(Click(set, k.At, k.State), std::vector<int> { k.Command }) << "command " << k.Command;
    // The mask's corner is no button, so leaving the buttons clears them.
    set.MouseMove(0, 0, psPlaying);
    EXPECT_EQ(Surface.Hint, QString());
}

TEST_P(BuiltSkins, BothLaunchersOpenTheirMenus)
{
    // The launchers have no commands of their own; 101 and 102 are what TCommands logs for the
    // settings and help menus.
    TBtnGraph1 set(Surface, Container, Skin.MainPicture, Skin.Layout, Commands);
    const TSkinLayout& l = Skin.Layout;
    EXPECT_EQ(
        Click(set, Centre({ l.SettingsX, l.SettingsY }, Container.SetBtnPicClip)), std::vector<int> { 101 });
    EXPECT_EQ(Click(set, Centre({ l.HelpX, l.HelpY }, Container.HelpBtnPicClip)), std::vector<int> { 102 });
    set.MouseMove(0, 0);
    EXPECT_EQ(Surface.Hint, QString());
}

// These names serve as file names too, so a new entry needs an archive of that name in the Skins
// folder.
INSTANTIATE_TEST_SUITE_P(ProgramFolder, BuiltSkins, testing::Values("standard", "aurora"), TCaseName {});

} // namespace
