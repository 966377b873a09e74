/*
 * Sets the field up, moves the game between its states and decides what is drawn in each. Setup
 * sizes the grid, builds the drawing object from those sizes and loads the figures, without which
 * no game starts. The commands then change State and switch the fall timer when a game starts,
 * pauses, resumes or ends. Repaint goes by State, so a command sets the state before calling it.
 * Graphic can be null before Setup, and the drawing calls check for that.
 */
#include "stakkopole.h"

#include "fileio.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {
// Reads a whole file as bytes; false when it cannot be opened or read. (Not
// through the iostreams, whose locales would be set up for this alone.)
bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    TReadResult read = ReadFileBytes(path, std::numeric_limits<std::size_t>::max());
    if (!read.Status.Ok())
        return false;
    bytes = std::move(read.Bytes);
    return true;
}
} // namespace

// Members are built in the order of their declaration, not of this list: Scoring_ is handed
// FallTimer and Settings_, so both must stay declared before it.
TStakkoPole::TStakkoPole(const TPoleSides& sides, TAppFolders folders)
    : Sides(sides)
    , Settings_(std::move(folders), sides.FileWrite)
    , FallTimer(sides.UiThread)
    , Random(sides.Clock)
{
    FallTimer.SetPriority(TThreadPriority::tpNormal);
    FallTimer.SetOnTimer([this](TThreadedTimer&) { Tick(); });
    FallTimer.SetEnabled(false);
    Scoring_.Configure(StandardField.RowScore, StandardField.StartInterval);
}

TStakkoPole::~TStakkoPole()
{
    // The tick handler holds `this`, and Graphic and the figures are destroyed before FallTimer,
    // so the ticks are stopped first.
    FallTimer.SetEnabled(false);
}

TGraphicConfig TStakkoPole::GraphicConfig() const
{
    TGraphicConfig config;
    config.BackColour = BackColour;
    config.BlockSize = BlockSize;
    config.Columns = Columns();
    config.Rows = Rows();
    config.PreviewBlocks = TFigura::MaxSize;
    const TSettings& settings = Settings_.Current();
    config.PictureName = settings.BackgroundFile;
    config.BlockBitmapPath = settings.FiguraConfFBMP;
    config.NextBackgroundPath = settings.BackgroundNextFigFile;
    return config;
}

TResult TStakkoPole::Setup(const TFieldSetup& setup)
{
    State = psStopped;
    // A stopped field has no use for ticks.
    FallTimer.SetEnabled(false);
    Grid_.Resize(setup.Columns, setup.Rows);
    BlockSize = setup.BlockSize;
    BackColour = setup.BackColour;
    Scoring_.Configure(setup.RowScore, setup.StartInterval);
    // The old drawing object is gone before the new one is built; the assignment alone would have
    // both alive for a moment. GraphicConfig reads the grid, block size and colour, so it follows
    // their change above.
    Graphic.reset();
    Graphic = Sides.GraphicFactory.CreateGraphic(GraphicConfig());
    return LoadFigureFile();
}

bool TStakkoPole::PutFigure(const TFigura& figure, int x, int y)
{
    // The width counts at the right edge: with 12 columns a figure 3 wide fits up to x = 9. The
    // height is not tested.
    if (x < 0 || x + figure.Width > Columns() || y < 0 || y >= Rows())
        return false;
    CurrentFigure.CopyFrom(figure);
    FigX = x;
    FigY = y;
    return true;
}

TPoleValues TStakkoPole::Values() const
{
    return { Scoring_.Score(), Scoring_.Level(), Scoring_.StartInterval(), Scoring_.BaseInterval(),
        FallTimer.Interval(), FallTimer.Enabled(), Grid_.EdgeRow(), FigX, FigY, NextIndex,
        Scoring_.PictureStage(), GamesStarted };
}

TFieldSetup TStakkoPole::CurrentSetup() const
{
    return { Columns(), Rows(), BlockSize, Scoring_.RowScore(), Scoring_.StartInterval(), BackColour };
}

