/*
 * Drives the main window's commands with keys, command numbers, gamepad edges and focus changes,
 * and reads the outcome from a fake field and a recording window. Keys that steer a figure ask the
 * window to click a painted button, and the recording window only notes the click, so such keys
 * leave no field call; command numbers reach the field directly. A drop runs inside RunCommand(8)
 * and handles events between its steps, so the tests post keys from the field's OnTick hook to act
 * in the middle of one.
 */
#include "fakes.h"
#include "maincommands.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Stands in for the main window's key handlers: keys reach the commands the
// way the window passes them on.
class TKeyWidget final : public QWidget {
public:
    explicit TKeyWidget(TMainCommands& commands)
        : Commands(commands)
    {
    }

protected:
    void keyPressEvent(QKeyEvent* event) override { Commands.KeyDown(event->key()); }
    void keyReleaseEvent(QKeyEvent* event) override
    {
        // A held key may send repeated releases while it is still down. Passing those on would end
        // a step-by-step drop too early.
        if (!event->isAutoRepeat())
            Commands.KeyUp();
    }

private:
    // Only a reference, so the commands have to outlive the widget; the fixture declares them
    // first for that reason.
    TMainCommands& Commands;
};

class MainCommandsTest : public testing::Test {
protected:
    // Posts a key event; it is delivered by the next event processing, which
    // in a drop is the wait between two steps.
    void PostKey(QEvent::Type type, int key)
    {
        // The event must come from new, since the queue takes it over and deletes it after
        // delivery.
        QCoreApplication::postEvent(&Keys, new QKeyEvent(type, key, Qt::NoModifier));
    }

    TFakeField Field;
    TRecordingWindow Window;
    TScriptedDialogs Dialogs;
    TQtDropPacer Pacer;
    // Built on the four objects above, which therefore have to be declared before it.
    TMainCommands Commands { Field, Window, Dialogs, Pacer };
    TKeyWidget Keys { Commands };
};

TEST_F(MainCommandsTest, DropRunsToTheLandingWithoutWaitingForTheFirstStep)
{
    Field.StepsToLanding = 5;
    Commands.RunCommand(8);
    EXPECT_EQ(Field.Ticks, 5);
    // Reaching the ground does not by itself clear DropActive; it is still set when RunCommand
    // returns.
    EXPECT_TRUE(Commands.DropActive);
}

// Pausing in the middle of a drop must end the drop at the next step (the
// paused field's Tick fails) and leave DropActive set, so that the Down key
// does nothing until a figure lands while the Drop button still drops.
TEST_F(MainCommandsTest, PauseKeyInTheMiddleOfADropEndsItAndLeavesDropActive)
{
    Field.StepsToLanding = 20;
    // P is posted during tick 3 and delivered in the wait after it. Tick 4 then meets a paused
    // field and fails, but is still counted, which gives the 4 below.
    Field.OnTick = [this](int tick) {
        if (tick == 3)
            PostKey(QEvent::KeyPress, Qt::Key_P);
    };
    Commands.RunCommand(8);
    EXPECT_EQ(Field.Ticks, 4);
    EXPECT_EQ(Field.State(), TPlayState::Paused);
    EXPECT_TRUE(Commands.DropActive);

    Field.OnTick = nullptr;
    // Resumes on the field itself, so that nothing in the commands has a chance to clear
    // DropActive before Down is tried.
    Field.TogglePause();
    Commands.KeyDown(Qt::Key_Down);
    EXPECT_TRUE(Window.Clicks.empty()) << "Down must not click while DropActive is left set";

    Commands.RunCommand(8);
    // Of the 4 ticks counted so far only 3 moved the figure, so 20 - 3 = 17 steps remain and the
    // count ends at 21. RunCommand(8) does not ask DropActive, unlike the Down key.
    EXPECT_EQ(Field.Ticks, 4 + 20 - 3) << "the Drop button drops the rest of the way";
}

TEST_F(MainCommandsTest, StepByStepDropEndsOneStepAfterAKeyIsReleased)
{
    Field.Settings.StepByStepDown = true;
    // The release is posted in tick 2 and arrives in the wait after it; one more step is made, so
    // the count is 3. The drop ends but the game plays on.
    Field.OnTick = [this](int tick) {
        if (tick == 2)
            PostKey(QEvent::KeyRelease, Qt::Key_Down);
    };
    Commands.RunCommand(8);
    EXPECT_EQ(Field.Ticks, 3);
    EXPECT_FALSE(Commands.DropActive);
    EXPECT_EQ(Field.State(), TPlayState::Playing);
}

