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
    void StampFigure(int, int) override { }
    void StampBlock(int, int, int) override { }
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
              "/nonexistent")
    {
        std::ofstream(FigureFile, std::ios::binary) << ClassicFigureFile;
        Pole.UseFigureFile(FigureFile.string());
        Pole.UseBottomUpFalling(bottomUp);
        Ok = Pole.Setup(StandardField).Ok() && Pole.StartGame().Ok();
        // Ticks come from the benchmark, not from the timer.
        Pole.FallTimer.SetEnabled(false);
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
    pole.CurrentFigure.CopyFrom(TFigura("1000110010000000", 2));
    pole.FigX = 4;
    const int first = bottomUp ? 19 : 0;
    const int last = bottomUp ? 2 : 17;
    pole.FigY = first;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pole.Tick());
        if (pole.FigY == last)
            pole.FigY = first;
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
            pole.SetCell(c, r, 1);
    const std::vector<std::uint8_t> pile = pole.Grid;
    const TFigura bar("1000100010001000", 0);
    for (auto _ : state) {
        pole.Grid = pile;
        pole.EdgeRow = bottomUp ? 4 : 18;
        pole.Score = 0;
        pole.CurrentFigure.CopyFrom(bar);
        pole.FigX = 11;
        pole.FigY = firstRow;
        benchmark::DoNotOptimize(pole.Tick());
    }
    if (pole.Score != 52)
        state.SkipWithError("the landing did not remove four rows");
}
BENCHMARK(LandingFourRows)->Arg(0)->Arg(1)->ArgName("bottomUp");
} // namespace
