// Archives written by the packer's writer, read back through the library.
#include "rartestutil.h"

#include "rar5.h"
#include "rarwriter.h"

#include <gtest/gtest.h>

namespace {

using rartest::TTempDir;

enum class TCrypt { None, Data, Headers };

// Part of a generated test name, so it holds letters only: gtest takes no spaces or dashes there.
const char* Name(TCrypt crypt)
{
    switch (crypt) {
    case TCrypt::None:
        return "Plain";
    case TCrypt::Data:
        return "DataEncrypted";
    case TCrypt::Headers:
        return "HeadersEncrypted";
    }
    return "";
}

// A plain archive gets no password at all. The password here has to stay the same as the literals
// given to Walk and DataOffset, or each encrypted case fails. The fixed seed keeps the archive
// bytes the same from run to run.
rar5::TPackOptions Options(TCrypt crypt)
{
    rar5::TPackOptions options;
    if (crypt != TCrypt::None)
        options.Password = "zarmouflickteap";
    options.EncryptHeaders = crypt == TCrypt::Headers;
    options.Seed = 7;
    return options;
}

// Repeatable content that differs by seed, so that swapped members show. With seed 1 the first
// bytes are 17, 148 and 23 (279 & 0xFF). Since 131 * 256 is a multiple of 256, the first two terms
// alone would repeat every 256 bytes; i >> 9 adds one more for each 512-byte block, which
// stretches the period to 128 KiB and exposes blocks that are lost or out of order.
std::vector<std::uint8_t> Pattern(std::size_t size, unsigned seed)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>((i * 131 + seed * 17 + (i >> 9)) & 0xFF);
    return bytes;
}

// Size is that of the first member; the test derives the second member's from it.
struct TRoundTrip {
    TCrypt Crypt;
    std::size_t Size;
};

class RarRoundTrip : public ::testing::TestWithParam<TRoundTrip> { };

TEST_P(RarRoundTrip, EveryMemberComesBackByteForByte)
{
    const auto [crypt, size] = GetParam();
    // The + 1 keeps the second member from being empty: a size of 0 gives 1 byte, 23 gives 8 and
    // 32 gives 11. An empty first member is thus followed by one with data, which shows that the
    // walk finds the next header after no data.
    const std::vector<rar5::TPackMember> members { { "FIRST.BIN", Pattern(size, 1) },
        { "SECOND.CFG", Pattern(size / 3 + 1, 2) } };
    TTempDir dir;
    const auto archive = dir.Path() / "test.rar";
    rartest::WriteFile(archive, rar5::WriteArchive(members, Options(crypt)));
    const auto out = dir.Path() / "out";
    std::filesystem::create_directory(out);

    const auto walk = rartest::Walk(archive, crypt == TCrypt::None ? nullptr : "zarmouflickteap", out);
    ASSERT_EQ(walk.OpenResult, ERAR_SUCCESS);
    // Fatal on a mismatch, because the loop below indexes Steps by member.
    ASSERT_EQ(walk.Steps.size(), members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
        SCOPED_TRACE(members[i].StoredName);
        EXPECT_EQ(walk.Steps[i].Name, members[i].StoredName);
        EXPECT_EQ(walk.Steps[i].ProcessResult, ERAR_SUCCESS);
        EXPECT_EQ(walk.Steps[i].UnpSize, members[i].Data.size());
        // The flag is expected with encrypted headers too, since the members' data is encrypted
        // there as well.
        EXPECT_EQ((walk.Steps[i].Flags & RHDF_ENCRYPTED) != 0, crypt != TCrypt::None);
        EXPECT_EQ(rartest::ReadFile(out / members[i].StoredName), members[i].Data);
    }
    EXPECT_EQ(walk.EndCode, ERAR_END_ARCHIVE);
}

