// The main window's side of the game's own options: the game in progress
// kept between runs, the player's keys and the end of the desktop session.
#include "mainf.h"

#include "keysform.h"
#include "messagetexts.h"
#include "optionsform.h"
#include "polemenu.h"
#include "viewboxes.h"

#include <QCoreApplication>
#include <QLabel>

namespace {

QColor ColourOf(TColorRef colour)
{
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

} // namespace

// Beside the settings file, in the working folder.
std::string TMainForm::WorkFile(std::string_view name) const
{
    const std::string folder = FolderOfPath(Field_->SettingsPath());
    return folder.empty() ? std::string(name) : folder + "/" + std::string(name);
}

void TMainForm::LoadPlayerOptions()
{
    Report(ReadGameOptionsFile(WorkFile(GameOptionsFileName), Options));
    Keeper = std::make_unique<TGameKeeper>(*Field_, *this, WorkFile(RestoreFileName));
    Keeper->SetEnabled(Options.KeepGameInProgress);
    auto keys = ReadKeysFile(WorkFile(KeysFileName));
    Report(keys.Result);
    Commands_->Keys = keys.Bindings;
    PoleMenu->IsKeepingGame = [this] { return Keeper->IsEnabled(); };
    PoleMenu->SetKeepingGame = [this](bool on) { Guard([&] { SetKeepingGame(on); }); };
    PoleMenu->ShowKeysPage = [this] { Guard([this] { ShowKeysPage(); }); };
    PoleMenu->ShowOptionsPage = [this] { Guard([this] { ShowOptionsPage(); }); };
}

// Once the skin is drawn: the kept game comes back paused, then every
// landing and pause is kept.
void TMainForm::RestoreKeptGame()
{
    const TRestoreOutcome outcome = Keeper->RestoreAtStart();
    if (outcome.Restored)
        ShowRestoredNote(true);
    if (!outcome.Message.empty())
        Dialogs.ShowError(this, TranslatedMessage(outcome.Message));
    Field_->SetGameEvents(Keeper.get());
}

void TMainForm::SetKeepingGame(bool on)
{
    Options.KeepGameInProgress = on;
    Keeper->SetEnabled(on);
    Report(WriteGameOptionsFile(WorkFile(GameOptionsFileName), Options, FileWrite));
    // Switched on in the middle of a paused game: keep it from now on.
    if (on && Field_->GetState() == psPaused)
        Report(Keeper->Keep());
}

void TMainForm::ShowRestoredNote(bool visible)
{
    if (!visible) {
        RestoredNote->hide();
        return;
    }
    QPalette palette = RestoredNote->palette();
    palette.setColor(QPalette::WindowText, ColourOf(Layout.ScoreColour));
    palette.setColor(QPalette::Window, QColor(0, 0, 0, 170));
    RestoredNote->setPalette(palette);
    //: "Pause" is the game's pause button and key.
    RestoredNote->setText(tr("The game of your last run is back.\nPress Pause to go on."));
    const QRect field = PaintBox->geometry();
    // A longer translation wraps inside the field instead of covering its frame.
    RestoredNote->setWordWrap(true);
    RestoredNote->setMaximumWidth(field.width());
    RestoredNote->adjustSize();

    // Below the strip of the latency readout, which shares the field's top.
    RestoredNote->move(
        field.center().x() - RestoredNote->width() / 2, field.top() + PaintBox->CornerRect().bottom() + 6);
    RestoredNote->show();
    RestoredNote->raise();
}

TKeysFormLook TMainForm::PageLook() const
{
    TKeysFormLook look;
    // The title area, by which the window is dragged, carries the skin's own
    // colour (the picture's largest part is the field's hole).
    look.Base = MainColourOf(MainPicture,
        QRegion(QRect(QPoint(Layout.DragLeft, Layout.DragTop), QPoint(Layout.DragRight, Layout.DragBottom))));
    look.Text = ColourOf(Layout.ScoreColour);
    look.Title = ColourOf(Layout.LevelColour);
    look.Highlight = ColourOf(Layout.CaptionHighlight);
    return look;
}

void TMainForm::ShowOptionsPage()
{
    Field_->PlaySound(skButClick);
    if (Field_->GetState() == psPlaying)
        Field_->TogglePause();
    TOptionsForm page(Options, PageLook(), this);
    page.move(pos() + ImageCorner() + QPoint(Layout.SettingsMenuX, Layout.SettingsMenuY));
    const int result = page.exec();
    activateWindow();
    if (result != QDialog::Accepted)
        return;
    ApplyOptions(page.Options());
    if (page.KeysWanted())
        ShowKeysPage();
}

void TMainForm::ApplyOptions(const TGameOptions& options)
{
    if (options.SoftDrop != Options.SoftDrop) {
        const TKeyBindings before = Commands_->Keys;
        UseSoftDropKeys(Commands_->Keys, options.SoftDrop);
        if (!(Commands_->Keys == before))
            Report(WriteKeysFile(WorkFile(KeysFileName), Commands_->Keys, FileWrite));
    }
    Options.KeepGameInProgress = options.KeepGameInProgress;
    Keeper->SetEnabled(options.KeepGameInProgress);
    Options.LandingShadow = options.LandingShadow;
    Options.Kicks = options.Kicks;
    Options.SoftDrop = options.SoftDrop;
    Options.EscapePauses = options.EscapePauses;
    Options.FairOrder = options.FairOrder;
    const bool resized = options.WindowScale != Options.WindowScale;
    Options.WindowScale = options.WindowScale;
    const bool relanguaged = options.Language != Options.Language;
    Options.Language = options.Language;
    ApplyExtras(options);
    ApplyRules();
    Report(WriteGameOptionsFile(WorkFile(GameOptionsFileName), Options, FileWrite));
    if (resized)
        Dialogs.Inform(this,
            tr("The window takes its new size (%1x) at the next start of Brikavo.").arg(Options.WindowScale));
    if (relanguaged)
        Dialogs.Inform(this, tr("Brikavo speaks the new language from its next start."));
}

void TMainForm::ApplyRules()
{
    Field_->SetRuleOptions({ Options.LandingShadow, Options.Kicks, Options.FairOrder });
    Commands_->Modern = { Options.SoftDrop, Options.EscapePauses };
}

void TMainForm::ShowKeysPage()
{
    Field_->PlaySound(skButClick);
    if (Field_->GetState() == psPlaying)
        Field_->TogglePause();
    TKeysForm page(Commands_->Keys, PageLook(), this);
    page.move(pos() + ImageCorner() + QPoint(Layout.SettingsMenuX, Layout.SettingsMenuY));
    const int result = page.exec();
    // The keys go back to the main window, also where no window manager
    // hands them back.
    activateWindow();
    if (result != QDialog::Accepted || page.Keys() == Commands_->Keys)
        return;
    Commands_->Keys = page.Keys();
    Report(WriteKeysFile(WorkFile(KeysFileName), Commands_->Keys, FileWrite));
}

// The desktop ends the session (SIGTERM): a running game is paused, which
// keeps it, and the program ends as a confirmed close does, asking nothing.
void TMainForm::EndSession()
{
    Guard([this] {
        if (Field_->GetState() == psPlaying)
            Field_->TogglePause();
        DeleteTemporaryFiles(AppDir_, Pictures_.PictureCount);
        SaveWindowPosition(*this);
    });
    QCoreApplication::quit();
}
