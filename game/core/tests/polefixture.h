#pragma once

// A field wired to fakes, with helpers that write piles and figures as text.

#include <gtest/gtest.h>

#include "corefakes.h"
#include "polesavedgame.h"
#include "stakkopole.h"

// Seven figures of the classic kind, one per line.
inline const char* const SevenFigures = "1111000000000000\r\n" // I
                                        "1100110000000000\r\n" // O
                                        "1000110010000000\r\n" // T
                                        "1000100011000000\r\n" // L
                                        "0100010011000000\r\n" // J
                                        "0110110000000000\r\n" // S
                                        "1100011000000000\r\n"; // Z

// Changes settings of the field in memory only, as reading the settings file
// does; nothing is written.
template <typename F> void ChangeSettings(TStakkoPole& pole, F change)
{
    TSettings settings = pole.Settings().Current();
    change(settings);
    pole.Settings().ApplySettings(settings);
}

class TPoleFixture {
public:
    TPoleFixture()
        : Pole(Sides(), TAppFolders::Single(Folder.Path.string()))
    {
    }

    // Loads the figure file text and sets the field up; the direction is set first.
    void Load(const std::string& figureFile, bool bottomUp = false)
    {
        Pole.Settings().UseFigureFile(Folder.Write("test.fig", figureFile));
        Pole.Settings().UseBottomUpFalling(bottomUp);
        const TResult setup = Pole.Setup(StandardField);
        ASSERT_TRUE(setup.Ok()) << setup.Message();
    }
    void Start()
    {
        const TResult started = Pole.StartGame();
        ASSERT_TRUE(started.Ok()) << started.Message();
    }

    // Writes rows of '#' (filled) and '.' (empty) so that the last one is the
    // bottom row of the field; the rows above are emptied.
    void SetPileFromBottom(const std::vector<std::string>& rows)
    {
        const int rowCount = Pole.CurrentSetup().Rows;
        std::vector<std::uint8_t> grid(Pole.Grid().Cells().size(), 0);
        const int first = rowCount - static_cast<int>(rows.size());
        for (std::size_t k = 0; k < rows.size(); ++k)
            for (int c = 0; c < Pole.CurrentSetup().Columns; ++c)
                grid[static_cast<std::size_t>(c * rowCount + first + static_cast<int>(k))]
                    = rows[k][static_cast<std::size_t>(c)] == '#' ? 1 : 0;
        ASSERT_TRUE(Pole.Grid().SetCells(std::move(grid)));
    }
    [[nodiscard]] std::vector<std::string> PileRows() const
    {
        std::vector<std::string> rows;
        for (int r = 0; r < Pole.CurrentSetup().Rows; ++r) {
            std::string row;
            for (int c = 0; c < Pole.CurrentSetup().Columns; ++c)
                row += Pole.Grid().Cell(c, r) ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }
    // The EdgeRow a pile implies: the first filled row from the top (or
    // Rows - 1), in bottom-up mode 1 + the last filled row (or 0).
    [[nodiscard]] int EdgeRowOfPile() const
    {
        int first = -1;
        int last = -1;
        for (int r = 0; r < Pole.CurrentSetup().Rows; ++r)
            for (int c = 0; c < Pole.CurrentSetup().Columns; ++c)
                if (Pole.Grid().Cell(c, r)) {
                    if (first < 0)
                        first = r;
                    last = r;
                }
        if (Pole.Settings().Current().BottomUpFalling)
            return last + 1;
        return first < 0 ? Pole.CurrentSetup().Rows - 1 : first;
    }
    void PutFigure(const TFigura& figure, int x, int y)
    {
        ASSERT_TRUE(Pole.PutFigure(figure, x, y)) << x << ", " << y;
    }
    // The falling figure moved to (x, y) as it is.
    void MoveFigureTo(int x, int y) { PutFigure(TFigura(Pole.GetCurrentFigure()), x, y); }
    void SetEdgeRow(int row) { ASSERT_TRUE(Pole.Grid().SetEdgeRow(row)) << row; }
    // The fall direction of the field's settings, for the grid's movement tests.
    [[nodiscard]] TFallDirection Fall() const
    {
        return FallDirectionOf(Pole.Settings().Current().BottomUpFalling);
    }
    [[nodiscard]] int SoundsOf(const std::string& file) const
    {
        int count = 0;
        for (const auto& path : Sounds.Played)
            count += path.size() >= file.size()
                && path.compare(path.size() - file.size(), file.size(), file) == 0;
        return count;
    }

    TTempFolder Folder;
    TFixedClock Clock;
    TFakeOwner Owner;
    TFakeGraphicFactory Factory;
    TFakeRecords Records;
    TFakeNewRecord NewRecord;
    TFakePictures Pictures;
    TFakeSounds Sounds;
    TManualUiQueue Ui;
    TSwitchableWrite Disk;
    TStakkoPole Pole;
    TSavedGames Saves { Pole, Disk };

private:
    TPoleSides Sides()
    {
        return TPoleSides { Owner, Factory, Records, NewRecord, Pictures, Sounds, Ui, Clock, Disk };
    }
};
