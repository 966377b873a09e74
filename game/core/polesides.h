#pragma once

// The small interfaces through which the field (TStakkoPole) reaches the rest
// of the game: the main window, the drawing object, the best-score table, the
// new-record window, the picture sets and the sound output. The shell plugs in
// the real ones; tests plug in fakes. None of them may call back into the
// field from inside a call except where a comment says so.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "result.h"

class TFigura;

// The main window's side.
class IPoleOwner {
public:
    virtual ~IPoleOwner() = default;
    // Writes "Score: <score>" and "Level: <level>" and keeps both numbers for
    // the window's paint handler.
    virtual void ShowScore(int score, int level) = 0;
    // Redraws the main button set for the field's new state.
    virtual void RefreshButtons() = 0;
    // A landing ends any drop in progress.
    virtual void ClearDropActive() = 0;
    // A resume ends the pause that losing the focus caused.
    virtual void ClearPausedByDeactivate() = 0;
    // Shows or hides the send-results button of the best-score view.
    virtual void ShowSendResultsButton(bool visible) = 0;
    // Shows an error that happened inside a timer tick (for example the
    // best-score table could not be written); the game goes on.
    virtual void ShowError(const std::string& message) = 0;
};

// What a drawing object is built from and reconfigured with. Sizes are in
// cells except BlockSize (pixels); colours are 32-bit with red in the low byte.
struct TGraphicConfig {
    std::uint32_t BackColour = 0xFFFFFF;
    int BlockSize = 17;
    int Columns = 12;
    int Rows = 22;
    int PreviewBlocks = 4;
    std::string PictureName; // background picture behind the field
    std::string BlockBitmapPath; // block images, side by side
    std::string NextBackgroundPath; // background of the next-figure box
};

enum class TPoleStatus : std::uint8_t { Paused = 1, GameOver = 2 };

// The drawing object of the field and the next-figure box. Positions are in
// cells. It knows nothing of the rules and never fails loudly.
class IStakkoGraphic {
public:
    virtual ~IStakkoGraphic() = default;
    virtual void Configure(const TGraphicConfig& config) = 0;
    // Clears every layered image and redraws the field view.
    virtual void ClearAll() = 0;
    // Renders the falling figure's image.
    virtual void PrepareFigure(const TFigura& figure) = 0;
    // Shows the falling figure with its top-left cell at (x, y).
    virtual void DrawFigure(int x, int y) = 0;
    // Shows the faint shadow of the falling figure (the one last prepared)
    // with its top-left cell at (x, y), in place of any shadow shown before.
    // The next DrawFigure draws the figure over it; RedrawField and the
    // calls that redraw the field remove it.
    virtual void ShowLanding(int x, int y) = 0;
    // Removes the shadow.
    virtual void HideLanding() = 0;
    // Makes the falling figure part of the landed blocks at (x, y).
    virtual void StampFigure(int x, int y) = 0;
    // Puts block image k at cell (c, r) of the landed blocks, with the mark of
    // figure kind `kind` where marks are shown (none for a negative kind);
    // no redraw.
    virtual void StampBlock(int c, int r, int k, int kind) = 0;
    // Removes one row from the landed blocks: rows above it move down, or in
    // bottom-up mode rows below it move up.
    virtual void ShiftRows(int row, bool bottomUp) = 0;
    virtual void RedrawField() = 0;
    // The next-figure box for a template.
    virtual void DrawPreview(const TFigura& figure) = 0;
    virtual void ShowStatus(TPoleStatus status) = 0;
    virtual void ShowBestScores(const std::vector<std::string>& lines) = 0;
    // Shows another background picture behind the field.
    virtual void SetPicture(const std::string& name) = 0;
    // Number of block images in the current block bitmap (0 when none).
    [[nodiscard]] virtual int ImageCount() const = 0;
};

// Builds a drawing object; every Setup of the field asks for a new one. The
// shell's factory knows the two paint boxes and the main window.
class IStakkoGraphicFactory {
public:
    virtual ~IStakkoGraphicFactory() = default;
    [[nodiscard]] virtual std::unique_ptr<IStakkoGraphic> CreateGraphic(const TGraphicConfig& config) = 0;
};

// The ten best scores.
class IRecordsTable {
public:
    virtual ~IRecordsTable() = default;
    [[nodiscard]] virtual bool IsNewRecord(int score) const = 0;
    // Inserts the entry and rewrites the table's file.
    [[nodiscard]] virtual TResult Insert(int score, const std::string& name) = 0;
    // Display lines of the best-score view.
    [[nodiscard]] virtual std::vector<std::string> GetLines() const = 0;
};

// The new-record window, shown modally (a nested message loop runs).
class INewRecordDialog {
public:
    virtual ~INewRecordDialog() = default;
    // Returns the name in the window's name box when it closes, however closed.
    [[nodiscard]] virtual std::string AskName(int score) = 0;
};

// The picture sets: which picture of the current set to show next behind the
// field.
class IPictureSets {
public:
    virtual ~IPictureSets() = default;
    // The file name of the picture in the working folder; empty when the set
    // has none.
    [[nodiscard]] virtual std::string PickPicture() = 0;
};

// Plays a wave file asynchronously; a new sound cuts off the one playing. A
// file that cannot be played gives the system's default sound, or silence.
class ISoundOutput {
public:
    virtual ~ISoundOutput() = default;
    virtual void PlayWave(const std::string& path) = 0;
};

// Told of the moments at which the game in progress is worth keeping: the
// field calls it after the change has been made, on the user-interface
// thread. It must not call the field's commands.
class IGameEvents {
public:
    virtual ~IGameEvents() = default;
    // A figure landed and the game goes on with the next one.
    virtual void FigureLanded() = 0;
    // The field's state changed (a pause, a resume, the end of a game).
    virtual void StateChanged() = 0;
};
