/*
 * Builds the frameless main window and joins its controls, skin, field, commands and menus. Mouse
 * input on the painted surfaces goes to the skin's button sets, while keys become commands, and
 * moving and dropping keys come back as synthetic clicks on those same surfaces. The field calls
 * back here to show the score, button states and errors and to get its drawing object.
 * Construction makes the parts in dependency order but loads no skin; the first show event places
 * the window, and FormActivate then loads the skin and restores a kept game. Destruction takes the
 * parts down in a fixed order.
 */
#include "mainf.h"

#include "glyphbutton.h"
#include "helppage.h"
#include "hintstyle.h"
#include "mainmenus.h"
#include "messagetexts.h"
#include "picturefile.h"
#include "recf.h"
#include "trayicon.h"
#include "viewboxes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWindow>

namespace {

// The client size in pixels that FormCreate gives the window before a skin is loaded.
constexpr int DesignWidth = 483;
constexpr int DesignHeight = 579;
constexpr int SurfaceDesignSize = 1000;

// Returns a reference into parts, not a copy, so a caller must store a copy or finish with it
// while parts still exists.
const QString& OrAppDir(const QString& folder, const TMainFormParts& parts)
{
    return folder.isEmpty() ? parts.AppDir : folder;
}

// The size is in pixels, not points, so the text keeps its size against the skin's pictures
// whatever the screen's resolution setting.
QFont LabelFont(const char* family, int pixels)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    return font;
}

} // namespace

TMainForm::TMainForm(const TMainFormParts& parts)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , AppDir_(parts.AppDir)
    , DataDir_(OrAppDir(parts.DataDir, parts))
    , WorkDir_(OrAppDir(parts.WorkDir, parts))
    , Dialogs(parts.Dialogs)
    , FileWrite(parts.FileWrite)
    , Clock(parts.Clock)
    , Sounds([] { QApplication::beep(); }, ModuleFolders())
    , Records(OrAppDir(parts.WorkDir, parts).toStdString(), parts.FileWrite)
    , Pictures_(parts.PictureUnpacker, parts.Clock, OrAppDir(parts.WorkDir, parts).toStdString(),
          parts.PicturePassword.toStdString())
{
    // Read once here: the clamp at the first show and KeepOnScreen both measure against this size.
    ScreenSize = QGuiApplication::primaryScreen()->geometry().size();
    // The connection is made before the commands exist. ApplicationStateChanged ignores what
    // arrives until FormActivate has run, so an early change of state does not reach a null
    // Commands_.
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, this,
        [this](Qt::ApplicationState state) { ApplicationStateChanged(state); });
    FormCreate(parts);
    // Made last, because it takes references to the field, the settings and the skin, which are
    // null until FormCreate has returned.
    Menus_ = std::make_unique<TMainMenus>(
        TMainMenusParts { *this, *this, Dialogs, *Field_, *SettingsGame_, Pictures_, *Skin_, DataDir_, WorkDir_ });
}

// The constructor's initializer list already calls this for Sounds, so AppDir_ must be initialized
// before Sounds. With AppDir_ as /opt/game/bin the search order is that folder, then
// /opt/game/bin/../lib/brikavo.
QStringList TMainForm::ModuleFolders() const
{
    return { AppDir_, QDir(AppDir_).filePath(QStringLiteral("../lib/brikavo")) };
}

TMainForm::~TMainForm()
{
    // The extras go first because they hold references to the field and the commands, and their
    // pad thread can still queue notices for them. Their destructor also clears handlers on
    // PaintBox, which is still alive here as a child of this window.
    Extras_.reset();
    // The filter reads the skin and the background label on mouse events, so it must stop before
    // the members are destroyed.
    qApp->removeEventFilter(this);
    Menus_.reset();
    // The field goes first: it stops its timer while everything it draws on
    // and reports to still exists.
    Field_.reset();
}

