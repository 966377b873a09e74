#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "appfolders.h"
#include "figura.h"
#include "figurebag.h"
#include "fileio.h"
#include "polegrid.h"
#include "polescore.h"
#include "polesettings.h"
#include "polesides.h"
#include "polesounds.h"
#include "polestate.h"
#include "random.h"
#include "result.h"
#include "savedgame.h"
#include "threadedtimer.h"

// Everything the field talks to; all must outlive the field.
struct TPoleSides {
    IPoleOwner& Owner;
    IStakkoGraphicFactory& GraphicFactory;
    IRecordsTable& Records;
    INewRecordDialog& NewRecord;
    IPictureSets& Pictures;
    ISoundOutput& Sounds;
    IUiThreadQueue& UiThread;
    const IClock& Clock;
    // Writes the settings file.
    IWriteCall& FileWrite;
};

// The sizes, score and first speed of a field, given to TStakkoPole::Setup.
struct TFieldSetup {
    int Columns;
    int Rows;
    int BlockSize; // pixels
    int RowScore; // points for one row; more rows at once score more
    std::uint16_t StartInterval; // ms between fall steps at level 0
    std::uint32_t BackColour; // red in the low byte
};
// The field every game is played on: 12 x 22 cells of 17 pixels, 10 points
// for a row, a first fall interval of 449 ms, a white background.
inline constexpr TFieldSetup StandardField { 12, 22, 17, 10, 449, 0xFFFFFF };

// The numbers of the game in progress at one moment, for the windows and the
// checks that watch the field.
struct TPoleValues {
    int Score;
    int Level;
    // ms: the interval a new game starts with (set by SetLevel), and the one
    // the score's speed-ups count from.
    std::uint16_t StartInterval;
    std::uint16_t BaseInterval;
    // ms: the fall timer's interval now, and whether it runs.
    std::uint16_t FallInterval;
    bool FallTimerEnabled;
    // No block lies above this row (top-down), or on it and below (bottom-up).
    int EdgeRow;
    int FigX;
    int FigY;
    // The template shown next (an index into the figures).
    int NextIndex;
    // 1 + the hundreds of points the picture has followed.
    int PictureStage;
    int GamesStarted;
};

// The rules a player may add to the designed game; with all of them off the
// game plays exactly as designed.
struct TRuleOptions {
    // The cells where the falling figure would land are shown faintly.
    bool LandingShadow = false;
    // A blocked turn tries the figure one and then two cells to either side,
    // then one row away from the floor, before it is refused.
    bool Kicks = false;
    // Every figure of the set once, in shuffled order, before any comes
    // again; the order is seeded once per game.
    bool FairOrder = false;
};

// The playing field and the rules of the game. Column c runs from 0 (left),
// row r from 0 (top). A figure at (FigX, FigY) covers (FigX + i, FigY + j) for
// each of its blocks at column i and row j of its box. Everything runs on the
// user-interface thread; the fall timer hands its ticks over to it. The field
// owns the game's settings (TPoleSettings) and plays by them, and its parts:
// the grid (TPoleGrid), the score and speed (TPoleScore) and the sounds
// (TPoleSounds).
class TStakkoPole : private IPictureStage {
public:
    // The default paths of the settings lie in the data folder; the settings
    // file is written in the working folder.
    TStakkoPole(const TPoleSides& sides, TAppFolders folders);
    ~TStakkoPole();
    TStakkoPole(const TStakkoPole&) = delete;
    TStakkoPole& operator=(const TStakkoPole&) = delete;

    // The settings the field plays by: the figure file, the block look and
    // the pictures take effect at the next Setup, the fall direction at the
    // next game, the rest at once.
    [[nodiscard]] TPoleSettings& Settings() { return Settings_; }
    [[nodiscard]] const TPoleSettings& Settings() const { return Settings_; }

    // --- configuration -----------------------------------------------------
    // Stops the field, stores the sizes, builds a new drawing object and reads
    // FiguraConfFile. On a figure-file error the templates in use stay as they
    // were and the message says why. Grid, Score and the timer's current
    // interval are left alone.
    [[nodiscard]] TResult Setup(const TFieldSetup& setup);
    // The sizes, score and colour in use, with the start interval given to
    // the last Setup.
    [[nodiscard]] TFieldSetup CurrentSetup() const;
    [[nodiscard]] TGraphicConfig GraphicConfig() const;
    [[nodiscard]] IStakkoGraphic* GraphicObject() const { return Graphic.get(); }

    // --- game commands -----------------------------------------------------
    // Fails, changing nothing, when no figures are loaded.
    [[nodiscard]] TResult StartStop();
    [[nodiscard]] TResult StartGame();
    // Ends the game with the best-score check; fails when the table cannot be
    // written (the game is still over).
    [[nodiscard]] TResult EndGame();
    void TogglePause();
    void ToggleBestScores();
    void MoveLeft();
    void MoveRight();
    void Rotate();
    // One fall step; true when the figure moved, false when it landed or no
    // game runs.
    bool Tick();
    // One row on, as a fall step moves the figure, but never a landing: false
    // when the figure cannot advance or no game runs.
    bool SoftDrop();
    // Takes effect at once; a shadow switched off disappears.
    void SetRuleOptions(const TRuleOptions& rules);
    // The row the falling figure's box would land on at its column.
    [[nodiscard]] int LandingRow() const;
    [[nodiscard]] TPoleState GetState() const { return State; }
    void SetState(TPoleState state);
    void Repaint();
    void DrawNextFigure();
    // Who is told of landings and state changes; none when null.
    void SetGameEvents(IGameEvents* events) { GameEvents = events; }
    // A saved game's pile, score and level replace the game in progress, with
    // new figures read from the figure file, and the field is paused. The
    // settings (fall direction, figure file) must be the game's already. A
    // figure file that cannot be read is reported; the figures in use stay.
    [[nodiscard]] TResult RestoreGame(const TSavedGame& game);

