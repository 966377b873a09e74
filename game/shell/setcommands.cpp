// The commands of the settings window's buttons and menus.
#include "setform.h"

#include "messagetexts.h"
#include "polesettings.h"
#include "settingsfile.h"
#include "skinlayout.h"

#include <QAction>
#include <QApplication>
#include <QImageReader>

namespace {

QString FromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string ToStd(const QString& text)
{
    return text.toStdString();
}

// A file dialog that starts at a setting's file: its folder and its name.
TFileDialogRequest StartingAt(TFileDialogRequest request, const std::string& file)
{
    // The request is a copy, so the caller's title and filter stay and only these two fields are
    // filled in. The name is the whole path.
    request.Folder = FromStd(FolderOfPath(file));
    request.FileName = FromStd(file);
    return request;
}

} // namespace

// An empty file name means the dialog was cancelled: nothing is saved and the window stays open.
// After a choice the window closes even when the save failed, once Report has shown the error.
void TSettingsForm::CmdSaveGame()
{
    ISettingsGame& game = Host.Game();
    game.PlayClick();
    const QString file = Files.SaveFile(this,
        { tr("Input a file name for save current game."), tr("Stakko save files (*.gsv)"),
            QStringLiteral("*.gsv"), QStringLiteral("GSV"), AppDir + QStringLiteral("/SAVE"),
            QStringLiteral("noname.gsv") });
    if (file.isEmpty())
        return;
    Report(game.SaveGame(ToStd(file)));
    close();
}

// The question comes before the file dialog; a No or a cancelled dialog leaves the game and the
// window as they were.
void TSettingsForm::CmdLoadGame()
{
    ISettingsGame& game = Host.Game();
    game.PlayClick();
    if (!ConfirmNewGame(tr("In order to load saved game you must start new game. Start now?")))
        return;
    const QString file = Files.OpenFile(this,
        { tr("Please select a file of stored game."), tr("Stakko saved file (*.gsv)"),
            QStringLiteral("*.GSV"), QStringLiteral("GSV"), AppDir + QStringLiteral("/SAVE"), QString() });
    if (file.isEmpty())
        return;
    Report(game.LoadGame(ToStd(file)));
    close();
}

void TSettingsForm::CmdSoundMenu()
{
    ISettingsGame& game = Host.Game();
    game.PlayClick();
    if (Dialogs.ExecMenu(SoundMenu, PointerPos()) == Enable1) {
        game.ToggleSound();
        // Picking a checkable item flips its own mark, so the mark is set again from the game,
        // whose switch decides. The window stays open.
        Enable1->setChecked(game.IsSoundOn());
    }
}

void TSettingsForm::CmdNewPictureSet()
{
    Host.Game().PlayClick();
    TFileDialogRequest request
        = StartingAt({ tr("Select a new set of pictures. (*.lpc)"), tr("7KQ pictures (*.lpc)"),
                         QStringLiteral("*.lpc"), QStringLiteral("LPC"), {}, {} },
            Host.GameSettings().Current().BackgroundLPCFile);
    if (!ConfirmNewGame(tr("In order to set new background file you must start new game. Start now?")))
        return;
    const QString file = Files.OpenFile(this, request);
    if (file.isEmpty())
        return;
    // Result and notice are independent: an error and a notice may both be shown before the window
    // closes.
    const TPictureChoice load = Host.LoadPictureSet(ToStd(file));
    Report(load.Result);
    if (!load.Notice.empty())
        Dialogs.Inform(this, TranslatedMessage(load.Notice));
    close();
}

// Next-figure backgrounds are 68 x 68 pixels; another size changes nothing.
void TSettingsForm::CmdNextBackground()
{
    Host.Game().PlayClick();
    TFileDialogRequest request = StartingAt(
        { tr("Select a new background file for next figure. (68x68 pixels)"), tr("Bitmaps (*.bmp)"),
            QStringLiteral("*.bmp"), QStringLiteral("BMP"), {}, {}, true },
        Host.GameSettings().Current().BackgroundNextFigFile);
    if (!ConfirmNewGame(tr("In order to set new background file for figures background you must start new "
                           "game. Start now?")))
        return;
    const QString file = Files.OpenFile(this, request);
    if (file.isEmpty())
        return;
    // The reader gives an invalid size when it cannot tell one, so a broken file ends in the same
    // notice as a 64 x 64 picture. The window closes in both cases.
    QImageReader reader(file);
    if (reader.size() == QSize(68, 68) && reader.canRead())
        Report(Host.SetNextBackground(ToStd(file)));
    else
        Dialogs.Inform(this, tr("Image size invalid. Image size must be 68x68 pixels"));
    close();
}

void TSettingsForm::CmdSoundFolder()
{
    Host.Game().PlayClick();
    TPoleSettings& settings = Host.GameSettings();
    const QString folder = Files.ChooseFolder(
        this, tr("Select a path to the new sound files."), FromStd(settings.Current().PathForSound));
    if (folder.isEmpty())
        return;
    Report(settings.SetSoundFolder(ToStd(folder)));
    close();
}

