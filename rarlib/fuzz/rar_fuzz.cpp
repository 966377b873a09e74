// libFuzzer target: any bytes as an archive, walked and tested to the end
// with a password, as the library does for an extraction.
#include "rar5.h"

#include <algorithm>
#include <map>

namespace {

// Keys are cached and the iteration exponent is capped at the common 15, so
// that the fuzzer spends its time in the parser rather than in PBKDF2.
rar5::TDerivedKeys CachedDerive(std::string_view password, const rar5::TSalt& salt, int count)
{
    static std::map<std::pair<rar5::TSalt, int>, rar5::TDerivedKeys> cache;
    const auto id = std::make_pair(salt, std::min(count, rar5::DefaultKdfCount));
    if (auto found = cache.find(id); found != cache.end())
        return found->second;
    if (cache.size() > 256)
        cache.clear();
    return cache.emplace(id, rar5::DeriveKeys(password, salt, id.second)).first->second;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    rar5::TRarReader reader(std::vector<std::uint8_t>(data, data + size), CachedDerive);
    if (reader.Open() != rar5::TRarCode::Success)
        return 0;
    reader.SetPassword("password");
    rar5::TRarEntry entry;
    while (reader.ReadHeader(entry) == rar5::TRarCode::Success) {
        std::vector<std::uint8_t> out;
        (void)reader.Process(rar5::TRarOperation::Extract, &out);
    }
    return 0;
}
