#include "fileio.h"
#include "testfiles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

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

namespace {

// The id of a process that has ended and been reaped.
pid_t GonePid()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

} // namespace

// A writer killed between creating its new file and the rename leaves the new
// file behind; the next start removes it, but only what matches the writer's
// pattern exactly, is a regular file and belongs to a process that is gone.
TEST(StaleNewFiles, OnlyLeftoversOfEndedWritersAreRemoved)
{
    TScratchFolder folder;
    const std::string gone = std::to_string(GonePid());
    const std::string live = std::to_string(::getppid());
    const std::string own = std::to_string(::getpid());
    const std::set<std::string> removed { "records.tbl.new-" + gone + "-0", "brikavo.cfg.new-" + gone + "-17",
        "my game.sav.new-" + gone + "-2" };
    const std::set<std::string> kept { "records.tbl.new-" + live + "-0", "records.tbl.new-" + own + "-1",
        "records.tbl", "records.tbl.new-" + gone, "records.tbl.new-" + gone + "-", "records.tbl.new-x" + gone + "-0",
        "records.tbl.new-" + gone + "-0.bak", ".new-" + gone + "-0", "notes.txt" };
    for (const auto& name : removed)
        WriteRaw(folder.File(name), "partial");
    for (const auto& name : kept)
        WriteRaw(folder.File(name), "keep");
    const std::string link = "link.new-" + gone + "-0";
    std::filesystem::create_symlink(folder.File("notes.txt"), folder.File(link));
    const std::string dir = "dir.new-" + gone + "-0";
    std::filesystem::create_directory(folder.File(dir));

    EXPECT_EQ(RemoveStaleNewFiles(folder.Path().string()), removed.size());
    std::set<std::string> expected = kept;
    expected.insert({ link, dir });
    EXPECT_EQ(folder.Names(), expected);
    EXPECT_EQ(ReadAll(folder.File("notes.txt")), "keep");
    EXPECT_EQ(RemoveStaleNewFiles(folder.File("absent")), 0u);
}

TEST(StaleNewFiles, ASuccessfulWriteRemovesItsOwnFilesLeftovers)
{
    TScratchFolder folder;
    const std::string gone = std::to_string(GonePid());
    WriteRaw(folder.File("game.sav.new-" + gone + "-4"), "partial");
    WriteRaw(folder.File("other.sav.new-" + gone + "-4"), "partial");
    ASSERT_TRUE(WriteFileAtomically(folder.File("game.sav"), NewContents).Ok());
    EXPECT_EQ(folder.Names(), (std::set<std::string> { "game.sav", "other.sav.new-" + gone + "-4" }));
}
