#include "stakkographic.h"

#include "figura.h"
#include "figuresymbols.h"
#include "picturefile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Every image here is Format_RGB32: 0xffRRGGBB per pixel, but for the
// picture layer, which is only copied from: three bytes a pixel, red first.
constexpr QImage::Format ImageFormat = QImage::Format_RGB32;
constexpr QImage::Format PictureFormat = QImage::Format_RGB888;

// Where the status strip's cell is drawn on the field view.
constexpr QPoint StatusPlace(27, 110);

// The best-score view: the heading in 16-point, the entries in 14-point
// "Times" as a 96 dpi screen sizes them (-MulDiv(points, 96, 72) pixels).
constexpr int HeadingPixels = 21;
constexpr int EntryPixels = 19;
constexpr int NameColumn = 10;
constexpr int ScoreColumn = 130;
constexpr int HeadingTop = 10;
constexpr int FirstEntryTop = 50;
constexpr int EntryStep = 25;
// Pixels kept free before the score column and before the field's right edge.
constexpr int ColumnGap = 4;
constexpr char ScoreSeparator[] = "`$`";

// Colours arrive with red in the low byte, then green, then blue.
QRgb ToRgb(std::uint32_t colour)
{
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

QImage NewImage(int width, int height, QImage::Format format = ImageFormat)
{
    QImage image(std::max(width, 0), std::max(height, 0), format);
    image.fill(Qt::white);
    return image;
}

// Clips a copy of source rectangle `from` to `to` (its top-left corner) so that
// both lie inside their images. Returns false when nothing is left to copy.
bool ClipCopy(const QImage& target, QPoint& to, const QImage& source, QRect& from)
{
    const QRect inSource = from.intersected(source.rect());
    const QRect wanted(to + (inSource.topLeft() - from.topLeft()), inSource.size());
    const QRect inTarget = wanted.intersected(target.rect());
    if (inTarget.isEmpty())
        return false;
    from = QRect(inSource.topLeft() + (inTarget.topLeft() - wanted.topLeft()), inTarget.size());
    to = inTarget.topLeft();
    return true;
}

// A copy from the picture layer: each pixel widened to a word. All but a
// row's last pixel are read as four bytes (red, green, blue and the next
// pixel's red), which a byte swap turns into 0xRRGGBB.
void WidenRect(QImage& target, QPoint to, const QImage& source, const QRect& from)
{
    for (int i = 0; i < from.height(); ++i) {
        const uchar* in = source.constScanLine(from.y() + i) + from.x() * 3;
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(to.y() + i)) + to.x();
        const int last = from.width() - 1;
        for (int j = 0; j < last; ++j, in += 3) {
            std::uint32_t word;
            std::memcpy(&word, in, sizeof word);
            out[j] = 0xff000000U | (qFromBigEndian(word) >> 8);
        }
        out[last] = qRgb(in[0], in[1], in[2]);
    }
}

// Plain copy: every pixel of the rectangle. Source and target may be the same
// image with overlapping rectangles; the rows are then moved as one block.
void CopyRect(QImage& target, QPoint to, const QImage& source, QRect from)
{
    if (!ClipCopy(target, to, source, from))
        return;
    if (source.format() == PictureFormat) {
        WidenRect(target, to, source, from);
        return;
    }
    target.bits(); // detach first, so the source rows read below stay where they are
    const auto bytes = static_cast<std::size_t>(from.width()) * sizeof(QRgb);
    const auto moveRow = [&](int i) {
        std::memmove(target.scanLine(to.y() + i) + to.x() * sizeof(QRgb),
            source.constScanLine(from.y() + i) + from.x() * sizeof(QRgb), bytes);
    };
    if (&target == &source && to.y() > from.y()) {
        for (int i = from.height() - 1; i >= 0; --i)
            moveRow(i);
    } else {
        for (int i = 0; i < from.height(); ++i)
            moveRow(i);
    }
}

