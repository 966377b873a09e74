#include "maincommands.h"

#include "dialogs.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace {

constexpr int NormalDropWait = 17;
constexpr int StepDropWait = 25;

} // namespace

void TQtDropPacer::ProcessPending()
{
    QCoreApplication::processEvents();
}

void TQtDropPacer::Wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

TKeyAction KeyDownAction(int qtKey, bool dropActive)
{
    switch (qtKey) {
    case Qt::Key_Left:
        return TKeyAction::ClickLeft;
    case Qt::Key_Up:
        return TKeyAction::ClickRotate;
    case Qt::Key_Right:
        return TKeyAction::ClickRight;
    case Qt::Key_Down:
        return dropActive ? TKeyAction::None : TKeyAction::ClickDrop;
    case Qt::Key_P:
        return TKeyAction::TogglePause;
    case Qt::Key_Escape:
        return TKeyAction::Minimize;
    default:
        return TKeyAction::None;
    }
}

TKeyAction PadKeyAction(const TPadCommand& command, bool dropActive)
{
    if (command.Edge == TPadCommand::TEdge::Release)
        return TKeyAction::None;
    switch (command.Action) {
    case TPadAction::Left:
        return KeyDownAction(Qt::Key_Left, dropActive);
    case TPadAction::Right:
        return KeyDownAction(Qt::Key_Right, dropActive);
    case TPadAction::Rotate:
        return KeyDownAction(Qt::Key_Up, dropActive);
    case TPadAction::Drop:
        return KeyDownAction(Qt::Key_Down, dropActive);
    case TPadAction::Pause:
        return KeyDownAction(Qt::Key_P, dropActive);
    }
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
        DropActive = true;
        CmdDrop();
        break;
    default:
        break;
    }
}

void TMainCommands::CmdDrop()
{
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
    RunAction(KeyDownAction(qtKey, DropActive));
}

void TMainCommands::PadCommand(const TPadCommand& command)
{
    if (command.Edge == TPadCommand::TEdge::Release)
        KeyUp();
    else
        RunAction(PadKeyAction(command, DropActive));
}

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
    case TKeyAction::TogglePause:
        Field.TogglePause();
        break;
    case TKeyAction::Minimize:
        Minimize();
        break;
    case TKeyAction::None:
        break;
    }
}

void TMainCommands::KeyUp()
{
    if (Field.Controls().StepByStepDown)
        DropActive = false;
}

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
    if (Field.State() == TPlayState::Playing)
        Field.TogglePause();
}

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
    Field.SetStopPictureRotation(!on);
}

bool TMainCommands::ChangeFallDirection(QWidget* parent, bool on)
{
    Field.PlayClick();
    bool startAgain = false;
    if (Field.State() == TPlayState::Paused) {
        if (!Dialogs.AskYesNo(parent,
                QStringLiteral("In order to change falling direction you "
                               "must start new game. Start now?")))
            return false;
        Field.StartStop();
        startAgain = true;
    }
    Field.SetBottomUpFalling(on);
    if (startAgain)
        Field.StartStop();
    return true;
}
