// The commands of the settings window's buttons and menus.
#include "setform.h"

#include "messagetexts.h"
#include "settingsfile.h"
#include "skinlayout.h"
#include "stakkopole.h"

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
    request.Folder = FromStd(FolderOfPath(file));
    request.FileName = FromStd(file);
    return request;
}

} // namespace

void TSettingsForm::CmdSaveGame()
{
    TStakkoPole& field = Host.Field();
    field.PlaySound(skButClick);
    const QString file = Files.SaveFile(this,
        { tr("Input a file name for save current game."), tr("Stakko save files (*.gsv)"),
            QStringLiteral("*.gsv"), QStringLiteral("GSV"), AppDir + QStringLiteral("/SAVE"),
            QStringLiteral("noname.gsv") });
    if (file.isEmpty())
        return;
    Report(field.SaveGame(ToStd(file)));
    close();
}

void TSettingsForm::CmdLoadGame()
{
    TStakkoPole& field = Host.Field();
    field.PlaySound(skButClick);
    if (!ConfirmNewGame(tr("In order to load saved game you must start new game. Start now?")))
        return;
    const QString file = Files.OpenFile(this,
        { tr("Please select a file of stored game."), tr("Stakko saved file (*.gsv)"),
            QStringLiteral("*.GSV"), QStringLiteral("GSV"), AppDir + QStringLiteral("/SAVE"), QString() });
    if (file.isEmpty())
        return;
    Report(field.LoadGame(ToStd(file)));
    close();
}

void TSettingsForm::CmdSoundMenu()
{
    TStakkoPole& field = Host.Field();
    field.PlaySound(skButClick);
    if (Dialogs.ExecMenu(SoundMenu, PointerPos()) == Enable1) {
        field.ToggleSound();
        Enable1->setChecked(field.IsSoundOn());
    }
}

void TSettingsForm::CmdNewPictureSet()
{
    TStakkoPole& field = Host.Field();
    field.PlaySound(skButClick);
    TFileDialogRequest request
        = StartingAt({ tr("Select a new set of pictures. (*.lpc)"), tr("7KQ pictures (*.lpc)"),
                         QStringLiteral("*.lpc"), QStringLiteral("LPC"), {}, {} },
            field.GetPictureSetFile());
    if (!ConfirmNewGame(tr("In order to set new background file you must start new game. Start now?")))
        return;
    const QString file = Files.OpenFile(this, request);
    if (file.isEmpty())
        return;
    const TPictureChoice load = Host.LoadPictureSet(ToStd(file));
    Report(load.Result);
    if (!load.Notice.empty())
        Dialogs.Inform(this, TranslatedMessage(load.Notice));
    close();
}

// Next-figure backgrounds are 68 x 68 pixels; another size changes nothing.
void TSettingsForm::CmdNextBackground()
{
    TStakkoPole& field = Host.Field();
    field.PlaySound(skButClick);
    TFileDialogRequest request = StartingAt(
        { tr("Select a new background file for next figure. (68x68 pixels)"), tr("Bitmaps (*.bmp)"),
            QStringLiteral("*.bmp"), QStringLiteral("BMP"), {}, {}, true },
        field.GetNextBackgroundFile());
    if (!ConfirmNewGame(tr("In order to set new background file for figures background you must start new "
                           "game. Start now?")))
        return;
    const QString file = Files.OpenFile(this, request);
    if (file.isEmpty())
        return;
    QImageReader reader(file);
    if (reader.size() == QSize(68, 68) && reader.canRead())
        Report(Host.SetNextBackground(ToStd(file)));
    else
        Dialogs.Inform(this, tr("Image size invalid. Image size must be 68x68 pixels"));
    close();
}

void TSettingsForm::CmdSoundFolder()
{
    TStakkoPole& field = Host.Field();
    field.PlaySound(skButClick);
    const QString folder = Files.ChooseFolder(
        this, tr("Select a path to the new sound files."), FromStd(field.GetSoundPath()));
    if (folder.isEmpty())
        return;
    Report(field.SetSoundFolder(ToStd(folder)));
    close();
}

