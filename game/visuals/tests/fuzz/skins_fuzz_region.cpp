/*
 * Feeds arbitrary bytes to the region parser and traps when the result holds both a file and an
 * error message, or neither, and when a parsed region differs after being formatted and parsed
 * again.
 */
#include "regionfile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const TRegionFileResult result = ParseRegionFile(bytes, QStringLiteral("backgrn.msk"));
    if (result.File.has_value() == !result.Error.isEmpty())
        __builtin_trap();
    // A shape read back must survive writing and reading again unchanged.
    if (result.File && result.File->HasRegion) {
        const TRegionFileResult again
            = ParseRegionFile(FormatRegionFile(result.File->Region), QStringLiteral("x"));
        if (!again.File || again.File->Region != result.File->Region)
            __builtin_trap();
    }
    return 0;
}
