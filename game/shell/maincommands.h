#pragma once

#include "fieldcontrol.h"
#include "gamekeys.h"
#include "gamepadmapper.h"

class IDialogs;
class QWidget;

// How the drop loop waits between two steps: the events that arrive meanwhile
// (timer ticks, keys, clicks) are handled during the wait.
class IDropPacer {
public:
    virtual ~IDropPacer() = default;
    virtual void ProcessPending() = 0;
    virtual void Wait(int milliseconds) = 0;
};

// Waits in a nested Qt event loop.
class TQtDropPacer final : public IDropPacer {
public:
    void ProcessPending() override;
    void Wait(int milliseconds) override;
};

// The painted buttons the arrow keys click.
enum class TKeyButton { Left, Rotate, Right, Drop };

// What one key press asks for.
enum class TKeyAction {
    None,
    ClickLeft,
    ClickRotate,
    ClickRight,
    ClickDrop,
    SoftDrop,
    TogglePause,
    Minimize,
    StartStop,
    NewGame,
    Options,
    Help
};

// The control options of modern games, off as designed.
struct TModernControls {
    // The soft-drop keys act; off, they do nothing.
    bool SoftDrop = false;
    // The minimize keys pause (and resume) the game instead.
    bool EscapePauses = false;
};

// The key code of a press as the bindings hold it: with Ctrl held, the
// Ctrl+ form when that is bound, else the plain key.
[[nodiscard]] int BoundKey(const TKeyBindings& keys, int qtKey, bool ctrl);

// What the commands ask of the main window itself.
class IMainWindowActions {
public:
    virtual ~IMainWindowActions() = default;
    // A synthetic left click on a painted button, run through its button set
    // exactly as a click of the mouse.
    virtual void ClickButton(TKeyButton button) = 0;
    // Hides the window to the tray (or minimizes it where there is no tray).
    virtual void HideWindow() = 0;
};

// The key table of the main window with the player's keys: moving, rotating
// and dropping click painted buttons (dropping only while no drop runs).
[[nodiscard]] TKeyAction KeyDownAction(const TKeyBindings& keys, int qtKey, bool dropActive);
// With the game's own keys: the arrows click painted buttons, P pauses,
// Escape hides the window, F1 opens the help.
[[nodiscard]] TKeyAction KeyDownAction(int qtKey, bool dropActive);
// The key action a gamepad's press stands for (None for a release): its
// d-pad and stick are the arrows, its Start button is P.
[[nodiscard]] TKeyAction PadKeyAction(const TPadCommand& command, bool dropActive);

// The main window's command table and the flags the controls share with the
// field: the painted buttons deliver command numbers 1 to 8 here, the keys and
// the focus changes arrive here as well.
class TMainCommands {
public:
    TMainCommands(IFieldControl& field, IMainWindowActions& window, IDialogs& dialogs, IDropPacer& pacer);

    // Commands 1 and 2 start or end a game, 3 pauses, 4 shows the best scores,
    // 5 to 7 move and rotate, 8 drops the figure. Other numbers do nothing.
    void RunCommand(int command);
    // Drops the falling figure while DropActive is set: one step at once, then
    // one step per 17 ms (25 ms step by step, the key held), until it lands.
    void CmdDrop();

    // A key was pressed (auto-repeats included: holding an arrow repeats its
    // click).
    void KeyDown(int qtKey);
    // What a key (or another input device) asks for. Help and the options page are the window's own
    // and does nothing here.
    void RunAction(TKeyAction action);
    // A key was released (auto-repeat releases excluded by the caller).
    void KeyUp();
    // A gamepad's command, run exactly as the key it stands for: the arrows'
    // clicks, P, and a release as a key's release.
    void PadCommand(const TPadCommand& command);

    // The program lost or regained the focus.
    void Deactivated();
    void Activated();
    // The minimize command (button and Escape): hides the window, then pauses a
    // running game.
    void Minimize();

    // The field's context menu: opening it pauses a running game.
    void MenuAboutToOpen();
    void SetRotDirLeft(bool on);
    void SetStepByStepDown(bool on);
    void SetPictureRotation(bool on);
    // Changes the fall direction; a paused game must be ended first, which the
    // player is asked about. False when the player refused: the menu tick goes
    // back.
    bool ChangeFallDirection(QWidget* parent, bool on);

    bool DropActive = false;
    bool PausedByDeactivate = false;
    TModernControls Modern;
    // The player's keys (keys.cfg), the game's own until read.
    TKeyBindings Keys = TKeyBindings::Defaults();

private:
    void StartStopKey();
    void NewGameKey();

    IFieldControl& Field;
    IMainWindowActions& Window;
    IDialogs& Dialogs;
    IDropPacer& Pacer;
};
