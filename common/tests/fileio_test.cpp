#include "casename.h"
#include "fileio.h"
#include "testfiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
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

INSTANTIATE_TEST_SUITE_P(FailAfterBytes, AtomicWriteFailure, ::testing::Values(0u, 1u, 150u, 299u),
    CaseNamedBy([](unsigned bytes) { return "After" + std::to_string(bytes) + "Bytes"; }));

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

// Writes for real and notes the name of the file it writes to.
class TNamingWrite final : public IWriteCall {
public:
    std::int64_t Write(int fd, const void* data, std::size_t size) override
    {
        Path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd)).string();
        return ::write(fd, data, size);
    }
    std::string Path;
};

// A new-file name that is taken (a leftover of an earlier process with this
// pid, a planted link) must not stop the write, and nothing is written
// through a link.
TEST(AtomicWrite, TakenNewFileNamesArePassedOverAndLinksNeverFollowed)
{
    TScratchFolder folder;
    const std::string path = folder.File("records.tbl");
    TNamingWrite naming;
    ASSERT_TRUE(WriteFileAtomically(path, OldContents, naming).Ok());
    // "<path>.new-<pid>-<n>": the next writes take n + 1, n + 2, ...
    const std::string used = naming.Path.substr(naming.Path.rfind('-') + 1);
    const unsigned next = static_cast<unsigned>(std::stoul(used)) + 1;
    const std::string prefix = path + ".new-" + std::to_string(::getpid()) + "-";
    WriteRaw(folder.File("target"), "not to be touched");
    std::filesystem::create_symlink(folder.File("target"), prefix + std::to_string(next));
    WriteRaw(prefix + std::to_string(next + 1), "a leftover");
    std::filesystem::create_symlink(folder.File("nowhere"), prefix + std::to_string(next + 2));

    ASSERT_TRUE(WriteFileAtomically(path, NewContents).Ok());
    EXPECT_EQ(ReadAll(path), NewContents);
    EXPECT_EQ(ReadAll(folder.File("target")), "not to be touched");
    EXPECT_EQ(ReadAll(prefix + std::to_string(next + 1)), "a leftover");
    EXPECT_FALSE(std::filesystem::exists(folder.File("nowhere")));
    EXPECT_TRUE(std::filesystem::is_symlink(prefix + std::to_string(next)));
}

mode_t ModeOf(const std::string& path)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// A rewrite keeps the mode the player (or the program) gave the file; a file
// that holds personal data is born readable by its owner only.
TEST(AtomicWrite, ModesAreKeptAndPrivateFilesAreBornPrivate)
{
    TScratchFolder folder;
    for (const mode_t mode : { 0600, 0640, 0604 }) {
        const std::string path = folder.File("keys.cfg");
        WriteRaw(path, OldContents);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(WriteFileAtomically(path, NewContents).Ok());
        EXPECT_EQ(ModeOf(path), mode);
    }
    const mode_t mask = ::umask(0022);
    ASSERT_TRUE(WriteFileAtomically(folder.File("new.cfg"), NewContents).Ok());
    ASSERT_TRUE(WriteFileAtomically(
        folder.File("queue.txt"), NewContents, TPosixWrite::Instance(), TNewFileMode::Private)
                    .Ok());
    ::umask(mask);
    EXPECT_EQ(ModeOf(folder.File("new.cfg")), 0644);
    EXPECT_EQ(ModeOf(folder.File("queue.txt")), 0600);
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
        "records.tbl", "records.tbl.new-" + gone, "records.tbl.new-" + gone + "-",
        "records.tbl.new-x" + gone + "-0", "records.tbl.new-" + gone + "-0.bak", ".new-" + gone + "-0",
        "notes.txt" };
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
