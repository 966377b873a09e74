#pragma once

#include "archiveadapters.h"
#include "gamedialogs.h"
#include "gamekeeper.h"
#include "gameoptions.h"
#include "guard.h"
#include "maincommands.h"
#include "mainextras.h"
#include "mainmenus.h"
#include "mainsides.h"
#include "mainskin.h"
#include "picturesets.h"
#include "polemenu.h"
#include "recordstable.h"
#include "settingsgame.h"
#include "soundplayer.h"
#include "stakkopole.h"
#include "uithreadqueue.h"
#include "windowplace.h"

#include <QCoreApplication>
#include <QWidget>

#include <functional>
#include <memory>
#include <string_view>

class QLabel;
class TButtonSurface;
class TEffectLabel;
class TGlyphButton;
class THoverLabel;
class TPaintBox;
class TFormRec;

// What the entry point hands the main window: the program folder, the boxes
// and menus, and the two archive readers (skins and picture sets).
struct TMainFormParts {
    QString AppDir; // the program file's folder, where ScorePost is
    IDialogs& Dialogs;
    ISkinArchive& SkinArchive;
    IArchiveUnpacker& PictureUnpacker;
    QString SkinPassword;
    QString PicturePassword;
    // Every file the game rewrites (settings, best scores, saved and kept
    // games, options, keys) is written through this.
    IWriteCall& FileWrite;
    // Seeds the figure generator and the picture choice.
    const IClock& Clock;
    // The game's data and the folder everything is written to; AppDir when
    // empty (the portable layout).
    QString DataDir = {};
    QString WorkDir = {};
};

