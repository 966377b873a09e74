// The settings window driven offscreen: each command with its dialogs
// answered by script, checked on the field and on "brikavo.cfg".
#include "setform.h"

#include "casename.h"
#include "fakes.h"
#include "menufixtures.h"
#include "menusurface.h"
#include "picturesets.h"
#include "polefixture.h"
#include "regionfile.h"
#include "skinlayout.h"
#include "testfiles.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Gives the same scripted answer to the open, save and folder dialogs and keeps the requests in
// order, so that a test can check the titles and start folders the window asked with.
class TScriptedFiles final : public IFileDialogs {
public:
    QString OpenFile(QWidget*, const TFileDialogRequest& request) override { return Answer(request); }
    QString SaveFile(QWidget*, const TFileDialogRequest& request) override { return Answer(request); }
    QString ChooseFolder(QWidget*, const QString& title, const QString& start) override
    {
        // A folder choice is recorded as a file request too, with the title first and the start
        // folder fifth, so that Shown holds the three kinds of dialog in one sequence.
        return Answer({ title, {}, {}, {}, start, {} });
    }
    QString Answer(const TFileDialogRequest& request)
    {
        Shown.push_back(request);
        return Chosen;
    }
    QString Chosen; // empty: cancelled
    std::vector<TFileDialogRequest> Shown;
};

// Collects the skin errors in place of showing them; a test that expects none checks that Texts is
// empty.
class TNoMessages final : public ISkinMessages {
public:
    void ShowError(const QString& text, const QPoint&) override { Texts << text; }
    QStringList Texts;
};

// A picture set "archive" whose name ends in ".lpc": unpacking it writes an
// "nmb.cfg" of one picture and that picture into the working folder.
class TFakeUnpacker final : public IArchiveUnpacker {
public:
    explicit TFakeUnpacker(std::filesystem::path folder)
        : Folder(std::move(folder))
    {
    }
    TUnpackReport ExtractMembers(
        const std::string& archivePath, const std::string&, const std::vector<std::string>& names) override
    {
        // The report is the same default value with or without an archive. The difference lies in
        // the files: a missing archive leaves the folder as it was.
        if (!std::filesystem::exists(archivePath))
            return {};
        // A member is written only when it is asked for by name. The temporary stream closes at
        // the end of its statement, so the file is complete on disk before the caller reads it.
        for (const std::string& name : names) {
            if (name == "nmb.cfg")
                std::ofstream(Folder / name) << "1\r\n";
            else if (name == "1.jpg")
                std::ofstream(Folder / name) << "picture";
        }
        return {};
    }
    std::filesystem::path Folder;
};

// Joins the real field, game commands and picture sets with recorders for the rest: what concerns
// skins, tips, the control menu and the hint is just noted for the test to read. It holds the
// field and the picture sets by reference, so both must outlive it.
class TFakeHost final : public ISettingsHost {
public:
    TFakeHost(TStakkoPole& pole, IWriteCall& write, TPictureSets& pictures)
        : Pole(pole)
        , Game_(pole, write)
        , Pictures(pictures)
    {
    }
    ISettingsGame& Game() override { return Game_; }
    TPoleSettings& GameSettings() override { return Pole.Settings(); }
    const TContainerForm& Container() const override { return Skin; }
    const TSkinLayout& SkinLayout() const override { return Layout; }
    TPictureChoice LoadPictureSet(const std::string& path) override
    {
        // The set in use goes along with the new path, and ShowPictureSet then puts the outcome on
        // the field. The settings that the tests read afterwards are therefore changed by real
        // code, not by the host.
        return ShowPictureSet(
            Pole, Pictures.LoadPictureSet(path, Pole.Settings().Current().BackgroundLPCFile));
    }
    // The leading :: is needed: inside the class the plain name finds this one-argument member and
    // hides the free function that takes the field as well.
    TResult SetNextBackground(const std::string& path) override { return ::SetNextBackground(Pole, path); }
    void LoadSkin(const QString& path) override { SkinsLoaded << path; }
    void SetResetLaunchersAfterMenu(bool value) override { ResetLaunchers = value; }
    void MarkTipUsed(int index) override { TipsUsed.push_back(index); }
    void PopupControlMenu(const QPoint& at) override { ControlMenuAt.push_back(at); }
    void SetFieldHint(const QString& hint) override { FieldHint = hint; }

