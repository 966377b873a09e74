#pragma once

#include "gameoptions.h"
#include "gamepadinput.h"
#include "latencymeter.h"
#include "maincommands.h"

#include <QCoreApplication>
#include <QObject>
#include <QStringList>

#include <memory>

class IDialogs;
class QWidget;
class TPaintBox;
class TStakkoPole;
class TTrayIcon;

// Which extras are on.
struct TExtraOptions {
    bool KindSymbols = false;
    bool LatencyReadout = false;
    bool Gamepads = false;
};

// What the extras are made with; all of it outlives them.
struct TMainExtrasParts {
    QWidget& Window; // the error boxes' parent, and what the tray brings back
    IDialogs& Dialogs;
    TStakkoPole& Field;
    TMainCommands& Commands;
    TPaintBox& FieldBox; // shows the readout and the gamepads' notes
    // Where the gamepad module is looked for, in order.
    QStringList ModuleFolders;
    QString DataDir; // the tray's pictures
};

// The main window's extras: the colour-blind aid, the key-to-frame latency
// readout, the gamepads (their module and pad thread) and the tray icon.
// All start off.
class TMainExtras final {
    Q_DECLARE_TR_FUNCTIONS(TMainExtras)

public:
    explicit TMainExtras(const TMainExtrasParts& parts);
    // The pad thread stops first: its notices reach the field.
    ~TMainExtras();

    // Turns the extras (KindSymbols, LatencyReadout, Gamepads of options; the
    // rest is left as it is) on or off at once. Gamepads load their module
    // first: a module that cannot be loaded is reported and the option goes
    // off; a pad thread that cannot start is reported and the option stays on
    // without pads.
    void Apply(const TGameOptions& options);
    [[nodiscard]] const TExtraOptions& On() const { return On_; }
    [[nodiscard]] const TLatencyMeter& Latency() const { return Latency_; }

    // Runs a key's (or pad's) command, timed for the latency readout.
    template <typename F> void TimedPress(TKeyAction action, F&& run);
    // Runs a painted button's command, timed for the readout.
    template <typename F> void TimedCommand(F&& run);

    // The tray icon, made once the window is first on the screen.
    void CreateTray();

private:
    void RouteLatency();
    [[nodiscard]] bool StartGamepads();
    void ShowLatency();
    // A notice of the gamepad thread, on the user-interface thread.
    void PadNotice(const TPadNotice& notice);
    void PadPlugged(const std::string& name, bool attached);
    template <typename F> void Guard(F&& handler);

    QWidget& Window;
    IDialogs& Dialogs;
    TStakkoPole& Field;
    TMainCommands& Commands;
    TPaintBox& FieldBox;
    QStringList ModuleFolders;
    QString DataDir;
    TExtraOptions On_;
    TLatencyMeter Latency_;
    std::unique_ptr<TTrayIcon> Tray;
    // The pad thread's notices are queued to this; they go with it.
    QObject NoticeReceiver;
    std::unique_ptr<IGamepadInput> Gamepads;
};

template <typename F> void TMainExtras::TimedPress(TKeyAction action, F&& run)
{
    const bool timed = On_.LatencyReadout && action != TKeyAction::None && action != TKeyAction::Minimize
        && action != TKeyAction::Help && action != TKeyAction::Options;
    if (timed)
        Latency_.Pressed();
    // The arrows' commands run later, when their synthetic click arrives (see
    // TimedCommand); the pause and start/stop keys' run here.
    const bool now = timed
        && (action == TKeyAction::TogglePause || action == TKeyAction::StartStop
            || action == TKeyAction::NewGame || action == TKeyAction::SoftDrop);
    if (now)
        Latency_.BeginCommand();
    run();
    if (now)
        Latency_.EndCommand();
}

template <typename F> void TMainExtras::TimedCommand(F&& run)
{
    if (!On_.LatencyReadout) {
        run();
        return;
    }
    Latency_.BeginCommand();
    run();
    Latency_.EndCommand();
}