// The order of the steps matters: the skin takes the controls' pointers, the field gets this
// window to call back, and the control, commands and field menu each take a reference to something
// made just before them.
void TMainForm::FormCreate(const TMainFormParts& parts)
{
    setWindowTitle(QStringLiteral("Brikavo"));
    setWindowIcon(GameIcon(DataDir_));
    setFocusPolicy(Qt::StrongFocus);
    THintStyle::Install();
    // With the automatic fill below, any part of the window that no control covers is painted
    // black.
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    setGeometry(261, 108, DesignWidth, DesignHeight);
    CreateControls();
    CreateSkin(parts);

    const TPoleSides sides { *this, *this, Records, NewRecordName, Pictures_, Sounds, UiQueue, Clock,
        FileWrite };
    // The field is made before Commands_, which is why the callbacks it can reach, such as
    // ClearDropActive, test that pointer.
    Field_ = std::make_unique<TStakkoPole>(
        sides, TAppFolders { AppDir_.toStdString(), DataDir_.toStdString(), WorkDir_.toStdString() });
    SettingsGame_ = std::make_unique<TSettingsGame>(*Field_, FileWrite);
    Control = std::make_unique<TPoleControl>(*Field_, Dialogs, this);
    Commands_ = std::make_unique<TMainCommands>(*Control, *this, Dialogs, Pacer);
    PoleMenu = std::make_unique<TPoleMenu>(*Commands_, *Control, Dialogs, this);
    const auto menuImage = [this](const QString& name) {
        return QIcon(QPixmap::fromImage(ReadPictureFile(QDir(DataDir_).filePath(name))));
    };
    PoleMenu->SetItemImages(menuImage(QStringLiteral("IMAGES/menu_rotate.png")),
        menuImage(QStringLiteral("IMAGES/menu_down.png")));
    // Written by FormActivate once the window is on the screen.
    Report(Field_->Settings().StartUpSettings(Pictures_, TSettingsWrite::Later));
    Report(Records.OpenResult());
    Report(Field_->Setup(StandardField));
    LoadPlayerOptions();
    RouteSurfaces();
    Extras_ = std::make_unique<TMainExtras>(
        TMainExtrasParts { *this, Dialogs, *Field_, *Commands_, *PaintBox, ModuleFolders(), DataDir_ });
    // The extras the options file holds, from all off.
    const TGameOptions stored = Options;
    // ApplyExtras writes back into Options what really came on, so Options can differ from the
    // stored copy afterwards.
    ApplyExtras(stored);
    ApplyRules();
    // Installed last: from here on the application's events pass through eventFilter, which needs
    // the skin and the controls to exist.
    qApp->installEventFilter(this);
}

// The controls are children of the window, so Qt deletes them with it and the members are plain
// pointers. Their order of creation is also their stacking order: the background label lies
// lowest, and the two button surfaces lie above the labels and glyph buttons made before them.
void TMainForm::CreateControls()
{
    BackGroundImage = new QLabel(this);
    BackGroundImage->setGeometry(66, 61, 364, 516);
    MinimizeButton = new TGlyphButton(this);
    MinimizeButton->setGeometry(303, 70, 20, 20);
    MinimizeButton->setToolTip(tr("Minimize"));
    CloseButton = new TGlyphButton(this);
    CloseButton->setGeometry(327, 70, 20, 20);
    CloseButton->setToolTip(tr("Close"));
    PaintBoxNextFig = new TPaintBox(this);
    PaintBoxNextFig->setGeometry(293, 494, 65, 65);
    PaintBox = new TPaintBox(this);
    PaintBox->setGeometry(96, 89, 104, 105);
    CaptionLabelEffect = new TEffectLabel(this);
    CaptionLabelEffect->setText(QStringLiteral("Brikavo"));
    CaptionLabelEffect->setFont(LabelFont("Arial", 19));
    CaptionLabelEffect->move(85, 70);
    ScoreLabel = new THoverLabel(this);
    ScoreLabel->setText(tr("Score: %1").arg(QStringLiteral("00")));
    ScoreLabel->setFont(LabelFont("Times New Roman", 13));
    ScoreLabel->move(221, 82);
    LevelLabel = new THoverLabel(this);
    LevelLabel->setText(tr("Level: %1").arg(1));
    LevelLabel->setFont(LabelFont("Times New Roman", 13));
    LevelLabel->move(221, 67);
    for (QLabel* label : { static_cast<QLabel*>(ScoreLabel), static_cast<QLabel*>(LevelLabel) }) {
        QPalette white = label->palette();
        white.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(white);
        // No layout manages these labels, so they must be resized by hand whenever their text
        // changes.
        label->adjustSize();
    }
    SendResultsToSiteCoolButton = new TGlyphButton(this);
    SendResultsToSiteCoolButton->setGeometry(159, 134, 114, 35);
    SendResultsToSiteCoolButton->setCursor(Qt::PointingHandCursor);
    SendResultsToSiteCoolButton->setToolTip(tr("Send your results to global best score table"));
    SendResultsToSiteCoolButton->hide();
    // The surface is larger than the window both ways (1000 against 483 and 579 pixels); Qt clips
    // a child to its parent, so the excess does not show.
    ButtonSurface = new TButtonSurface(this);
    ButtonSurface->resize(SurfaceDesignSize, SurfaceDesignSize);
    ButtonSurface->setToolTip(tr("This is a Button"));
    LauncherSurface = new TButtonSurface(this);
    LauncherSurface->resize(SurfaceDesignSize, SurfaceDesignSize);
    // Without tracking, Qt reports moves only while a button is held, and eventFilter would not
    // notice the pointer leaving a hovered button for the background.
    BackGroundImage->setMouseTracking(true);
    setMouseTracking(true);
    RestoredNote = new QLabel(this);
    RestoredNote->setAlignment(Qt::AlignCenter);
    RestoredNote->setAutoFillBackground(true);
    RestoredNote->setMargin(4);
    RestoredNote->setFont(LabelFont("Times New Roman", 13));
    RestoredNote->hide();
}

