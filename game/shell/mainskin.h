#pragma once

#include "btngrph.h"
#include "btngrph1.h"
#include "containerform.h"
#include "hoverglyphs.h"
#include "keysform.h"
#include "regionfile.h"
#include "skinarchive.h"
#include "skinlayout.h"
#include "skinloader.h"
#include "stakkographic.h"

#include <QImage>
#include <QString>

#include <memory>
#include <optional>

class IDialogs;
class QLabel;
class QWidget;
class TButtonSurface;
class TEffectLabel;
class TGlyphButton;
class THoverLabel;
class TPaintBox;

// The main window's controls a skin places, colours and gives glyphs to.
// They are the window's children; the window makes them before the skin.
struct TSkinnedControls {
    QLabel* BackGroundImage = nullptr;
    TGlyphButton* MinimizeButton = nullptr;
    TGlyphButton* CloseButton = nullptr;
    TGlyphButton* SendResultsToSiteCoolButton = nullptr;
    TPaintBox* PaintBox = nullptr;
    TPaintBox* PaintBoxNextFig = nullptr;
    TEffectLabel* CaptionLabelEffect = nullptr;
    THoverLabel* ScoreLabel = nullptr;
    THoverLabel* LevelLabel = nullptr;
    TButtonSurface* ButtonSurface = nullptr;
    TButtonSurface* LauncherSurface = nullptr;
};

// Whether the window keeps the skin's size and shape or covers the screen.
enum class TSkinFit { Window, FullScreen };

// What the skin of the main window is hosted with.
struct TMainSkinParts {
    QWidget& Window;
    TSkinnedControls Controls;
    ISkinArchive& Archive;
    QString Password;
    QString WorkDir; // where a skin's files are unpacked
    IDialogs& Dialogs;
    // What the button sets run: the game buttons' commands and the launchers'
    // menus.
    IMainButtonCommands& Commands;
    ILauncherHost& Launchers;
};

// The main window's skin: loads it, gives the window its picture, shape and
// size, places and colours the controls, and keeps the two painted button
// sets and the image buttons' glyphs that come with it. The drawing object
// borrows its pictures.
class TMainSkin final : public IGraphicSkin, public ISkinMessages, public IImageButtonGlyphs {
public:
    explicit TMainSkin(const TMainSkinParts& parts);
    ~TMainSkin() override;

    // Loads a skin and lays the window out from it: the reason it failed,
    // empty on success (the window is then left as it was).
    [[nodiscard]] QString Load(const QString& path, TSkinFit fit);

    [[nodiscard]] const TSkinLayout& SkinLayout() const { return Layout; }
    [[nodiscard]] const TContainerForm& Container() const { return Container_; }
    // The window's picture; null before the first skin.
    [[nodiscard]] const QImage& Picture() const { return MainPicture; }
    // Where the skin's picture stands in the window.
    [[nodiscard]] QPoint ImageCorner() const;
    // The colour of the skin's title area, by which the window is dragged.
    [[nodiscard]] QColor SkinColour() const;
    // The look of the options and keys pages: the skin's colours.
    [[nodiscard]] TKeysFormLook PageLook() const;

    // The button sets; null before the first skin.
    [[nodiscard]] TBtnGraph* Buttons() { return BtnGraph.get(); }
    [[nodiscard]] TBtnGraph1* Launchers() { return BtnGraph1.get(); }
    // Start and End for the field's state; a pointer resting on the buttons
    // gets the hint of what now lies under it.
    void RefreshButtons(TPoleState state);
    // The pointer over an image button, or away from every button.
    void PointerOver(TImageButton button);
    void PointerAway(TPoleState state);

    // --- the skin's pictures for the drawing object ------------------------
    [[nodiscard]] QImage StatusPicture(int cell) const override;
    [[nodiscard]] QImage MainImage() const override { return MainPicture; }
    [[nodiscard]] QPoint FieldPosition() const override;
    [[nodiscard]] QRgb LandingColour() const override;
    // --- the loader's messages and the image buttons' glyphs ---------------
    void ShowError(const QString& text, const QPoint& screenPosition) override;
    void SetGlyph(TImageButton button, const QImage& glyph) override;

private:
    void ApplyLoadedSkin(TLoadedSkin skin, TSkinFit fit);
    // Full screen: the window covers the screen, the picture in its middle,
    // the rest (and the picture's pixels outside the skin's shape) in the
    // skin's colour.
    void FillScreen(const std::optional<TRegionFile>& shape);
    void PlaceControls();

    QWidget& Window;
    const TSkinnedControls Controls;
    ISkinArchive& SkinArchive;
    QString SkinPassword;
    QString WorkDir;
    IDialogs& Dialogs;
    IMainButtonCommands& Commands;
    ILauncherHost& LauncherHost;
    TContainerForm Container_;
    TSkinLayout Layout;
    QImage MainPicture;
    TImageButtonHover ImageHover;
    std::unique_ptr<TBtnGraph> BtnGraph;
    std::unique_ptr<TBtnGraph1> BtnGraph1;
};
