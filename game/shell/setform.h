#pragma once

#include "filedialogs.h"
#include "gamedialogs.h"
#include "gametypes.h"
#include "guard.h"
#include "menuwindow.h"
#include "setbtngr.h"
#include "settingsgame.h"
#include "settingsstartup.h"

#include <QCoreApplication>
#include <QImage>
#include <QMenu>

#include <memory>

class QActionGroup;
class TMenuSurface;
class TContainerForm;
class TPoleSettings;
struct TSkinLayout;
class ISkinMessages;

// What the settings window needs of the main window.
class ISettingsHost {
public:
    virtual ~ISettingsHost() = default;
    [[nodiscard]] virtual ISettingsGame& Game() = 0;
    [[nodiscard]] virtual TPoleSettings& GameSettings() = 0;
    [[nodiscard]] virtual const TContainerForm& Container() const = 0;
    [[nodiscard]] virtual const TSkinLayout& SkinLayout() const = 0;
    // The picture-set operations of the main window's picture sets.
    [[nodiscard]] virtual TPictureChoice LoadPictureSet(const std::string& path) = 0;
    [[nodiscard]] virtual TResult SetNextBackground(const std::string& path) = 0;
    // Loads a skin; closes the settings window and gives it a new shape and
    // button set.
    virtual void LoadSkin(const QString& path) = 0;
    virtual void SetResetLaunchersAfterMenu(bool value) = 0;
    // Sets a tip's counter to "used" (the tip's feature was used).
    virtual void MarkTipUsed(int index) = 0;
    // The field's context menu of control settings, at a screen point.
    virtual void PopupControlMenu(const QPoint& globalPos) = 0;
    // The hint of the field box: the current game type's caption.
    virtual void SetFieldHint(const QString& hint) = 0;
};

// Everything the settings window is built with.
struct TSettingsFormParts {
    ISettingsHost& Host;
    IDialogs& Dialogs;
    IFileDialogs& Files;
    ISkinMessages& SkinMessages;
    QString AppDir; // the working folder: the skin's files, SAVE
};

// The settings menu: a borderless window shaped by the skin with ten painted
// buttons, each of which runs a command of the game, and the popup menus and
// file dialogs those commands use. Shown modally next to the main window.
class TSettingsForm final : public TMenuWindow, public ISettingsCommands {
    Q_DECLARE_TR_FUNCTIONS(TSettingsForm)

public:
    explicit TSettingsForm(const TSettingsFormParts& parts, QWidget* parent = nullptr);

    // A new button set from the main window's skin container, drawn now if
    // the window shows and otherwise when it is next shown.
    void CreateButtons();

    void RunSettingsCommand(int command, Qt::MouseButton button) override;

    // --- commands (each closes the window after a confirmed choice) --------
    void CmdSaveGame();
    void CmdLoadGame();
    void CmdSoundMenu();
    void CmdNewPictureSet();
    void CmdNextBackground();
    void CmdSoundFolder();
    void CmdLevelMenu();
    void CmdGameSettingsMenu();
    void CmdClose();
    void CmdNewSkin();
    void CmdControlSettings();
    // A game type or block look of the lists; file is the full path.
    void CmdGameType(const std::string& file, int index);
    void CmdBlockLook(const std::string& file, int index);

    // --- parts that tests and the main window look at ---------------------
    [[nodiscard]] const TGameTypeLists& Lists() const { return Lists_; }
    [[nodiscard]] QMenu& SoundPopupMenu() { return SoundMenu; }
    [[nodiscard]] QMenu& GameTypeMenu() { return *GameTypeSubmenu; }
    [[nodiscard]] QMenu& BlockLookMenu() { return *BlockLookSubmenu; }
    // Null until the window is first shown.
    [[nodiscard]] TSetBtnGrph* Buttons() { return BtnGrph.get(); }
    // The 17 x 17 menu image of a block look: the top-left corner of its
    // bitmap, its top-left pixel's colour transparent.
    [[nodiscard]] static QImage MenuImageOf(const QImage& bitmap);

protected:
    void ShowButtons() override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void DrawButtons();
    void BuildLevelMenu();
    void BuildSettingsMenu();
    void LoadGameTypes(const std::string& folder);
    void FillGameTypeMenu();
    void FillBlockLookMenu();
    void LevelPopupMenuPopup();
    void SettingsPopupMenuPopup();
    [[nodiscard]] QPoint PointerPos() const;
    // Asks `question` when a game is paused, whose start the command ends.
    [[nodiscard]] bool ConfirmNewGame(const QString& question);
    void Report(const TResult& result);
    template <typename F> void Guard(F&& handler) { Guarded(Dialogs, this, std::forward<F>(handler)); }

    ISettingsHost& Host;
    IDialogs& Dialogs;
    IFileDialogs& Files;
    QString AppDir;
    QMenu LevelMenu;
    QActionGroup* LevelGroup = nullptr;
    QMenu SoundMenu;
    QAction* Enable1 = nullptr;
    QMenu SettingsMenu;
    QMenu* GameTypeSubmenu = nullptr;
    QMenu* BlockLookSubmenu = nullptr;
    TGameTypeLists Lists_;
    std::unique_ptr<TSetBtnGrph> BtnGrph;
};
