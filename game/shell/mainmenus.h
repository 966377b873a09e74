#pragma once

#include <QCoreApplication>

#include "filedialogs.h"
#include "hlpmenuf.h"
#include "setform.h"
#include "tipsrunner.h"

#include <memory>

class QWidget;
class TMainSkin;
class TPictureSets;
class TSplashForm;

// What the menus ask of the main window.
class IMainMenusHost {
public:
    virtual ~IMainMenusHost() = default;
    // Loads a skin as the window's own load does, the error box included;
    // the menus then take its shape and buttons (SkinLoaded).
    virtual void LoadSkin(const QString& path) = 0;
    virtual void SetResetLaunchersAfterMenu(bool value) = 0;
    // The field's context menu of control settings, at a screen point.
    virtual void PopupControlMenu(const QPoint& globalPos) = 0;
    // The hint of the field box: the current game type's caption.
    virtual void SetFieldHint(const QString& hint) = 0;
};

// What the menus are made with. The window, the field, the picture sets and
// the skin outlive the menus.
struct TMainMenusParts {
    IMainMenusHost& Host;
    QWidget& Window; // the menu windows' parent
    IDialogs& Dialogs;
    TStakkoPole& Field;
    ISettingsGame& Game;
    TPictureSets& Pictures;
    TMainSkin& Skin;
    QString DataDir;
    QString WorkDir;
};

// The main window's menus: the settings window (made once the first skin is
// loaded), the help menu (made on first use), the about window, and the tips
// and update offer of the first activation.
class TMainMenus final : public ISettingsHost {
    Q_DECLARE_TR_FUNCTIONS(TMainMenus)

public:
    explicit TMainMenus(const TMainMenusParts& parts);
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

    IMainMenusHost& Host;
    QWidget& Window;
    IDialogs& Dialogs;
    TStakkoPole& Field_;
    ISettingsGame& Game_;
    TPictureSets& Pictures;
    TMainSkin& Skin;
    QString DataDir;
    QString WorkDir;
    TQtFileDialogs Files;
    TQtUrlOpener Urls;
    TQtProgramStarter Starter;
    TTips Tips;
    THelpCommands Commands;
    std::unique_ptr<TSettingsForm> SettingsForm;
    std::unique_ptr<THelpMenuForm> HelpMenuForm;
    std::unique_ptr<TSplashForm> SplashForm;
};