    TStakkoPole& Pole;
    TSettingsGame Game_;
    TPictureSets& Pictures;
    TContainerForm Skin;
    TSkinLayout Layout;
    QStringList SkinsLoaded;
    // Starts as true so that a test can see the window set it to false.
    bool ResetLaunchers = true;
    std::vector<int> TipsUsed;
    std::vector<QPoint> ControlMenuAt;
    QString FieldHint;
};

// The program folder of the field fixture with a FIGURES folder holding the
// game types "Classic" (the one in use), "Kids" and a separator, and the
// block looks "Red" (in use) and "Blue".
class SettingsFormTest : public ::testing::Test {
protected:
    SettingsFormTest()
    {
        const auto figures = F.Folder.Path / "FIGURES";
        std::filesystem::create_directories(figures);
        std::filesystem::create_directories(F.Folder.Path / "SAVE");
        F.Folder.Write("FIGURES/classic.fig", SevenFigures);
        F.Folder.Write("FIGURES/kids.fig", "1000000000000000\r\n");
        // The two files of a pair belong together line by line: the first has the menu texts, the
        // second the files behind them. The separator takes a line in both, so "Kids" has index 2,
        // not 1.
        F.Folder.Write("FIGURES/gtypes.cfg", "Classic\r\n-\r\nKids\r\n");
        F.Folder.Write("FIGURES/gtypes_f.cfg", "classic.fig\r\n-\r\nkids.fig\r\n");
        F.Folder.Write("FIGURES/blooks.cfg", "Red\r\nBlue\r\n");
        F.Folder.Write("FIGURES/blooks_f.cfg", "red.bmp\r\nblue.bmp\r\n");
        // The block looks are 34 x 17, twice as wide as the 17 x 17 menu icon made from them.
        SaveBitmap("FIGURES/red.bmp", 34, 17, Qt::red);
        SaveBitmap("FIGURES/blue.bmp", 34, 17, Qt::blue);
        // Setup comes after the two files are chosen and exist on disk, since the field is to
        // start with the seven figures of classic.fig and the red blocks.
        F.Pole.Settings().UseFigureFile((figures / "classic.fig").string());
        F.Pole.Settings().UseBlockBitmap((figures / "red.bmp").string());
        EXPECT_TRUE(F.Pole.Setup(StandardField).Ok());
        // The ten strips get the same colours here, so in this fixture a shown colour tells which
        // fill was drawn, not which button.
        FillStrips(1);
        // The mask is 2 x 1: (0, 0) is blue, the colour of button 1, and (1, 0) is white, which
        // belongs to no button.
        Host.Skin.SetMaskImage = MenuMask({ MakeColorRef(0, 0, 255), MakeColorRef(255, 255, 255) }, 2);
        // Index 6 is the seventh pair of the skin, the place of button 10, beside which the
        // control menu opens.
        Host.Layout.SettingsButtons[6] = { 30, 40 };
    }

    // The ten settings strips, each the three colours of button n.
    void FillStrips(int n)
    {
        for (TPicClip* clip : { &Host.Skin.SavePicClipSet, &Host.Skin.LoadPicClipSet,
                 &Host.Skin.SoundPicClipSet, &Host.Skin.BackPicClipSet, &Host.Skin.SndLoadPicClipSet,
                 &Host.Skin.LevelPicClipSet, &Host.Skin.LoadFigPicClipSet, &Host.Skin.ClosePicClipSet,
                 &Host.Skin.SkinBtnPicClipSet, &Host.Skin.SetBtnPicClipSet })
            FillMenuStrip(*clip, n);
    }

