// The drawing object's share of the game's work: a fall step (the save-area
// redraw around the figure) and a landing that removes rows (stamp, shifts,
// recompositions, the new preview and the new figure).
#include "figura.h"
#include "stakkographic.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QImage Strip()
{
    QImage strip(17 * 7, 17, QImage::Format_RGB32);
    for (int x = 0; x < strip.width(); ++x)
        for (int y = 0; y < strip.height(); ++y)
            strip.setPixel(
                x, y, (x % 17 == 8 && y == 8) ? qRgb(255, 255, 255) : qRgb(20 * (x / 17), 90, 160));
    return strip;
}

// A drawing object configured as the game configures it, with a picture, a
// block bitmap of seven images and a next-figure background.
struct TBenchField {
    TBenchField()
    {
        QImage picture(640, 480, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
        picture.save(Dir.filePath("1.png"));
        Strip().save(Dir.filePath("blocks.bmp"));
        QImage back(68, 68, QImage::Format_RGB32);
        back.fill(qRgb(30, 30, 30));
        back.save(Dir.filePath("next.bmp"));
        Graphic = std::make_unique<TStakkoGraphic>(FieldBox, NextBox, nullptr, Dir.path().toStdString());
        TGraphicConfig config;
        config.PictureName = "1.png";
        config.BlockBitmapPath = Dir.filePath("blocks.bmp").toStdString();
        config.NextBackgroundPath = Dir.filePath("next.bmp").toStdString();
        Graphic->Configure(config);
        Graphic->ClearAll();
        // A pile of landed blocks over the lower half.
        for (int r = 11; r < 22; ++r)
            for (int c = 0; c < 12; ++c)
                if ((c + r) % 5 != 0)
                    Graphic->StampBlock(c, r, (c * r) % 7, -1);
        Graphic->RedrawField();
    }

    QTemporaryDir Dir;
    TImageView FieldBox;
    TImageView NextBox;
    std::unique_ptr<TStakkoGraphic> Graphic;
};

TFigura TShape()
{
    return TFigura("1110010000000000", 3);
}

void BM_FallStep(benchmark::State& state)
{
    TBenchField field;
    field.Graphic->PrepareFigure(TShape());
    int y = 0;
    for (auto _ : state) {
        field.Graphic->DrawFigure(5, y);
        y = (y + 1) % 10;
    }
}
BENCHMARK(BM_FallStep);

void BM_LandingRemovingRows(benchmark::State& state)
{
    TBenchField field;
    const int rows = static_cast<int>(state.range(0));
    const TFigura figure = TShape();
    for (auto _ : state) {
        field.Graphic->PrepareFigure(figure);
        field.Graphic->StampFigure(5, 18);
        for (int k = 0; k < rows; ++k)
            field.Graphic->ShiftRows(21 - rows + 1 + k, false);
        field.Graphic->DrawPreview(figure);
        field.Graphic->PrepareFigure(figure);
        field.Graphic->DrawFigure(5, 0);
    }
}
BENCHMARK(BM_LandingRemovingRows)->DenseRange(0, 4);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
