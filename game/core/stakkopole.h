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
#include "polesides.h"
#include "random.h"
#include "result.h"
#include "settingsfile.h"
#include "settingsstartup.h"
#include "threadedtimer.h"

// The field's state; the numbers are what the button sets receive.
enum TPoleState : std::uint8_t { psPlaying = 0, psStopped = 1, psPaused = 2, psBestScores = 3 };

// Sound kinds of PlaySound.
enum TSoundKind : int { skLine = 1, skDown = 2, skButClick = 3, skGameOver = 4 };

// Everything the field talks to; all must outlive the field.
// Whether a saved pile carries the kinds of its blocks.
enum class TPileKinds { Omit, Keep };

struct TPoleSides {
    IPoleOwner& Owner;
    IStakkoGraphicFactory& GraphicFactory;
    IRecordsTable& Records;
    INewRecordDialog& NewRecord;
    IPictureSets& Pictures;
    ISoundOutput& Sounds;
    IUiThreadQueue& UiThread;
    const IClock& Clock;
    // Writes the settings file and saved games.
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
// user-interface thread; the fall timer hands its ticks over to it.
class TStakkoPole {
public:
    // appDir: the program folder without a trailing separator, which holds
    // the data and takes the settings file.
    TStakkoPole(const TPoleSides& sides, std::string appDir);
    // The default paths of the settings lie in the data folder; the settings
    // file is written in the working folder.
    TStakkoPole(const TPoleSides& sides, TAppFolders folders);
    ~TStakkoPole();
    TStakkoPole(const TStakkoPole&) = delete;
    TStakkoPole& operator=(const TStakkoPole&) = delete;

    // --- configuration -----------------------------------------------------
    // Stops the field, stores the sizes, builds a new drawing object and reads
    // FiguraConfFile. On a figure-file error the templates in use stay as they
    // were and the message says why. Grid, Score and the timer's current
    // interval are left alone.
    [[nodiscard]] TResult Setup(const TFieldSetup& setup);
    // The sizes, score and colour in use, with the start interval given to
    // the last Setup.
    [[nodiscard]] TFieldSetup CurrentSetup() const;
    // Reads FiguraConfFile into the templates and picks NextIndex; on failure
    // nothing changes.
    [[nodiscard]] TResult LoadFigureFile();
    [[nodiscard]] TGraphicConfig GraphicConfig() const;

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
    [[nodiscard]] const TRuleOptions& GetRuleOptions() const { return Rules; }
    // The row the falling figure's box would land on at its column.
    [[nodiscard]] int LandingRow() const;
    // L = 0..8 (8 is the 1 ms floor); values outside are clamped.
    void SetLevel(int level);
    [[nodiscard]] int GetStartLevel() const;
    [[nodiscard]] TPoleState GetState() const { return State; }
    void SetState(TPoleState state);
    void Repaint();
    void DrawNextFigure();
    // Who is told of landings and state changes; none when null.
    void SetGameEvents(IGameEvents* events) { GameEvents = events; }

    // --- sounds ------------------------------------------------------------
    // Plays kind 1-4 from PathForSound when SoundOn; other kinds do nothing.
    void PlaySound(int kind);
    void ToggleSound() { SoundOn = !SoundOn; }

    // --- rules, also used by loading a saved game ---------------------------
    void ResetGame();
    void AddScore(int rows);
    void SetInterval(std::uint16_t interval);
    void UpdateLevel();
    void TakeNextFigure();
    [[nodiscard]] bool CanAdvance(int x, int y) const;
    [[nodiscard]] bool CanMoveLeft(int x, int y) const;
    [[nodiscard]] bool CanMoveRight(int x, int y) const;
    [[nodiscard]] bool CanRotate(int x, int y) const;
    void PlaceFigure();
    bool FindFullRows();
    void RemoveFullRows();

