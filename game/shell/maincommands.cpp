/*
 * Turns keys, pad presses and numbered commands into calls on the field and the window. A key is
 * looked up in the player's bindings, becomes a TKeyAction and goes through RunAction; a pad press
 * joins the same path through PadKeyAction. RunCommand is the other way in and calls the field
 * directly. DropActive links the two: command 8 sets it, CmdDrop loops on it, the mapping of a
 * drop key looks at it, and KeyUp can clear it. PausedByDeactivate pairs Deactivated with
 * Activated.
 */
#include "maincommands.h"

#include "gamedialogs.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <utility>

namespace {

// Milliseconds between two ticks of a drop. Twenty ticks take at least 340 ms at 17 and 500 ms at
// 25.
constexpr int NormalDropWait = 17;
constexpr int StepDropWait = 25;

} // namespace

void TQtDropPacer::ProcessPending()
{
    QCoreApplication::processEvents();
}

// Waits in an event loop of its own instead of sleeping, so painting, timers and key events go on.
// Handlers can therefore run before this returns, and a caller must expect state such as
// DropActive to have changed.
void TQtDropPacer::Wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

namespace {

// What an action of the player's asks for; dropping only while no drop runs.
TKeyAction ActionOf(TKeyCommand command, bool dropActive)
{
    switch (command) {
    case TKeyCommand::Left:
        return TKeyAction::ClickLeft;
    case TKeyCommand::Rotate:
        return TKeyAction::ClickRotate;
    case TKeyCommand::Right:
        return TKeyAction::ClickRight;
    case TKeyCommand::Drop:
        // Waiting inside a drop handles events, so a repeated drop key could otherwise start a
        // second drop within the first.
        return dropActive ? TKeyAction::None : TKeyAction::ClickDrop;
    case TKeyCommand::SoftDrop:
        return TKeyAction::SoftDrop;
    case TKeyCommand::Pause:
        return TKeyAction::TogglePause;
    case TKeyCommand::Minimize:
        return TKeyAction::Minimize;
    case TKeyCommand::StartStop:
        return TKeyAction::StartStop;
    case TKeyCommand::NewGame:
        return TKeyAction::NewGame;
    case TKeyCommand::Options:
        return TKeyAction::Options;
    case TKeyCommand::Help:
        return TKeyAction::Help;
    }
    return TKeyAction::None;
}

} // namespace

TKeyAction KeyDownAction(const TKeyBindings& keys, int qtKey, bool dropActive)
{
    // Qt's key numbers are passed to the bindings unconverted, so both sets of constants must have
    // the same values.
    static_assert(KeyCodes::Left == Qt::Key_Left && KeyCodes::Escape == Qt::Key_Escape
        && KeyCodes::F1 == Qt::Key_F1 && KeyCodes::PageDown == Qt::Key_PageDown
        && KeyCodes::Enter == Qt::Key_Enter && KeyCodes::Space == Qt::Key_Space && 'P' == Qt::Key_P
        && CtrlModifier == Qt::ControlModifier);
    const auto command = keys.CommandOf(qtKey);
    return command ? ActionOf(*command, dropActive) : TKeyAction::None;
}

// A combination with Ctrl wins only if it is bound. Otherwise the plain key is used, so Left still
// works as Left while Ctrl happens to be held.
int BoundKey(const TKeyBindings& keys, int qtKey, bool ctrl)
{
    if (ctrl && keys.CommandOf(qtKey | CtrlModifier))
        return qtKey | CtrlModifier;
    return qtKey;
}

TKeyAction KeyDownAction(int qtKey, bool dropActive)
{
    return KeyDownAction(TKeyBindings::Defaults(), qtKey, dropActive);
}

// A pad's press is the action of the player's it stands for, whatever keys
// the player chose for it.
TKeyAction PadKeyAction(const TPadCommand& command, bool dropActive)
{
    if (command.Edge == TPadCommand::TEdge::Release)
        return TKeyAction::None;
    // Going through the player's commands puts the pad under the same drop rule in ActionOf. A pad
    // action missing from this table does nothing.
    constexpr std::pair<TPadAction, TKeyCommand> Same[] { { TPadAction::Left, TKeyCommand::Left },
        { TPadAction::Right, TKeyCommand::Right }, { TPadAction::Rotate, TKeyCommand::Rotate },
        { TPadAction::Drop, TKeyCommand::Drop }, { TPadAction::Pause, TKeyCommand::Pause } };
    for (const auto& [pad, key] : Same)
        if (pad == command.Action)
            return ActionOf(key, dropActive);
    return TKeyAction::None;
}

TMainCommands::TMainCommands(
    IFieldControl& field, IMainWindowActions& window, IDialogs& dialogs, IDropPacer& pacer)
    : Field(field)
    , Window(window)
    , Dialogs(dialogs)
    , Pacer(pacer)
{
}

void TMainCommands::RunCommand(int command)
{
    switch (command) {
    case 1:
    case 2:
        Field.StartStop();
        break;
    case 3:
        Field.TogglePause();
        break;
    case 4:
        Field.ToggleBestScores();
        break;
    case 5:
        Field.MoveLeft();
        break;
    case 6:
        Field.Rotate();
        break;
    case 7:
        Field.MoveRight();
        break;
    case 8:
        // Must be set before the call, or the loop in CmdDrop would end after its first tick.
        DropActive = true;
        CmdDrop();
        break;
    default:
        break;
    }
}