// Keyed draw of the whole source (or of the part `from`): every source pixel
// equal to the key colour is skipped, whatever its alpha.
void DrawKeyed(QImage& target, QPoint to, const QImage& source, QRgb key, QRect from = {})
{
    if (from.isNull())
        from = source.rect();
    if (!ClipCopy(target, to, source, from))
        return;
    const QRgb keyColour = key & RGB_MASK;
    for (int i = 0; i < from.height(); ++i) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(from.y() + i)) + from.x();
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(to.y() + i)) + to.x();
        for (int j = 0; j < from.width(); ++j) {
            if ((in[j] & RGB_MASK) != keyColour)
                out[j] = in[j] | ~RGB_MASK;
        }
    }
}

// Loads a picture file as an opaque image; a null image when it cannot.
QImage LoadImageFile(const std::string& path)
{
    const QImage image = ReadPictureFile(QString::fromStdString(path));
    if (image.isNull())
        return {};
    return image.convertToFormat(ImageFormat);
}

void DrawTextAt(QPainter& painter, int x, int y, const QString& text)
{
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
}

void DrawNameAt(QPainter& painter, int x, int y, int room, const QString& text)
{
    const TNameFit fit = FitName(painter.fontMetrics(), text, room);
    painter.save();
    painter.translate(x, 0);
    painter.scale(fit.Scale, 1.0);
    DrawTextAt(painter, 0, y, fit.Text);
    painter.restore();
}

// A score wider than its column is narrowed to fit, so that every digit stays
// on the field.
void DrawNumberAt(QPainter& painter, int x, int y, int width, const QString& text)
{
    const int wide = painter.fontMetrics().horizontalAdvance(text);
    if (wide <= width) {
        DrawTextAt(painter, x, y, text);
        return;
    }
    painter.save();
    painter.translate(x, 0);
    painter.scale(static_cast<double>(width) / wide, 1.0);
    DrawTextAt(painter, 0, y, text);
    painter.restore();
}

QFont TableFont(int pixels)
{
    QFont font(QStringLiteral("Times"));
    font.setPixelSize(pixels);
    return font;
}

// The mark of the colour-blind aid: ink dots with a one-dot halo of the
// opposite brightness, so that it stands out from any block look. Neither is
// pure white, which the keyed draws would leave out.
constexpr QRgb DarkInk = 0xff101010;
constexpr QRgb LightInk = 0xfff4f4f4;
constexpr int BrightBlockLuma = 140;

int Luma(QRgb pixel)
{
    return (qRed(pixel) * 299 + qGreen(pixel) * 587 + qBlue(pixel) * 114) / 1000;
}

// Mean brightness of the part of a block the mark covers.
int MeanLuma(const QImage& image, const QRect& area)
{
    const QRect inside = area.intersected(image.rect());
    if (inside.isEmpty())
        return 255;
    long sum = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            sum += Luma(image.pixel(x, y));
    return static_cast<int>(sum / (static_cast<long>(inside.width()) * inside.height()));
}

bool NearInk(const TFigureSymbol& symbol, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (symbol.Dot(x + dx, y + dy))
                return true;
    return false;
}

std::pair<QString, QString> SplitEntry(const std::string& line)
{
    const auto at = line.find(ScoreSeparator);
    if (at == std::string::npos)
        return {};
    return { QString::fromStdString(line.substr(0, at)),
        QString::fromStdString(line.substr(at + sizeof(ScoreSeparator) - 1)) };
}

} // namespace

TStakkoGraphic::TStakkoGraphic(IGraphicView& fieldBox, IGraphicView& nextBox, const IGraphicSkin* skin,
    std::string pictureFolder, TErrorSink onError)
    : FieldBox(fieldBox)
    , NextBox(nextBox)
    , Skin(skin)
    , PictureFolder(std::move(pictureFolder))
    , OnError(std::move(onError))
{
}

