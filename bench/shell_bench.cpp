// From starting stakko to its main window shown with the skin's picture and
// layout (its width is the skin's), measured on the wall clock: the splash
// window, the settings and picture-set start-up, the field and the first skin
// load all lie on that path.
#include "xsession.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void StartToFirstPaintedWindow(benchmark::State& state)
{
    TXServer x;
    TGameFolder folder;
    if (!x.Running() || !folder.Ready()) {
        state.SkipWithError("no Xvfb or no game folder");
        return;
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TRunningGame game(x, folder);
        if (!game.WaitForMainWindow()) {
            state.SkipWithError("the main window did not come up");
            return;
        }
        // WaitForMainWindow returns once two screenshots in a row show the
        // window alike: the time includes taking them.
        const auto shown = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
    }
}

BENCHMARK(StartToFirstPaintedWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