// AES works on blocks of 16 bytes, so the sizes cover no data, a partial last block (23 = 16 + 7),
// whole blocks (32) and several MiB with and without a remainder. The lambda makes names such as
// DataEncrypted23, so a pair of mode and size may be listed only once.
INSTANTIATE_TEST_SUITE_P(Sizes, RarRoundTrip,
    ::testing::Values(TRoundTrip { TCrypt::None, 0 }, TRoundTrip { TCrypt::Data, 0 },
        TRoundTrip { TCrypt::Headers, 0 }, TRoundTrip { TCrypt::None, 23 }, TRoundTrip { TCrypt::Data, 23 },
        TRoundTrip { TCrypt::Headers, 32 }, TRoundTrip { TCrypt::None, 3 << 20 },
        TRoundTrip { TCrypt::Data, (3 << 20) + 5 }, TRoundTrip { TCrypt::Headers, (3 << 20) + 11 }),
    [](const auto& info) { return std::string(Name(info.param.Crypt)) + std::to_string(info.param.Size); });

// The limits tests lean on the second half of this: they change the seed to get another salt, and
// so a new key derivation.
TEST(RarWriter, SameSeedGivesTheSameBytesAndAnotherSeedDiffers)
{
    const std::vector<rar5::TPackMember> members { { "A.TXT", Pattern(40, 3) } };
    auto options = Options(TCrypt::Headers);
    const auto first = rar5::WriteArchive(members, options);
    EXPECT_EQ(rar5::WriteArchive(members, options), first);
    options.Seed = 8;
    EXPECT_NE(rar5::WriteArchive(members, options), first);
}

// Damage done to a three-member archive, and what the walk must report.
enum class TDamage { WrongPassword, NoPassword, Truncate, FlipData, FlipHeader, Compressed };

// Steps lists only the members whose header could be read, so it is shorter than three when the
// walk stops early, and empty when not even the first header is readable. EndCode is the code of
// the header read that ended the walk.
struct TDamageCase {
    const char* Label;
    TCrypt Crypt;
    TDamage Damage;
    std::vector<std::pair<std::string, int>> Steps; // member name, RARProcessFile result
    int EndCode;
};

class RarDamage : public ::testing::TestWithParam<TDamageCase> {
protected:
    // Where member `index`'s data starts, found with the undamaged archive.
    static std::size_t DataOffset(const std::vector<std::uint8_t>& archive, std::size_t index)
    {
        // Uses the reader class directly, as it exposes the data offset in its entry. Headers come
        // in order, so index 1 takes two reads and the entry is left holding the second member.
        // The checks are EXPECT because gtest's ASSERT cannot be used in a function that returns a
        // value.
        rar5::TRarReader reader(archive);
        EXPECT_EQ(reader.Open(), rar5::TRarCode::Success);
        reader.SetPassword("zarmouflickteap");
        rar5::TRarEntry entry;
        for (std::size_t i = 0; i <= index; ++i)
            EXPECT_EQ(reader.ReadHeader(entry), rar5::TRarCode::Success);
        return static_cast<std::size_t>(entry.DataOffset);
    }
};

