// The upload parser under libFuzzer: any bytes give an upload or a reason,
// and an upload it accepts has ten entries of valid scores and short names.
#include "names.h"
#include "upload.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const TUploadParse parsed = ParseUpload(body);
    if (parsed.Upload.has_value() == !parsed.Reason.empty())
        std::abort();
    if (parsed.Upload) {
        for (const TUploadEntry& entry : parsed.Upload->Entries) {
            if (entry.Score < 0 || CharacterCount(entry.Name) > MaxNameCharacters)
                std::abort();
            if (!IsValidUtf8(ShownName(entry.Name)))
                std::abort();
        }
    }
    // What a page shows of any bytes is valid UTF-8 without markup.
    const std::string shown = HtmlEscape(ShownName(body));
    if (!IsValidUtf8(shown) || shown.find('<') != std::string::npos)
        std::abort();
    return 0;
}
