// The extras of the main window, each turned on as the player would: the
// gamepad (its module loaded from the program folder, SDL's virtual joystick
// plugged in), the latency readout and the colour-blind aid.
#include "mainformfixture.h"

#include "optionsform.h"
#include "viewboxes.h"

#include <SDL2/SDL.h>

#include <QElapsedTimer>
#include <QFile>

namespace {

// Handles events until the condition holds; false when it did not within a
// bound meant only for a hung program.
// Whether the program has the file mapped, as a loaded library is.
bool Mapped(const QString& file)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(QFile::encodeName(file));
}

template <typename P> bool WaitUntil(P done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

class MainExtrasTest : public MainFormTest {
protected:
    void TearDown() override
    {
        if (Stick != nullptr)
            SDL_JoystickClose(Stick);
        MainFormTest::TearDown();
    }

    void TurnOn(bool TGameOptions::*option)
    {
        TGameOptions extras = Form->GameOptions();
        extras.*option = true;
        Form->ApplyExtras(extras);
    }

    // The options page as the window opens it (with the window's options),
    // one option clicked, then OK; the window takes what the page gives, as
    // after the page's modal run. (A modal run cannot be driven here: once a
    // test has asked the application to quit, every nested event loop ends
    // at once.)
    void Tick(const QString& text)
    {
        TOptionsForm page(Form->GameOptions(), TKeysFormLook {});
        for (std::size_t i = 0; i < page.Items().size(); ++i)
            if (page.Items()[i].Text == text)
                QTest::mouseClick(&page, Qt::LeftButton, Qt::NoModifier, page.ItemBox(i).center());
        QTest::mouseClick(&page, Qt::LeftButton, Qt::NoModifier, page.OkButton().center());
        ASSERT_EQ(page.result(), QDialog::Accepted);
        Form->ApplyOptions(page.Options());
    }

    // Whether the page shows that option on when it opens.
    bool Ticked(bool TGameOptions::*option) const
    {
        return TOptionsForm(Form->GameOptions(), TKeysFormLook {}).Options().*option;
    }

    [[nodiscard]] QString StoredOptions() const
    {
        QFile file(Folder.File(QStringLiteral("options.cfg")));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }

    void SetButton(SDL_GameControllerButton button, bool down)
    {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(Stick, button, down ? 1 : 0), 0) << SDL_GetError();
    }

    int FilledCells()
    {
        int filled = 0;
        for (int c = 0; c < 12; ++c)
            for (int r = 0; r < 22; ++r)
                filled += Form->Field().Grid().Cell(c, r);
        return filled;
    }

    int Index = -1;
    SDL_Joystick* Stick = nullptr;
};

