/*
 * Keeps the game field as rows of characters and turns it into printable lines. Only landed blocks
 * are written into Field; the falling figure and its shadow are stored as positions and laid over
 * a copy in Render, so moving them never disturbs the field. PrepareFigure has to come before
 * DrawFigure, ShowLanding and StampFigure, which all rely on the shape it stores. ClearAll,
 * StampFigure and ShiftRows end in RedrawField, which resets the overlays rather than drawing.
 */
#include "textgraphic.h"

// A count of zero or less becomes 1, because BlockChar takes a remainder by Images.
TTextGraphic::TTextGraphic(const TGraphicConfig& config, int imageCount)
    : Images(imageCount > 0 ? imageCount : 1)
{
    Configure(config);
}

void TTextGraphic::Configure(const TGraphicConfig& config)
{
    Columns = config.Columns;
    Rows = config.Rows;
    Field.assign(static_cast<std::size_t>(Rows), std::string(static_cast<std::size_t>(Columns), '.'));
    PictureName = config.PictureName;
}

char TTextGraphic::BlockChar(int imageIndex) const
{
    // The second remainder brings negative indexes into range: with 7 images, -1 gives (-1 + 7) %
    // 7 = 6, so 'G'. Past 26 images the letters repeat.
    const int k = ((imageIndex % Images) + Images) % Images;
    return static_cast<char>('A' + k % 26);
}

void TTextGraphic::ClearAll()
{
    for (auto& row : Field)
        row.assign(static_cast<std::size_t>(Columns), '.');
    FallingShown = false;
    RedrawField();
}

void TTextGraphic::PrepareFigure(const TFigura& figure)
{
    Falling.CopyFrom(figure);
    FallingChar = BlockChar(figure.ImageIndex);
}

void TTextGraphic::DrawFigure(int x, int y)
{
    FallingX = x;
    FallingY = y;
    FallingShown = true;
}

void TTextGraphic::ShowLanding(int x, int y)
{
    ShadowX = x;
    ShadowY = y;
    ShadowShown = true;
}

void TTextGraphic::StampFigure(int x, int y)
{
    // Cells is indexed column first, Field row first. Cells outside the field are dropped by
    // StampBlock.
    for (int i = 0; i < Falling.Width; ++i)
        for (int j = 0; j < Falling.Height; ++j)
            if (Falling.Cells[i][j])
                StampBlock(x + i, y + j, Falling.ImageIndex, Falling.Kind);
    FallingShown = false;
    RedrawField();
}

void TTextGraphic::StampBlock(int c, int r, int k, int /*kind*/)
{
    if (c >= 0 && c < Columns && r >= 0 && r < Rows)
        Field[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = BlockChar(k);
}

void TTextGraphic::ShiftRows(int row, bool bottomUp)
{
    if (row < 0 || row >= Rows)
        return;
    // One row out and one in keeps Field at Rows rows. With 20 rows, removing row 18 with bottomUp
    // false moves rows 0 to 17 down by one and leaves row 19 in place.
    Field.erase(Field.begin() + row);
    const std::string empty(static_cast<std::size_t>(Columns), '.');
    if (bottomUp)
        Field.push_back(empty);
    else
        Field.insert(Field.begin(), empty);
    RedrawField();
}

void TTextGraphic::RedrawField()
{
    // A status or shadow has to be set again after each stamp or shift to stay visible.
    Status = 0;
    ShadowShown = false;
    ShowingBestScores = false;
}

void TTextGraphic::DrawPreview(const TFigura& figure)
{
    Preview.CopyFrom(figure);
}

void TTextGraphic::ShowStatus(TPoleStatus status)
{
    Status = static_cast<int>(status);
}

void TTextGraphic::ShowBestScores(const std::vector<std::string>& lines)
{
    BestScores = lines;
    ShowingBestScores = true;
}

void TTextGraphic::SetPicture(const std::string& name)
{
    PictureName = name;
}

char TTextGraphic::Landed(int c, int r) const
{
    return Field[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
}

std::vector<std::string> TTextGraphic::Render() const
{
    if (ShowingBestScores)
        return BestScores;
    std::vector<std::string> lines = Field;
    const auto drawFalling = [&](int x, int y, char mark) {
        for (int i = 0; i < Falling.Width; ++i)
            for (int j = 0; j < Falling.Height; ++j) {
                const int c = x + i;
                const int r = y + j;
                if (Falling.Cells[i][j] && c >= 0 && c < Columns && r >= 0 && r < Rows)
                    lines[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = mark;
            }
    };
    // The shadow goes first so that the figure covers it where they overlap.
    if (ShadowShown)
        drawFalling(ShadowX, ShadowY, ':');
    if (FallingShown)
        drawFalling(FallingX, FallingY, '#');
    // The frame is added last, so that column c is still character c while drawing.
    for (auto& line : lines)
        line = "|" + line + "|";
    lines.push_back("+" + std::string(static_cast<std::size_t>(Columns), '-') + "+");
    if (Status == static_cast<int>(TPoleStatus::Paused))
        lines.emplace_back("  PAUSED");
    else if (Status == static_cast<int>(TPoleStatus::GameOver))
        lines.emplace_back("  GAME OVER");
    return lines;
}

std::unique_ptr<IStakkoGraphic> TTextGraphicFactory::CreateGraphic(const TGraphicConfig& config)
{
    auto graphic = std::make_unique<TTextGraphic>(config, ImageCount);
    Last = graphic.get();
    return graphic;
}