TEST_F(MainCommandsTest, NormalDropIgnoresKeyReleases)
{
    Field.StepsToLanding = 6;
    // The same release as in the step-by-step test, but with that setting left alone: the figure
    // goes all 6 steps.
    Field.OnTick = [this](int tick) {
        if (tick == 2)
            PostKey(QEvent::KeyRelease, Qt::Key_Down);
    };
    Commands.RunCommand(8);
    EXPECT_EQ(Field.Ticks, 6);
}

TEST_F(MainCommandsTest, MovesDuringADropReachTheFieldBetweenSteps)
{
    Field.StepsToLanding = 6;
    Field.OnTick = [this](int tick) {
        if (tick == 2)
            PostKey(QEvent::KeyPress, Qt::Key_Left);
    };
    Commands.RunCommand(8);
    // The click is noted while the drop is under way, and the drop still makes its 6 steps: a move
    // neither ends nor restarts it.
    ASSERT_EQ(Window.Clicks.size(), 1U);
    EXPECT_EQ(Window.Clicks[0], TKeyButton::Left);
    EXPECT_EQ(Field.Ticks, 6);
}

// One key pressed on fresh objects. Clicks are what the window was asked to press, Calls what the
// field was told directly, and Hides how often the window was hidden; a case lists all three, so
// an unwanted side effect fails it as well.
struct TKeyCase {
    const char* Name;
    int Key;
    bool DropActive;
    std::vector<TKeyButton> Clicks;
    std::vector<std::string> Calls;
    int Hides;
};

class KeyTableTest : public testing::TestWithParam<TKeyCase> { };

TEST_P(KeyTableTest, KeyDoesWhatTheTableSays)
{
    const TKeyCase& c = GetParam();
    TFakeField field;
    TRecordingWindow window;
    TScriptedDialogs dialogs;
    TQtDropPacer pacer;
    TMainCommands commands(field, window, dialogs, pacer);
    // Set by hand, which gives the state of a running drop without running one.
    commands.DropActive = c.DropActive;
    commands.KeyDown(c.Key);
    EXPECT_EQ(window.Clicks, c.Clicks);
    EXPECT_EQ(field.Calls, c.Calls);
    EXPECT_EQ(window.Hides, c.Hides);
}

// Only Down is held back while a drop runs; Left still clicks. Escape gives the click, pauses the
// game and hides the window once, and keys without a command leave all three records empty.
INSTANTIATE_TEST_SUITE_P(Keys, KeyTableTest,
    testing::Values(TKeyCase { "Left", Qt::Key_Left, false, { TKeyButton::Left }, {}, 0 },
        TKeyCase { "Up", Qt::Key_Up, false, { TKeyButton::Rotate }, {}, 0 },
        TKeyCase { "Right", Qt::Key_Right, false, { TKeyButton::Right }, {}, 0 },
        TKeyCase { "Down", Qt::Key_Down, false, { TKeyButton::Drop }, {}, 0 },
        TKeyCase { "DownWhileDropping", Qt::Key_Down, true, {}, {}, 0 },
        TKeyCase { "LeftWhileDropping", Qt::Key_Left, true, { TKeyButton::Left }, {}, 0 },
        TKeyCase { "P", Qt::Key_P, false, {}, { "TogglePause" }, 0 },
        TKeyCase { "Escape", Qt::Key_Escape, false, {}, { "Click", "TogglePause" }, 1 },
        TKeyCase { "Space", Qt::Key_Space, false, {}, {}, 0 }, TKeyCase { "A", Qt::Key_A, false, {}, {}, 0 }),
    [](const testing::TestParamInfo<TKeyCase>& info) { return info.param.Name; });

// The player's keys replace the game's own: a key moved elsewhere stops
// doing what it did, and the start/stop key goes on with a paused game.
struct TPlayerKeyCase {
    const char* Name;
    int Key;
    TPlayState State;
    std::vector<TKeyButton> Clicks;
    std::vector<std::string> Calls;
};