void TStakkoGraphic::Configure(const TGraphicConfig& config)
{
    BackColour = config.BackColour;
    LandingArea = {};
    BlockSize = std::max(config.BlockSize, 1);
    Columns = std::max(config.Columns, 1);
    Rows = std::max(config.Rows, 1);
    PreviewBlocks = std::max(config.PreviewBlocks, 1);
    FieldWidth = Columns * BlockSize;
    FieldHeight = Rows * BlockSize;
    const int p = PreviewBlocks * BlockSize;
    PreviewRect = QRect(0, 0, p, p);
    FieldRect = QRect(0, 0, FieldWidth, FieldHeight);
    SizeImages();
    // White where no picture loads; a loaded one needs no blank first.
    if (!LoadPicture(config.PictureName))
        PictureImage_ = NewImage(FieldWidth, FieldHeight, PictureFormat);

    ConfigureError_ = LoadBlockImages(config.BlockBitmapPath);
    FieldBox.SetViewSize(PictureImage_.size());
    NextBox.SetViewSize(PreviewRect.size());
    const std::string backError = LoadPreviewBack(config.NextBackgroundPath);
    if (ConfigureError_.empty())
        ConfigureError_ = backError;
    PreviewFrameImage_ = NewImage(p, p);
    if (!ConfigureError_.empty() && OnError)
        OnError(ConfigureError_);
}

std::string TStakkoGraphic::LoadBlockImages(const std::string& path)
{
    BlockImages = LoadImageFile(path);
    ImageCount_ = BlockImages.height() > 0 ? BlockImages.width() / BlockImages.height() : 0;
    if (BlockImages.isNull())
        return "Cannot read the block bitmap \"" + path + "\".";
    if (ImageCount_ == 0)
        return "The block bitmap \"" + path
            + "\" holds no block images: it must be at least as wide as it is high.";
    return {};
}

// A larger bitmap keeps its top-left part; a smaller one is filled out white.
std::string TStakkoGraphic::LoadPreviewBack(const std::string& path)
{
    const QImage back = LoadImageFile(path);
    PreviewBackImage = NewImage(PreviewRect.width(), PreviewRect.height());
    CopyRect(PreviewBackImage, QPoint(0, 0), back, PreviewRect);
    if (back.isNull())
        return "Cannot read the next-figure background \"" + path + "\".";
    return {};
}

void TStakkoGraphic::SizeImages()
{
    const int p = PreviewBlocks * BlockSize;
    FrameImage_ = NewImage(FieldWidth, FieldHeight);
    FigureImage_ = NewImage(p, 2 * p);
    PreviewFigureImage = NewImage(p, 2 * p);
    SaveImage = NewImage(p + 2 * BlockSize, p + 2 * BlockSize);
    Landed.Reset(Columns, Rows, BlockSize, qRgb(255, 255, 255));
}

void TStakkoGraphic::ClearAll()
{
    const QRgb colour = ToRgb(BackColour);
    for (QImage* image :
        { &FrameImage_, &FigureImage_, &PreviewFigureImage, &SaveImage, &PreviewFrameImage_ })
        image->fill(colour);
    Landed.Fill(colour);
    RedrawField();
}

void TStakkoGraphic::RedrawField()
{
    LandingArea = {};
    CopyRect(FrameImage_, QPoint(0, 0), PictureImage_, FieldRect);
    DrawLandedBlocks(FieldRect);
    ShowFrame();
}

void TStakkoGraphic::DrawLandedBlocks(const QRect& area)
{
    const QRgb key = ToRgb(BackColour);
    const QRect inside = area.intersected(FieldRect);
    if (inside.isEmpty())
        return;
    for (int row = inside.top() / BlockSize; row <= inside.bottom() / BlockSize; ++row)
        for (int column = inside.left() / BlockSize; column <= inside.right() / BlockSize; ++column) {
            if (Landed.KeyOnly(column, row, key))
                continue;
            const QPoint corner(column * BlockSize, row * BlockSize);
            const QRect part = QRect(corner, QSize(BlockSize, BlockSize)).intersected(inside);
            DrawKeyed(FrameImage_, part.topLeft(), Landed.Tile(column, row), key, part.translated(-corner));
        }
}

void TStakkoGraphic::ShowFrame()
{
    CopyRect(FieldBox.Image(), QPoint(0, 0), FrameImage_, FieldRect);
    FieldBox.UpdateRect(FieldRect);
}