    // --- the field's parts ----------------------------------------------------
    // The game's sounds, from the sound folder of the settings.
    [[nodiscard]] TPoleSounds& Sounds() { return Sounds_; }
    // The score, the fall speed it sets and the level (SetLevel, AddScore);
    // the figures fall at its interval.
    [[nodiscard]] TPoleScore& Scoring() { return Scoring_; }
    // The cells, the pile's edge and the movement tests (which take
    // GetCurrentFigure() and the fall direction of the settings).
    [[nodiscard]] const TPoleGrid& Grid() const { return Grid_; }
    // For putting a game into a given state: nothing is drawn, and whether
    // the pile agrees with the edge is the caller's care.
    [[nodiscard]] TPoleGrid& Grid() { return Grid_; }

    // --- game state (the sizes are CurrentSetup's) ----------------------------
    [[nodiscard]] TPoleValues Values() const;
    [[nodiscard]] const TFigura& GetCurrentFigure() const { return CurrentFigure; }
    // The templates of the figure file; Values().NextIndex is the one shown
    // next.
    [[nodiscard]] const std::vector<TFigura>& GetFigures() const { return Figures; }
    [[nodiscard]] int FigureCount() const { return static_cast<int>(Figures.size()); }
    // Puts the falling figure and its position, together, for a game in a
    // given state; nothing is drawn. Refused (false, nothing changes) unless
    // the box lies within the columns and its top row within the rows:
    // bottom-up, a tall figure entering may reach below the field until its
    // first step.
    [[nodiscard]] bool PutFigure(const TFigura& figure, int x, int y);

private:
    const TPoleSides Sides;
    IGameEvents* GameEvents = nullptr;
    TPoleSettings Settings_;

    // Game state.
    std::uint32_t BackColour = StandardField.BackColour;
    TPoleGrid Grid_ { StandardField.Columns, StandardField.Rows };
    int FigX = 0;
    int FigY = 0;
    int NextIndex = 0;
    TPoleState State = psStopped;
    TPoleState SavedState = psStopped;
    TThreadedTimer FallTimer;
    TPoleSounds Sounds_ { Sides.Sounds, Settings_ };
    TPoleScore Scoring_ { FallTimer, Sides.Owner, Settings_, *this };
    std::vector<TFigura> Figures;
    TFigura CurrentFigure;
    std::unique_ptr<IStakkoGraphic> Graphic;
    TRandom Random;
    TRuleOptions Rules;
    TFigureBag Bag;
    int BlockSize = StandardField.BlockSize;
    int GamesStarted = 0;

    [[nodiscard]] bool BottomUp() const { return Settings_.Current().BottomUpFalling; }
    [[nodiscard]] TFallDirection Fall() const { return FallDirectionOf(BottomUp()); }
    [[nodiscard]] int Columns() const { return Grid_.Columns(); }
    [[nodiscard]] int Rows() const { return Grid_.Rows(); }
    // The movement tests of the falling figure.
    [[nodiscard]] bool CanAdvance(int x, int y) const
    {
        return Grid_.CanAdvance(CurrentFigure, x, y, Fall());
    }
    [[nodiscard]] bool CanRotate(int x, int y) const { return Grid_.CanRotate(CurrentFigure, x, y); }
    // Reads FiguraConfFile into the templates and picks NextIndex; on failure
    // nothing changes.
    [[nodiscard]] TResult LoadFigureFile();
    // The start of every new game and of a loaded one: an empty field, score
    // 0, the start speed and the first figures.
    void ResetGame();
    // The next figure falls and a new one is chosen to follow it.
    void TakeNextFigure();
    // The moving part of Tick: one row on, the down sound when the figure
    // can go no further.
    void Advance();
    // The falling figure, and its shadow when that is shown.
    void DrawFalling();
    // The first figure of a game (or of a loaded one).
    [[nodiscard]] int PickFirstFigure();
    // How far a turn moves the figure's box: none for a plain turn, a kick
    // when the rules allow one, nothing when the turn is refused.
    [[nodiscard]] std::optional<std::pair<int, int>> TurnOffset() const;
    // The landing part of Tick.
    void Land();
    void EnterNextFigure();
    void KeepFigureInside();
    // The field image follows the grid's removed rows.
    void ShiftLandedRows();
    // Another picture of the set behind the field.
    void ChangePicture() override;

    // Restoring a saved game (polerestore.cpp). New figures for a loaded
    // pile: the figure file is read again.
    [[nodiscard]] TResult RestoreFigures();
    // Draws the loaded pile with new block images and the new figures.
    void RestorePile();
};
