#pragma once

#include "graphicview.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <string>
#include <vector>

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
};

// What the drawing object needs to know of a figure: its bounding box in
// cells, where its blocks are, and which block image it wears.
struct TFigureShape {
    int Width = 0;
    int Height = 0;
    bool Cells[4][4] = {}; // [x][y], x < Width, y < Height
    int ImageIndex = 0;
};

struct TGraphicConfig {
    std::uint32_t BackColour = 0xFFFFFF; // red in the low byte, then green, then blue
    int BlockSize = 17; // pixels per cell edge
    int Columns = 12;
    int Rows = 22;
    int PreviewBlocks = 4; // cells per edge of the next-figure box
    std::string PictureName; // bare name of a picture in the picture folder
    std::string BlockBitmapPath; // strip of square block images side by side
    std::string NextBackgroundPath; // the next-figure box's background bitmap
};

// Draws the playing field and the next-figure box off screen, in layers, and
// hands finished rectangles to the two views. Positions handed in are cells;
// everything else is pixels. It knows nothing of the rules of the game.
class TStakkoGraphic {
public:
    // The views and the skin are not owned and must outlive the object.
    // PictureFolder is where LoadPicture finds pictures by bare name.
    TStakkoGraphic(
        IGraphicView& fieldBox, IGraphicView& nextBox, const IGraphicSkin* skin, std::string pictureFolder);

    // Sizes every image and both boxes and loads the three files. Returns an
    // empty text on success, else what went wrong, naming the file; the
    // object is then still safe to use but draws no blocks.
    [[nodiscard]] std::string Configure(const TGraphicConfig& config);

    void ClearAll();
    void PrepareFigure(const TFigureShape& figure);
    void DrawFigure(int x, int y);
    void StampFigure(int x, int y);
    void StampBlock(int column, int row, int imageIndex);
    void ShiftRows(int row, bool bottomUp);
    void RedrawField();
    void DrawPreview(const TFigureShape& figure);
    void ShowStatus(int kind);
    // Each line is a score, the separator "`$`" (grave accent, dollar sign,
    // grave accent) and a name.
    void ShowBestScores(const std::vector<std::string>& lines);
    [[nodiscard]] bool LoadPicture(const std::string& name);
    void SetPicture(const std::string& name);

    [[nodiscard]] int ImageCount() const { return ImageCount_; }

    // The layers, for tests and benchmarks.
    [[nodiscard]] const QImage& FrameImage() const { return FrameImage_; }
    [[nodiscard]] const QImage& FieldImage() const { return FieldImage_; }
    [[nodiscard]] const QImage& FigureImage() const { return FigureImage_; }
    [[nodiscard]] const QImage& PictureImage() const { return PictureImage_; }
    [[nodiscard]] const QImage& PreviewFrameImage() const { return PreviewFrameImage_; }

private:
    void RenderFigure(QImage& target, const TFigureShape& figure);
    void ShowFrame();
    void SizeImages();

    IGraphicView& FieldBox;
    IGraphicView& NextBox;
    const IGraphicSkin* Skin;
    std::string PictureFolder;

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
    QImage FieldImage_;
    QImage BlockImages;
    QImage PictureImage_;
    QImage SaveImage;
    QImage PreviewBackImage;
    QImage PreviewFrameImage_;
    QImage PreviewFigureImage;
    QImage TableImage;
    int ImageCount_ = 0;
};
