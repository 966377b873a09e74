#include "mainextras.h"

#include "gamedialogs.h"
#include "guard.h"
#include "messagetexts.h"
#include "moduleloader.h"
#include "stakkographic.h"
#include "stakkopole.h"
#include "steadyclock.h"
#include "trayicon.h"
#include "viewboxes.h"

#include <QMetaObject>
#include <QWidget>

TMainExtras::TMainExtras(const TMainExtrasParts& parts)
    : Window(parts.Window)
    , Dialogs(parts.Dialogs)
    , Field(parts.Field)
    , Commands(parts.Commands)
    , FieldBox(parts.FieldBox)
    , ModuleFolders(parts.ModuleFolders)
    , DataDir(parts.DataDir)
    , Latency_(TSteadyClock::Instance())
{
    RouteLatency();
}

TMainExtras::~TMainExtras()
{
    Gamepads.reset();
    // The field box outlives this; its drawing goes on without the readout.
    FieldBox.OnUpdateRequested = nullptr;
    FieldBox.OnPainted = nullptr;
}

template <typename F> void TMainExtras::Guard(F&& handler)
{
    Guarded(Dialogs, &Window, std::forward<F>(handler));
}

void TMainExtras::Apply(const TGameOptions& options)
{
    const TExtraOptions before = On_;
    On_ = { options.KindSymbols, options.LatencyReadout, options.Gamepads };
    if (options.KindSymbols != before.KindSymbols) {
        if (auto* graphic = dynamic_cast<TStakkoGraphic*>(Field.GraphicObject())) {
            graphic->SetKindSymbols(options.KindSymbols);
            // The falling figure shows the change at its next step; the
            // next-figure box at once.
            if (Field.GetState() != psStopped) {
                graphic->PrepareFigure(Field.GetCurrentFigure());
                Field.DrawNextFigure();
            }
        }
    }
    if (options.LatencyReadout != before.LatencyReadout)
        ShowLatency();
    if (options.Gamepads && !Gamepads && !StartGamepads())
        On_.Gamepads = false;
    else if (!options.Gamepads)
        Gamepads.reset();
}

void TMainExtras::CreateTray()
{
    Tray = std::make_unique<TTrayIcon>(
        [this] {
            Guard([this] {
                Window.show();
                Window.raise();
                Window.activateWindow();
            });
        },
        DataDir);
}

// Loads the gamepad module and starts its pad thread; false (and the player
// told why) when the module cannot be loaded.
bool TMainExtras::StartGamepads()
{
    const TModuleSymbol module = LoadModuleSymbol(
        ModuleFolders, QString::fromLatin1(GamepadModuleFileName), CreateGamepadInputSymbol);
    if (!module.Function) {
        Dialogs.ShowError(&Window,
            //: %1 is a file name, %2 the loader's reasons.
            tr("Gamepads cannot be used: the gamepad module %1 could not be loaded.\n\n%2")
                .arg(QString::fromLatin1(GamepadModuleFileName), module.Errors.trimmed()));
        return false;
    }
    const auto create = reinterpret_cast<TCreateGamepadInput>(module.Function);
    Gamepads.reset(create([this](const TPadNotice& notice) {
        QMetaObject::invokeMethod(
            &NoticeReceiver, [this, notice] { Guard([&] { PadNotice(notice); }); }, Qt::QueuedConnection);
    }));
    const std::string error = Gamepads->Start();
    if (!error.empty()) {
        Gamepads.reset();
        Dialogs.ShowError(&Window, TranslatedMessage(error));
    }
    return true;
}

void TMainExtras::RouteLatency()
{
    FieldBox.OnUpdateRequested = [this] {
        if (On_.LatencyReadout)
            Latency_.ViewChanged();
    };
    FieldBox.OnPainted = [this] {
        if (!On_.LatencyReadout)
            return;
        const int before = Latency_.SampleCount();
        Latency_.FrameShown();
        if (Latency_.SampleCount() != before || FieldBox.CornerText().isEmpty())
            ShowLatency();
    };
}

// The readout: the median in milliseconds, or a dash before the first press.
void TMainExtras::ShowLatency()
{
    if (!On_.LatencyReadout) {
        FieldBox.SetCornerText({});
        return;
    }
    const auto median = Latency_.Median();
    const QString value
        = median ? QString::number(static_cast<double>(*median) / 1000.0, 'f', 1) : QStringLiteral("-");
    //: A readout in a corner of the field: the time from a key press to the frame that shows it.
    FieldBox.SetCornerText(tr("key to frame: %1 ms").arg(value));
}

void TMainExtras::PadNotice(const TPadNotice& notice)
{
    // Notices queued before the option went off are dropped.
    if (!Gamepads)
        return;
    switch (notice.Kind) {
    case TPadNotice::TKind::Command: {
        const TPadCommand& command = notice.Command;
        TimedPress(PadKeyAction(command, Commands.DropActive), [&] { Commands.PadCommand(command); });
        break;
    }
    case TPadNotice::TKind::Attached:
        PadPlugged(notice.Name, true);
        break;
    case TPadNotice::TKind::Detached:
        PadPlugged(notice.Name, false);
        break;
    }
}

// Plugging a pad in or out during play pauses the game, with a note on the
// field that says why; the note goes when the game runs again.
void TMainExtras::PadPlugged(const std::string& name, bool attached)
{
    const QString pad = QString::fromStdString(name);
    QString note = attached ? tr("Gamepad plugged in: %1.").arg(pad) : tr("Gamepad unplugged: %1.").arg(pad);
    if (Field.GetState() == psPlaying) {
        Commands.PausedByDeactivate = false;
        Field.TogglePause();
        //: Follows "Gamepad plugged in: NAME." P is the pause key, Start the pad's button.
        note += tr(" Paused: press P or Start to play on.");

    } else if (Field.GetState() != psPaused) {
        return;
    }
    FieldBox.SetNote(note);
}