class PlayerKeysTest : public testing::TestWithParam<TPlayerKeyCase> { };

TEST_P(PlayerKeysTest, KeyDoesWhatThePlayersTableSays)
{
    const TPlayerKeyCase& c = GetParam();
    TFakeField field;
    // Written straight into the fake, so that reaching the state leaves no entry in Calls.
    field.State_ = c.State;
    TRecordingWindow window;
    TScriptedDialogs dialogs;
    TQtDropPacer pacer;
    TMainCommands commands(field, window, dialogs, pacer);
    // An empty right side unbinds a command and two names give it two keys. Commands the text does
    // not mention keep their usual keys, as the RightStays case shows. The ASSERT comes before the
    // bindings are used, so a text that cannot be read does not show up as wrong keys.
    const auto read = ParseKeyBindings("Left=A\nDrop=S Space\nPause=\nStartStop=Return\n", "keys.cfg");
    ASSERT_TRUE(read.Result.Ok()) << read.Result.Message();
    commands.Keys = read.Bindings;
    commands.KeyDown(c.Key);
    EXPECT_EQ(window.Clicks, c.Clicks);
    EXPECT_EQ(field.Calls, c.Calls);
}

// Return depends on the state: it starts a stopped game and ends a running one by the same
// StartStop, resumes a paused one by TogglePause, and does nothing over the best scores.
INSTANTIATE_TEST_SUITE_P(Keys, PlayerKeysTest,
    testing::Values(TPlayerKeyCase { "A", Qt::Key_A, TPlayState::Playing, { TKeyButton::Left }, {} },
        TPlayerKeyCase { "LeftArrowFreed", Qt::Key_Left, TPlayState::Playing, {}, {} },
        TPlayerKeyCase { "SecondDropKey", Qt::Key_Space, TPlayState::Playing, { TKeyButton::Drop }, {} },
        TPlayerKeyCase { "RightStays", Qt::Key_Right, TPlayState::Playing, { TKeyButton::Right }, {} },
        TPlayerKeyCase { "PauseUnbound", Qt::Key_P, TPlayState::Playing, {}, {} },
        TPlayerKeyCase { "StartWhenStopped", Qt::Key_Return, TPlayState::Stopped, {}, { "StartStop" } },
        TPlayerKeyCase { "EndWhenPlaying", Qt::Key_Return, TPlayState::Playing, {}, { "StartStop" } },
        TPlayerKeyCase { "GoOnWhenPaused", Qt::Key_Return, TPlayState::Paused, {}, { "TogglePause" } },
        TPlayerKeyCase { "NothingOverBestScores", Qt::Key_Return, TPlayState::BestScores, {}, {} }),
    [](const testing::TestParamInfo<TPlayerKeyCase>& info) { return info.param.Name; });

struct TCommandCase {
    int Command;
    std::vector<std::string> Calls;
};

class CommandTableTest : public testing::TestWithParam<TCommandCase> { };

TEST_P(CommandTableTest, CommandNumberReachesItsFieldOperation)
{
    TFakeField field;
    // Lets command 8 land on its first step, so that its tick count is exactly 1.
    field.StepsToLanding = 1;
    TRecordingWindow window;
    TScriptedDialogs dialogs;
    TQtDropPacer pacer;
    TMainCommands commands(field, window, dialogs, pacer);
    commands.RunCommand(GetParam().Command);
    EXPECT_EQ(field.Calls, GetParam().Calls);
    EXPECT_EQ(field.Ticks, GetParam().Command == 8 ? 1 : 0);
    EXPECT_EQ(commands.DropActive, GetParam().Command == 8);
}

// Numbers 0 and 9 lie outside the commands 1 to 8 and do nothing, and 1 and 2 both reach
// StartStop. Command 8 has no calls because its steps are counted in Ticks instead.
INSTANTIATE_TEST_SUITE_P(Commands, CommandTableTest,
    testing::Values(TCommandCase { 0, {} }, TCommandCase { 1, { "StartStop" } },
        TCommandCase { 2, { "StartStop" } }, TCommandCase { 3, { "TogglePause" } },
        TCommandCase { 4, { "ToggleBestScores" } }, TCommandCase { 5, { "MoveLeft" } },
        TCommandCase { 6, { "Rotate" } }, TCommandCase { 7, { "MoveRight" } }, TCommandCase { 8, {} },
        TCommandCase { 9, {} }),
    [](const testing::TestParamInfo<TCommandCase>& info) {
        // GoogleTest allows only letters, digits and underscores in a case's name, so the bare
        // number gets a word in front.
        return "Command" + std::to_string(info.param.Command);
    });

