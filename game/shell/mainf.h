#pragma once

#include "archiveadapters.h"
#include "btngrph.h"
#include "btngrph1.h"
#include "containerform.h"
#include "gamedialogs.h"
#include "gamekeeper.h"
#include "gameoptions.h"
#include "gamepadinput.h"
#include "guard.h"
#include "hoverglyphs.h"
#include "keysform.h"
#include "latencymeter.h"
#include "maincommands.h"
#include "mainsides.h"
#include "picturesets.h"
#include "polemenu.h"
#include "recordstable.h"
#include "regionfile.h"
#include "settingsgame.h"
#include "skinarchive.h"
#include "skinlayout.h"
#include "skinloader.h"
#include "soundplayer.h"
#include "stakkographic.h"
#include "stakkopole.h"
#include "uithreadqueue.h"
#include "windowplace.h"

#include <QCoreApplication>
#include <QImage>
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
class TTrayIcon;
class TFormRec;
class TMainMenus;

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

// The game's borderless, skinned main window. It owns the field, the skin's
// picture container and the painted button sets, turns keys, clicks and focus
// changes into the field's commands, moves by the skin's drag rectangle,
// hides to the tray and asks before it quits a running game.
class TMainForm final : public QWidget,
                        public IPoleOwner,
                        public IMainWindowActions,
                        public IMainButtonCommands,
                        public ILauncherHost,
                        public IImageButtonGlyphs,
                        public IGraphicSkin,
                        public IStakkoGraphicFactory,
                        public ISkinMessages {
    Q_DECLARE_TR_FUNCTIONS(TMainForm)

public:
    explicit TMainForm(const TMainFormParts& parts);
    ~TMainForm() override;

    // The first activation's work: the skin named in the settings (the
    // standard skin when that file is gone) is loaded. Runs once.
    void FormActivate();
    // Loads a skin and lays the window out from it.
    void LoadSkin(const QString& path);
    // LoadSkin without the error box: the reason it failed, empty on success.
    [[nodiscard]] QString TryLoadSkin(const QString& path);
    // A synthetic left click at a point of the window, delivered through the
    // event queue to the control under it; the pointer moves there too.
    void ClickAt(int x, int y);

    // The new-record window, created after this window.
    void SetNewRecordForm(TFormRec* form) { NewRecordName.Form = form; }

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
    void SetGlyph(TImageButton button, const QImage& glyph) override;
    // --- the skin's pictures for the drawing object ------------------------
    [[nodiscard]] QImage StatusPicture(int cell) const override;
    [[nodiscard]] QImage MainImage() const override { return MainPicture; }
    [[nodiscard]] QPoint FieldPosition() const override;
    [[nodiscard]] QRgb LandingColour() const override;
    [[nodiscard]] std::unique_ptr<IStakkoGraphic> CreateGraphic(const TGraphicConfig& config) override;
    void ShowError(const QString& text, const QPoint& screenPosition) override;

    // Parts that tests and the records window look at.
    [[nodiscard]] TStakkoPole& Field() { return *Field_; }
    [[nodiscard]] ISettingsGame& SettingsGame() { return *SettingsGame_; }
    [[nodiscard]] TMainCommands& Commands() { return *Commands_; }
    [[nodiscard]] const TSkinLayout& SkinLayout() const { return Layout; }
    [[nodiscard]] const TContainerForm& Container() const { return Container_; }
    [[nodiscard]] QPoint ImageCorner() const;
    [[nodiscard]] const QString& AppDir() const { return AppDir_; }
    // Where the game's modules (sound, gamepads) are looked for: the program
    // folder, then the installed layout's private library folder.
    [[nodiscard]] QStringList ModuleFolders() const;
    // The game's data (read only) and the working folder (everything written).
    [[nodiscard]] const QString& DataDir() const { return DataDir_; }
    [[nodiscard]] const QString& WorkDir() const { return WorkDir_; }
    [[nodiscard]] QRegion Shape() const { return mask(); }
    // Whether this run fills the screen (chosen before the start).
    [[nodiscard]] bool IsFullScreen() const { return FullScreen_; }
    [[nodiscard]] TPictureSets& Pictures() { return Pictures_; }
    // The end of the desktop session: a running game is paused (and so
    // kept) and the program ends without asking.
    void EndSession();
    // The keys page, from the options page.
    void ShowKeysPage();
    // The options page, from the field's context menu and its key.
    void ShowOptionsPage();
    // Applies options as the options page gives them and stores them.
    void ApplyOptions(const TGameOptions& options);
    [[nodiscard]] const TGameOptions& GameOptions() const { return Options; }
    // Turns the extras (KindSymbols, LatencyReadout, Gamepads of options; the
    // rest is left as it is) on or off at once. Gamepads load their module
    // first: a module that cannot be loaded is reported and the option goes
    // off; a pad thread that cannot start is reported and the option stays on
    // without pads.
    void ApplyExtras(const TGameOptions& options);
    [[nodiscard]] const TGameOptions& Extras() const { return Options; }
    [[nodiscard]] const TLatencyMeter& Latency() const { return Latency_; }
    [[nodiscard]] TPaintBox& FieldBox() { return *PaintBox; }
    // A notice of the gamepad thread, on the user-interface thread.
    void PadNotice(const TPadNotice& notice);
    // For the settings and help menus.
    void PopupControlMenu(const QPoint& globalPos);
    void SetFieldHint(const QString& hint);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The tray icon, made once the window is first on the screen.
    void CreateTray();
    void CreateControls();
    bool LoadFirstSkin();
    void FormCreate();
    void RouteSurfaces();
    void ApplyLoadedSkin(TLoadedSkin skin);
    // Full screen: the window covers the screen, the picture in its middle,
    // the rest (and the picture's pixels outside the skin's shape) in the
    // skin's colour.
    void FillScreen(const std::optional<TRegionFile>& shape);
    // The colour of the skin's title area, by which the window is dragged.
    [[nodiscard]] QColor SkinColour() const;
    // Full screen remembers the skin's size for the next start's factor.
    void RememberSkinSize();
    void PlaceControls();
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
    [[nodiscard]] TKeysFormLook PageLook() const;
    // Where a page of `size` opens: at the skin's settings place, kept on
    // the screen (a full-screen game's picture may sit near its edge).
    [[nodiscard]] QPoint PagePlace(QSize size) const;
    // The rules and controls of modern games, from Options.
    void ApplyRules();
    // Runs a key's (or pad's) command, timed for the latency readout.
    template <typename F> void TimedPress(TKeyAction action, F&& run);
    void RouteLatency();
    void StartExtras();
    [[nodiscard]] bool StartGamepads();
    void ShowLatency();
    void PadPlugged(const std::string& name, bool attached);

    QString AppDir_;
    QString DataDir_;
    QString WorkDir_;
    IDialogs& Dialogs;
    ISkinArchive& SkinArchive;
    QString SkinPassword;
    IWriteCall& FileWrite;
    const IClock& Clock;
    TQtUiThreadQueue UiQueue; // outlives the field and its timer
    TSoundPlayer Sounds;
    TRecordsTable Records;
    TNewRecordName NewRecordName;
    TPictureSets Pictures_;
    TContainerForm Container_;
    TSkinLayout Layout;
    QImage MainPicture;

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
    TTrayIcon* Tray = nullptr;
    QLabel* RestoredNote = nullptr;

    std::unique_ptr<TStakkoPole> Field_;
    std::unique_ptr<TSettingsGame> SettingsGame_;
    std::unique_ptr<TPoleControl> Control;
    TQtDropPacer Pacer;
    std::unique_ptr<TMainCommands> Commands_;
    std::unique_ptr<TPoleMenu> PoleMenu;
    std::unique_ptr<TImageButtonHover> ImageHover;
    std::unique_ptr<TBtnGraph> BtnGraph;
    std::unique_ptr<TBtnGraph1> BtnGraph1;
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
    TLatencyMeter Latency_ { TSteadyClock::Instance() };
    std::unique_ptr<IGamepadInput> Gamepads; // stopped first: its notices reach this window
    std::unique_ptr<TMainMenus> Menus_; // goes first: its windows use the rest
};

template <typename F> void TMainForm::TimedPress(TKeyAction action, F&& run)
{
    const bool timed = Options.LatencyReadout && action != TKeyAction::None && action != TKeyAction::Minimize
        && action != TKeyAction::Help && action != TKeyAction::Options;
    if (timed)
        Latency_.Pressed();
    // The arrows' commands run later, when their synthetic click arrives (see
    // RunButtonCommand); the pause and start/stop keys' run here.
    const bool now = timed
        && (action == TKeyAction::TogglePause || action == TKeyAction::StartStop
            || action == TKeyAction::NewGame || action == TKeyAction::SoftDrop);
    if (now)
        Latency_.BeginCommand();
    run();
    if (now)
        Latency_.EndCommand();
}