// Only hands the controls to the skin object. The pictures and the layout come with the first
// TryLoadSkin, called from FormActivate.
void TMainForm::CreateSkin(const TMainFormParts& parts)
{
    const TSkinnedControls controls { BackGroundImage, MinimizeButton, CloseButton,
        SendResultsToSiteCoolButton, PaintBox, PaintBoxNextFig, CaptionLabelEffect, ScoreLabel, LevelLabel,
        ButtonSurface, LauncherSurface };
    Skin_ = std::make_unique<TMainSkin>(TMainSkinParts {
        *this, controls, parts.SkinArchive, parts.SkinPassword, WorkDir_, Dialogs, *this, *this });
}

void TMainForm::LoadSkin(const QString& path)
{
    if (const QString error = TryLoadSkin(path); !error.isEmpty())
        Dialogs.ShowError(this, error);
}

// Returns an empty string on success, else the reason. A failed load returns before the settings
// are touched, so the stored skin path stays as it was. A failure to store the path is shown in a
// box but still counts as success, since the skin is already in use.
QString TMainForm::TryLoadSkin(const QString& path, TSettingsWrite when)
{
    const QString error = Skin_->Load(path, FullScreen_ ? TSkinFit::FullScreen : TSkinFit::Window);
    if (!error.isEmpty())
        return error;
    if (FullScreen_)
        RememberSkinSize();
    ResetLaunchers = false;
    // The buttons, the field and the next-figure box are drawn again now, as they would otherwise
    // keep the old skin's look until their next change.
    RefreshButtons();
    Field_->Repaint();
    Field_->DrawNextFigure();
    Report(Field_->Settings().SetSkinFile(path.toStdString(), when));
    if (Menus_)
        Menus_->SkinLoaded();
    return {};
}

// The handlers ask the skin for its button set at each event instead of keeping a pointer, so they
// stay valid when another skin is loaded, and they do nothing when there is no set.
void TMainForm::RouteSurfaces()
{
    ButtonSurface->OnMouseMove = [this](int x, int y) {
        Guard([&] {
            if (TBtnGraph* buttons = Skin_->Buttons())
                buttons->MouseMove(x, y, Field_->GetState());
        });
    };
    ButtonSurface->OnMouseDown = [this](int x, int y) {
        Guard([&] {
            KeepOnScreen();
            if (TBtnGraph* buttons = Skin_->Buttons())
                buttons->MouseDown(x, y, Field_->GetState());
        });
    };
    ButtonSurface->OnMouseUp = [this] {
        Guard([&] {
            if (TBtnGraph* buttons = Skin_->Buttons())
                buttons->MouseUp();
            // The release puts the hovered Start or End picture back over
            // the one the new state shows; show the one that fits again.
            RefreshButtons();
        });
    };
    LauncherSurface->OnMouseMove = [this](int x, int y) {
        Guard([&] {
            if (TBtnGraph1* launchers = Skin_->Launchers())
                launchers->MouseMove(x, y);
        });
    };
    LauncherSurface->OnMouseDown = [this](int x, int y) {
        Guard([&] {
            if (TBtnGraph1* launchers = Skin_->Launchers())
                launchers->MouseDown(x, y);
        });
    };
    LauncherSurface->OnMouseUp = [this] {
        Guard([&] {
            if (TBtnGraph1* launchers = Skin_->Launchers())
                launchers->MouseUp();
        });
    };
    // These controls lie over the background label, so moves over them do not reach it and
    // eventFilter would miss them. Each one therefore reports the pointer as away itself.
    const auto away = [this] { Guard([this] { PointerAway(); }); };
    PaintBox->OnMouseMove = away;
    PaintBoxNextFig->OnMouseMove = away;
    ScoreLabel->OnMouseMove = away;
    LevelLabel->OnMouseMove = away;
    CaptionLabelEffect->OnMouseMove = away;
    PaintBox->OnMousePress = [this](QMouseEvent* event) { Guard([&] { FieldMousePress(event); }); };
    // Goes through closeEvent, so the button asks the same question as any other way of closing.
    CloseButton->OnClick = [this] { close(); };
    MinimizeButton->OnClick = [this] { Guard([this] { Commands_->Minimize(); }); };
    SendResultsToSiteCoolButton->OnClick = [this] { Guard([this] { SendResultsClick(); }); };
    CloseButton->OnMouseMove = [this] { Skin_->PointerOver(TImageButton::Close); };
    MinimizeButton->OnMouseMove = [this] { Skin_->PointerOver(TImageButton::Minimize); };
    SendResultsToSiteCoolButton->OnMouseMove = [this] { Skin_->PointerOver(TImageButton::Send); };
}