// The damage to the bytes is aimed at B, the middle member: A shows that what comes before it
// still extracts, and C shows whether the walk gets past it.
TEST_P(RarDamage, FailsTheMemberOrTheWalkWithTheRightCode)
{
    const TDamageCase& c = GetParam();
    std::vector<rar5::TPackMember> members { { "A.TXT", Pattern(100, 1) }, { "B.TXT", Pattern(64, 2) },
        { "C.TXT", Pattern(5, 3) } };
    // Set before writing because it is part of the header: the writer then produces an intact
    // header that names a method, unlike the flipped header below. The data itself stays as given.
    if (c.Damage == TDamage::Compressed)
        members[1].CompressionInfo = 0x80; // method 1, "fastest"
    auto bytes = rar5::WriteArchive(members, Options(c.Crypt));
    // Has to come before the damage, as the reader must get through B's header to find the offset.
    const std::size_t secondData = DataOffset(bytes, 1);
    // Truncating keeps B's header and 5 of its data bytes, so B is still listed and fails while
    // being read. The data flip leaves the length alone, so only a checksum can notice it.
    if (c.Damage == TDamage::Truncate)
        bytes.resize(secondData + 5);
    else if (c.Damage == TDamage::FlipData)
        bytes[secondData + 3] ^= 0x01;
    else if (c.Damage == TDamage::FlipHeader)
        bytes[secondData - 1] ^= 0x01; // the last byte of B's header

    TTempDir dir;
    rartest::WriteFile(dir.Path() / "test.rar", bytes);
    const auto out = dir.Path() / "out";
    std::filesystem::create_directory(out);
    const char* password = c.Damage == TDamage::WrongPassword ? "zarmouflickteaq"
        : c.Damage == TDamage::NoPassword                     ? nullptr
                                                              : "zarmouflickteap";
    const auto walk = rartest::Walk(dir.Path() / "test.rar", password, out);
    // Opening succeeds even with a wrong or absent password, because Walk sets the password after
    // the open. With encrypted headers the failure therefore appears in EndCode, with no steps.
    ASSERT_EQ(walk.OpenResult, ERAR_SUCCESS);
    ASSERT_EQ(walk.Steps.size(), c.Steps.size());
    for (std::size_t i = 0; i < c.Steps.size(); ++i) {
        EXPECT_EQ(walk.Steps[i].Name, c.Steps[i].first);
        EXPECT_EQ(walk.Steps[i].ProcessResult, c.Steps[i].second) << c.Steps[i].first;
        // A member that fails leaves no file behind; a good one is complete.
        const auto file = out / c.Steps[i].first;
        if (c.Steps[i].second == ERAR_SUCCESS)
            EXPECT_EQ(rartest::ReadFile(file), members[i].Data);
        else
            EXPECT_FALSE(std::filesystem::exists(file)) << file;
    }
    EXPECT_EQ(walk.EndCode, c.EndCode);
}

const std::vector<std::pair<std::string, int>> AllGood { { "A.TXT", 0 }, { "B.TXT", 0 }, { "C.TXT", 0 } };
// The steps for damage that costs B alone: SecondBad(ERAR_BAD_DATA) expects A and C to succeed (0)
// around it.
const std::vector<std::pair<std::string, int>> SecondBad(int code)
{
    return { { "A.TXT", 0 }, { "B.TXT", code }, { "C.TXT", 0 } };
}

// Data damage and an unsupported method cost one member and the walk still reaches the end of the
// archive. A damaged header ends the walk after A, since B's header is what tells where C begins.
// Labels become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, RarDamage,
    ::testing::Values(TDamageCase { "WrongPasswordFailsEachMember", TCrypt::Data, TDamage::WrongPassword,
                          { { "A.TXT", ERAR_BAD_PASSWORD }, { "B.TXT", ERAR_BAD_PASSWORD },
                              { "C.TXT", ERAR_BAD_PASSWORD } },
                          ERAR_END_ARCHIVE },
        TDamageCase { "WrongPasswordStopsEncryptedHeaders", TCrypt::Headers, TDamage::WrongPassword, {},
            ERAR_BAD_PASSWORD },
        TDamageCase { "NoPasswordIsMissing", TCrypt::Data, TDamage::NoPassword,
            { { "A.TXT", ERAR_MISSING_PASSWORD }, { "B.TXT", ERAR_MISSING_PASSWORD },
                { "C.TXT", ERAR_MISSING_PASSWORD } },
            ERAR_END_ARCHIVE },
        TDamageCase {
            "NoPasswordForHeaders", TCrypt::Headers, TDamage::NoPassword, {}, ERAR_MISSING_PASSWORD },
        TDamageCase { "TruncatedPlain", TCrypt::None, TDamage::Truncate,
            { { "A.TXT", 0 }, { "B.TXT", ERAR_EREAD } }, ERAR_BAD_ARCHIVE },
        TDamageCase { "TruncatedHeadersEncrypted", TCrypt::Headers, TDamage::Truncate,
            { { "A.TXT", 0 }, { "B.TXT", ERAR_EREAD } }, ERAR_BAD_ARCHIVE },
        TDamageCase {
            "FlippedDataPlain", TCrypt::None, TDamage::FlipData, SecondBad(ERAR_BAD_DATA), ERAR_END_ARCHIVE },
        TDamageCase { "FlippedDataKeyedChecksum", TCrypt::Data, TDamage::FlipData, SecondBad(ERAR_BAD_DATA),
            ERAR_END_ARCHIVE },
        TDamageCase { "FlippedDataHeadersEncrypted", TCrypt::Headers, TDamage::FlipData,
            SecondBad(ERAR_BAD_DATA), ERAR_END_ARCHIVE },
        TDamageCase {
            "FlippedHeaderPlain", TCrypt::None, TDamage::FlipHeader, { { "A.TXT", 0 } }, ERAR_BAD_DATA },
        TDamageCase { "FlippedHeaderEncrypted", TCrypt::Headers, TDamage::FlipHeader, { { "A.TXT", 0 } },
            ERAR_BAD_DATA },
        TDamageCase { "CompressedMemberFailsWalkGoesOn", TCrypt::None, TDamage::Compressed,
            SecondBad(ERAR_UNKNOWN_FORMAT), ERAR_END_ARCHIVE },
        TDamageCase { "CompressedEncryptedMember", TCrypt::Headers, TDamage::Compressed,
            SecondBad(ERAR_UNKNOWN_FORMAT), ERAR_END_ARCHIVE }),
    [](const auto& info) { return std::string(info.param.Label); });

