#pragma once

#include "blocklayer.h"
#include "figura.h"
#include "graphicview.h"
#include "polesides.h"

#include <QFontMetrics>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// How a name of the best-score view takes its room: narrowed horizontally
// (Scale below 1) as far as 0.45 of its width, and only where that is not
// enough cut to an ellipsis, so that it never reaches the score.
struct TNameFit {
    QString Text;
    double Scale = 1.0;
};
// room: the pixels from the name's left edge to where it must end.
[[nodiscard]] TNameFit FitName(const QFontMetrics& metrics, const QString& text, int room);

// The skin's pictures the field view borrows: the status strip and the main
// window's artwork behind the field.
class IGraphicSkin {
public:
    virtual ~IGraphicSkin() = default;
    // Cell 0 of the status strip is the paused picture, cell 1 the game-over
    // picture; a null image when the skin has none.
    [[nodiscard]] virtual QImage StatusPicture(int cell) const = 0;
    // The bitmap the main window shows as its background.
    [[nodiscard]] virtual QImage MainImage() const = 0;
    // Where the field box stands on that bitmap, in pixels.
    [[nodiscard]] virtual QPoint FieldPosition() const = 0;
    // The colour the landing shadow is drawn in.
    [[nodiscard]] virtual QRgb LandingColour() const = 0;
};

// Draws the playing field and the next-figure box off screen, in layers, and
// hands finished rectangles to the two views. Positions handed in are cells;
// everything else is pixels. It knows nothing of the rules of the game.
class TStakkoGraphic final : public IStakkoGraphic {
public:
    // Told what went wrong, naming the file, when a file cannot be used.
    using TErrorSink = std::function<void(const std::string&)>;

    // The views and the skin are not owned and must outlive the object.
    // PictureFolder is where LoadPicture finds pictures by bare name.
    TStakkoGraphic(IGraphicView& fieldBox, IGraphicView& nextBox, const IGraphicSkin* skin,
        std::string pictureFolder, TErrorSink onError = {});

    // Sizes every image and both boxes and loads the three files. A block
    // bitmap or next-figure background that cannot be used is reported to the
    // error sink and kept in ConfigureError(); the object then draws no blocks
    // (or a white next-figure box) but stays safe to use.
    void Configure(const TGraphicConfig& config) override;
    [[nodiscard]] const std::string& ConfigureError() const { return ConfigureError_; }

    void ClearAll() override;
    void PrepareFigure(const TFigura& figure) override;
    void DrawFigure(int x, int y) override;
    // The shadow lies in the frame, under the figure, until the next
    // ShowLanding, HideLanding or redraw of the field.
    void ShowLanding(int x, int y) override;
    void HideLanding() override;
    void StampFigure(int x, int y) override;
    void StampBlock(int column, int row, int imageIndex, int kind) override;
    void ShiftRows(int row, bool bottomUp) override;
    void RedrawField() override;
    void DrawPreview(const TFigura& figure) override;
    void ShowStatus(TPoleStatus status) override;
    // Each line is a score, the separator "`$`" (grave accent, dollar sign,
    // grave accent) and a name.
    void ShowBestScores(const std::vector<std::string>& lines) override;
    // False, leaving the picture as it was, when the file is missing or unreadable.
    [[nodiscard]] bool LoadPicture(const std::string& name);
    void SetPicture(const std::string& name) override;

    [[nodiscard]] int ImageCount() const override { return ImageCount_; }

    // The colour-blind aid: every block of a figure rendered from now on
    // (falling figure and next-figure box) carries the mark of its kind.
    // Blocks already landed keep the look they had.
    void SetKindSymbols(bool on) { KindSymbols = on; }
    [[nodiscard]] bool KindSymbolsShown() const { return KindSymbols; }

    // The layers, for tests and benchmarks.
    [[nodiscard]] const QImage& FrameImage() const { return FrameImage_; }
    // The landed blocks, as an image made for the asking.
    [[nodiscard]] QImage FieldImage() const { return Landed.Image(); }
    [[nodiscard]] const QImage& FigureImage() const { return FigureImage_; }
    [[nodiscard]] const QImage& PictureImage() const { return PictureImage_; }
    [[nodiscard]] const QImage& PreviewFrameImage() const { return PreviewFrameImage_; }

private:
    void RenderFigure(QImage& target, const TFigura& figure);
    void DrawKindSymbol(QImage& target, QPoint blockCorner, int kind, int imageIndex);
    void ShowFrame();
    // Puts the background picture and the landed blocks back into a part of
    // the frame and shows that part.
    void RestoreFrame(const QRect& area);
    // Draws the landed blocks lying in `area` (pixels) keyed over the frame.
    void DrawLandedBlocks(const QRect& area);
    void DrawShadowBlock(const QRect& cell, QRgb colour);
    void SizeImages();
    [[nodiscard]] std::string LoadBlockImages(const std::string& path);
    [[nodiscard]] std::string LoadPreviewBack(const std::string& path);

    IGraphicView& FieldBox;
    IGraphicView& NextBox;
    const IGraphicSkin* Skin;
    std::string PictureFolder;
    TErrorSink OnError;
    std::string ConfigureError_;

    std::uint32_t BackColour = 0xFFFFFF;
    int BlockSize = 17;
    int Columns = 12;
    int Rows = 22;
    int FieldWidth = 0;
    int FieldHeight = 0;
    int PreviewBlocks = 4;
    QRect PreviewRect;
    QRect FieldRect;

    QImage FrameImage_;
    QImage FigureImage_;
    TBlockLayer Landed; // the landed blocks, the back colour where there are none
    QImage BlockImages;
    QImage PictureImage_;
    QImage SaveImage;
    QImage PreviewBackImage;
    QImage PreviewFrameImage_;
    QImage PreviewFigureImage;
    int ImageCount_ = 0;
    bool KindSymbols = false;
    // The figure last prepared, whose shadow ShowLanding draws.
    TFigura Prepared;
    QRect LandingArea; // pixels; empty while no shadow is shown
};

// Makes the field's drawing objects: every Setup of the field asks for a new
// one, drawing into the same two boxes.
class TStakkoGraphicFactory final : public IStakkoGraphicFactory {
public:
    TStakkoGraphicFactory(IGraphicView& fieldBox, IGraphicView& nextBox, const IGraphicSkin* skin,
        std::string pictureFolder, TStakkoGraphic::TErrorSink onError = {});

    [[nodiscard]] std::unique_ptr<IStakkoGraphic> CreateGraphic(const TGraphicConfig& config) override;

private:
    IGraphicView& FieldBox;
    IGraphicView& NextBox;
    const IGraphicSkin* Skin;
    std::string PictureFolder;
    TStakkoGraphic::TErrorSink OnError;
};
