#include "mainmenus.h"

#include "mainf.h"
#include "splashf.h"

#include <QDir>
#include <QSettings>

namespace {

TWebSettings GameWebSettings()
{
    const QSettings settings(QStringLiteral("7kq"), QStringLiteral("Brikavo"));
    return ReadWebSettings(settings);
}

} // namespace

TMainMenus::TMainMenus(TMainForm& main, IDialogs& dialogs)
    : Main(main)
    , Dialogs(dialogs)
    , Tips(dialogs, &main, QDir(main.WorkDir()).filePath(QStringLiteral("fmess1.txt")), Starter)
    , Commands(
          Urls, GameWebSettings(), main.DataDir(), [&main] { main.Field().PlaySound(skButClick); },
          [this] { ShowAbout(); })
{
}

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
            TSettingsFormParts { *this, Dialogs, Files, Main, Main.WorkDir() }, &Main);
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
            Commands, Main.Container(), Main.SkinLayout(), Main, Main.WorkDir(), &Main);
    HelpMenuForm->ShowAt(at.x(), at.y());
}

void TMainMenus::SkinLoaded()
{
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
        SplashForm = std::make_unique<TSplashForm>(Main.DataDir(), Main.WorkDir(), &Main);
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
    return Main.SettingsGame();
}

TPoleSettings& TMainMenus::GameSettings()
{
    return Main.Field().Settings();
}

const TContainerForm& TMainMenus::Container() const
{
    return Main.Container();
}

const TSkinLayout& TMainMenus::SkinLayout() const
{
    return Main.SkinLayout();
}

TPictureChoice TMainMenus::LoadPictureSet(const std::string& path)
{
    TStakkoPole& field = Main.Field();
    return ShowPictureSet(
        field, Main.Pictures().LoadPictureSet(path, field.Settings().Current().BackgroundLPCFile));
}

TResult TMainMenus::SetNextBackground(const std::string& path)
{
    return ::SetNextBackground(Main.Field(), path);
}

void TMainMenus::LoadSkin(const QString& path)
{
    Main.LoadSkin(path);
}

void TMainMenus::SetResetLaunchersAfterMenu(bool value)
{
    Main.SetResetLaunchersAfterMenu(value);
}

void TMainMenus::MarkTipUsed(int index)
{
    Tips.MarkTipUsed(index);
}

void TMainMenus::PopupControlMenu(const QPoint& globalPos)
{
    Main.PopupControlMenu(globalPos);
}

void TMainMenus::SetFieldHint(const QString& hint)
{
    Main.SetFieldHint(hint);
}
