// The main window's extras: the colour-blind aid, the latency readout and
// the gamepads.
#include "mainf.h"

#include "moduleloader.h"
#include "viewboxes.h"

#include <QMetaObject>

// At start, once the field and its menu are there: the extras the options
// file holds, from all off.
void TMainForm::StartExtras()
{
    const TGameOptions stored = Options;
    Options.KindSymbols = false;
    Options.LatencyReadout = false;
    Options.Gamepads = false;
    ApplyExtras(stored);
}

void TMainForm::ApplyExtras(const TGameOptions& options)
{
    const TGameOptions before = Options;
    Options.KindSymbols = options.KindSymbols;
    Options.LatencyReadout = options.LatencyReadout;
    Options.Gamepads = options.Gamepads;
    if (options.KindSymbols != before.KindSymbols) {
        if (auto* graphic = dynamic_cast<TStakkoGraphic*>(Field_->GraphicObject())) {
            graphic->SetKindSymbols(options.KindSymbols);
            // The falling figure shows the change at its next step; the
            // next-figure box at once.
            if (Field_->GetState() != psStopped) {
                graphic->PrepareFigure(Field_->GetCurrentFigure());
                Field_->DrawNextFigure();
            }
        }
    }
    if (options.LatencyReadout != before.LatencyReadout)
        ShowLatency();
    if (options.Gamepads && !Gamepads && !StartGamepads())
        Options.Gamepads = false;
    else if (!options.Gamepads)
        Gamepads.reset();
}

// Loads the gamepad module and starts its pad thread; false (and the player
// told why) when the module cannot be loaded.
bool TMainForm::StartGamepads()
{
    const TModuleSymbol module = LoadModuleSymbol(
        ModuleFolders(), QString::fromLatin1(GamepadModuleFileName), CreateGamepadInputSymbol);
    if (!module.Function) {
        Dialogs.ShowError(this,
            //: %1 is a file name, %2 the loader's reasons.
            tr("Gamepads cannot be used: the gamepad module %1 could not be loaded.\n\n%2")
                .arg(QString::fromLatin1(GamepadModuleFileName), module.Errors.trimmed()));
        return false;
    }
    const auto create = reinterpret_cast<TCreateGamepadInput>(module.Function);
    Gamepads.reset(create([this](const TPadNotice& notice) {
        QMetaObject::invokeMethod(
            this, [this, notice] { Guard([&] { PadNotice(notice); }); }, Qt::QueuedConnection);
    }));
    const std::string error = Gamepads->Start();
    if (!error.empty()) {
        Gamepads.reset();
        ShowError(error);
    }
    return true;
}

void TMainForm::RouteLatency()
{
    PaintBox->OnUpdateRequested = [this] {
        if (Options.LatencyReadout)
            Latency_.ViewChanged();
    };
    PaintBox->OnPainted = [this] {
        if (!Options.LatencyReadout)
            return;
        const int before = Latency_.SampleCount();
        Latency_.FrameShown();
        if (Latency_.SampleCount() != before || PaintBox->CornerText().isEmpty())
            ShowLatency();
    };
}

// The readout: the median in milliseconds, or a dash before the first press.
void TMainForm::ShowLatency()
{
    if (!Options.LatencyReadout) {
        PaintBox->SetCornerText({});
        return;
    }
    const auto median = Latency_.Median();
    const QString value
        = median ? QString::number(static_cast<double>(*median) / 1000.0, 'f', 1) : QStringLiteral("-");
    //: A readout in a corner of the field: the time from a key press to the frame that shows it.
    PaintBox->SetCornerText(tr("key to frame: %1 ms").arg(value));
}

void TMainForm::PadNotice(const TPadNotice& notice)
{
    // Notices queued before the option went off are dropped.
    if (!Gamepads)
        return;
    switch (notice.Kind) {
    case TPadNotice::TKind::Command: {
        const TPadCommand& command = notice.Command;
        TimedPress(PadKeyAction(command, Commands_->DropActive), [&] { Commands_->PadCommand(command); });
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
void TMainForm::PadPlugged(const std::string& name, bool attached)
{
    const QString pad = QString::fromStdString(name);
    QString note = attached ? tr("Gamepad plugged in: %1.").arg(pad) : tr("Gamepad unplugged: %1.").arg(pad);
    if (Field_->GetState() == psPlaying) {
        Commands_->PausedByDeactivate = false;
        Field_->TogglePause();
        //: Follows "Gamepad plugged in: NAME." P is the pause key, Start the pad's button.
        note += tr(" Paused: press P or Start to play on.");

    } else if (Field_->GetState() != psPaused) {
        return;
    }
    PaintBox->SetNote(note);
}