TEST_F(MainCommandsTest, LosingTheFocusPausesAndRegainingItResumes)
{
    Commands.Deactivated();
    EXPECT_EQ(Field.State(), TPlayState::Paused);
    // The flag remembers that the lost focus paused the game and not the player. Activated resumes
    // only by it, and clears it so that it serves once.
    EXPECT_TRUE(Commands.PausedByDeactivate);
    Commands.Activated();
    EXPECT_EQ(Field.State(), TPlayState::Playing);
    EXPECT_FALSE(Commands.PausedByDeactivate);
}

TEST_F(MainCommandsTest, AGamePausedByThePlayerStaysPausedWhenTheFocusReturns)
{
    Field.State_ = TPlayState::Paused;
    // The game is already paused, so there is nothing to pause and nothing to remember; with no
    // call recorded, the game was not even resumed and paused again in between.
    Commands.Deactivated();
    Commands.Activated();
    EXPECT_EQ(Field.State(), TPlayState::Paused);
    EXPECT_TRUE(Field.Calls.empty());
}

TEST_F(MainCommandsTest, MinimizeHidesAndPausesARunningGameOnly)
{
    Commands.Minimize();
    EXPECT_EQ(Window.Hides, 1);
    EXPECT_EQ(Field.State(), TPlayState::Paused);
    // Pausing is a toggle on the field, so Minimize has to look at the state first; toggling
    // blindly would set the game going behind a hidden window.
    Commands.Minimize();
    EXPECT_EQ(Window.Hides, 2);
    EXPECT_EQ(Field.State(), TPlayState::Paused) << "a paused game must not be resumed";
}

// Answer is what the scripted dialog replies. Where Questions is 0 it is not asked for, and those
// rows set it to false to show that the change goes through without it.
struct TFallCase {
    const char* Name;
    TPlayState State;
    bool Answer;
    bool Accepted;
    bool BottomUpAfter;
    std::size_t Questions;
    std::vector<std::string> Calls;
};

class FallDirectionTest : public testing::TestWithParam<TFallCase> { };

TEST_P(FallDirectionTest, PausedGameIsEndedAndRestartedOnlyWhenThePlayerAgrees)
{
    const TFallCase& c = GetParam();
    TFakeField field;
    field.State_ = c.State;
    TRecordingWindow window;
    TScriptedDialogs dialogs;
    dialogs.Answer = c.Answer;
    TQtDropPacer pacer;
    TMainCommands commands(field, window, dialogs, pacer);
    // Asks for falling upwards, with no parent window. The result is false only where the player
    // refuses, and then the setting stays as it was.
    EXPECT_EQ(commands.ChangeFallDirection(nullptr, true), c.Accepted);
    EXPECT_EQ(field.Settings.BottomUpFalling, c.BottomUpAfter);
    EXPECT_EQ(dialogs.Questions.size(), c.Questions);
    EXPECT_EQ(field.Calls, c.Calls);
}

// The order of calls matters in PausedYes: the first StartStop ends the paused game, the direction
// changes while none is running, and the second StartStop begins a new one. Only a paused game
// raises the question.
INSTANTIATE_TEST_SUITE_P(States, FallDirectionTest,
    testing::Values(TFallCase { "PausedYes", TPlayState::Paused, true, true, true, 1,
                        { "Click", "StartStop", "BottomUp", "StartStop" } },
        TFallCase { "PausedNo", TPlayState::Paused, false, false, false, 1, { "Click" } },
        TFallCase { "Stopped", TPlayState::Stopped, false, true, true, 0, { "Click", "BottomUp" } },
        TFallCase { "BestScoresOverPausedGame", TPlayState::BestScores, false, true, true, 0,
            { "Click", "BottomUp" } }),
    [](const testing::TestParamInfo<TFallCase>& info) { return info.param.Name; });

} // namespace