TResult TStakkoPole::LoadFigureFile()
{
    const std::string& path = Settings_.Current().FiguraConfFile;
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return TResult::Failure("The figure file \"" + path + "\" cannot be read.");
    auto file = ParseFigureFile(bytes, path);
    if (!file.Ok())
        return TResult::Failure(file.Error);
    // Reached only with a parsed file, so a failure leaves the old templates in use. NextIndex is
    // picked anew because the old index may lie past the end of the new set.
    Figures = std::move(file.Figures);
    Random.Reseed();
    NextIndex = Random.PickFirstIndex(FigureCount());
    return TResult::Success();
}

void TStakkoPole::SetState(TPoleState state)
{
    State = state;
    Sides.Owner.RefreshButtons();
    if (GameEvents)
        GameEvents->StateChanged();
}

TResult TStakkoPole::StartStop()
{
    if (State == psStopped)
        return StartGame();
    return EndGame();
}

TResult TStakkoPole::StartGame()
{
    Sounds_.PlaySound(skButClick);
    if (Figures.empty())
        return TResult::Failure("No figures are loaded from \"" + Settings_.Current().FiguraConfFile
            + "\"; a game cannot start.");
    SetState(psPlaying);
    ResetGame();
    // Started after ResetGame, so that the first tick finds the new game in place.
    FallTimer.SetEnabled(true);
    ++GamesStarted;
    return TResult::Success();
}

TResult TStakkoPole::EndGame()
{
    SetState(psStopped);
    // Stopped before the name is asked for below, so that the figure does not go on falling
    // meanwhile.
    FallTimer.SetEnabled(false);
    const int score = Scoring_.Score();
    if (!Sides.Records.IsNewRecord(score)) {
        if (Graphic)
            Graphic->ShowStatus(TPoleStatus::GameOver);
        return TResult::Success();
    }
    const std::string name = Sides.NewRecord.AskName(score);
    return Sides.Records.Insert(score, name);
}

void TStakkoPole::TogglePause()
{
    Sounds_.PlaySound(skButClick);
    if (State == psPlaying) {
        SetState(psPaused);
        FallTimer.SetEnabled(false);
        if (Graphic)
            Graphic->ShowStatus(TPoleStatus::Paused);
    } else if (State == psPaused) {
        SetState(psPlaying);
        Sides.Owner.ClearPausedByDeactivate();
        FallTimer.SetEnabled(true);
        Repaint();
    }
}

void TStakkoPole::ToggleBestScores()
{
    Sounds_.PlaySound(skButClick);
    if (State == psBestScores) {
        SetState(SavedState);
        Sides.Owner.ShowSendResultsButton(false);
        Repaint();
        return;
    }
    // Remembered so that closing the table returns to the same state, a pause included.
    SavedState = State;
    SetState(psBestScores);
    if (Graphic)
        Graphic->ShowBestScores(Sides.Records.GetLines());
    Sides.Owner.ShowSendResultsButton(true);
}

void TStakkoPole::Repaint()
{
    if (!Graphic)
        return;
    if (State == psBestScores) {
        Graphic->ShowBestScores(Sides.Records.GetLines());
        return;
    }
    // The status goes on after the field, which would otherwise be drawn over it. A field that has
    // not had a game yet shows no game-over text.
    Graphic->RedrawField();
    if (State == psPlaying && Rules.LandingShadow)
        DrawFalling();
    if (State == psPaused)
        Graphic->ShowStatus(TPoleStatus::Paused);
    else if (State == psStopped && GamesStarted > 0)
        Graphic->ShowStatus(TPoleStatus::GameOver);
}

void TStakkoPole::DrawNextFigure()
{
    // NextIndex starts at 0 while no figures are loaded, so the upper bound also covers the empty
    // set.
    if (Graphic && NextIndex >= 0 && NextIndex < FigureCount())
        Graphic->DrawPreview(Figures[static_cast<std::size_t>(NextIndex)]);
}