// Does not return until the drop is over. The controls are read again on each pass, so a change of
// the step-by-step setting takes effect in the middle of a drop.
void TMainCommands::CmdDrop()
{
    // The tick comes before the flag is tested, so a drop stopped during a wait still makes one
    // more tick.
    while (Field.Tick() && DropActive) {
        if (Field.Controls().StepByStepDown) {
            Pacer.ProcessPending();
            Pacer.Wait(StepDropWait);
        } else {
            Pacer.Wait(NormalDropWait);
        }
    }
}

void TMainCommands::KeyDown(int qtKey)
{
    RunAction(KeyDownAction(Keys, qtKey, DropActive));
}

void TMainCommands::PadCommand(const TPadCommand& command)
{
    // Whatever action the pad releases, it counts as a key release.
    if (command.Edge == TPadCommand::TEdge::Release)
        KeyUp();
    else
        RunAction(PadKeyAction(command, DropActive));
}

// Moving, turning and dropping go through the window's buttons, while the other actions call the
// field or this class directly.
void TMainCommands::RunAction(TKeyAction action)
{
    switch (action) {
    case TKeyAction::ClickLeft:
        Window.ClickButton(TKeyButton::Left);
        break;
    case TKeyAction::ClickRotate:
        Window.ClickButton(TKeyButton::Rotate);
        break;
    case TKeyAction::ClickRight:
        Window.ClickButton(TKeyButton::Right);
        break;
    case TKeyAction::ClickDrop:
        Window.ClickButton(TKeyButton::Drop);
        break;
    case TKeyAction::SoftDrop:
        if (Modern.SoftDrop)
            Field.SoftDrop();
        break;
    case TKeyAction::TogglePause:
        Field.TogglePause();
        break;
    case TKeyAction::Minimize:
        // This follows the action and not the key, so with EscapePauses on, whichever key is bound
        // to Minimize pauses instead.
        if (Modern.EscapePauses)
            Field.TogglePause();
        else
            Minimize();
        break;
    case TKeyAction::StartStop:
        StartStopKey();
        break;
    case TKeyAction::NewGame:
        NewGameKey();
        break;
    case TKeyAction::Options:
    case TKeyAction::Help:
    case TKeyAction::None:
        break;
    }
}

// The Start/End button's command where the button takes it; a paused game
// (a restored one among them) goes on, as it cannot be ended paused.
void TMainCommands::StartStopKey()
{
    switch (Field.State()) {
    case TPlayState::Stopped:
    case TPlayState::Playing:
        Field.StartStop();
        break;
    case TPlayState::Paused:
        Field.TogglePause();
        break;
    default:
        break;
    }
}

// The Start button's command, taken only where the button takes it: a
// running or paused game is not ended by a new-game key.
void TMainCommands::NewGameKey()
{
    if (Field.State() == TPlayState::Stopped)
        Field.StartStop();
}

// Letting go stops only a step-by-step drop; otherwise the drop runs on until Tick returns false.
void TMainCommands::KeyUp()
{
    if (Field.Controls().StepByStepDown)
        DropActive = false;
}

// The flag is set only when this call did the pausing, so a game the player paused earlier is not
// resumed by Activated.
void TMainCommands::Deactivated()
{
    if (Field.State() == TPlayState::Playing) {
        Field.TogglePause();
        PausedByDeactivate = true;
    }
}

void TMainCommands::Activated()
{
    if (PausedByDeactivate) {
        Field.TogglePause();
        PausedByDeactivate = false;
    }
}

void TMainCommands::Minimize()
{
    Field.PlayClick();
    Window.HideWindow();
    // The state is read after hiding: if that has already led to Deactivated, the game is paused
    // and another toggle would resume it.
    if (Field.State() == TPlayState::Playing)
        Field.TogglePause();
}

// Leaves PausedByDeactivate alone, so this pause is not one that Activated undoes.
void TMainCommands::MenuAboutToOpen()
{
    if (Field.State() == TPlayState::Playing)
        Field.TogglePause();
}

void TMainCommands::SetRotDirLeft(bool on)
{
    Field.SetRotDirLeft(on);
}

void TMainCommands::SetStepByStepDown(bool on)
{
    Field.SetStepByStepDown(on);
}

void TMainCommands::SetPictureRotation(bool on)
{
    // The field's setting has the opposite sense: rotation on means stop off.
    Field.SetStopPictureRotation(!on);
}

// Returns false, with the direction unchanged, only when the player declines. The question is put
// only for a paused game; in other states the direction is set at once.
bool TMainCommands::ChangeFallDirection(QWidget* parent, bool on)
{
    Field.PlayClick();
    bool startAgain = false;
    if (Field.State() == TPlayState::Paused) {
        if (!Dialogs.AskYesNo(parent,
                QCoreApplication::translate("TMainCommands",
                    "In order to change falling direction you "
                    "must start new game. Start now?")))

            return false;
        Field.StartStop();
        startAgain = true;
    }
    // Set between the two StartStop calls, so that the new game starts with the new direction.
    Field.SetBottomUpFalling(on);
    if (startAgain)
        Field.StartStop();
    return true;
}