void TSettingsForm::LevelPopupMenuPopup()
{
    // BuildLevelMenu adds the levels 0 to 7 in order, so a level is also its item's index. A level
    // outside that range, such as 8, leaves the old mark in place.
    const int level = Host.Game().GetStartLevel();
    if (level >= 0 && level <= 7)
        LevelMenu.actions().at(level)->setChecked(true);
}

void TSettingsForm::CmdLevelMenu()
{
    Host.Game().PlayClick();
    LevelPopupMenuPopup();
    QAction* item = Dialogs.ExecMenu(LevelMenu, PointerPos());
    if (item == nullptr)
        return;
    item->setChecked(true);
    Host.Game().SetLevel(item->data().toInt());
    close();
}

void TSettingsForm::SettingsPopupMenuPopup()
{
    const TSettings& settings = Host.GameSettings().Current();
    // Designed items carry no data, which reads as 0; the test of the Has flag keeps them from
    // matching index 0.
    for (QAction* item : GameTypeSubmenu->actions())
        item->setChecked(Lists_.HasGameTypes && item->data().toInt() == settings.CurrentGameTypeIndex);
    for (QAction* item : BlockLookSubmenu->actions())
        item->setChecked(Lists_.HasBlockLooks && item->data().toInt() == settings.CurrentBlockLookIndex);
}

// The designed items of a submenu whose list files are missing do nothing.
void TSettingsForm::CmdGameSettingsMenu()
{
    Host.Game().PlayClick();
    SettingsPopupMenuPopup();
    QAction* item = Dialogs.ExecMenu(SettingsMenu, PointerPos());
    if (item != nullptr && !item->isSeparator()) {
        const int tag = item->data().toInt();
        // Each submenu numbers its items by its own list, so the tag alone is not enough: the
        // submenu that holds the item decides.
        if (Lists_.HasGameTypes && GameTypeSubmenu->actions().contains(item))
            CmdGameType(Lists_.GameTypeFile(tag), tag);
        else if (Lists_.HasBlockLooks && BlockLookSubmenu->actions().contains(item))
            CmdBlockLook(Lists_.BlockLookFile(tag), tag);
    }
    // Opening the menu is enough: the tip counts as used even when nothing was picked.
    Host.MarkTipUsed(0);
}

void TSettingsForm::CmdGameType(const std::string& file, int index)
{
    ISettingsGame& game = Host.Game();
    if (game.State() == psPaused
        && !Dialogs.AskYesNo(
            this, tr("In order to load new form of figures you must start new game. Start now?")))
        return;
    // The index is stored before the file is loaded and is not taken back here when the load
    // reports an error.
    Host.GameSettings().SelectGameType(index);
    Report(game.SetFigureSource(file));
    // A call made while the window is hidden changes the game type but leaves the field's hint
    // alone.
    if (isVisible()) {
        Host.SetFieldHint(FromStd(Lists_.GameTypeCaption(index)));
        close();
    }
}

void TSettingsForm::CmdBlockLook(const std::string& file, int index)
{
    ISettingsGame& game = Host.Game();
    if (game.State() != psPaused
        || Dialogs.AskYesNo(
            this, tr("In order to load new bitmap for figures you must start new game. Start now?"))) {
        Host.GameSettings().SelectBlockLook(index);
        Report(game.SetFigureSource(file));
        close();
    }
    // Reached after a No as well, so the next figure is redrawn either way.
    game.DrawNextFigure();
}

void TSettingsForm::CmdClose()
{
    Host.Game().PlayClick();
    close();
}

// The skin load closes this window and replaces its button set; nothing of
// the old set is touched afterwards.
void TSettingsForm::CmdNewSkin()
{
    Host.SetResetLaunchersAfterMenu(false);
    const std::string& skin = Host.GameSettings().Current().SkinFile;
    const QString file = Files.OpenFile(this,
        StartingAt({ tr("Select a new skin. (*.pel)"), tr("Brikavo SKIN (*.pel)"),

                       QStringLiteral("*.pel"), QStringLiteral("PEL"), {}, {} },
            skin));
    if (file.isEmpty())
        return;
    Host.MarkTipUsed(1);
    // Choosing the skin already in use still counts the tip, but loads nothing and leaves the
    // window open.
    if (ToStd(file) == skin)
        return;
    // Lets pending events, such as repainting what the file dialog covered, run before the load.
    QApplication::processEvents();
    Host.LoadSkin(file);
}

void TSettingsForm::CmdControlSettings()
{
    // Element 6 counts from 0, so it is the seventh place of the settings block: control settings.
    // With the window at (455, 207) and the button at (20, 30) the menu opens at (485, 247).
    const TSkinPoint place = Host.SkinLayout().SettingsButtons[6];
    Host.PopupControlMenu(pos() + QPoint(place.X + 10, place.Y + 10));
}