    // --- grid ----------------------------------------------------------------
    [[nodiscard]] std::uint8_t Cell(int c, int r) const
    {
        return Grid[static_cast<std::size_t>(c * Rows + r)];
    }
    // Any value other than 0 fills the cell; a cell outside the field is left
    // alone.
    void SetCell(int c, int r, std::uint8_t v)
    {
        if (c >= 0 && c < Columns && r >= 0 && r < Rows)
            Grid[static_cast<std::size_t>(c * Rows + r)] = v != 0 ? 1 : 0;
    }
    [[nodiscard]] int CellKind(int c, int r) const { return Kinds[static_cast<std::size_t>(c * Rows + r)]; }
    void SetCellKind(int c, int r, int kind)
    {
        if (c >= 0 && c < Columns && r >= 0 && r < Rows)
            Kinds[static_cast<std::size_t>(c * Rows + r)] = kind;
    }
    // Cell (c, row) takes what cell (c, source) holds, block and kind; a
    // source outside the field empties it.
    void CopyCell(int c, int row, int source)
    {
        const bool inside = source >= 0 && source < Rows;
        SetCell(c, row, inside ? Cell(c, source) : 0);
        SetCellKind(c, row, inside ? CellKind(c, source) : NoKind);
    }
    [[nodiscard]] int FigureCount() const { return static_cast<int>(Figures.size()); }
    [[nodiscard]] IStakkoGraphic* GraphicObject() const { return Graphic.get(); }
    [[nodiscard]] std::uint16_t FallInterval() const { return FallTimer.Interval(); }
    [[nodiscard]] bool FallTimerEnabled() const { return FallTimer.Enabled(); }

    // --- default paths of the settings (in the data folder) ----------------
    [[nodiscard]] std::string DefaultSoundFolder() const;
    [[nodiscard]] std::string DefaultFigureFile() const;
    [[nodiscard]] std::string DefaultBlockBitmap() const;
    [[nodiscard]] std::string DefaultPictureSet() const;
    [[nodiscard]] std::string DefaultNextBackground() const;
    [[nodiscard]] std::string DefaultSkin() const;

    // --- game state -----------------------------------------------------------
    [[nodiscard]] int GetScore() const { return Score; }
    [[nodiscard]] int GetLevel() const { return Level; }
    [[nodiscard]] int GetColumns() const { return Columns; }
    [[nodiscard]] int GetRows() const { return Rows; }
    [[nodiscard]] int GetRowScore() const { return RowScore; }
    // ms: the interval a new game starts with (set by SetLevel), and the one
    // the score's speed-ups count from.
    [[nodiscard]] std::uint16_t GetStartInterval() const { return StartInterval; }
    [[nodiscard]] std::uint16_t GetBaseInterval() const { return BaseInterval; }
    // No block lies above this row (top-down), or on it and below (bottom-up).
    [[nodiscard]] int GetEdgeRow() const { return EdgeRow; }
    [[nodiscard]] int GetFigX() const { return FigX; }
    [[nodiscard]] int GetFigY() const { return FigY; }
    [[nodiscard]] const TFigura& GetCurrentFigure() const { return CurrentFigure; }
    // The templates of the figure file; NextIndex is the one shown next.
    [[nodiscard]] const std::vector<TFigura>& GetFigures() const { return Figures; }
    [[nodiscard]] int GetNextIndex() const { return NextIndex; }
    // Columns x Rows, column-major; 0 empty, 1 filled.
    [[nodiscard]] const std::vector<std::uint8_t>& GetGrid() const { return Grid; }
    // The figure kind (TFigura::Kind) each cell's block came from, laid out
    // as the grid; NoKind where the cell is empty or its kind is not known.
    [[nodiscard]] const std::vector<int>& GetKinds() const { return Kinds; }
    static constexpr int NoKind = -1;
    // 1 + the hundreds of points the picture has followed.
    [[nodiscard]] int GetPictureStage() const { return PictureStage; }
    [[nodiscard]] int GetGamesStarted() const { return GamesStarted; }
    [[nodiscard]] bool IsSoundOn() const { return SoundOn; }