// Does nothing for a good result, so calls that return one can be wrapped in it directly.
void TMainForm::Report(const TResult& result)
{
    if (!result.Ok())
        Dialogs.ShowError(this, TranslatedMessage(result.Message()));
}

void TMainForm::showEvent(QShowEvent* event)
{
    // Coming back from the tray or from being minimized can send more show events; the flag keeps
    // the placing and the start-up to the first one.
    if (!Shown) {
        Shown = true;
        // The screen may be smaller than when the position was stored, so the position is fitted
        // to the present one. Full screen ignores the stored position.
        if (const auto position = FullScreen_ ? std::nullopt : LoadWindowPosition())
            move(ClampOntoScreen(*position, size(), QRect(QPoint(0, 0), ScreenSize)));
        if (OnFirstShow)
            OnFirstShow();
        // Asking the desktop whether it has a tray is a call on the session
        // bus: done once the window is on the screen, it no longer delays it.
        QTimer::singleShot(0, this, [this] { Extras_->CreateTray(); });
    }
    QWidget::showEvent(event);
}

void TMainForm::FormActivate()
{
    if (Activated)
        return;
    // Set before the work below, because the dialogs it may open handle events meanwhile and must
    // not start it a second time. It also lets ApplicationStateChanged through from now on.
    Activated = true;
    // What the start-up and the first skin changed in the settings (this
    // start's picture, repairs, the skin) is written once the event loop
    // runs, so that the window shows without waiting for the disk. A kill
    // before then loses only this start's choice of picture, which the next
    // start makes again.
    QMetaObject::invokeMethod(
        this, [this] { Guard([this] { Report(Field_->Settings().WriteDueSettings()); }); },
        Qt::QueuedConnection);
    const std::string& skin = Field_->Settings().Current().SkinFile;
    // An empty path or a skin file that is gone is replaced before loading, so this case brings no
    // error box.
    if (skin.empty() || !QFile::exists(QString::fromStdString(skin)))
        Field_->Settings().UseDefaultSkin();
    // The exit is already queued in this case, so the kept game, the settings window and the tips
    // are left alone.
    if (!LoadFirstSkin())
        return;
    RestoreKeptGame();
    Menus_->CreateSettingsForm();
    // Accepting the update offer ends the game once this activation is over.
    if (Menus_->RunTips())
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

// The window is all skin: without one it has no picture, no buttons and no
// way to close it. A chosen skin that fails gives way to the standard one;
// when that fails too, the game ends with the reason.
bool TMainForm::LoadFirstSkin()
{
    // Both paths are copies: a successful TryLoadSkin changes the setting that the first one comes
    // from.
    const QString chosen = QString::fromStdString(Field_->Settings().Current().SkinFile);
    const QString standard = QString::fromStdString(Field_->Settings().Defaults().Skin);
    const QString error = TryLoadSkin(chosen, TSettingsWrite::Later);
    if (error.isEmpty())
        return true;
    // When the chosen skin is the standard one, a second try would only fail again, so it is
    // skipped. If the standard skin loads, TryLoadSkin also records it as the player's skin, and
    // the next start no longer tries the failed one.
    if (chosen != standard && TryLoadSkin(standard, TSettingsWrite::Later).isEmpty()) {
        //: %1 is the reason the chosen skin could not be loaded.
        Dialogs.ShowError(this, tr("%1.\n\nThe standard skin is used instead.").arg(error));
        return true;
    }
    // The window is hidden before the message, which for that reason has no parent.
    hide();
    //: %1 is the reason the standard skin could not be loaded.
    Dialogs.ShowError(nullptr, tr("%1.\n\nBrikavo cannot start without a skin.").arg(error));
    // Queued, because exit has no effect while the event loop is not running yet. The process then
    // ends with code 1.
    QMetaObject::invokeMethod(
        qApp, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    return false;
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // Refused first and accepted only at the end, so leaving early by any path keeps the window
    // open.
    event->ignore();
    Guard([&] {
        // Only a running game is paused and asked about; a refusal toggles again to resume it. A
        // paused or stopped game closes without a question.
        if (Field_->GetState() == psPlaying) {
            Field_->TogglePause();
            if (!Dialogs.AskYesNo(this, tr("Do you really want to quit?"))) {
                Field_->TogglePause();
                return;
            }
        }
        DeleteTemporaryFiles(WorkDir_, Pictures_.PictureCount());
        if (!FullScreen_)
            SaveWindowPosition(*this);
        event->accept();
        QCoreApplication::quit();
    });
}

// Help and the options page are taken out first because TMainCommands does nothing for them. The
// action worked out for TimedPress only decides the timing; KeyDown gets the key itself.
void TMainForm::keyPressEvent(QKeyEvent* event)
{
    const int key = BoundKey(Commands_->Keys, event->key(), event->modifiers().testFlag(Qt::ControlModifier));
    if (Commands_->Keys.CommandOf(key) == TKeyCommand::Help)
        Guard([this] { OpenHelp(); });
    else if (Commands_->Keys.CommandOf(key) == TKeyCommand::Options)
        Guard([this] { ShowOptionsPage(); });
    else
        Guard([&] {
            Extras_->TimedPress(
                KeyDownAction(Commands_->Keys, key, Commands_->DropActive), [&] { Commands_->KeyDown(key); });
        });
}

void TMainForm::keyReleaseEvent(QKeyEvent* event)
{
    // X11 sends a release before each repeated press of a held key; only the
    // real release ends a step-by-step drop.
    if (!event->isAutoRepeat())
        Guard([&] { Commands_->KeyUp(); });
}

// Any state but active, such as inactive or hidden, counts as losing the focus.
void TMainForm::ApplicationStateChanged(Qt::ApplicationState state)
{
    if (!Activated)
        return;
    Guard([&] {
        if (state == Qt::ApplicationActive)
            Commands_->Activated();
        else
            Commands_->Deactivated();
    });
}

void TMainForm::FieldMousePress(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        PoleMenu->Popup(event->globalPosition().toPoint());
    } else if (event->button() == Qt::LeftButton) {
        // The best scores are a state of the field of their own, so a left click must close them
        // here before it can mean pause.
        if (Field_->GetState() == psBestScores)
            Field_->ToggleBestScores();
        else
            Field_->TogglePause();
    }
}

void TMainForm::PointerAway()
{
    Skin_->PointerAway(Field_->GetState());
}

void TMainForm::SendResultsClick()
{
    Field_->Sounds().PlaySound(skButClick);
    StartScorePost(AppDir_);
}

// Called at a press on the button surface. Check returns a position only when the window has to
// move, and a full-screen window is left where it is.
void TMainForm::KeepOnScreen()
{
    if (FullScreen_)
        return;
    if (const auto corrected = KeepTop.Check(frameGeometry(), ScreenSize))
        move(*corrected);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // The drag test comes first, since a press or move that belongs to a drag must not reach the
    // control under the pointer. The hover handling below only watches and lets the event go on.
    if (DragEvent(watched, event))
        return true;
    // The pointer over the window's own picture leaves every hovered button.
    if (watched == BackGroundImage && event->type() == QEvent::MouseMove)
        Guard([this] { PointerAway(); });
    return QWidget::eventFilter(watched, event);
}

// A press strictly inside the skin's drag rectangle moves the window and
// reaches no control. Where the window manager cannot move the window itself
// (none runs), the window follows the pointer until the button is released.
bool TMainForm::DragEvent(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // During a drag it does not matter which object the event was meant for; the release also
    // moves the window, so it ends exactly under the pointer.
    if (Dragging && (type == QEvent::MouseMove || type == QEvent::MouseButtonRelease)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        move(mouse->globalPosition().toPoint() - DragOffset);
        if (type == QEvent::MouseButtonRelease) {
            Dragging = false;
            releaseMouse();
        }
        return true;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    // The filter also sees events for objects that are not widgets, such as the native window, and
    // for widgets of dialogs. Neither may start a drag of this window.
    if (type != QEvent::MouseButtonPress || !widget || widget->window() != this)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint global = mouse->globalPosition().toPoint();
    // The skin gives the drag rectangle relative to the background picture, so the press is
    // converted to that, whichever control it fell on.
    const QPoint onImage = BackGroundImage->mapFromGlobal(global);
    const TSkinLayout& l = Skin_->SkinLayout();
    const TDragRectangle rect { l.DragLeft, l.DragTop, l.DragRight, l.DragBottom };
    if (mouse->button() != Qt::LeftButton || FullScreen_ || !InDragRectangle(rect, onImage))
        return false;
    if (!windowHandle() || !windowHandle()->startSystemMove()) {
        Dragging = true;
        // The distance from the window's corner to the pointer stays fixed. With the window at
        // (261, 108) and a press at (300, 130) it is (39, 22), so a pointer at (310, 140) puts the
        // window at (271, 118).
        DragOffset = global - pos();
        // Keeps the moves and the release coming here even when the pointer runs ahead of the
        // window.
        grabMouse();
    }
    return true;
}

void TMainForm::ClickAt(int x, int y)
{
    // Events already waiting, such as those of an earlier synthetic click, are handled before the
    // pointer moves and the target is looked up.
    QCoreApplication::processEvents();
    const QPoint client(x, y);
    const QPoint global = mapToGlobal(client);
    QCursor::setPos(global);
    QWidget* target = childAt(client);
    if (!target)
        target = this;
    const QPointF local = target->mapFrom(this, client);
    // The events are posted, not sent: ClickAt returns before the button acts, and Qt owns and
    // deletes each event. This is why TimedPress leaves the timing of these commands to
    // TimedCommand.
    const auto post = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QCoreApplication::postEvent(
            target, new QMouseEvent(type, local, QPointF(global), button, buttons, Qt::NoModifier));
    };
    // The move comes first so that the button set knows which button the pointer is over when the
    // press arrives. The release carries no held buttons, as Qt describes the state after the
    // event.
    post(QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
    post(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    post(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
}

// The click point is the button's place plus the key point inside it, then shifted by the
// surface's own position. With LeftX 20, LeftKeyX 5 and the surface at x 66, the click lands at x
// 91 of the window.
void TMainForm::ClickButton(TKeyButton button)
{
    const TSkinLayout& l = Skin_->SkinLayout();
    QPoint inSurface;
    switch (button) {
    case TKeyButton::Left:
        inSurface = { l.LeftX + l.LeftKeyX, l.LeftY + l.LeftKeyY };
        break;
    case TKeyButton::Rotate:
        inSurface = { l.RotateX + l.RotateKeyX, l.RotateY + l.RotateKeyY };
        break;
    case TKeyButton::Right:
        inSurface = { l.RightX + l.RightKeyX, l.RightY + l.RightKeyY };
        break;
    case TKeyButton::Drop:
        inSurface = { l.DropX + l.DropKeyX, l.DropY + l.DropKeyY };
        break;
    }
    const QPoint point = ButtonSurface->pos() + inSurface;
    ClickAt(point.x(), point.y());
}

void TMainForm::HideWindow()
{
    // Without a tray there would be no icon to bring a hidden window back, so it is minimized
    // instead.
    if (TTrayIcon::Available())
        hide();
    else
        showMinimized();
}

// Real and synthetic clicks both end here, so for the arrow keys this is where the timing begun in
// TimedPress picks up the command.
void TMainForm::RunButtonCommand(int command)
{
    Extras_->TimedCommand([&] { Commands_->RunCommand(command); });
}

void TMainForm::ApplyExtras(const TGameOptions& options)
{
    Extras_->Apply(options);
    // Read back instead of copied from options: when the gamepad module cannot be loaded, a
    // requested Gamepads of true comes back false, and Options must show that.
    const TExtraOptions& on = Extras_->On();
    Options.KindSymbols = on.KindSymbols;
    Options.LatencyReadout = on.LatencyReadout;
    Options.Gamepads = on.Gamepads;
}

void TMainForm::ShowScore(int score, int level)
{
    LastScore = score;
    LastLevel = level;
    ScoreLabel->setText(tr("Score: %1").arg(score));
    LevelLabel->setText(tr("Level: %1").arg(level));

    // The labels would otherwise keep the width of the former text and cut off a score that has
    // gained a digit.
    ScoreLabel->adjustSize();
    LevelLabel->adjustSize();
}

void TMainForm::RefreshButtons()
{
    // The note on a restored game goes once the game goes on or ends; a
    // note about a gamepad stays until the game runs again.
    if (RestoredNote && Field_ && Field_->GetState() != psPaused)
        RestoredNote->hide();
    if (Field_ && Field_->GetState() == psPlaying)
        PaintBox->SetNote({});
    // The field can be missing while it is still being made or already destroyed; the buttons then
    // show the stopped state.
    Skin_->RefreshButtons(Field_ ? Field_->GetState() : psStopped);
}

void TMainForm::ClearDropActive()
{
    // Null until FormCreate has made the commands, which happens after the field is made.
    if (Commands_)
        Commands_->DropActive = false;
}

void TMainForm::ClearPausedByDeactivate()
{
    if (Commands_)
        Commands_->PausedByDeactivate = false;
}

void TMainForm::ShowSendResultsButton(bool visible)
{
    SendResultsToSiteCoolButton->setVisible(visible);
    // The button surfaces were created after this button and would otherwise cover it and take its
    // clicks.
    if (visible)
        SendResultsToSiteCoolButton->raise();
}

void TMainForm::ShowError(const std::string& message)
{
    Dialogs.ShowError(this, TranslatedMessage(message));
}

// The caller owns the new object, which draws on this window's boxes and reports errors through
// this, so it must not outlive the window; the destructor drops the field early for that.
std::unique_ptr<IStakkoGraphic> TMainForm::CreateGraphic(const TGraphicConfig& config)
{
    auto graphic = std::make_unique<TStakkoGraphic>(*PaintBox, *PaintBoxNextFig, Skin_.get(),
        WorkDir_.toStdString(), [this](const std::string& message) { ShowError(message); });
    // TMainExtras passes the option on only when it changes, so a newly made graphic has to be
    // given the present value here.
    graphic->SetKindSymbols(Options.KindSymbols);
    graphic->Configure(config);
    return graphic;
}

// The settings and help menu windows share this start: the click sound and a
// paused game; the menu opens at the skin's place for it.
QPoint TMainForm::OpenMenuAt(int x, int y)
{
    Field_->Sounds().PlaySound(skButClick);
    // TogglePause works both ways, so it is called only for a running game; on a paused one it
    // would resume play behind the menu.
    if (Field_->GetState() == psPlaying)
        Field_->TogglePause();
    // Global position: with the window at (261, 108), the picture's corner at (66, 61) and a menu
    // offset of (10, 20), the menu opens at (337, 189).
    return pos() + Skin_->ImageCorner() + QPoint(x, y);
}

// Until the settings window exists the launcher opens the field's menu of
// control settings at the settings window's place.
void TMainForm::ShowSettingsMenu()
{
    const TSkinLayout& l = Skin_->SkinLayout();
    Menus_->ShowSettingsMenu(OpenMenuAt(l.SettingsMenuX, l.SettingsMenuY));
}

void TMainForm::ShowHelpMenu()
{
    const TSkinLayout& l = Skin_->SkinLayout();
    Menus_->ShowHelpMenu(OpenMenuAt(l.HelpMenuX, l.HelpMenuY));
}

void TMainForm::PopupControlMenu(const QPoint& globalPos)
{
    PoleMenu->Popup(globalPos);
}

void TMainForm::SetFieldHint(const QString& hint)
{
    // With an empty hint Qt shows no tooltip, which is how a hint is taken away.
    PaintBox->setToolTip(hint);
}

// The help page of the data folder in the game's language, at its contents
// (topic 10), in the desktop's browser.
void TMainForm::OpenHelp()
{
    QDesktopServices::openUrl(HelpContentsUrl(DataDir_));
}
