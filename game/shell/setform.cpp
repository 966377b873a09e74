/*
 * Builds the settings window and routes its input: mouse events go from ButtonPaintBox to the
 * button set, and a released button comes back through RunSettingsCommand to its command. BtnGrph
 * is empty until the window is first shown, and again after a new skin arrives while it is hidden,
 * so the handlers test it. The game type and block look submenus start with designed items, which
 * LoadGameTypes replaces when the list files are there. Failed results are shown through Report.
 */
#include "setform.h"

#include "containerform.h"
#include "menusurface.h"
#include "messagetexts.h"
#include "picturefile.h"
#include "polesettings.h"
#include "regionfile.h"
#include "settingsfile.h"
#include "skinlayout.h"
#include "skinloader.h"

#include <QActionGroup>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

QString FromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

// The two submenus' icons, 17 x 17: a block for the looks, a stack of
// blocks for the game types.
QIcon SubmenuIcon(bool stack)
{
    QImage image(17, 17, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QColor colours[] = { QColor(200, 40, 40), QColor(40, 120, 200), QColor(40, 170, 60) };
    if (stack) {
        // For i = 0, 1, 2 the blocks stand at x = 1, 6 and 11; the middle one is raised to y = 2,
        // the outer two are at y = 9.
        for (int i = 0; i < 3; ++i)
            painter.fillRect(1 + i * 5, 9 - (i == 1 ? 7 : 0), 5, 5, colours[i]);
        // Painted last, so it covers the lower three rows of the two outer blocks.
        painter.fillRect(1, 11, 15, 5, colours[1]);
    } else {
        painter.fillRect(2, 2, 13, 13, colours[0]);
        painter.setPen(QColor(255, 200, 200));
        painter.drawLine(2, 2, 14, 2);
        painter.drawLine(2, 2, 2, 14);
    }
    return QIcon(QPixmap::fromImage(image));
}

const char* const DesignedGameTypes[] = { "Classic stakko", "Easy stakko", "Advanced stakko", "Crazy stakko",
    "-", "Kids stakko", "-", "Pentix", "Unreal pentix", "Easy pentix", "Advanced pentix", "Crazy pentix" };

constexpr int ControlSettingsButton = 10;

} // namespace

// The host must already have its settings and skin container, since both are read here. The
// submenus have to exist before LoadGameTypes fills them. CreateButtons only sizes the paint box
// at this point, as the window is not yet visible.
TSettingsForm::TSettingsForm(const TSettingsFormParts& parts, QWidget* parent)
    : TMenuWindow(parts.SkinMessages, parts.AppDir, QString::fromLatin1(SettingsMenuRegionFile),
        QSize(111, 151), QPoint(455, 207), parent)
    , Host(parts.Host)
    , Dialogs(parts.Dialogs)
    , Files(parts.Files)
    , AppDir(parts.AppDir)
{
    ButtonPaintBox->OnMouseMove = [this](int x, int y) {
        Guard([&] {
            if (BtnGrph)
                BtnGrph->MouseMove(x, y, Host.Game().State());
        });
    };
    ButtonPaintBox->OnMouseDown = [this](int x, int y) {
        Guard([&] {
            if (BtnGrph)
                BtnGrph->MouseDown(x, y, Host.Game().State());
        });
    };
    // The command may replace BtnGrph while it runs, so the pointer is not used after the call.
    ButtonPaintBox->OnMouseUp = [this](Qt::MouseButton button) {
        Guard([&] {
            if (BtnGrph)
                BtnGrph->MouseUp(button);
        });
    };
    setWindowTitle(tr("Brikavo settings"));
    BuildLevelMenu();
    //: The sound menu's one item: sounds on or off.
    Enable1 = SoundMenu.addAction(tr("Enable"));
    Enable1->setCheckable(true);
    Enable1->setChecked(true);
    BuildSettingsMenu();
    CreateButtons();
    LoadGameTypes(FolderOfPath(Host.GameSettings().Current().FiguraConfFile));
    ApplyShape();
}

void TSettingsForm::ShowButtons()
{
    if (BtnGrph)
        BtnGrph->ShowSurface();
}

void TSettingsForm::BuildLevelMenu()
{
    // The menu owns the group, which keeps one level checked at a time. The order of the items
    // matters: LevelPopupMenuPopup finds a level by its index.
    LevelGroup = new QActionGroup(&LevelMenu);
    for (int level = 0; level <= 7; ++level) {
        QAction* item = LevelMenu.addAction(QString::number(level));
        item->setCheckable(true);
        item->setData(level);
        LevelGroup->addAction(item);
    }
    LevelMenu.actions().first()->setChecked(true);
}

void TSettingsForm::BuildSettingsMenu()
{
    GameTypeSubmenu = SettingsMenu.addMenu(SubmenuIcon(true), tr("Game type"));
    //: The looks of the blocks the figures are made of.
    BlockLookSubmenu = SettingsMenu.addMenu(SubmenuIcon(false), tr("Block views"));

    for (const char* caption : DesignedGameTypes) {
        if (QString::fromUtf8(caption) == QLatin1String("-"))
            GameTypeSubmenu->addSeparator();
        else
            GameTypeSubmenu->addAction(QString::fromUtf8(caption));
    }
    BlockLookSubmenu->addAction(QStringLiteral("1"));
}