    // Put a game into a given state; nothing is drawn. A value the field can
    // never hold is refused (false) and nothing changes.
    // The score alone (below 0 counts as 0); AddScore(0) brings the speed,
    // level, labels and picture in line with it.
    void SetScore(int score) { Score = std::max(score, 0); }
    // Refused outside 0..Rows; whether the pile agrees is the caller's care.
    [[nodiscard]] bool SetEdgeRow(int row);
    // Refused unless it has Columns x Rows cells, each 0 or 1. The blocks'
    // kinds are not known.
    [[nodiscard]] bool SetGrid(std::vector<std::uint8_t> grid);
    // The falling figure and its position, together. Refused unless the box
    // lies within the columns and its top row within the rows: bottom-up, a
    // tall figure entering may reach below the field until its first step.
    [[nodiscard]] bool PutFigure(const TFigura& figure, int x, int y);

    // --- settings file and saved games ---------------------------------------
    // (defined in polesettings.cpp and polesavedgame.cpp)
    // The settings in memory. WriteSettings and the Set... commands further
    // down write them to the settings file; the Use... and Select... calls
    // change them in memory only.
    [[nodiscard]] bool IsRotDirLeft() const { return isRotDirLeft; }
    [[nodiscard]] bool IsStepByStepDown() const { return isStepByStepDown; }
    [[nodiscard]] bool IsPictureRotationStopped() const { return StopPictureRotation; }
    [[nodiscard]] bool IsBottomUpFalling() const { return BottomUpFalling; }
    [[nodiscard]] const std::string& GetSoundPath() const { return PathForSound; }
    [[nodiscard]] const std::string& GetFigureFile() const { return FiguraConfFile; }
    [[nodiscard]] const std::string& GetBlockBitmap() const { return FiguraConfFBMP; }
    // The picture shown behind the field: a file name in the working folder.
    [[nodiscard]] const std::string& GetBackgroundFile() const { return BackgroundFile; }
    [[nodiscard]] const std::string& GetPictureSetFile() const { return BackgroundLPCFile; }
    [[nodiscard]] const std::string& GetNextBackgroundFile() const { return BackgroundNextFigFile; }
    [[nodiscard]] const std::string& GetSkinFile() const { return SkinFile; }
    // The two list indices of the settings menu, kept here so that they are
    // written with the other settings.
    [[nodiscard]] int GetGameTypeIndex() const { return CurrentGameTypeIndex; }
    [[nodiscard]] int GetBlockLookIndex() const { return CurrentBlockLookIndex; }
    // The figure file and the block look take effect at the next Setup, the
    // fall direction at the next game.
    void UseFigureFile(std::string path) { FiguraConfFile = std::move(path); }
    void UseBlockBitmap(std::string path) { FiguraConfFBMP = std::move(path); }
    void UseBottomUpFalling(bool bottomUp) { BottomUpFalling = bottomUp; }
    // A picture set and the picture of it shown first, both or neither.
    void UsePictureSet(std::string setPath, std::string firstPicture);
    void UseNextBackground(std::string path) { BackgroundNextFigFile = std::move(path); }
    void UseDefaultSkin() { SkinFile = DefaultSkin(); }
    // A list index below 0 counts as 0 (the first entry).
    void SelectGameType(int index);
    void SelectBlockLook(int index);

    // Reads brikavo.cfg in the working folder, repairs settings whose files are gone and
    // writes the defaults on the first run. Problems are reported together;
    // the field is usable whatever they are.
    [[nodiscard]] TResult StartUpSettings(IPictureSetUnpacker& pictures);
    [[nodiscard]] std::string SettingsPath() const;
    [[nodiscard]] TSettings CurrentSettings() const;
    void ApplySettings(const TSettings& settings);
    // Replaces the settings file; on failure it keeps its previous contents
    // and the values stay in memory.
    [[nodiscard]] TResult WriteSettings();
    // A value that is not a number keeps the one in memory.
    [[nodiscard]] TResult ReadSettings();
    // Each stores the value, then writes the settings file.
    [[nodiscard]] TResult SetRotateLeft(bool left);
    [[nodiscard]] TResult SetStepByStep(bool stepByStep);
    [[nodiscard]] TResult SetPictureRotation(bool stop);
    [[nodiscard]] TResult SetBottomUp(bool bottomUp);
    [[nodiscard]] TResult SetSoundFolder(const std::string& path);
    [[nodiscard]] TResult SetSkinFile(const std::string& path);
    // Folders for the file dialogs: the part of the path before its last
    // separator (the sound folder is itself the answer).
    [[nodiscard]] std::string SoundFolder() const { return PathForSound; }
    [[nodiscard]] std::string FigureFolder() const;
    [[nodiscard]] std::string PictureSetFolder() const;
    [[nodiscard]] std::string NextBackgroundFolder() const;
    [[nodiscard]] std::string SkinFolder() const;

