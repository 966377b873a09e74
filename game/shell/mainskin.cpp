// The main window's skin load: the skin's pictures, shape and layout.
#include "mainf.h"
#include "mainmenus.h"

#include "glyphbutton.h"
#include "pixelart.h"
#include "skinloader.h"
#include "viewboxes.h"

#include <QDir>
#include <QLabel>
#include <QScreen>

namespace {

QColor ColourOf(TColorRef colour)
{
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

// The font is set before adjustSize, because the label takes its size from its text in that font.
// A point size of zero or less keeps the font the label already has.
void StyleLabel(QLabel& label, QPoint place, TColorRef colour, int points)
{
    QFont font = label.font();
    if (points > 0)
        font.setPointSize(points);
    label.setFont(font);
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, ColourOf(colour));
    label.setPalette(palette);
    label.move(place);
    label.adjustSize();
}

} // namespace

void TMainForm::LoadSkin(const QString& path)
{
    if (const QString error = TryLoadSkin(path); !error.isEmpty())
        Dialogs.ShowError(this, error);
}

// The result is the reason for a failure, or empty on success, which LoadSkin relies on. A notice
// is shown whether or not a skin came back. Without a skin the function returns before
// ApplyLoadedSkin, so the picture, the layout and the saved skin path stay as they were.
QString TMainForm::TryLoadSkin(const QString& path)
{
    TSkinLoader loader(SkinArchive, *this, QDir(WorkDir_));
    TSkinLoadResult result = loader.LoadSkin(path, SkinPassword, Container_);
    if (!result.Notice.isEmpty())
        Dialogs.Inform(this, result.Notice);
    if (!result.Skin)
        return result.Error;
    ApplyLoadedSkin(std::move(*result.Skin));
    Report(Field_->Settings().SetSkinFile(path.toStdString()));
    if (Menus_)
        Menus_->SkinLoaded();
    return {};
}

// Picture and layout are stored first because the steps after them read the members: FillScreen
// takes its colour from both, and the button sets are built from both.
void TMainForm::ApplyLoadedSkin(TLoadedSkin skin)
{
    MainPicture = std::move(skin.MainPicture);
    Layout = skin.Layout;
    BackGroundImage->setPixmap(PixelArtPixmap(MainPicture, devicePixelRatio()));
    if (FullScreen_) {
        FillScreen(skin.MainRegion);
    } else {
        BackGroundImage->setGeometry(QRect(QPoint(0, 0), MainPicture.size()));
        // The picture gives the window its size; the region then decides
        // what of it is seen.
        resize(MainPicture.size());
        // No region at all leaves the present mask alone; a region file that holds no region
        // removes it.
        if (skin.MainRegion) {
            if (skin.MainRegion->HasRegion)
                setMask(skin.MainRegion->Region);
            else
                clearMask();
        }
    }
    PlaceControls();
    // Resetting first destroys the old set before the new one is built. With the assignment alone,
    // both would exist for a moment on the same surface.
    BtnGraph.reset();
    BtnGraph = std::make_unique<TBtnGraph>(*ButtonSurface, Container_, MainPicture, Layout, *this);
    BtnGraph1.reset();
    BtnGraph1 = std::make_unique<TBtnGraph1>(*LauncherSurface, Container_, MainPicture, Layout, *this);
    ResetLaunchers = false;
    RefreshButtons();
    Field_->Repaint();
    Field_->DrawNextFigure();
}

void TMainForm::FillScreen(const std::optional<TRegionFile>& shape)
{
    const QRect whole = screen()->geometry();
    setGeometry(whole);
    clearMask();
    // Half the spare room on each side centres the picture: an 800x600 picture on a 1920x1080
    // screen starts at (560, 240). A picture larger than the screen gets a negative corner and is
    // cut on both sides.
    const QSize room = whole.size() - MainPicture.size();
    BackGroundImage->setGeometry(QRect(QPoint(room.width() / 2, room.height() / 2), MainPicture.size()));
    if (shape) {
        if (shape->HasRegion)
            BackGroundImage->setMask(shape->Region);
        else
            BackGroundImage->clearMask();
    }
    QPalette surround = palette();
    surround.setColor(QPalette::Window, SkinColour());
    setPalette(surround);
    RememberSkinSize();
}

// QRect built from two points includes both corners, so DragLeft 10 and DragRight 100 cover 91
// columns.
QColor TMainForm::SkinColour() const
{
    // The picture's largest part is the field's hole, so the title area
    // speaks for the skin.
    return MainColourOf(MainPicture,
        QRegion(QRect(QPoint(Layout.DragLeft, Layout.DragTop), QPoint(Layout.DragRight, Layout.DragBottom))));
}

void TMainForm::PlaceControls()
{
    // The leading :: picks the free function; without it the name would find this method.
    const TSkinPlaces places = ::PlaceControls(Layout, ImageCorner(), Container_);
    CaptionLabelEffect->setVisible(Layout.CaptionVisible);
    StyleLabel(*CaptionLabelEffect, places.Caption, MakeColorRef(0, 0, 0), Layout.CaptionFontSize);
    CaptionLabelEffect->SetHighlight(ColourOf(Layout.CaptionHighlight));
    StyleLabel(*ScoreLabel, places.Score, Layout.ScoreColour, Layout.ScoreFontSize);
    StyleLabel(*LevelLabel, places.Level, Layout.LevelColour, Layout.LevelFontSize);
    MinimizeButton->setGeometry(places.Minimize);
    CloseButton->setGeometry(places.Close);
    SendResultsToSiteCoolButton->setGeometry(places.Send);
    ImageHover->ShowNormalGlyphs();
    PaintBox->move(places.Field);
    PaintBoxNextFig->move(places.Preview);
    ButtonSurface->setGeometry(places.ButtonSurface);
    LauncherSurface->setGeometry(places.LauncherSurface);
}