// The game's borderless, skinned main window. It owns the field, the skin
// (with the painted button sets) and the menus, turns keys, clicks and focus
// changes into the field's commands, moves by the skin's drag rectangle,
// hides to the tray and asks before it quits a running game.
class TMainForm final : public QWidget,
                        public IPoleOwner,
                        public IMainWindowActions,
                        public IMainButtonCommands,
                        public ILauncherHost,
                        public IStakkoGraphicFactory,
                        public IMainMenusHost {
    Q_DECLARE_TR_FUNCTIONS(TMainForm)

public:
    explicit TMainForm(const TMainFormParts& parts);
    ~TMainForm() override;

    // The first activation's work: the skin named in the settings (the
    // standard skin when that file is gone) is loaded. Runs once.
    void FormActivate();
    // A synthetic left click at a point of the window, delivered through the
    // event queue to the control under it; the pointer moves there too.
    void ClickAt(int x, int y);

    // The new-record window, created after this window.
    void SetNewRecordForm(TNewRecordName::TMaker maker) { NewRecordName.SetMaker(std::move(maker)); }

    // Runs once, when the window is first shown (the splash window goes).
    std::function<void()> OnFirstShow;

    // --- field's owner ---------------------------------------------------
    void ShowScore(int score, int level) override;
    void RefreshButtons() override;
    void ClearDropActive() override;
    void ClearPausedByDeactivate() override;
    void ShowSendResultsButton(bool visible) override;
    void ShowError(const std::string& message) override;
    // --- controls --------------------------------------------------------
    void ClickButton(TKeyButton button) override;
    void HideWindow() override;
    void RunButtonCommand(int command) override;
    void ShowSettingsMenu() override;
    void ShowHelpMenu() override;
    [[nodiscard]] bool ResetLaunchersAfterMenu() const override { return ResetLaunchers; }
    void SetResetLaunchersAfterMenu(bool value) override { ResetLaunchers = value; }
    // --- the field's drawing objects -------------------------------------
    [[nodiscard]] std::unique_ptr<IStakkoGraphic> CreateGraphic(const TGraphicConfig& config) override;
    // --- the menus' host ---------------------------------------------------
    // Loads a skin and lays the window out from it.
    void LoadSkin(const QString& path) override;
    void PopupControlMenu(const QPoint& globalPos) override;
    void SetFieldHint(const QString& hint) override;

    // Parts that tests and the records window look at.
    [[nodiscard]] TStakkoPole& Field() { return *Field_; }
    [[nodiscard]] ISettingsGame& SettingsGame() { return *SettingsGame_; }
    [[nodiscard]] TMainCommands& Commands() { return *Commands_; }
    [[nodiscard]] const TMainSkin& Skin() const { return *Skin_; }
    // The end of the desktop session: a running game is paused (and so
    // kept) and the program ends without asking.
    void EndSession();
    // Applies options as the options page gives them and stores them.
    void ApplyOptions(const TGameOptions& options);
    [[nodiscard]] const TGameOptions& GameOptions() const { return Options; }
    // Turns the extras of options on or off at once (see TMainExtras::Apply)
    // and keeps what is on in the game's options.
    void ApplyExtras(const TGameOptions& options);
    [[nodiscard]] const TMainExtras& Extras() const { return *Extras_; }
    [[nodiscard]] TPaintBox& FieldBox() { return *PaintBox; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateSkin(const TMainFormParts& parts);
    bool LoadFirstSkin();
    // LoadSkin without the error box: the reason it failed, empty on success.
    [[nodiscard]] QString TryLoadSkin(const QString& path, TSettingsWrite when = TSettingsWrite::Now);
    void FormCreate(const TMainFormParts& parts);
    void RouteSurfaces();
    // Full screen remembers the skin's size for the next start's factor.
    void RememberSkinSize();
    // Where the game's modules (sound, gamepads) are looked for: the program
    // folder, then the installed layout's private library folder.
    [[nodiscard]] QStringList ModuleFolders() const;
    void PointerAway();
    void FieldMousePress(QMouseEvent* event);
    void SendResultsClick();
    void KeepOnScreen();
    QPoint OpenMenuAt(int x, int y);
    void OpenHelp();
    bool DragEvent(QObject* watched, QEvent* event);
    void ApplicationStateChanged(Qt::ApplicationState state);
    template <typename F> void Guard(F&& handler) { Guarded(Dialogs, this, std::forward<F>(handler)); }
    void Report(const TResult& result);
    // mainoptions.cpp
    [[nodiscard]] std::string WorkFile(std::string_view name) const;
    void LoadPlayerOptions();
    void RestoreKeptGame();
    void ShowRestoredNote(bool visible);
    // The keys page, from the options page.
    void ShowKeysPage();
    // The options page, from the field's context menu and its key.
    void ShowOptionsPage();
    // Where a page of `size` opens: at the skin's settings place, kept on
    // the screen (a full-screen game's picture may sit near its edge).
    [[nodiscard]] QPoint PagePlace(QSize size) const;
    // The rules and controls of modern games, from Options.
    void ApplyRules();

    QString AppDir_;
    QString DataDir_;
    QString WorkDir_;
    IDialogs& Dialogs;
    IWriteCall& FileWrite;
    const IClock& Clock;
    TQtUiThreadQueue UiQueue; // outlives the field and its timer
    TSoundPlayer Sounds;
    TRecordsTable Records;
    TNewRecordName NewRecordName;
    TPictureSets Pictures_;

    QLabel* BackGroundImage = nullptr;
    TGlyphButton* MinimizeButton = nullptr;
    TGlyphButton* CloseButton = nullptr;
    TPaintBox* PaintBoxNextFig = nullptr;
    TPaintBox* PaintBox = nullptr;
    TEffectLabel* CaptionLabelEffect = nullptr;
    THoverLabel* ScoreLabel = nullptr;
    THoverLabel* LevelLabel = nullptr;
    TGlyphButton* SendResultsToSiteCoolButton = nullptr;
    TButtonSurface* ButtonSurface = nullptr;
    TButtonSurface* LauncherSurface = nullptr;
    QLabel* RestoredNote = nullptr;

    std::unique_ptr<TMainSkin> Skin_;
    std::unique_ptr<TStakkoPole> Field_;
    std::unique_ptr<TSettingsGame> SettingsGame_;
    std::unique_ptr<TPoleControl> Control;
    TQtDropPacer Pacer;
    std::unique_ptr<TMainCommands> Commands_;
    std::unique_ptr<TPoleMenu> PoleMenu;
    TGameOptions Options;
    std::unique_ptr<TGameKeeper> Keeper;

    QSize ScreenSize;
    TKeepOnScreen KeepTop;
    int LastScore = 0;
    int LastLevel = 1;
    bool Shown = false;
    bool Activated = false;
    bool ResetLaunchers = false;
    bool Dragging = false;
    bool FullScreen_ = false;
    QPoint DragOffset;
    std::unique_ptr<TMainExtras> Extras_; // stopped first: its pads' notices reach the field
    std::unique_ptr<TMainMenus> Menus_; // goes first: its windows use the rest
};
