// The figure-file parser under libFuzzer: any bytes give figures or a message,
// and every figure read has a box of 1 to 4 cells each way that survives turns.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "figura.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const TFigureFile file = ParseFigureFile(bytes, "fuzz.fig");
    if (file.Ok() == file.Figures.empty())
        std::abort();
    for (const TFigura& figure : file.Figures) {
        if (figure.Width < 1 || figure.Width > 4 || figure.Height < 1 || figure.Height > 4)
            std::abort();
        TFigura turned;
        turned.CopyFrom(figure);
        for (int k = 0; k < 4; ++k)
            turned.Rotate(k % 2 == 0);
        if (!turned.SameAs(figure))
            std::abort();
    }
    return 0;
}