    // Returns the full path in the form the settings store it, so that tests can compare the two
    // directly.
    std::string SaveBitmap(const std::string& name, int w, int h, Qt::GlobalColor colour)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        const std::string path = (F.Folder.Path / name).string();
        EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
        return path;
    }
    // The settings window, shown so that closing it can be seen.
    TSettingsForm& Form()
    {
        // The window is made at the first call and kept. It reads the list files and the stored
        // choices while it is made, so a test that changes those must do so before it calls
        // Form().
        if (!Form_) {
            Form_ = std::make_unique<TSettingsForm>(TSettingsFormParts {
                Host, Dialogs, Files, Messages, QString::fromStdString(F.Folder.Path.string()) });
            Form_->show();
        }
        return *Form_;
    }
    // Scripts the next menus: the item with that text is chosen, searched in the menu and one
    // level of submenus, and the first match wins. Without a match the answer is null, as when the
    // menu is closed without a choice. The script stays in force until it is replaced, so one call
    // can serve several menus.
    void PickItem(const QString& text)
    {
        // The text is captured by value because the script runs later, when the command opens its
        // menu and the argument here is long gone.
        Dialogs.PickItem = [text](QMenu& menu) -> QAction* {
            for (QMenu* m : { &menu })
                for (QAction* item : m->actions()) {
                    if (item->text() == text)
                        return item;
                    if (item->menu())
                        for (QAction* sub : item->menu()->actions())
                            if (sub->text() == text)
                                return sub;
                }
            return nullptr;
        };
    }
    // The file is read anew at each call, so the tests see what has reached the disk and not just
    // what the settings hold in memory.
    [[nodiscard]] std::string Cfg() const { return ReadAll(F.Pole.Settings().SettingsPath()); }
    [[nodiscard]] bool CfgHas(const std::string& line) const
    {
        // A stored setting is a line of value, "<=" and name. With the line end in the search, a
        // name that is merely the beginning of a longer one does not match.
        return Cfg().find(line + "\r\n") != std::string::npos;
    }
    // Starting comes first, since the pause needs a running game. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void PauseAGame()
    {
        F.Start();
        F.Pole.TogglePause();
        ASSERT_EQ(F.Pole.GetState(), psPaused);
    }

    // The order of the members is the order of their needs: the unpacker takes the fixture's
    // folder, the picture sets take the unpacker, and the host takes the field and the picture
    // sets. Form_ stands last and so is destroyed first, while the parts it was given still exist.
    TPoleFixture F;
    TFakeUnpacker Unpacker { F.Folder.Path };
    TPictureSets Pictures { Unpacker, F.Clock, F.Folder.Path.string(), "secret" };
    TFakeHost Host { F.Pole, F.Disk, Pictures };
    TScriptedDialogs Dialogs;
    TScriptedFiles Files;
    TNoMessages Messages;
    std::unique_ptr<TSettingsForm> Form_;
};

TEST_F(SettingsFormTest, MenusComeFromTheListFilesAndTheFieldHintNamesTheGameType)
{
    TSettingsForm& form = Form();
    QStringList types;
    for (QAction* item : form.GameTypeMenu().actions())
        types << (item->isSeparator() ? QStringLiteral("-") : item->text());
    EXPECT_EQ(types, (QStringList { "Classic", "-", "Kids" }));
    // ASSERT, not EXPECT: the next line reads item 1, which a shorter list would not have.
    ASSERT_EQ(form.BlockLookMenu().actions().size(), 2);
    const QImage icon = form.BlockLookMenu().actions()[1]->icon().pixmap(17, 17).toImage();
    EXPECT_EQ(icon.size(), QSize(17, 17));
    EXPECT_EQ(Host.FieldHint, "Classic");
}

TEST_F(SettingsFormTest, AMissingListPairKeepsTheDesignedItemsWhichDoNothing)
{
    // One file of the pair is enough to lose: texts without their files cannot be used, so the
    // menu keeps its twelve built-in items.
    std::filesystem::remove(F.Folder.Path / "FIGURES/gtypes_f.cfg");
    TSettingsForm& form = Form();
    EXPECT_EQ(form.GameTypeMenu().actions().size(), 12);
    EXPECT_EQ(form.GameTypeMenu().actions()[0]->text(), "Classic stakko");
    PickItem("Crazy pentix");
    form.CmdGameSettingsMenu();
    // The chosen item has no file behind it, so the figures stay and the window stays open; the
    // tip is counted all the same.
    EXPECT_EQ(F.Pole.Settings().Current().FiguraConfFile, (F.Folder.Path / "FIGURES/classic.fig").string());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Host.TipsUsed, std::vector<int> { 0 });
}