void TStakkoGraphic::RenderFigure(QImage& target, const TFigura& figure)
{
    const int p = PreviewBlocks * BlockSize;
    CopyRect(target, QPoint(0, 0), target, QRect(0, p, p, p));
    if (ImageCount_ <= 0)
        return;
    const int k = ((figure.ImageIndex % ImageCount_) + ImageCount_) % ImageCount_;
    const QRect block(k * BlockSize, 0, BlockSize, BlockSize);
    for (int x = 0; x < std::min(figure.Width, TFigura::MaxSize); ++x) {
        for (int y = 0; y < std::min(figure.Height, TFigura::MaxSize); ++y) {
            if (!figure.Cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)])
                continue;
            const QPoint corner(x * BlockSize, y * BlockSize);
            CopyRect(target, corner, BlockImages, block);
            if (KindSymbols)
                DrawKindSymbol(target, corner, figure.Kind, k);
        }
    }
}

// The mark with its halo, centred on the block; the ink is dark on a bright
// block and light on a dark one.
void TStakkoGraphic::DrawKindSymbol(QImage& target, QPoint blockCorner, int kind, int imageIndex)
{
    const TFigureSymbol* symbol = FigureSymbolOf(kind);
    if (symbol == nullptr)
        return;
    const int side = TFigureSymbol::Size + 2;
    const int offset = (BlockSize - side) / 2;
    const QRect area(imageIndex * BlockSize + offset, offset, side, side);
    const bool bright = MeanLuma(BlockImages, area) >= BrightBlockLuma;
    const QRgb ink = bright ? DarkInk : LightInk;
    const QRgb halo = bright ? LightInk : DarkInk;
    const QRect inTarget
        = QRect(blockCorner + QPoint(offset, offset), QSize(side, side)).intersected(target.rect());
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const QPoint at = blockCorner + QPoint(offset + x, offset + y);
            if (!inTarget.contains(at))
                continue;
            if (symbol->Dot(x - 1, y - 1))
                target.setPixel(at, ink);
            else if (NearInk(*symbol, x - 1, y - 1))
                target.setPixel(at, halo);
        }
    }
}

void TStakkoGraphic::PrepareFigure(const TFigura& figure)
{
    Prepared.CopyFrom(figure);
    RenderFigure(FigureImage_, figure);
}

void TStakkoGraphic::RestoreFrame(const QRect& area)
{
    if (area.isEmpty())
        return;
    CopyRect(FrameImage_, area.topLeft(), PictureImage_, area);
    DrawLandedBlocks(area);
    CopyRect(FieldBox.Image(), area.topLeft(), FrameImage_, area);
    FieldBox.UpdateRect(area);
}

void TStakkoGraphic::ShowLanding(int x, int y)
{
    RestoreFrame(LandingArea);
    const QRect box(x * BlockSize, y * BlockSize, Prepared.Width * BlockSize, Prepared.Height * BlockSize);
    LandingArea = box.intersected(FieldRect);
    const QRgb colour = Skin != nullptr ? Skin->LandingColour() : qRgb(0x80, 0x80, 0xFF);
    for (int i = 0; i < std::min(Prepared.Width, TFigura::MaxSize); ++i)
        for (int j = 0; j < std::min(Prepared.Height, TFigura::MaxSize); ++j)
            if (Prepared.Cells[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)])
                DrawShadowBlock(
                    QRect(box.x() + i * BlockSize, box.y() + j * BlockSize, BlockSize, BlockSize), colour);
    if (LandingArea.isEmpty())
        return;
    CopyRect(FieldBox.Image(), LandingArea.topLeft(), FrameImage_, LandingArea);
    FieldBox.UpdateRect(LandingArea);
}

void TStakkoGraphic::HideLanding()
{
    const QRect area = LandingArea;
    LandingArea = {};
    RestoreFrame(area);
}

