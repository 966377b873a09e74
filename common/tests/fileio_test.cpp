#include "fileio.h"
#include "testfiles.h"

#include <gtest/gtest.h>

namespace {

const std::string OldContents = "the previous, complete file\r\n";
const std::string NewContents(300, 'n');

class AtomicWriteFailure : public ::testing::TestWithParam<std::size_t> { };

// A disk that refuses the write part-way must not cost the player the file
// that was there: the old contents stay and no half-written file is left.
TEST_P(AtomicWriteFailure, PreviousFileStaysIntact)
{
    TScratchFolder folder;
    const auto path = folder.File("records.tbl");
    WriteRaw(path, OldContents);
    TFailingWrite write(GetParam());
    const auto status = WriteFileAtomically(path, NewContents, write);
    ASSERT_FALSE(status.Ok());
    EXPECT_NE(status.Message().find(path), std::string::npos) << status.Message();
    EXPECT_NE(status.Message().find("No space left"), std::string::npos) << status.Message();
    EXPECT_EQ(ReadAll(path), OldContents);
    EXPECT_EQ(folder.Names(), std::set<std::string> { "records.tbl" });
}

TEST_P(AtomicWriteFailure, AbsentFileStaysAbsent)
{
    TScratchFolder folder;
    TFailingWrite write(GetParam());
    EXPECT_FALSE(WriteFileAtomically(folder.File("brikavo.cfg"), NewContents, write).Ok());
    EXPECT_TRUE(folder.Names().empty());
}

INSTANTIATE_TEST_SUITE_P(FailAfterBytes, AtomicWriteFailure, ::testing::Values(0u, 1u, 150u, 299u));

TEST(AtomicWrite, ShortWritesAreContinuedToTheEnd)
{
    TScratchFolder folder;
    const auto path = folder.File("records.tbl");
    WriteRaw(path, OldContents);
    TShortWrite write(7);
    ASSERT_TRUE(WriteFileAtomically(path, NewContents, write).Ok());
    EXPECT_EQ(ReadAll(path), NewContents);
    EXPECT_EQ(write.Calls, 43);
    EXPECT_EQ(folder.Names(), std::set<std::string> { "records.tbl" });
}

TEST(AtomicWrite, MissingFolderGivesAMessageNamingTheFile)
{
    TScratchFolder folder;
    const auto path = folder.File("no/such/folder/brikavo.cfg");
    const auto status = WriteFileAtomically(path, NewContents);
    ASSERT_FALSE(status.Ok());
    EXPECT_EQ(status.Message().rfind("Can`t write file: " + path, 0), 0u) << status.Message();
}

TEST(AtomicWrite, PathThatIsAFolderIsNotReplaced)
{
    TScratchFolder folder;
    std::filesystem::create_directory(folder.Path() / "SAVE");
    EXPECT_FALSE(WriteFileAtomically(folder.File("SAVE"), NewContents).Ok());
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "SAVE"));
    EXPECT_EQ(folder.Names(), std::set<std::string> { "SAVE" });
}

} // namespace