    // Writes the pile, score, level and the names of the sound folder and
    // figure file; the game itself is not changed.
    // With TPileKinds::Keep the kinds of the landed blocks are written too
    // (the kept game), so that a restore shows their marks again; a saved
    // game keeps the format other builds read.
    [[nodiscard]] TResult SaveGame(const std::string& path, TPileKinds kinds = TPileKinds::Omit);
    // Checks the whole file first: a bad one changes nothing. Otherwise the
    // loaded pile replaces the game in progress and the field is paused.
    // A figure file that cannot be read after loading is reported; the
    // figures in use stay.
    [[nodiscard]] TResult LoadGame(const std::string& path);

private:
    const TPoleSides Sides;
    IGameEvents* GameEvents = nullptr;

    // Game state.
    std::uint32_t BackColour = StandardField.BackColour;
    std::vector<std::uint8_t> Grid;
    std::vector<int> Kinds; // as Grid; NoKind where not known
    bool SoundOn = true;
    int PictureStage = 1;
    int EdgeRow = StandardField.Rows - 1;
    int Columns = StandardField.Columns;
    int Rows = StandardField.Rows;
    int FigX = 0;
    int FigY = 0;
    int NextIndex = 0;
    int Score = 0;
    int RowScore = StandardField.RowScore;
    int Level = 0;
    std::uint16_t StartInterval = StandardField.StartInterval; // ms
    std::uint16_t BaseInterval = StandardField.StartInterval; // ms
    TPoleState State = psStopped;
    TPoleState SavedState = psStopped;
    TThreadedTimer FallTimer;
    std::vector<TFigura> Figures;
    TFigura CurrentFigure;
    std::unique_ptr<IStakkoGraphic> Graphic;
    TRandom Random;
    TRuleOptions Rules;
    TFigureBag Bag;
    int BlockSize = StandardField.BlockSize;
    int FullRowCount = 0;
    std::array<int, 4> FullRows {}; // increasing row order
    TAppFolders Folders;
    int GamesStarted = 0;

    // Settings; see CurrentSettings.
    bool isRotDirLeft = true;
    bool isStepByStepDown = false;
    bool StopPictureRotation = false;
    bool BottomUpFalling = false;
    std::string PathForSound;
    std::string FiguraConfFile;
    std::string FiguraConfFBMP;
    std::string BackgroundFile;
    std::string BackgroundLPCFile;
    std::string BackgroundNextFigFile;
    std::string SkinFile;
    int CurrentGameTypeIndex = 0;
    int CurrentBlockLookIndex = 0;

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
    void ShiftLandedRows();
    void RemoveRowsTopDown(int rowCount);
    void RemoveRowsBottomUp(int rowCount);
    [[nodiscard]] bool IsFilled(int c, int r) const;
    // True when any block of CurrentFigure, placed at (x, y), covers a filled
    // cell or leaves the field.
    [[nodiscard]] bool Collides(int x, int y) const;

    // Loading a saved game (polesavedgame.cpp). The EdgeRow a pile implies.
    [[nodiscard]] int EdgeRowOfPile() const;
    // New figures for a loaded pile: the figure file is read again.
    void RestoreFigures(std::vector<std::string>& problems);
    // Draws the loaded pile with new block images and the new figures.
    void RestorePile();
};