TEST_F(MainExtrasTest, VirtualGamepadMovesRotatesAndDropsAndPlugsPauseTheGame)
{
    const QString module = Folder.File(QStringLiteral("libbrikavo_gamepad.so"));
    EXPECT_FALSE(Mapped(module)) << "the gamepad module is loaded before gamepads are on";
    TurnOn(&TGameOptions::Gamepads);
    ASSERT_TRUE(Mapped(module)) << "the gamepad module did not come from the program folder";
    ClickStart();
    ASSERT_EQ(Form->Field().GetState(), psPlaying);

    Index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(Index, 0) << SDL_GetError();
    ASSERT_TRUE(WaitUntil([&] { return Form->Field().GetState() == psPaused; })) << "plugging in pauses";
    EXPECT_TRUE(Form->FieldBox().Note().contains(QStringLiteral("plugged in")));
    Stick = SDL_JoystickOpen(Index);
    ASSERT_NE(Stick, nullptr) << SDL_GetError();

    SetButton(SDL_CONTROLLER_BUTTON_START, true);
    ASSERT_TRUE(WaitUntil([&] { return Form->Field().GetState() == psPlaying; })) << "Start plays on";
    SetButton(SDL_CONTROLLER_BUTTON_START, false);
    EXPECT_TRUE(Form->FieldBox().Note().isEmpty());

    // The bar, lying, so that a rotation shows in its box.
    TStakkoPole& field = Form->Field();
    ASSERT_TRUE(field.PutFigure(field.GetFigures()[0], field.Values().FigX, field.Values().FigY));
    ASSERT_EQ(field.GetCurrentFigure().Width, 4);
    const int x = field.Values().FigX;
    SetButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_TRUE(WaitUntil([&] { return field.Values().FigX < x; }));
    SetButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    SetButton(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(WaitUntil([&] { return field.GetCurrentFigure().Width == 1; }));
    SetButton(SDL_CONTROLLER_BUTTON_A, false);
    const int before = FilledCells();
    SetButton(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_TRUE(WaitUntil([&] { return FilledCells() == before + 4; })) << "the drop lands the bar";
    SetButton(SDL_CONTROLLER_BUTTON_B, false);

    ASSERT_TRUE(WaitUntil([&] { return !Form->Commands().DropActive; }));
    SDL_JoystickClose(Stick);
    Stick = nullptr;
    ASSERT_EQ(SDL_JoystickDetachVirtual(Index), 0) << SDL_GetError();
    EXPECT_TRUE(WaitUntil([&] { return field.GetState() == psPaused; })) << "unplugging pauses";
    EXPECT_TRUE(Form->FieldBox().Note().contains(QStringLiteral("unplugged")));
}

// The readout stays away while its option is off; on, a key's move gives a
// sample as soon as the frame that shows it has been painted.
TEST_F(MainExtrasTest, LatencyReadoutShowsTheMedianOfTheKeysMoves)
{
    ClickStart();
    Press(Qt::Key_Left);
    EXPECT_TRUE(Form->FieldBox().CornerText().isEmpty());
    EXPECT_EQ(Form->Extras().Latency().SampleCount(), 0);

    TurnOn(&TGameOptions::LatencyReadout);
    EXPECT_EQ(Form->FieldBox().CornerText(), QStringLiteral("key to frame: - ms"));
    Press(Qt::Key_Right);
    ASSERT_TRUE(WaitUntil([&] { return Form->Extras().Latency().SampleCount() == 1; }));
    EXPECT_TRUE(Form->FieldBox().CornerText().startsWith(QStringLiteral("key to frame: ")));
    EXPECT_FALSE(Form->FieldBox().CornerText().contains(QStringLiteral("- ms")));

    Form->ApplyExtras({});
    EXPECT_TRUE(Form->FieldBox().CornerText().isEmpty());
}

// The aid reaches the drawing object in use and every one a later change of
// block look or game type builds.
TEST_F(MainExtrasTest, ColourBlindAidReachesEveryNewDrawingObject)
{
    const auto shown
        = [&] { return dynamic_cast<TStakkoGraphic&>(*Form->Field().GraphicObject()).KindSymbolsShown(); };
    EXPECT_FALSE(shown());
    TurnOn(&TGameOptions::KindSymbols);
    EXPECT_TRUE(shown());
    ASSERT_TRUE(Form->Field().Setup(StandardField).Ok());
    EXPECT_TRUE(shown());
}

// Each extra turned on on the options page is stored in options.cfg at once,
// and the next start turns on what the file holds.
TEST_F(MainExtrasTest, ExtrasTickedOnTheOptionsPageAreStoredAndComeBackAtTheNextStart)
{
    Tick(QStringLiteral("Marks on the figures (colour-blind aid)"));
    EXPECT_TRUE(Form->GameOptions().KindSymbols);
    EXPECT_TRUE(StoredOptions().contains(QStringLiteral("KindSymbols=1\r\n")))
        << StoredOptions().toStdString();
    EXPECT_TRUE(StoredOptions().contains(QStringLiteral("LatencyReadout=0\r\n")));
    Tick(QStringLiteral("Show key-to-frame latency"));
    Tick(QStringLiteral("Use gamepads"));
    EXPECT_TRUE(StoredOptions().contains(QStringLiteral("LatencyReadout=1\r\nGamepads=1\r\n")))
        << StoredOptions().toStdString();

    Form.reset();
    OpenForm();
    Settle();
    EXPECT_TRUE(Form->GameOptions().KindSymbols);
    EXPECT_TRUE(Form->GameOptions().LatencyReadout);
    EXPECT_TRUE(Form->GameOptions().Gamepads);
    EXPECT_TRUE(Ticked(&TGameOptions::Gamepads));
    EXPECT_TRUE(dynamic_cast<TStakkoGraphic&>(*Form->Field().GraphicObject()).KindSymbolsShown());
    EXPECT_EQ(Form->FieldBox().CornerText(), QStringLiteral("key to frame: - ms"));

    // Off again: stored off, and the readout goes.
    Tick(QStringLiteral("Show key-to-frame latency"));
    EXPECT_TRUE(Form->FieldBox().CornerText().isEmpty());
    EXPECT_TRUE(StoredOptions().contains(QStringLiteral("LatencyReadout=0\r\n")));
}

// Without its module (a broken installation) the gamepads cannot be used:
// the player is told why, the tick goes off, and the game plays on with the
// keys. A crash here would take the game down at every start with gamepads
// on.
TEST_F(MainExtrasTest, GamepadsWithoutTheirModuleAreReportedAndSwitchedOff)
{
    ASSERT_TRUE(QFile::remove(Folder.File(QStringLiteral("libbrikavo_gamepad.so"))));
    Tick(QStringLiteral("Use gamepads"));
    ASSERT_EQ(Dialogs.Errors.size(), 1U);
    const std::string& error = Dialogs.Errors.front();
    EXPECT_EQ(error.find("Gamepads cannot be used: the gamepad module libbrikavo_gamepad.so"), 0U) << error;
    EXPECT_NE(
        error.find(Folder.File(QStringLiteral("libbrikavo_gamepad.so")).toStdString() + ": no such file"),
        std::string::npos)
        << error;
    Dialogs.Errors.clear();
    EXPECT_FALSE(Form->GameOptions().Gamepads);
    EXPECT_TRUE(StoredOptions().contains(QStringLiteral("Gamepads=0\r\n"))) << StoredOptions().toStdString();
    EXPECT_FALSE(Ticked(&TGameOptions::Gamepads));

    ClickStart();
    EXPECT_EQ(Form->Field().GetState(), psPlaying);
    const int x = Form->Field().Values().FigX;
    Press(Qt::Key_Left);
    EXPECT_LT(Form->Field().Values().FigX, x);
}

} // namespace
