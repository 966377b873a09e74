// libFuzzer target: any bytes as an archive, walked and tested to the end
// with a password, as the library does for an extraction.
#include "rar5.h"

#include <algorithm>

namespace {

// The reader's own key cache and limits, as the library uses them, so that
// the fuzzer reaches the refusals of costly key derivation; only the
// derivation itself is capped at the common 2^15 rounds, so that the time
// goes to the parser rather than to PBKDF2.
rar5::TDerivedKeys CheapDerive(std::string_view password, const rar5::TSalt& salt, int count)
{
    return rar5::DeriveKeys(password, salt, std::min(count, rar5::DefaultKdfCount));
}

rar5::TKeyCache& Cache()
{
    static rar5::TKeyCache cache(CheapDerive, 256);
    return cache;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto derive
        = [](std::string_view password, const rar5::TSalt& salt, int count, const rar5::TCheckValue* check) {
              return Cache().Get(password, salt, count, check);
          };
    rar5::TRarReader reader(std::vector<std::uint8_t>(data, data + size), derive, rar5::TRarLimits {});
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