// A faint block: a quarter of the shadow colour over what lies beneath, and
// an outline of three quarters, so that both a light and a dark picture
// show it.
void TStakkoGraphic::DrawShadowBlock(const QRect& cell, QRgb colour)
{
    const QRect inside = cell.intersected(FieldRect);
    const auto mix = [](QRgb under, QRgb over, int quarters) {
        const auto channel = [&](int a, int b) { return (a * (4 - quarters) + b * quarters) / 4; };
        return qRgb(channel(qRed(under), qRed(over)), channel(qGreen(under), qGreen(over)),
            channel(qBlue(under), qBlue(over)));
    };
    for (int py = inside.top(); py <= inside.bottom(); ++py) {
        auto* line = reinterpret_cast<QRgb*>(FrameImage_.scanLine(py));
        for (int px = inside.left(); px <= inside.right(); ++px) {
            const bool edge
                = px == cell.left() || px == cell.right() || py == cell.top() || py == cell.bottom();
            line[px] = mix(line[px], colour, edge ? 3 : 1);
        }
    }
}

void TStakkoGraphic::DrawFigure(int x, int y)
{
    const int side = PreviewBlocks * BlockSize + 2 * BlockSize;
    const QRect area((x - 1) * BlockSize, (y - 1) * BlockSize, side, side);
    CopyRect(SaveImage, QPoint(0, 0), FrameImage_, area);
    DrawKeyed(FrameImage_, QPoint(x * BlockSize, y * BlockSize), FigureImage_, ToRgb(BackColour));
    CopyRect(FieldBox.Image(), area.topLeft(), FrameImage_, area);
    FieldBox.UpdateRect(area.intersected(FieldRect));
    CopyRect(FrameImage_, area.topLeft(), SaveImage, QRect(QPoint(0, 0), area.size()));
}

// The figure's picture, keyed, into each cell it covers.
void TStakkoGraphic::StampFigure(int x, int y)
{
    const QPoint at(x * BlockSize, y * BlockSize);
    const QRect covered = QRect(at, FigureImage_.size()).intersected(FieldRect);
    if (covered.isEmpty()) {
        RedrawField();
        return;
    }
    for (int row = covered.top() / BlockSize; row <= covered.bottom() / BlockSize; ++row)
        for (int column = covered.left() / BlockSize; column <= covered.right() / BlockSize; ++column) {
            QImage tile = Landed.Tile(column, row);
            DrawKeyed(
                tile, at - QPoint(column * BlockSize, row * BlockSize), FigureImage_, ToRgb(BackColour));
            Landed.SetTile(column, row, tile);
        }
    RedrawField();
}

void TStakkoGraphic::StampBlock(int column, int row, int imageIndex, int kind)
{
    if (column < 0 || row < 0 || column >= Landed.Columns() || row >= Landed.Rows())
        return;
    QImage tile = Landed.Tile(column, row);
    CopyRect(tile, QPoint(0, 0), BlockImages, QRect(imageIndex * BlockSize, 0, BlockSize, BlockSize));
    if (KindSymbols && ImageCount_ > 0)
        DrawKindSymbol(tile, QPoint(0, 0), kind, ((imageIndex % ImageCount_) + ImageCount_) % ImageCount_);
    Landed.SetTile(column, row, tile);
}

void TStakkoGraphic::ShiftRows(int row, bool bottomUp)
{
    if (bottomUp)
        Landed.MoveRows(row, row + 1, Rows - 1 - row);
    else
        Landed.MoveRows(1, 0, row);
    RedrawField();
}

void TStakkoGraphic::DrawPreview(const TFigura& figure)
{
    CopyRect(PreviewFrameImage_, QPoint(0, 0), PreviewBackImage, PreviewRect);
    RenderFigure(PreviewFigureImage, figure);
    // Truncated toward zero: 25, 17, 8 and 0 pixels for 1 to 4 cells of 17.
    const int ox = static_cast<int>((PreviewBlocks * 0.5 - figure.Width * 0.5) * BlockSize);
    const int oy = static_cast<int>((PreviewBlocks * 0.5 - figure.Height * 0.5) * BlockSize);
    DrawKeyed(PreviewFrameImage_, QPoint(ox, oy), PreviewFigureImage, ToRgb(BackColour));
    CopyRect(NextBox.Image(), QPoint(0, 0), PreviewFrameImage_, PreviewRect);
    NextBox.UpdateRect(PreviewRect);
}

void TStakkoGraphic::ShowStatus(TPoleStatus status)
{
    const int cell = status == TPoleStatus::Paused ? 0 : status == TPoleStatus::GameOver ? 1 : -1;
    if (cell < 0 || Skin == nullptr)
        return;
    const QImage picture = Skin->StatusPicture(cell).convertToFormat(ImageFormat);
    CopyRect(FrameImage_, StatusPlace, picture, picture.rect());
    ShowFrame();
}

