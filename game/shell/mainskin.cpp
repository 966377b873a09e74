#include "mainskin.h"

#include "gamedialogs.h"
#include "glyphbutton.h"
#include "pixelart.h"
#include "viewboxes.h"

#include <QCursor>
#include <QDir>
#include <QLabel>
#include <QScreen>

namespace {

QColor ColourOf(TColorRef colour)
{
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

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

TMainSkin::TMainSkin(const TMainSkinParts& parts)
    : Window(parts.Window)
    , Controls(parts.Controls)
    , SkinArchive(parts.Archive)
    , SkinPassword(parts.Password)
    , WorkDir(parts.WorkDir)
    , Dialogs(parts.Dialogs)
    , Commands(parts.Commands)
    , LauncherHost(parts.Launchers)
    , ImageHover(Container_, *this)
{
}

TMainSkin::~TMainSkin() = default;

QString TMainSkin::Load(const QString& path, TSkinFit fit)
{
    TSkinLoader loader(SkinArchive, *this, QDir(WorkDir));
    TSkinLoadResult result = loader.LoadSkin(path, SkinPassword, Container_);
    if (!result.Notice.isEmpty())
        Dialogs.Inform(&Window, result.Notice);
    if (!result.Skin)
        return result.Error;
    ApplyLoadedSkin(std::move(*result.Skin), fit);
    return {};
}

void TMainSkin::ApplyLoadedSkin(TLoadedSkin skin, TSkinFit fit)
{
    MainPicture = std::move(skin.MainPicture);
    Layout = skin.Layout;
    Controls.BackGroundImage->setPixmap(PixelArtPixmap(MainPicture, Window.devicePixelRatio()));
    if (fit == TSkinFit::FullScreen) {
        FillScreen(skin.MainRegion);
    } else {
        Controls.BackGroundImage->setGeometry(QRect(QPoint(0, 0), MainPicture.size()));
        // The picture gives the window its size; the region then decides
        // what of it is seen.
        Window.resize(MainPicture.size());
        if (skin.MainRegion) {
            if (skin.MainRegion->HasRegion)
                Window.setMask(skin.MainRegion->Region);
            else
                Window.clearMask();
        }
    }
    PlaceControls();
    BtnGraph.reset();
    BtnGraph
        = std::make_unique<TBtnGraph>(*Controls.ButtonSurface, Container_, MainPicture, Layout, Commands);
    BtnGraph1.reset();
    BtnGraph1 = std::make_unique<TBtnGraph1>(
        *Controls.LauncherSurface, Container_, MainPicture, Layout, LauncherHost);
}

void TMainSkin::FillScreen(const std::optional<TRegionFile>& shape)
{
    const QRect whole = Window.screen()->geometry();
    Window.setGeometry(whole);
    Window.clearMask();
    const QSize room = whole.size() - MainPicture.size();
    Controls.BackGroundImage->setGeometry(
        QRect(QPoint(room.width() / 2, room.height() / 2), MainPicture.size()));
    if (shape) {
        if (shape->HasRegion)
            Controls.BackGroundImage->setMask(shape->Region);
        else
            Controls.BackGroundImage->clearMask();
    }
    QPalette surround = Window.palette();
    surround.setColor(QPalette::Window, SkinColour());
    Window.setPalette(surround);
}

QColor TMainSkin::SkinColour() const
{
    // The picture's largest part is the field's hole, so the title area
    // speaks for the skin.
    return MainColourOf(MainPicture,
        QRegion(QRect(QPoint(Layout.DragLeft, Layout.DragTop), QPoint(Layout.DragRight, Layout.DragBottom))));
}

void TMainSkin::PlaceControls()
{
    const TSkinPlaces places = ::PlaceControls(Layout, ImageCorner(), Container_);
    const TSkinnedControls& c = Controls;
    c.CaptionLabelEffect->setVisible(Layout.CaptionVisible);
    StyleLabel(*c.CaptionLabelEffect, places.Caption, MakeColorRef(0, 0, 0), Layout.CaptionFontSize);
    c.CaptionLabelEffect->SetHighlight(ColourOf(Layout.CaptionHighlight));
    StyleLabel(*c.ScoreLabel, places.Score, Layout.ScoreColour, Layout.ScoreFontSize);
    StyleLabel(*c.LevelLabel, places.Level, Layout.LevelColour, Layout.LevelFontSize);
    c.MinimizeButton->setGeometry(places.Minimize);
    c.CloseButton->setGeometry(places.Close);
    c.SendResultsToSiteCoolButton->setGeometry(places.Send);
    ImageHover.ShowNormalGlyphs();
    c.PaintBox->move(places.Field);
    c.PaintBoxNextFig->move(places.Preview);
    c.ButtonSurface->setGeometry(places.ButtonSurface);
    c.LauncherSurface->setGeometry(places.LauncherSurface);
}

QPoint TMainSkin::ImageCorner() const
{
    return Controls.BackGroundImage->pos();
}

TKeysFormLook TMainSkin::PageLook() const
{
    TKeysFormLook look;
    look.Base = SkinColour();
    look.Text = ColourOf(Layout.ScoreColour);
    look.Title = ColourOf(Layout.LevelColour);
    look.Highlight = ColourOf(Layout.CaptionHighlight);
    return look;
}

void TMainSkin::RefreshButtons(TPoleState state)
{
    if (!BtnGraph)
        return;
    BtnGraph->ResetStartStop(state);
    // A pointer resting on the buttons while the state changes (Start
    // clicked: the spot now holds End) gets the hint of what lies under it.
    const QPoint at = Controls.ButtonSurface->mapFromGlobal(QCursor::pos());
    if (Controls.ButtonSurface->isVisible() && Controls.ButtonSurface->rect().contains(at))
        BtnGraph->RefreshHint(at.x(), at.y(), state);
}

void TMainSkin::PointerOver(TImageButton button)
{
    ImageHover.PointerOver(button);
}

void TMainSkin::PointerAway(TPoleState state)
{
    ImageHover.PointerAway();
    if (BtnGraph)
        BtnGraph->MouseMove(0, 0, state);
    if (BtnGraph1)
        BtnGraph1->MouseMove(0, 0);
}

void TMainSkin::SetGlyph(TImageButton button, const QImage& glyph)
{
    switch (button) {
    case TImageButton::Close:
        Controls.CloseButton->SetGlyph(glyph);
        break;
    case TImageButton::Minimize:
        Controls.MinimizeButton->SetGlyph(glyph);
        break;
    case TImageButton::Send:
        Controls.SendResultsToSiteCoolButton->SetGlyph(glyph);
        break;
    }
}

void TMainSkin::ShowError(const QString& text, const QPoint&)
{
    Dialogs.ShowError(&Window, text);
}

QImage TMainSkin::StatusPicture(int cell) const
{
    const TPicClip& strip = Container_.GamePauseRecPicClip;
    if (strip.Picture.isNull())
        return {};
    return strip.GraphicCell(cell);
}

QPoint TMainSkin::FieldPosition() const
{
    return { Layout.FieldX, Layout.FieldY };
}

// The skin's caption highlight, which every skin sets off against its
// pictures.
QRgb TMainSkin::LandingColour() const
{
    return qRgb(
        RedOf(Layout.CaptionHighlight), GreenOf(Layout.CaptionHighlight), BlueOf(Layout.CaptionHighlight));
}
