// Archives made by the format's own archiver, read through the library.
#include "rartestutil.h"

#include "casename.h"
#include "rarcrypto.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Kept in the tree with their origin and licence (samples/README.md), so
// that every clone reads them.
const std::filesystem::path SampleDir = std::filesystem::path(BRIKAVO_SOURCE_DIR) / "rarlib/tests/samples";

// Builds the plain text stest2.txt must unpack to: the lines "000" to "511", four bytes each, 2048
// bytes in all.
std::vector<std::uint8_t> ExpectedStest2()
{
    std::vector<std::uint8_t> text;
    for (int i = 0; i < 512; ++i) {
        char line[8];
        std::snprintf(line, sizeof line, "%03d\n", i);
        // Copies the three digits and the newline but not the terminating null that snprintf adds.
        text.insert(text.end(), line, line + 4);
    }
    return text;
}

class RarSample : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        Archive = SampleDir / GetParam();
        // A fatal failure here keeps the test body from running, so a missing sample is not
        // mistaken for a reader error.
        ASSERT_TRUE(std::filesystem::is_regular_file(Archive)) << "no sample archive " << Archive;
    }
    std::filesystem::path Archive;
    rartest::TTempDir Out;
};

TEST_P(RarSample, StoredMemberExtractsAndCompressedOneFailsCleanly)
{
    const auto walk = rartest::Walk(Archive, "password", Out.Path());
    ASSERT_EQ(walk.OpenResult, ERAR_SUCCESS);
    // Fatal, because the checks below index both steps.
    ASSERT_EQ(walk.Steps.size(), 2u) << "the comment service header must be passed over; walk ended with "
                                     << walk.EndCode;
    EXPECT_EQ(walk.Steps[0].Name, "stest1.txt");
    // The compressed member fails on its own: the walk still goes on to the stored one.
    EXPECT_EQ(walk.Steps[0].ProcessResult, ERAR_UNKNOWN_FORMAT);
    EXPECT_FALSE(std::filesystem::exists(Out.Path() / "stest1.txt"));
    EXPECT_EQ(walk.Steps[1].Name, "stest2.txt");
    EXPECT_EQ(walk.Steps[1].Flags & RHDF_ENCRYPTED, unsigned { RHDF_ENCRYPTED });
    EXPECT_EQ(walk.Steps[1].ProcessResult, ERAR_SUCCESS);
    EXPECT_EQ(walk.EndCode, ERAR_END_ARCHIVE);
    const auto data = rartest::ReadFile(Out.Path() / "stest2.txt");
    EXPECT_EQ(data, ExpectedStest2());
    // Pins the content independently of ExpectedStest2, so a slip in that helper cannot go
    // unnoticed.
    EXPECT_EQ(rar5::Crc32(data), 0xc5b7e6a2u);
}

TEST_P(RarSample, WrongPasswordIsRefused)
{
    const auto walk = rartest::Walk(Archive, "passwore", Out.Path());
    ASSERT_EQ(walk.OpenResult, ERAR_SUCCESS);
    // With "hpsw" in the name the wrong password already stops the walk at the headers, so no
    // member is listed; otherwise both are listed and the failure comes when the member is
    // processed.
    if (std::string(GetParam()).find("hpsw") != std::string::npos) {
        EXPECT_TRUE(walk.Steps.empty());
        EXPECT_EQ(walk.EndCode, ERAR_BAD_PASSWORD);
    } else {
        ASSERT_EQ(walk.Steps.size(), 2u);
        EXPECT_EQ(walk.Steps[1].ProcessResult, ERAR_BAD_PASSWORD);
        EXPECT_EQ(walk.EndCode, ERAR_END_ARCHIVE);
    }
    // Extract has the reader process the member before it creates anything, so a refused password
    // leaves no file, folder or temporary name behind.
    EXPECT_TRUE(std::filesystem::is_empty(Out.Path()));
}

TEST_P(RarSample, NoPasswordIsReportedAsMissing)
{
    const auto walk = rartest::Walk(Archive, nullptr, {});
    ASSERT_EQ(walk.OpenResult, ERAR_SUCCESS);
    if (std::string(GetParam()).find("hpsw") != std::string::npos)
        EXPECT_EQ(walk.EndCode, ERAR_MISSING_PASSWORD);
    else
        EXPECT_EQ(walk.Steps.at(1).ProcessResult, ERAR_MISSING_PASSWORD);
}

// The tests choose their expectations by looking for "hpsw" in these names, so a sample added here
// must follow that naming and hold the same two members in the same order.
INSTANTIATE_TEST_SUITE_P(
    Samples, RarSample, ::testing::Values("rarfile_rar5-psw.rar", "rarfile_rar5-hpsw.rar"), TCaseName {});

} // namespace
