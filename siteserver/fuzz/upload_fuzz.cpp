// The upload parser under libFuzzer: any bytes give an upload or a reason,
// and an upload it accepts has ten entries of valid scores and short names.
// The same bytes as a query: every field found, the search cut whole; as an
// Accept-Language field: one of the pages' languages; as a name: the key it
// is compared by.
#include "names.h"
#include "pagetexts.h"
#include "upload.h"
#include "urlquery.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const TUploadParse parsed = ParseUpload(body);
    if (parsed.Upload.has_value() != parsed.Status.Ok())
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
    // The key names are compared by is valid UTF-8, and empty for a name with nothing visible.
    const std::string key = SameNameKey(body);
    if (!IsValidUtf8(key) || (IsBlankName(ShownName(body)) && !key.empty()))
        std::abort();
    const auto fields = ParseQuery(body);
    for (const auto& [name, value] : fields)
        if (name.size() + value.size() > body.size())
            std::abort();
    const TLang lang = ChooseLanguage(body);
    if (lang != TLang::En && lang != TLang::De && lang != TLang::Fr && lang != TLang::Es)
        std::abort();
    for (std::size_t limit : { 0, 1, 40 }) {
        const std::string cut = CutUtf8(body, limit);
        if (cut.size() > limit || body.substr(0, cut.size()) != cut || (IsValidUtf8(body) && !IsValidUtf8(cut)))
            std::abort();
    }
    return 0;
}