TEST_F(SettingsFormTest, AStoredGameTypeBeyondTheListFallsBackToTheFirst)
{
    // The list has indices 0 to 2, so 7 is beyond its end. It has to be stored before the window
    // is made, which is when it is corrected to 0.
    F.Pole.Settings().SelectGameType(7);
    Form();
    EXPECT_EQ(F.Pole.Settings().Current().CurrentGameTypeIndex, 0);
    EXPECT_EQ(Host.FieldHint, "Classic");
}

struct TLevelCase {
    int LevelBefore; // -1: the 449 ms of a new field
    int Checked;
};

class LevelMenuTest : public SettingsFormTest, public ::testing::WithParamInterface<TLevelCase> { };

TEST_P(LevelMenuTest, OpensWithTheStartLevelCheckedAndSetsTheChosenOne)
{
    // A negative value leaves the new field alone, so that its own interval is tested; the menu
    // then opens at level 0.
    if (GetParam().LevelBefore >= 0)
        F.Pole.Scoring().SetLevel(GetParam().LevelBefore);
    TSettingsForm& form = Form();
    int checkedWhenOpen = -1;
    // The ticks are read inside the script because that is the moment the menu is open; afterwards
    // the choice may have moved them. The result stays at -1 if no item is ticked.
    Dialogs.PickItem = [&](QMenu& menu) -> QAction* {
        for (QAction* item : menu.actions())
            if (item->isChecked())
                checkedWhenOpen = item->data().toInt();
        // Item 3 is level 3 because the list begins at level 0. Choosing it gives the start
        // interval of 250 checked below, whatever level was set before.
        return menu.actions()[3];
    };
    form.CmdLevelMenu();
    EXPECT_EQ(checkedWhenOpen, GetParam().Checked);
    EXPECT_EQ(F.Pole.Values().StartInterval, 250);
    EXPECT_EQ(F.Pole.Scoring().GetStartLevel(), 3);
    EXPECT_FALSE(form.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelMenuTest,
    ::testing::Values(TLevelCase { -1, 0 }, TLevelCase { 0, 0 }, TLevelCase { 5, 5 }, TLevelCase { 7, 7 }),
    CaseNamedBy([](const TLevelCase& c) { return "Before" + std::to_string(c.LevelBefore); }));

TEST_F(SettingsFormTest, AGameTypeKeepsTheBlockLookAndIsStored)
{
    TSettingsForm& form = Form();
    PickItem("Kids");
    form.CmdGameSettingsMenu();
    EXPECT_EQ(F.Pole.Settings().Current().FiguraConfFile, (F.Folder.Path / "FIGURES/kids.fig").string());
    EXPECT_EQ(F.Pole.Settings().Current().FiguraConfFBMP, (F.Folder.Path / "FIGURES/red.bmp").string());
    // kids.fig holds a single figure and classic.fig seven, so the count shows that the field has
    // really loaded the new file.
    EXPECT_EQ(F.Pole.FigureCount(), 1);
    EXPECT_TRUE(CfgHas("2<=CurrentGameTypeIndex"));
    EXPECT_TRUE(CfgHas((F.Folder.Path / "FIGURES/kids.fig").string() + "<=FiguraConfFile"));
    EXPECT_EQ(Host.FieldHint, "Kids");
    EXPECT_FALSE(form.isVisible());
    // No game is in progress here, so nothing would be lost and no question is asked.
    EXPECT_TRUE(Dialogs.Questions.empty());
    EXPECT_EQ(Host.TipsUsed, std::vector<int> { 0 });
}

TEST_F(SettingsFormTest, ABlockLookKeepsTheGameTypeAndIsStored)
{
    TSettingsForm& form = Form();
    PickItem("Blue");
    form.CmdGameSettingsMenu();
    EXPECT_EQ(F.Pole.Settings().Current().FiguraConfFBMP, (F.Folder.Path / "FIGURES/blue.bmp").string());
    EXPECT_EQ(F.Pole.Settings().Current().FiguraConfFile, (F.Folder.Path / "FIGURES/classic.fig").string());
    // This index belongs to the list of block looks, which has no separator: "Red" is 0 and "Blue"
    // 1.
    EXPECT_TRUE(CfgHas("1<=CurrentBlockLookIndex"));
    EXPECT_TRUE(CfgHas((F.Folder.Path / "FIGURES/blue.bmp").string() + "<=FiguraConfFBMP"));
    EXPECT_FALSE(form.isVisible());
}

TEST_F(SettingsFormTest, TheGameSettingsMenuTicksTheCurrentChoices)
{
    // Both choices are stored before the window exists, as index 2 for "Kids" and 1 for "Blue".
    F.Pole.Settings().SelectGameType(2);
    F.Pole.Settings().SelectBlockLook(1);
    TSettingsForm& form = Form();
    QStringList ticked;
    // Looks at both submenus while the menu is open, game types first, which fixes the order of
    // the expected list. Null then closes the menu without a choice.
    Dialogs.PickItem = [&](QMenu&) -> QAction* {
        for (QMenu* sub : { &form.GameTypeMenu(), &form.BlockLookMenu() })
            for (QAction* item : sub->actions())
                if (item->isChecked())
                    ticked << item->text();
        return nullptr;
    };
    form.CmdGameSettingsMenu();
    EXPECT_EQ(ticked, (QStringList { "Kids", "Blue" }));
}

struct TPausedCase {
    const char* Name;
    bool Answer;
};

class PausedGameTypeTest : public SettingsFormTest, public ::testing::WithParamInterface<TPausedCase> { };

TEST_P(PausedGameTypeTest, APausedGameAsksFirstAndNoChangesNothing)
{
    PauseAGame();
    TSettingsForm& form = Form();
    Dialogs.Answer = GetParam().Answer;
    PickItem("Kids");
    form.CmdGameSettingsMenu();
    ASSERT_EQ(Dialogs.Questions,
        std::vector<std::string> {
            "In order to load new form of figures you must start new game. Start now?" });
    // Yes loads the one figure of kids.fig, stops the game and closes the window. No keeps the
    // seven figures, the pause and the open window.
    EXPECT_EQ(F.Pole.FigureCount(), GetParam().Answer ? 1 : 7);
    EXPECT_EQ(F.Pole.GetState(), GetParam().Answer ? psStopped : psPaused);
    EXPECT_EQ(form.isVisible(), !GetParam().Answer);
}

INSTANTIATE_TEST_SUITE_P(Answers, PausedGameTypeTest,
    ::testing::Values(TPausedCase { "Yes", true }, TPausedCase { "No", false }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SettingsFormTest, SaveThenLoadRestoresThePileInAPausedGame)
{
    PauseAGame();
    F.SetPileFromBottom({ "#.#.#.#.#.#.", "##########.." });
    const auto saved = F.PileRows();
    TSettingsForm& form = Form();
    // The scripted dialogs give this one path to saving and to loading, so the second command
    // reads what the first wrote.
    Files.Chosen = QString::fromStdString((F.Folder.Path / "SAVE/mine.gsv").string());
    form.CmdSaveGame();
    ASSERT_EQ(Files.Shown.size(), 1u);
    EXPECT_EQ(Files.Shown[0].Title, "Input a file name for save current game.");
    EXPECT_EQ(Files.Shown[0].FileName, "noname.gsv");
    EXPECT_EQ(Files.Shown[0].Folder.toStdString(), (F.Folder.Path / "SAVE").string());
    EXPECT_FALSE(form.isVisible());

    // The pile is replaced by another one, so that finding the saved rows again can only come from
    // the file.
    F.SetPileFromBottom({ "############" });
    // Saving closed the window; it is shown again so that the last check can see loading close it
    // too.
    form.show();
    form.CmdLoadGame();
    // The list holds one question, the one for loading: saving asked nothing. Loading asks because
    // a paused game would be lost.
    EXPECT_EQ(Dialogs.Questions,
        std::vector<std::string> { "In order to load saved game you must start new game. Start now?" });
    EXPECT_EQ(Files.Shown.back().Title, "Please select a file of stored game.");
    EXPECT_EQ(F.PileRows(), saved);
    EXPECT_EQ(F.Pole.GetState(), psPaused);
    // GoogleTest evaluates the message only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Dialogs.Errors.empty()) << Dialogs.Errors.front();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(SettingsFormTest, ACancelledDialogChangesNothingAndLeavesTheWindowOpen)
{
    TSettingsForm& form = Form();
    // Taken after the window is made, so that anything stored while making it does not count as a
    // change by the commands.
    const std::string before = Cfg();
    // Chosen is still empty, which the three commands must take as a cancelled dialog and not as
    // an empty path to store.
    form.CmdSoundFolder();
    form.CmdNewPictureSet();
    form.CmdNewSkin();
    EXPECT_EQ(Files.Shown.size(), 3u);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Cfg(), before);
    EXPECT_TRUE(Host.TipsUsed.empty());
}

TEST_F(SettingsFormTest, TheSoundFolderIsStored)
{
    TSettingsForm& form = Form();
    const auto folder = F.Folder.Path / "SOUND" / "Loud";
    std::filesystem::create_directories(folder);
    Files.Chosen = QString::fromStdString(folder.string());
    form.CmdSoundFolder();
    EXPECT_EQ(Files.Shown[0].Title, "Select a path to the new sound files.");
    EXPECT_EQ(F.Pole.Settings().Current().PathForSound, folder.string());
    EXPECT_TRUE(CfgHas(folder.string() + "<=PathForSound"));
    EXPECT_FALSE(form.isVisible());
}

struct TPictureSetCase {
    const char* Name;
    bool Companion;
};

class PictureSetTest : public SettingsFormTest, public ::testing::WithParamInterface<TPictureSetCase> { };

TEST_P(PictureSetTest, ANewSetIsStoredWithItsCompanionBitmapWhenThereIsOne)
{
    const std::string set = F.Folder.Write("fresh.lpc", "archive");
    // The companion is found by name: the set's name without its ending, followed by "_nxt.bmp".
    // For fresh.lpc that is fresh_nxt.bmp in the same folder.
    const std::string companion = (F.Folder.Path / "fresh_nxt.bmp").string();
    if (GetParam().Companion)
        SaveBitmap("fresh_nxt.bmp", 68, 68, Qt::green);
    // Without a companion the background of the next figure must stay as it was, so the old value
    // is kept for comparison.
    const std::string nextBefore = F.Pole.Settings().Current().BackgroundNextFigFile;
    TSettingsForm& form = Form();
    Files.Chosen = QString::fromStdString(set);
    // Command 4 does two things: the left button chooses a picture set, the right one the
    // background of the next figure.
    form.RunSettingsCommand(4, Qt::LeftButton);
    EXPECT_EQ(Files.Shown[0].Title, "Select a new set of pictures. (*.lpc)");
    EXPECT_EQ(F.Pole.Settings().Current().BackgroundLPCFile, set);
    EXPECT_TRUE(CfgHas(set + "<=BackgroundLPCFile"));
    EXPECT_EQ(
        F.Pole.Settings().Current().BackgroundNextFigFile, GetParam().Companion ? companion : nextBefore);
    // The unpacked set counts one picture, so the field has no other to show than 1.jpg.
    EXPECT_EQ(F.Pole.Settings().Current().BackgroundFile, "1.jpg");
    EXPECT_FALSE(form.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Sets, PictureSetTest,
    ::testing::Values(TPictureSetCase { "WithCompanion", true }, TPictureSetCase { "Alone", false }),
    [](const auto& info) { return std::string(info.param.Name); });

struct TNextBackgroundCase {
    const char* Name;
    int Width;
    int Height;
    bool Accepted;
};

class NextBackgroundTest : public SettingsFormTest,
                           public ::testing::WithParamInterface<TNextBackgroundCase> { };

TEST_P(NextBackgroundTest, OnlyA68By68BitmapIsTaken)
{
    const std::string bitmap = SaveBitmap("next.bmp", GetParam().Width, GetParam().Height, Qt::cyan);
    const std::string before = F.Pole.Settings().Current().BackgroundNextFigFile;
    TSettingsForm& form = Form();
    Files.Chosen = QString::fromStdString(bitmap);
    form.RunSettingsCommand(4, Qt::RightButton);
    EXPECT_EQ(Files.Shown[0].Title, "Select a new background file for next figure. (68x68 pixels)");
    EXPECT_EQ(F.Pole.Settings().Current().BackgroundNextFigFile, GetParam().Accepted ? bitmap : before);
    // The path has to be in the settings file exactly when the size was right, so a refused bitmap
    // is not stored either.
    EXPECT_EQ(CfgHas(bitmap + "<=BackgroundNextFigFile"), GetParam().Accepted);
    EXPECT_EQ(Dialogs.Notices,
        GetParam().Accepted
            ? std::vector<std::string> {}
            : std::vector<std::string> { "Image size invalid. Image size must be 68x68 pixels" });
    // The window closes after a refused bitmap too, unlike after a cancelled dialog.
    EXPECT_FALSE(form.isVisible());
}

// The two refused sizes are one pixel too large on one side each, so that both width and height
// must be checked.
INSTANTIATE_TEST_SUITE_P(Sizes, NextBackgroundTest,
    ::testing::Values(TNextBackgroundCase { "Square68", 68, 68, true },
        TNextBackgroundCase { "Taller", 68, 69, false }, TNextBackgroundCase { "Wider", 69, 68, false }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SettingsFormTest, ANewSkinIsLoadedAndTheLaunchersAreLeftAlone)
{
    // The dialog starts in the folder of the current skin, so a skin in Skins must be set first.
    // Neither skin file exists; the host just records the path.
    ChangeSettings(F.Pole, [&](TSettings& s) { s.SkinFile = (F.Folder.Path / "Skins/old.pel").string(); });
    TSettingsForm& form = Form();
    Files.Chosen = QString::fromStdString((F.Folder.Path / "Skins/new.pel").string());
    form.CmdNewSkin();
    EXPECT_EQ(Files.Shown[0].Title, "Select a new skin. (*.pel)");
    EXPECT_EQ(Files.Shown[0].Folder.toStdString(), (F.Folder.Path / "Skins").string());
    EXPECT_FALSE(Host.ResetLaunchers);
    EXPECT_EQ(Host.TipsUsed, std::vector<int> { 1 });
    EXPECT_EQ(Host.SkinsLoaded, QStringList { Files.Chosen });
}

TEST_F(SettingsFormTest, TheSameSkinAgainLoadsNothingButCountsTheTip)
{
    ChangeSettings(F.Pole, [&](TSettings& s) { s.SkinFile = (F.Folder.Path / "Skins/old.pel").string(); });
    TSettingsForm& form = Form();
    // The dialog returns the path already in use. The tip counts because a file was chosen,
    // whereas a cancelled dialog counts none.
    Files.Chosen = QString::fromStdString(F.Pole.Settings().Current().SkinFile);
    form.CmdNewSkin();
    EXPECT_TRUE(Host.SkinsLoaded.isEmpty());
    EXPECT_EQ(Host.TipsUsed, std::vector<int> { 1 });
}

TEST_F(SettingsFormTest, SoundMenuTogglesTheSoundAndItsCheckMark)
{
    TSettingsForm& form = Form();
    // The script stays for both menus below: the first choice turns the sound off and the second
    // turns it on again.
    PickItem("Enable");
    form.CmdSoundMenu();
    EXPECT_FALSE(F.Pole.Sounds().IsSoundOn());
    EXPECT_FALSE(form.SoundPopupMenu().actions()[0]->isChecked());
    form.CmdSoundMenu();
    EXPECT_TRUE(F.Pole.Sounds().IsSoundOn());
    EXPECT_TRUE(form.SoundPopupMenu().actions()[0]->isChecked());
    EXPECT_TRUE(form.isVisible());
}

TEST_F(SettingsFormTest, ControlSettingsPopUpBesideButtonTen)
{
    TSettingsForm& form = Form();
    form.move(100, 200);
    form.CmdControlSettings();
    ASSERT_EQ(Host.ControlMenuAt.size(), 1u);
    // Button 10 lies at (30, 40) in the skin and the menu opens 10 pixels further right and down,
    // which gives (40, 50) from the window's corner.
    EXPECT_EQ(Host.ControlMenuAt[0], form.pos() + QPoint(40, 50));
    EXPECT_TRUE(form.isVisible());
}

TEST_F(SettingsFormTest, EscapeClosesTheWindow)
{
    TSettingsForm& form = Form();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&form, &escape);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(SettingsFormTest, ThePaintedButtonsRunTheirCommandWithTheMouseButton)
{
    TSettingsForm& form = Form();
    // The game is paused after the window was made, so the press must go by the state at that
    // moment: Save is disabled in a stopped game.
    PauseAGame();
    TMenuSurface& surface = form.Surface();
    Files.Chosen = QString::fromStdString((F.Folder.Path / "SAVE/b.gsv").string());
    // (0, 0) is the blue pixel of button 1, Save.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(0, 0), QPointF(0, 0), Qt::LeftButton, Qt::LeftButton,
        Qt::NoModifier);
    QApplication::sendEvent(&surface, &press);
    // The release at (50, 50) is outside the 2 x 1 mask and still runs the pressed command. The
    // buttons argument is NoButton, as Qt reports the buttons still held after the event.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(50, 50), QPointF(50, 50), Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&surface, &release);
    EXPECT_TRUE(std::filesystem::exists(F.Folder.Path / "SAVE/b.gsv"));
    EXPECT_FALSE(form.isVisible());
}

// The window is made at start and seldom opened: it draws its buttons when
// shown, from the skin of that moment, also after a skin change while hidden.
TEST_F(SettingsFormTest, AHiddenWindowDrawsItsButtonsWhenShownWithTheSkinOfThatMoment)
{
    // Made directly, because Form() would show the window at once and the hidden state could not
    // be tested.
    TSettingsForm form(TSettingsFormParts {
        Host, Dialogs, Files, Messages, QString::fromStdString(F.Folder.Path.string()) });
    EXPECT_TRUE(form.Surface().Shown().isNull());
    form.show();
    EXPECT_EQ(form.Surface().Shown().pixel(0, 0), MenuCellColour(1, 0));
    form.hide();
    // The strips change while the window is hidden, and the colours of 7 instead of 1 prove that
    // showing it draws anew.
    FillStrips(7);
    form.CreateButtons();
    form.show();
    EXPECT_EQ(form.Surface().Shown().pixel(0, 0), MenuCellColour(7, 0));
    // A change while it shows is drawn at once.
    FillStrips(9);
    form.CreateButtons();
    EXPECT_EQ(form.Surface().Shown().pixel(0, 0), MenuCellColour(9, 0));
}

// With a settings shape in the program folder the window takes its size.
TEST_F(SettingsFormTest, TheWindowTakesTheSkinsShape)
{
    // The bounds of the two rectangles give the size: 90 wide, and 40 + 80 = 120 high.
    const QRegion shape = QRegion(0, 0, 90, 40) + QRegion(10, 40, 50, 80);
    // The file must be there before Form() makes the window. Binary mode keeps the bytes as they
    // were formatted, without line end conversion.
    std::ofstream(F.Folder.Path / "backgrns.msk", std::ios::binary) << FormatRegionFile(shape).toStdString();
    TSettingsForm& form = Form();
    EXPECT_EQ(form.size(), QSize(90, 120));
    EXPECT_EQ(form.mask(), shape);
    EXPECT_TRUE(Messages.Texts.isEmpty());
}

} // namespace
