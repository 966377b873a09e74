#include "skinlayout.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const TSkinLayoutResult result = ParseSkinLayout(bytes, QStringLiteral("params.cfg"));
    // Either a layout or a message, never both and never neither.
    if (result.Layout.has_value() == !result.Error.isEmpty())
        __builtin_trap();
    return 0;
}
