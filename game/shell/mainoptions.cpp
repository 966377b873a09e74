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
#include <QScreen>

#include <algorithm>

namespace {

QColor ColourOf(TColorRef colour)
{
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

// The size of the skin's picture, for the next full-screen start, into
// options (as far as the options file takes it); whether it changed. No
// picture (no skin yet) changes nothing.
bool TakeSkinSize(TGameOptions& options, const QImage& picture)
{
    if (picture.isNull())
        return false;
    const int width = std::min(picture.width(), MaxSkinSide);
    const int height = std::min(picture.height(), MaxSkinSide);
    const bool changed = width != options.SkinWidth || height != options.SkinHeight;
    options.SkinWidth = width;
    options.SkinHeight = height;
    return changed;
}

} // namespace

// Beside the settings file, in the working folder.
std::string TMainForm::WorkFile(std::string_view name) const
{
    const std::string folder = FolderOfPath(Field_->Settings().SettingsPath());
    return folder.empty() ? std::string(name) : folder + "/" + std::string(name);
}

void TMainForm::LoadPlayerOptions()
{
    Report(ReadGameOptionsFile(WorkFile(GameOptionsFileName), Options));
    // The start chose the scale factor from the same file.
    FullScreen_ = Options.FullScreen;
    if (FullScreen_)
        setWindowState(windowState() | Qt::WindowFullScreen);
    Keeper = std::make_unique<TGameKeeper>(*Field_, FileWrite, *this, WorkFile(RestoreFileName));
    Keeper->SetEnabled(Options.KeepGameInProgress);
    auto keys = ReadKeysFile(WorkFile(KeysFileName));
    Report(keys.Result);
    Commands_->Keys = keys.Bindings;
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

void TMainForm::ShowRestoredNote(bool visible)
{
    if (!visible) {
        RestoredNote->hide();
        return;
    }
    QPalette palette = RestoredNote->palette();
    palette.setColor(QPalette::WindowText, ColourOf(Skin_->SkinLayout().ScoreColour));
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

QPoint TMainForm::PagePlace(QSize size) const
{
    const TSkinLayout& l = Skin_->SkinLayout();
    const QPoint place = pos() + Skin_->ImageCorner() + QPoint(l.SettingsMenuX, l.SettingsMenuY);
    return screen() == nullptr ? place : ClampOntoScreen(place, size, screen()->availableGeometry());
}

void TMainForm::ShowOptionsPage()
{
    Field_->Sounds().PlaySound(skButClick);
    if (Field_->GetState() == psPlaying)
        Field_->TogglePause();
    TOptionsForm page(Options, Skin_->PageLook(), this);
    page.move(PagePlace(page.size()));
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
    const bool keepFromNow = options.KeepGameInProgress && !Options.KeepGameInProgress;
    Options.KeepGameInProgress = options.KeepGameInProgress;
    Keeper->SetEnabled(options.KeepGameInProgress);
    // Switched on in the middle of a game (paused by the page): kept from now
    // on.
    if (keepFromNow && Field_->GetState() == psPaused)
        Report(Keeper->Keep());
    Options.LandingShadow = options.LandingShadow;
    Options.Kicks = options.Kicks;
    Options.SoftDrop = options.SoftDrop;
    Options.EscapePauses = options.EscapePauses;
    Options.FairOrder = options.FairOrder;
    const bool resized
        = options.WindowScale != Options.WindowScale || options.FullScreen != Options.FullScreen;
    Options.WindowScale = options.WindowScale;
    Options.FullScreen = options.FullScreen;
    if (Options.FullScreen)
        (void)TakeSkinSize(Options, Skin_->Picture());
    const bool relanguaged = options.Language != Options.Language;
    Options.Language = options.Language;
    ApplyExtras(options);
    ApplyRules();
    Report(WriteGameOptionsFile(WorkFile(GameOptionsFileName), Options, FileWrite));
    if (resized && Options.FullScreen)
        Dialogs.Inform(this, tr("The window fills the screen at the next start of Brikavo."));
    else if (resized)
        Dialogs.Inform(this,
            tr("The window takes its new size (%1x) at the next start of Brikavo.").arg(Options.WindowScale));
    if (relanguaged)
        Dialogs.Inform(this, tr("Brikavo speaks the new language from its next start."));
}

void TMainForm::RememberSkinSize()
{
    if (TakeSkinSize(Options, Skin_->Picture()))
        Report(WriteGameOptionsFile(WorkFile(GameOptionsFileName), Options, FileWrite));
}

void TMainForm::ApplyRules()
{
    Field_->SetRuleOptions({ Options.LandingShadow, Options.Kicks, Options.FairOrder });
    Commands_->Modern = { Options.SoftDrop, Options.EscapePauses };
}

void TMainForm::ShowKeysPage()
{
    Field_->Sounds().PlaySound(skButClick);
    if (Field_->GetState() == psPlaying)
        Field_->TogglePause();
    TKeysForm page(Commands_->Keys, Skin_->PageLook(), this);
    page.move(PagePlace(page.size()));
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
        DeleteTemporaryFiles(AppDir_, Pictures_.PictureCount());
        if (!FullScreen_)
            SaveWindowPosition(*this);
    });
    QCoreApplication::quit();
}