// A gamepad feeds the commands of the keys it stands for: the same clicks on
// the painted buttons, P's pause, Down's rule that a running drop is not
// restarted, and a release that ends a step-by-step drop.
TEST_F(MainCommandsTest, GamepadCommandsRunAsTheirKeys)
{
    using TEdge = TPadCommand::TEdge;
    Commands.PadCommand({ TPadAction::Left, TEdge::Press });
    Commands.PadCommand({ TPadAction::Rotate, TEdge::Press });
    Commands.PadCommand({ TPadAction::Right, TEdge::Press });
    Commands.PadCommand({ TPadAction::Drop, TEdge::Press });
    // Set by hand because the recording window does not carry out the Drop click. The second Drop
    // press is then ignored, which leaves four clicks from five presses.
    Commands.DropActive = true;
    Commands.PadCommand({ TPadAction::Drop, TEdge::Press });
    EXPECT_EQ(Window.Clicks,
        (std::vector<TKeyButton> {
            TKeyButton::Left, TKeyButton::Rotate, TKeyButton::Right, TKeyButton::Drop }));

    // Without this setting a release does not end a drop.
    Field.SetStepByStepDown(true);
    Commands.PadCommand({ TPadAction::Drop, TEdge::Release });
    EXPECT_FALSE(Commands.DropActive);

    Commands.PadCommand({ TPadAction::Pause, TEdge::Press });
    Commands.PadCommand({ TPadAction::Pause, TEdge::Release });
    // Pause acts on the press alone; were the release to count too, the game would be running
    // again. It reaches the field directly, so the clicks stay at 4.
    EXPECT_EQ(std::count(Field.Calls.begin(), Field.Calls.end(), "TogglePause"), 1);
    EXPECT_EQ(Window.Clicks.size(), 4U);
}

namespace {

// The keys of modern games: the new-game key starts only a stopped game (as
// the Start button does), soft drop and Escape's pause act only with their
// options on.
TEST_F(MainCommandsTest, NewGameSoftDropAndEscapeFollowTheirOptions)
{
    Field.State_ = TPlayState::Stopped;
    // The key after F1, that is F2, is bound to the new game by default.
    Commands.KeyDown(KeyCodes::F1 + 1);
    EXPECT_EQ(Field.State(), TPlayState::Playing);
    // BoundKey turns a key and the state of Ctrl into the code to look up: N with Ctrl gives the
    // new-game key's other form, while Left with Ctrl comes back as plain Left, so a held Ctrl
    // does not block steering.
    Commands.KeyDown(BoundKey(Commands.Keys, 'N', true));
    EXPECT_EQ(Field.State(), TPlayState::Playing) << "a running game is not ended";
    EXPECT_EQ(std::count(Field.Calls.begin(), Field.Calls.end(), "StartStop"), 1);
    EXPECT_EQ(BoundKey(Commands.Keys, KeyCodes::Left, true), KeyCodes::Left) << "Ctrl+Left is Left";

    // Gives Down to the soft drop in place of the full drop. The binding alone is not enough:
    // until Modern.SoftDrop is set, the key makes no call to the field.
    UseSoftDropKeys(Commands.Keys, true);
    Field.Calls.clear();
    Commands.KeyDown(KeyCodes::Down);
    EXPECT_TRUE(Field.Calls.empty()) << "soft drop is off";
    Commands.Modern.SoftDrop = true;
    Commands.KeyDown(KeyCodes::Down);
    EXPECT_EQ(Field.Calls, std::vector<std::string> { "SoftDrop" });

    // With the option on, Escape toggles the pause and leaves the window alone. With it off again,
    // the last press hides the window and pauses the game, which the second press had set running.
    Commands.Modern.EscapePauses = true;
    Commands.KeyDown(KeyCodes::Escape);
    EXPECT_EQ(Field.State(), TPlayState::Paused);
    Commands.KeyDown(KeyCodes::Escape);
    EXPECT_EQ(Field.State(), TPlayState::Playing);
    EXPECT_EQ(Window.Hides, 0) << "the window stays";
    Commands.Modern.EscapePauses = false;
    Commands.KeyDown(KeyCodes::Escape);
    EXPECT_EQ(Field.State(), TPlayState::Paused);
    EXPECT_EQ(Window.Hides, 1);
}

} // namespace