// Builds both submenus from the list files of the figures folder; a pair of
// files that is missing keeps the designed items, which do nothing.
void TSettingsForm::LoadGameTypes(const std::string& folder)
{
    TGameTypeLoad load = ::LoadGameTypes(folder);
    Report(load.Status);
    Lists_ = std::move(load.Lists);
    if (Lists_.HasGameTypes)
        FillGameTypeMenu();
    if (Lists_.HasBlockLooks)
        FillBlockLookMenu();
    TPoleSettings& settings = Host.GameSettings();
    // A stored index may not fit the lists just loaded, so both are passed through ValidListIndex
    // with the list's length. The hint below reads the index only after that.
    settings.SelectGameType(ValidListIndex(
        settings.Current().CurrentGameTypeIndex, static_cast<int>(Lists_.GameTypeNames.size())));
    settings.SelectBlockLook(ValidListIndex(
        settings.Current().CurrentBlockLookIndex, static_cast<int>(Lists_.BlockLookNames.size())));
    Host.SetFieldHint(FromStd(Lists_.GameTypeCaption(settings.Current().CurrentGameTypeIndex)));
}

void TSettingsForm::FillGameTypeMenu()
{
    GameTypeSubmenu->clear();
    for (const TGameTypeItem& item : Lists_.GameTypes) {
        if (item.IsSeparator()) {
            GameTypeSubmenu->addSeparator()->setData(item.Tag);
            continue;
        }
        QAction* action = GameTypeSubmenu->addAction(FromStd(item.Caption));
        action->setCheckable(true);
        action->setData(item.Tag);
    }
}

void TSettingsForm::FillBlockLookMenu()
{
    BlockLookSubmenu->clear();
    for (const TGameTypeItem& item : Lists_.BlockLooks) {
        QAction* action = BlockLookSubmenu->addAction(FromStd(item.Caption));
        const QImage bitmap = ReadPictureFile(FromStd(item.File));
        // A picture that cannot be read costs the item only its icon; it can still be picked.
        if (!bitmap.isNull())
            action->setIcon(QIcon(QPixmap::fromImage(MenuImageOf(bitmap))));
        action->setCheckable(true);
        action->setData(item.Tag);
    }
}

QImage TSettingsForm::MenuImageOf(const QImage& bitmap)
{
    // The copy is 17 x 17 even from a smaller bitmap, and the conversion supplies the alpha
    // channel that transparent pixels need. The bitmap must not be null, which FillBlockLookMenu
    // checks.
    QImage image = bitmap.copy(0, 0, 17, 17).convertToFormat(QImage::Format_ARGB32);
    // Read before the loop, which clears this very pixel first. Pixels of the same colour inside
    // the picture turn transparent too.
    const QRgb key = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == key)
                image.setPixel(x, y, qRgba(0, 0, 0, 0));
    return image;
}

// The window is made at start but most runs never open it, so a hidden
// window draws its set (the set's surface and the copy the window shows)
// only when it is next shown, from the skin of that moment.
void TSettingsForm::CreateButtons()
{
    BtnGrph.reset();
    // The box only grows: a 111 x 151 mask and a 120 x 140 box give 120 x 151.
    ButtonPaintBox->resize(Host.Container().SetMaskImage.size().expandedTo(ButtonPaintBox->size()));
    if (isVisible())
        DrawButtons();
}

void TSettingsForm::DrawButtons()
{
    BtnGrph = std::make_unique<TSetBtnGrph>(*ButtonPaintBox, Host.Container(), Host.SkinLayout(), *this);
}

void TSettingsForm::showEvent(QShowEvent* event)
{
    // Drawn before the base class handles the event, so the set exists by then.
    if (!BtnGrph)
        DrawButtons();
    TMenuWindow::showEvent(event);
}

void TSettingsForm::keyPressEvent(QKeyEvent* event)
{
    // QDialog would reject the dialog on Escape; going through CmdClose gives the click sound too,
    // as the Close button does.
    if (event->key() == Qt::Key_Escape) {
        Guard([this] { CmdClose(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

// The command is the number given in TSetBtnGrph::Entries, so the two must change together. Other
// numbers do nothing.
void TSettingsForm::RunSettingsCommand(int command, Qt::MouseButton button)
{
    switch (command) {
    case 1:
        CmdSaveGame();
        break;
    case 2:
        CmdLoadGame();
        break;
    case 3:
        CmdSoundMenu();
        break;
    case 4:
        // Only the right button chooses the next-figure background; any other one chooses the
        // picture set.
        button == Qt::RightButton ? CmdNextBackground() : CmdNewPictureSet();
        break;
    case 5:
        CmdSoundFolder();
        break;
    case 6:
        CmdLevelMenu();
        break;
    case 7:
        CmdGameSettingsMenu();
        break;
    case 8:
        CmdClose();
        break;
    case 9:
        CmdNewSkin();
        break;
    case 10:
        CmdControlSettings();
        break;
    default:
        break;
    }
}

QPoint TSettingsForm::PointerPos() const
{
    return QCursor::pos();
}

// True without a question in every state but paused, so callers simply stop on false.
bool TSettingsForm::ConfirmNewGame(const QString& question)
{
    if (Host.Game().State() != psPaused)
        return true;
    return Dialogs.AskYesNo(this, question);
}

void TSettingsForm::Report(const TResult& result)
{
    if (!result.Ok())
        Dialogs.ShowError(this, TranslatedMessage(result.Message()));
}