TEST(RarLibrary, UnsafeStoredNamesAreNotWrittenOutsideTheDestination)
{
    TTempDir dir;
    // The destination is a folder inside the temporary one, so a name that did escape would land
    // where the checks below look, and be removed with it.
    const auto dest = dir.Path() / "dest";
    std::filesystem::create_directory(dest);
    // The last name starts with a harmless folder and only then climbs out, so looking at the
    // start of a name is not enough to catch it. SUB/INNER.TXT is the counterpart: it must be
    // written, although nothing here creates SUB.
    const std::vector<rar5::TPackMember> members { { "../ESCAPE.TXT", Pattern(4, 1) },
        { (dir.Path() / "ABSOLUTE.TXT").string(), Pattern(4, 2) }, { "SUB/INNER.TXT", Pattern(4, 3) },
        { "SUB/../../UP.TXT", Pattern(4, 4) } };
    rartest::WriteFile(dir.Path() / "test.rar", rar5::WriteArchive(members, {}));
    const auto walk = rartest::Walk(dir.Path() / "test.rar", nullptr, dest);
    ASSERT_EQ(walk.Steps.size(), 4u);
    EXPECT_EQ(walk.Steps[0].ProcessResult, ERAR_ECREATE);
    EXPECT_EQ(walk.Steps[1].ProcessResult, ERAR_ECREATE);
    EXPECT_EQ(walk.Steps[2].ProcessResult, ERAR_SUCCESS);
    EXPECT_EQ(walk.Steps[3].ProcessResult, ERAR_ECREATE);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "ESCAPE.TXT"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "ABSOLUTE.TXT"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "UP.TXT"));
    EXPECT_EQ(rartest::ReadFile(dest / "SUB/INNER.TXT"), members[2].Data);
}

// The two files differ in how far they resemble an archive. The first shares six leading bytes
// with the signature in the limits test and has 0x00 instead of 0x01 as the seventh, which must
// give the unknown format code; plain text is simply a bad archive.
TEST(RarLibrary, OpenReportsMissingFilesAndForeignFormats)
{
    TTempDir dir;
    EXPECT_EQ(rartest::Walk(dir.Path() / "absent.rar", nullptr, {}).OpenResult, ERAR_EOPEN);
    EXPECT_EQ(rartest::Walk(dir.Path(), nullptr, {}).OpenResult, ERAR_EOPEN) << "a folder is not an archive";
    rartest::WriteFile(dir.Path() / "old.rar", { 0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x00, 0xCF, 0x90 });
    EXPECT_EQ(rartest::Walk(dir.Path() / "old.rar", nullptr, {}).OpenResult, ERAR_UNKNOWN_FORMAT);
    rartest::WriteFile(dir.Path() / "text.rar", { 'h', 'e', 'l', 'l', 'o' });
    EXPECT_EQ(rartest::Walk(dir.Path() / "text.rar", nullptr, {}).OpenResult, ERAR_BAD_ARCHIVE);
}

} // namespace
