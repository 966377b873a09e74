/*
 * Pins down a byte scrambler and the files of text lines stored through it. Applying ScrambleBytes
 * twice with one seed restores the input, so the tests can work out the exact bytes a file must
 * hold. SaveScrambled writes lines and LoadScrambled reads them into the caller's vector, which a
 * failed load must leave as it was.
 */
#include "scrambled.h"
#include "seeds.h"
#include "testfiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(Scrambled, ScramblingTwiceRestoresTheTextAndIsRepeatable)
{
    std::string plain;
    // The cast wraps at 256, so each byte value occurs at least twice.
    for (int i = 0; i < 600; ++i)
        plain += static_cast<char>(i);
    const auto once = ScrambleBytes(plain, RecordsSeed);
    EXPECT_EQ(once.size(), plain.size());
    EXPECT_NE(once, plain);
    EXPECT_EQ(ScrambleBytes(plain, RecordsSeed), once);
    EXPECT_EQ(ScrambleBytes(once, RecordsSeed), plain);
    EXPECT_NE(ScrambleBytes(plain, SavedGameSeed), once);
}

// Files written by earlier builds, and by ScorePost, must stay readable: a
// change of the seed or of the generator would scramble them differently.
TEST(Scrambled, RecordsStreamIsPinned)
{
    const auto stream = ScrambleBytes(std::string(8, '\0'), RecordsSeed);
    std::string hex;
    // Unsigned, so that c >> 4 stays within 0 to 15; byte 0x31 gives "3" and "1".
    for (unsigned char c : stream) {
        static const char digits[] = "0123456789abcdef";
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    EXPECT_EQ(hex, "311fedccc169655a");
}

TEST(Scrambled, FileRoundTripIsByteExactAndLeavesNothingElse)
{
    TScratchFolder folder;
    const auto path = folder.File("game.gsv");
    // An empty line, a trailing space and non-ASCII bytes would show up trimming or recoding.
    const std::vector<std::string> lines { "1", "", "with `$` and spaces ", "\xC3\xA9t\xC3\xA9" };
    ASSERT_TRUE(SaveScrambled(lines, path, SavedGameSeed).Ok());
    EXPECT_EQ(ReadAll(path),
        ScrambleBytes("1\r\n\r\nwith `$` and spaces \r\n\xC3\xA9t\xC3\xA9\r\n", SavedGameSeed));
    std::vector<std::string> back;
    ASSERT_TRUE(LoadScrambled(back, path, SavedGameSeed).Ok());
    EXPECT_EQ(back, lines);
    EXPECT_EQ(folder.Names(), std::set<std::string> { "game.gsv" });
}

TEST(Scrambled, UnopenableFileLeavesLinesUnchanged)
{
    TScratchFolder folder;
    std::vector<std::string> lines { "kept" };
    // The second path is the folder itself, which exists but is no file to read.
    for (const auto& path : { folder.File("missing.gsv"), folder.Path().string() }) {
        const auto status = LoadScrambled(lines, path, SavedGameSeed);
        ASSERT_FALSE(status.Ok());
        EXPECT_EQ(status.Message(), "Can`t open file: " + path);
        EXPECT_EQ(lines, std::vector<std::string> { "kept" });
    }
}

TEST(Scrambled, NamedPipeIsRefusedWithoutWaiting)
{
    TScratchFolder folder;
    const auto path = folder.File("records.tbl");
    // Opening a pipe for reading normally waits for a writer, and none comes here, so a plain open
    // would hang the test.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    std::vector<std::string> lines;
    EXPECT_EQ(LoadScrambled(lines, path, RecordsSeed).Message(), "Can`t open file: " + path);
}

TEST(Scrambled, OversizedFileIsRefusedNotRead)
{
    TScratchFolder folder;
    const auto path = folder.File("huge.gsv");
    // One byte over the limit is enough to be refused.
    WriteRaw(path, std::string(MaxScrambledFileBytes + 1, 'x'));
    std::vector<std::string> lines { "kept" };
    const auto status = LoadScrambled(lines, path, SavedGameSeed);
    ASSERT_FALSE(status.Ok());
    EXPECT_NE(status.Message().find(path), std::string::npos);
    EXPECT_EQ(lines, std::vector<std::string> { "kept" });
}

} // namespace