TNameFit FitName(const QFontMetrics& metrics, const QString& text, int room)
{
    // The widest name the record window takes, twelve W after "10. ", fits
    // its room at 0.47 of its width; narrower still a name no longer reads.
    constexpr double Narrowest = 0.45;
    const int wide = metrics.horizontalAdvance(text);
    if (wide <= room || room <= 0)
        return { wide <= room ? text : QString(), 1.0 };
    if (wide * Narrowest <= room)
        return { text, static_cast<double>(room) / wide };
    const int widest = static_cast<int>(room / Narrowest);
    const QString cut = metrics.elidedText(text, Qt::ElideRight, widest);
    return { cut, std::min(1.0, static_cast<double>(room) / std::max(1, metrics.horizontalAdvance(cut))) };
}

void TStakkoGraphic::ShowBestScores(const std::vector<std::string>& lines)
{
    // The table lies on the main picture's part under the field, white where
    // the picture ends; it is drawn straight into the frame.
    LandingArea = {};
    FrameImage_.fill(Qt::white);
    if (Skin != nullptr) {
        const QImage main = Skin->MainImage().convertToFormat(ImageFormat);
        CopyRect(FrameImage_, QPoint(0, 0), main, QRect(Skin->FieldPosition(), FieldBox.Image().size()));
    }
    {
        QPainter painter(&FrameImage_);
        painter.setBrush(Qt::NoBrush);
        painter.setFont(TableFont(HeadingPixels));
        painter.setPen(QColor(255, 255, 0));
        //: The heading of the names of the best-scores table; the spaces move it over the names.
        DrawTextAt(
            painter, NameColumn, HeadingTop, QCoreApplication::translate("TStakkoGraphic", "    Name: "));
        DrawTextAt(painter, ScoreColumn, HeadingTop, QCoreApplication::translate("TStakkoGraphic", "Score:"));

        painter.setFont(TableFont(EntryPixels));
        painter.setPen(QColor(0, 255, 255));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto [score, name] = SplitEntry(lines[i]);
            const int top = FirstEntryTop + EntryStep * static_cast<int>(i);
            // A line without a score leaves the name the room up to the
            // field's edge.
            const int nameEnd = score.isEmpty() ? FieldWidth - ColumnGap : ScoreColumn - ColumnGap;
            DrawNameAt(painter, NameColumn, top, nameEnd - NameColumn,
                QString::number(i + 1) + QStringLiteral(". ") + name);
            DrawNumberAt(painter, ScoreColumn, top, FieldWidth - ColumnGap - ScoreColumn, score);
        }
    }
    ShowFrame();
}

bool TStakkoGraphic::LoadPicture(const std::string& name)
{
    const std::string path = PictureFolder + "/" + name;
    if (name.empty() || !QFileInfo(QString::fromStdString(path)).isFile())
        return false;
    const QImage picture = LoadImageFile(path);
    if (picture.isNull())
        return false;
    PictureImage_ = picture.scaled(FieldWidth, FieldHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(PictureFormat);
    return true;
}

void TStakkoGraphic::SetPicture(const std::string& name)
{
    (void)LoadPicture(name);
    RedrawField();
}

TStakkoGraphicFactory::TStakkoGraphicFactory(IGraphicView& fieldBox, IGraphicView& nextBox,
    const IGraphicSkin* skin, std::string pictureFolder, TStakkoGraphic::TErrorSink onError)
    : FieldBox(fieldBox)
    , NextBox(nextBox)
    , Skin(skin)
    , PictureFolder(std::move(pictureFolder))
    , OnError(std::move(onError))
{
}

std::unique_ptr<IStakkoGraphic> TStakkoGraphicFactory::CreateGraphic(const TGraphicConfig& config)
{
    auto graphic = std::make_unique<TStakkoGraphic>(FieldBox, NextBox, Skin, PictureFolder, OnError);
    graphic->Configure(config);
    return graphic;
}
