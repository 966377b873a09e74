// Cost of the rules alone: the drawing object draws nothing, so what is
// measured is the field's own work per fall step and per landing.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "autoplay.h"

namespace {
class TNoDrawing final : public IStakkoGraphic {
public:
    void Configure(const TGraphicConfig&) override { }
    void ClearAll() override { }
    void PrepareFigure(const TFigura&) override { }
    void DrawFigure(int, int) override { }
    void ShowLanding(int, int) override { }
    void HideLanding() override { }
    void StampFigure(int, int) override { }
    void StampBlock(int, int, int, int) override { }
    void ShiftRows(int, bool) override { }
    void RedrawField() override { }
    void DrawPreview(const TFigura&) override { }
    void ShowStatus(TPoleStatus) override { }
    void ShowBestScores(const std::vector<std::string>&) override { }
    void SetPicture(const std::string&) override { }
    [[nodiscard]] int ImageCount() const override { return 7; }
};

class TNoDrawingFactory final : public IStakkoGraphicFactory {
public:
    [[nodiscard]] std::unique_ptr<IStakkoGraphic> CreateGraphic(const TGraphicConfig&) override
    {
        return std::make_unique<TNoDrawing>();
    }
};

// A playing field on the classic figures, with headless sides.
class TBenchField {
public:
    explicit TBenchField(bool bottomUp)
        : FigureFile(
            std::filesystem::temp_directory_path() / ("core_bench_" + std::to_string(getpid()) + ".fig"))
        , Clock(1700000000)
        , Names("Bench")
        , Pole(TPoleSides { Owner, Factory, Records, Names, Pictures, Sounds, Ui, Clock,
                   TPosixWrite::Instance() },
              TAppFolders::Single("/nonexistent"))
    {
        std::ofstream(FigureFile, std::ios::binary) << ClassicFigureFile;
        Pole.Settings().UseFigureFile(FigureFile.string());
        Pole.Settings().UseBottomUpFalling(bottomUp);
        // Ticks come from the benchmark: the queue drops the timer's first
        // tick, and the timer waits for it for ever.
        Ok = Pole.Setup(StandardField).Ok() && Pole.StartGame().Ok();
    }
    ~TBenchField() { std::filesystem::remove(FigureFile); }

    std::filesystem::path FigureFile;
    TSimulatedClock Clock;
    THeadlessOwner Owner;
    TNoDrawingFactory Factory;
    TMemoryRecords Records;
    TFixedNameDialog Names;
    TPictureCounter Pictures;
    TSoundCounter Sounds;
    TDroppingUiQueue Ui;
    TStakkoPole Pole;
    bool Ok = false;
};

void FallStep(benchmark::State& state)
{
    const bool bottomUp = state.range(0) != 0;
    TBenchField field(bottomUp);
    if (!field.Ok) {
        state.SkipWithError("the field could not start");
        return;
    }
    TStakkoPole& pole = field.Pole;
    const TFigura figure("1000110010000000", 2);
    const int first = bottomUp ? 19 : 0;
    const int last = bottomUp ? 2 : 17;
    if (!pole.PutFigure(figure, 4, first)) {
        state.SkipWithError("the figure could not be placed");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(pole.Tick());
        if (pole.Values().FigY == last && !pole.PutFigure(figure, 4, first)) {
            state.SkipWithError("the figure could not be placed");
            break;
        }
    }
}
BENCHMARK(FallStep)->Arg(0)->Arg(1)->ArgName("bottomUp");

// The I figure drops into the gap of four nearly full rows: placing, finding
// and removing them, scoring, speeding up and the next figure's entry. Each
// iteration also puts the field back (a copy of 264 cells and a few fields).
void LandingFourRows(benchmark::State& state)
{
    const bool bottomUp = state.range(0) != 0;
    TBenchField field(bottomUp);
    if (!field.Ok) {
        state.SkipWithError("the field could not start");
        return;
    }
    TStakkoPole& pole = field.Pole;
    const int firstRow = bottomUp ? 0 : 18;
    for (int r = firstRow; r < firstRow + 4; ++r)
        for (int c = 0; c < 11; ++c)
            pole.Grid().SetCell(c, r, 1);
    const std::vector<std::uint8_t> pile = pole.Grid().Cells();
    const TFigura bar("1000100010001000", 0);
    for (auto _ : state) {
        pole.Scoring().SetScore(0);
        if (!pole.Grid().SetCells(pile) || !pole.Grid().SetEdgeRow(bottomUp ? 4 : 18)
            || !pole.PutFigure(bar, 11, firstRow)) {
            state.SkipWithError("the pile or the figure could not be placed");
            break;
        }
        benchmark::DoNotOptimize(pole.Tick());
    }
    if (!state.error_occurred() && pole.Values().Score != 52)
        state.SkipWithError("the landing did not remove four rows");
}
BENCHMARK(LandingFourRows)->Arg(0)->Arg(1)->ArgName("bottomUp");
} // namespace
