#pragma once

#include <QCoreApplication>

#include "filedialogs.h"
#include "hlpmenuf.h"
#include "setform.h"
#include "tipsrunner.h"

#include <memory>

class TMainForm;
class TSplashForm;

// The main window's menus: the settings window (made once the first skin is
// loaded), the help menu (made on first use), the about window, and the tips
// and update offer of the first activation.
class TMainMenus final : public ISettingsHost {
    Q_DECLARE_TR_FUNCTIONS(TMainMenus)

public:
    TMainMenus(TMainForm& main, IDialogs& dialogs);
    ~TMainMenus() override;

    // The first activation's tips and update offer; true when the game is
    // to end for the update program.
    [[nodiscard]] bool RunTips();
    // The settings window, made after the first skin load; it reads the
    // game types and names the current one in the field's hint.
    void CreateSettingsForm();
    void ShowSettingsMenu(QPoint at);
    void ShowHelpMenu(QPoint at);
    // A new skin: both menus take its shape and buttons.
    void SkinLoaded();
    [[nodiscard]] TSettingsForm* Settings() { return SettingsForm.get(); }
    [[nodiscard]] THelpMenuForm* Help() { return HelpMenuForm.get(); }
    [[nodiscard]] TSplashForm* About() { return SplashForm.get(); }

    // --- the settings window's host ---------------------------------------
    ISettingsGame& Game() override;
    TPoleSettings& GameSettings() override;
    const TContainerForm& Container() const override;
    const TSkinLayout& SkinLayout() const override;
    TPictureChoice LoadPictureSet(const std::string& path) override;
    TResult SetNextBackground(const std::string& path) override;
    void LoadSkin(const QString& path) override;
    void SetResetLaunchersAfterMenu(bool value) override;
    void MarkTipUsed(int index) override;
    void PopupControlMenu(const QPoint& globalPos) override;
    void SetFieldHint(const QString& hint) override;

private:
    void ShowAbout();

    TMainForm& Main;
    IDialogs& Dialogs;
    TQtFileDialogs Files;
    TQtUrlOpener Urls;
    TQtProgramStarter Starter;
    TTips Tips;
    THelpCommands Commands;
    std::unique_ptr<TSettingsForm> SettingsForm;
    std::unique_ptr<THelpMenuForm> HelpMenuForm;
    std::unique_ptr<TSplashForm> SplashForm;
};
