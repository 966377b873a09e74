/*
 * Makes the game's menu windows when they are first needed, keeps them for later showings, and
 * stands between the settings window and the rest of the program. Picture and background changes
 * asked for there go to the field, while skin loads, hints and the control menu go to the main
 * window through Host. After a skin load SkinLoaded has to run, so that windows already made take
 * the new shape and buttons.
 */
#include "mainmenus.h"

#include "mainskin.h"
#include "picturesets.h"
#include "splashf.h"
#include "stakkopole.h"

#include <QDir>
#include <QSettings>

namespace {

TWebSettings GameWebSettings()
{
    // Read once, while TMainMenus is constructed, so a later change to the store is not seen by
    // this object.
    const QSettings settings(QStringLiteral("7kq"), QStringLiteral("Brikavo"));
    return ReadWebSettings(settings);
}

} // namespace

// Tips is given Starter and Commands is given Urls, so those two must stay declared before their
// users in the class. The click lambda binds the field itself, not parts, which may be gone by the
// time it runs.
TMainMenus::TMainMenus(const TMainMenusParts& parts)
    : Host(parts.Host)
    , Window(parts.Window)
    , Dialogs(parts.Dialogs)
    , Field_(parts.Field)
    , Game_(parts.Game)
    , Pictures(parts.Pictures)
    , Skin(parts.Skin)
    , DataDir(parts.DataDir)
    , WorkDir(parts.WorkDir)
    , Tips(parts.Dialogs, &parts.Window, QDir(parts.WorkDir).filePath(QStringLiteral("fmess1.txt")), Starter)
    , Commands(
          Urls, GameWebSettings(), parts.DataDir,
          [&field = parts.Field] { field.Sounds().PlaySound(skButClick); }, [this] { ShowAbout(); })
{
}

// Defined here because the header only forward-declares TSplashForm, which unique_ptr must see
// whole to delete.
TMainMenus::~TMainMenus() = default;

bool TMainMenus::RunTips()
{
    QSettings updrix(QStringLiteral("7kq"), QStringLiteral("Updrix"));
    return Tips.RunAtStartUp(updrix, TodaySerial());
}

void TMainMenus::CreateSettingsForm()
{
    if (!SettingsForm)
        SettingsForm = std::make_unique<TSettingsForm>(
            TSettingsFormParts { *this, Dialogs, Files, Skin, WorkDir }, &Window);
}

void TMainMenus::ShowSettingsMenu(QPoint at)
{
    CreateSettingsForm();
    SettingsForm->ShowAt(at.x(), at.y());
}

void TMainMenus::ShowHelpMenu(QPoint at)
{
    if (!HelpMenuForm)
        HelpMenuForm = std::make_unique<THelpMenuForm>(
            Commands, Skin.Container(), Skin.SkinLayout(), Skin, WorkDir, &Window);
    HelpMenuForm->ShowAt(at.x(), at.y());
}

void TMainMenus::SkinLoaded()
{
    // The casts give both pointers one type for the list; a form not made yet stays null and is
    // skipped.
    for (TMenuWindow* menu :
        { static_cast<TMenuWindow*>(SettingsForm.get()), static_cast<TMenuWindow*>(HelpMenuForm.get()) })
        if (menu != nullptr && menu->isVisible())
            menu->close();
    if (SettingsForm) {
        SettingsForm->ApplyShape();
        SettingsForm->CreateButtons();
    }
    if (HelpMenuForm) {
        HelpMenuForm->ApplyShape();
        HelpMenuForm->CreateButtons();
    }
}

void TMainMenus::ShowAbout()
{
    if (!SplashForm) {
        SplashForm = std::make_unique<TSplashForm>(DataDir, WorkDir, &Window);
        SplashForm->setWindowFlag(Qt::Window);
        SplashForm->setWindowTitle(tr("About Brikavo"));

        SplashForm->OnHomePage = [this] { Commands.OpenHomePage(); };
        SplashForm->OnMailToSupport = [this] { Commands.MailToSupport(); };
        SplashForm->OnSkinsPage = [this] { Commands.OpenSkinsPage(); };
    }
    SplashForm->SetLinks(Commands.Web().Site + QStringLiteral("/brikavo"), Commands.Web().SupportMail);
    SplashForm->ShowAsAbout();
}

ISettingsGame& TMainMenus::Game()
{
    return Game_;
}

TPoleSettings& TMainMenus::GameSettings()
{
    return Field_.Settings();
}

const TContainerForm& TMainMenus::Container() const
{
    return Skin.Container();
}

const TSkinLayout& TMainMenus::SkinLayout() const
{
    return Skin.SkinLayout();
}

TPictureChoice TMainMenus::LoadPictureSet(const std::string& path)
{
    return ShowPictureSet(Field_, Pictures.LoadPictureSet(path, Field_.Settings().Current().BackgroundLPCFile));
}

TResult TMainMenus::SetNextBackground(const std::string& path)
{
    // Without the leading :: the name would find this method, which takes one argument, and the
    // call would not compile.
    return ::SetNextBackground(Field_, path);
}

void TMainMenus::LoadSkin(const QString& path)
{
    Host.LoadSkin(path);
}

void TMainMenus::SetResetLaunchersAfterMenu(bool value)
{
    Host.SetResetLaunchersAfterMenu(value);
}

void TMainMenus::MarkTipUsed(int index)
{
    Tips.MarkTipUsed(index);
}

void TMainMenus::PopupControlMenu(const QPoint& globalPos)
{
    Host.PopupControlMenu(globalPos);
}

void TMainMenus::SetFieldHint(const QString& hint)
{
    Host.SetFieldHint(hint);
}
