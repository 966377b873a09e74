#pragma once

#include <memory>
#include <string>
#include <vector>

#include "figura.h"
#include "polesides.h"

// A drawing object that draws into text instead of pixels: one character per
// cell, '.' for an empty cell and 'A' + k for a block drawn with block image k
// (the falling figure '#', its landing shadow ':').
// It keeps the landed blocks the way the window's drawing object keeps its
// field image (stamped once per landing, shifted once per removed row), so a
// headless run shows and checks exactly what the window would show.
class TTextGraphic final : public IStakkoGraphic {
public:
    TTextGraphic(const TGraphicConfig& config, int imageCount);

    void Configure(const TGraphicConfig& config) override;
    void ClearAll() override;
    void PrepareFigure(const TFigura& figure) override;
    void DrawFigure(int x, int y) override;
    void ShowLanding(int x, int y) override;
    void HideLanding() override { ShadowShown = false; }
    void StampFigure(int x, int y) override;
    void StampBlock(int c, int r, int k, int kind) override;
    void ShiftRows(int row, bool bottomUp) override;
    void RedrawField() override;
    void DrawPreview(const TFigura& figure) override;
    void ShowStatus(TPoleStatus status) override;
    void ShowBestScores(const std::vector<std::string>& lines) override;
    void SetPicture(const std::string& name) override;
    [[nodiscard]] int ImageCount() const override { return Images; }

    // The landed block at (c, r), '.' when none.
    [[nodiscard]] char Landed(int c, int r) const;
    // The field view: landed blocks with the falling figure drawn as '#' over
    // its shadow drawn as ':', a
    // status line under it when one is shown, or the best-score lines.
    [[nodiscard]] std::vector<std::string> Render() const;
    [[nodiscard]] const std::string& Picture() const { return PictureName; }

private:
    [[nodiscard]] char BlockChar(int imageIndex) const;

    int Columns = 0;
    int Rows = 0;
    int Images = 1;
    std::vector<std::string> Field; // [row][column]
    TFigura Falling;
    char FallingChar = 'A';
    int FallingX = 0;
    int FallingY = 0;
    bool FallingShown = false;
    int ShadowX = 0;
    int ShadowY = 0;
    bool ShadowShown = false;
    TFigura Preview;
    int Status = 0; // 0 none, else a TPoleStatus
    std::vector<std::string> BestScores;
    bool ShowingBestScores = false;
    std::string PictureName;
};

// Builds text drawing objects; keeps a pointer to the one the field now owns.
class TTextGraphicFactory final : public IStakkoGraphicFactory {
public:
    explicit TTextGraphicFactory(int imageCount)
        : ImageCount(imageCount)
    {
    }
    [[nodiscard]] std::unique_ptr<IStakkoGraphic> CreateGraphic(const TGraphicConfig& config) override;
    // Valid until the field's next Setup.
    [[nodiscard]] const TTextGraphic* Current() const { return Last; }

private:
    int ImageCount;
    const TTextGraphic* Last = nullptr;
};