void TSettingsForm::LevelPopupMenuPopup()
{
    const int level = Host.Field().GetStartLevel();
    if (level >= 0 && level <= 7)
        LevelMenu.actions().at(level)->setChecked(true);
}

void TSettingsForm::CmdLevelMenu()
{
    Host.Field().PlaySound(skButClick);
    LevelPopupMenuPopup();
    QAction* item = Dialogs.ExecMenu(LevelMenu, PointerPos());
    if (item == nullptr)
        return;
    item->setChecked(true);
    Host.Field().SetLevel(item->data().toInt());
    close();
}

void TSettingsForm::SettingsPopupMenuPopup()
{
    const TStakkoPole& field = Host.Field();
    for (QAction* item : GameTypeSubmenu->actions())
        item->setChecked(Lists_.HasGameTypes && item->data().toInt() == field.GetGameTypeIndex());
    for (QAction* item : BlockLookSubmenu->actions())
        item->setChecked(Lists_.HasBlockLooks && item->data().toInt() == field.GetBlockLookIndex());
}

// The designed items of a submenu whose list files are missing do nothing.
void TSettingsForm::CmdGameSettingsMenu()
{
    Host.Field().PlaySound(skButClick);
    SettingsPopupMenuPopup();
    QAction* item = Dialogs.ExecMenu(SettingsMenu, PointerPos());
    if (item != nullptr && !item->isSeparator()) {
        const int tag = item->data().toInt();
        if (Lists_.HasGameTypes && GameTypeSubmenu->actions().contains(item))
            CmdGameType(Lists_.GameTypeFile(tag), tag);
        else if (Lists_.HasBlockLooks && BlockLookSubmenu->actions().contains(item))
            CmdBlockLook(Lists_.BlockLookFile(tag), tag);
    }
    Host.MarkTipUsed(0);
}

void TSettingsForm::CmdGameType(const std::string& file, int index)
{
    TStakkoPole& field = Host.Field();
    if (field.GetState() == psPaused
        && !Dialogs.AskYesNo(
            this, tr("In order to load new form of figures you must start new game. Start now?")))
        return;
    field.SelectGameType(index);
    Report(SetFigureSource(field, file));
    if (isVisible()) {
        Host.SetFieldHint(FromStd(Lists_.GameTypeCaption(index)));
        close();
    }
}

void TSettingsForm::CmdBlockLook(const std::string& file, int index)
{
    TStakkoPole& field = Host.Field();
    if (field.GetState() != psPaused
        || Dialogs.AskYesNo(
            this, tr("In order to load new bitmap for figures you must start new game. Start now?"))) {
        field.SelectBlockLook(index);
        Report(SetFigureSource(field, file));
        close();
    }
    field.DrawNextFigure();
}

void TSettingsForm::CmdClose()
{
    Host.Field().PlaySound(skButClick);
    close();
}

// The skin load closes this window and replaces its button set; nothing of
// the old set is touched afterwards.
void TSettingsForm::CmdNewSkin()
{
    Host.SetResetLaunchersAfterMenu(false);
    const std::string& skin = Host.Field().GetSkinFile();
    const QString file = Files.OpenFile(this,
        StartingAt({ tr("Select a new skin. (*.pel)"), tr("Brikavo SKIN (*.pel)"),

                       QStringLiteral("*.pel"), QStringLiteral("PEL"), {}, {} },
            skin));
    if (file.isEmpty())
        return;
    Host.MarkTipUsed(1);
    if (ToStd(file) == skin)
        return;
    QApplication::processEvents();
    Host.LoadSkin(file);
}

void TSettingsForm::CmdControlSettings()
{
    const TSkinPoint place = Host.SkinLayout().SettingsButtons[6];
    Host.PopupControlMenu(pos() + QPoint(place.X + 10, place.Y + 10));
}
