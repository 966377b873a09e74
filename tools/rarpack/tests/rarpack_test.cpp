// The packer as the build runs it, checked by an independent reader (unar/lsar).
#include <gtest/gtest.h>

#include "casename.h"
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// Runs the built packer through the shell and judges it by exit status, printed text and the files
// it leaves. The Rarpack fixture gives each test its own temporary folder with small input files,
// and Pack turns three of them into an archive there. One group of tests has lsar and unar read
// the result, so the packer is not checked against its own idea of the format. The others cover
// repeatable output, refused command lines and the help text.
struct TRun {
    // Stays -1 when the command could not be started or did not exit normally, a value that no
    // test here expects.
    int Status = -1;
    std::string Output;
};

// Standard error is joined to the output, so that tests can search the packer's error messages
// too.
TRun RunShell(const std::string& command)
{
    TRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer {};
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        run.Output += buffer.data();
    const int status = pclose(pipe);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Keeps spaces in a path from splitting it into two arguments. The path must not contain a single
// quote itself.
std::string Quote(const fs::path& path)
{
    return "'" + path.string() + "'";
}

// A missing file reads as an empty string, so comparing contents alone does not prove that a file
// exists.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

class Rarpack : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The random suffix keeps test processes that run at the same time out of each other's
        // folders.
        Dir = fs::temp_directory_path() / ("rarpack-" + std::to_string(std::random_device {}()));
        fs::create_directories(Dir / "in/other");
        // Differs from in/params.cfg by folder and case only, so both would get the same stored
        // name. Pack leaves it out; the name clash case below uses it.
        Write("in/other/PARAMS.cfg", "30\r\n");
        Write("in/params.cfg", "10\r\n20\r\n");
        std::string picture(300000, '\0');
        // The added i / 1000 shifts the pattern every 1000 bytes, so that it does not simply
        // repeat every 256: at i = 1000 the sum is 7001, not 7000. The 300000 bytes are a whole
        // number of AES blocks, while the 8 bytes of params.cfg need padding.
        for (std::size_t i = 0; i < picture.size(); ++i)
            picture[i] = static_cast<char>(i * 7 + i / 1000);
        Write("in/Back1.jpg", picture);
        Write("in/empty.msk", "");
    }
    void TearDown() override { fs::remove_all(Dir); }

    void Write(const std::string& name, const std::string& text)
    {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the packer reads it. The folder must already exist.
        std::ofstream(Dir / name, std::ios::binary) << text;
    }

    // The options are left unquoted so that the shell splits them into separate arguments; an
    // empty string adds none.
    TRun Pack(const std::string& options, const std::string& archive)
    {
        return RunShell(std::string(RARPACK_PATH) + " " + options + " " + Quote(Dir / archive) + " "
            + Quote(Dir / "in/params.cfg") + " " + Quote(Dir / "in/Back1.jpg") + " "
            + Quote(Dir / "in/empty.msk"));
    }

    static void RequireUnar()
    {
        if (RunShell("command -v lsar && command -v unar").Status != 0)
            GTEST_SKIP() << "unar/lsar are not installed (scripts/setup.sh installs them)";
    }

    fs::path Dir;
};

// The parameter is the option text handed to Pack.
class RarpackWithUnar : public Rarpack, public ::testing::WithParamInterface<const char*> { };

TEST_P(RarpackWithUnar, IndependentReaderListsExtractsAndRefusesTheWrongPassword)
{
    RequireUnar();
    ASSERT_EQ(Pack(GetParam(), "skin.pel").Status, 0);
    const TRun list = RunShell("lsar -t -p quobvadlemp " + Quote(Dir / "skin.pel"));
    EXPECT_EQ(list.Status, 0) << list.Output;
    // The inputs have mixed or lower-case names, so finding these also proves the change to upper
    // case.
    for (const char* name : { "PARAMS.CFG", "BACK1.JPG", "EMPTY.MSK" })
        EXPECT_NE(list.Output.find(name), std::string::npos) << list.Output;

    // -D stops unar from making an enclosing folder, so the members land directly in "out".
    const TRun extract
        = RunShell("unar -q -D -p quobvadlemp -o " + Quote(Dir / "out") + " " + Quote(Dir / "skin.pel"));
    ASSERT_EQ(extract.Status, 0) << extract.Output;
    EXPECT_EQ(ReadText(Dir / "out/PARAMS.CFG"), ReadText(Dir / "in/params.cfg"));
    EXPECT_EQ(ReadText(Dir / "out/BACK1.JPG"), ReadText(Dir / "in/Back1.jpg"));
    // Checked separately because ReadText could not tell an empty member from one that was never
    // extracted.
    EXPECT_TRUE(fs::exists(Dir / "out/EMPTY.MSK"));
    EXPECT_EQ(fs::file_size(Dir / "out/EMPTY.MSK"), 0u);

    // Testing and extracting must each refuse the wrong password, whether the headers are
    // encrypted or not.
    const TRun wrong = RunShell("lsar -t -p quobvadlempX " + Quote(Dir / "skin.pel"));
    EXPECT_NE(wrong.Status, 0) << wrong.Output;
    const TRun wrongExtract
        = RunShell("unar -q -D -p quobvadlempX -o " + Quote(Dir / "wrong") + " " + Quote(Dir / "skin.pel"));
    EXPECT_NE(wrongExtract.Status, 0) << wrongExtract.Output;
}

// Pairs clear and encrypted headers with CRC32 and BLAKE2sp. Clear headers carry keyed checksums
// and encrypted ones plain checksums, so the reader meets each kind in both forms.
INSTANTIATE_TEST_SUITE_P(Modes, RarpackWithUnar,
    ::testing::Values("--password quobvadlemp", "--password quobvadlemp --encrypt-headers",
        "--password quobvadlemp --blake2", "--password quobvadlemp --encrypt-headers --blake2"),
    TCaseName {});

TEST_F(Rarpack, PlainArchiveListsInUnar)
{
    RequireUnar();
    ASSERT_EQ(Pack("", "plain.rar").Status, 0);
    const TRun list = RunShell("lsar -t " + Quote(Dir / "plain.rar"));
    EXPECT_EQ(list.Status, 0) << list.Output;
    EXPECT_NE(list.Output.find("BACK1.JPG"), std::string::npos);
}

// The salt and IVs are all that can differ between these runs: the same seed must give equal
// files, and no seed must give a different one.
TEST_F(Rarpack, SeedMakesTheOutputRepeatable)
{
    ASSERT_EQ(Pack("--password pw --seed 42", "a.rar").Status, 0);
    ASSERT_EQ(Pack("--password pw --seed 42", "b.rar").Status, 0);
    ASSERT_EQ(Pack("--password pw", "c.rar").Status, 0);
    EXPECT_EQ(ReadText(Dir / "a.rar"), ReadText(Dir / "b.rar"));
    EXPECT_NE(ReadText(Dir / "a.rar"), ReadText(Dir / "c.rar"));
}

struct TBadUse {
    const char* Arguments; // after the packer's path; OUT and FILE under the test folder
    int Status;
    const char* Message;
};

class RarpackBadUse : public Rarpack, public ::testing::WithParamInterface<TBadUse> { };

// Also checks that no archive is left behind, whichever stage refused the command.
TEST_P(RarpackBadUse, ExplainsAndWritesNothing)
{
    std::string arguments = GetParam().Arguments;
    // Each @ becomes the test folder and a slash, so "@out.rar" names out.rar inside it. The
    // folder's own path must contain no @, or the loop would keep finding it.
    for (std::size_t at; (at = arguments.find("@")) != std::string::npos;)
        arguments.replace(at, 1, Dir.string() + "/");
    const TRun run = RunShell(std::string(RARPACK_PATH) + " " + arguments);
    EXPECT_EQ(run.Status, GetParam().Status) << run.Output;
    EXPECT_NE(run.Output.find(GetParam().Message), std::string::npos) << run.Output;
    EXPECT_FALSE(fs::exists(Dir / "out.rar"));
}

// Status 2 marks a command line refused by the parser, 1 a failure with the files themselves. 25
// is the first exponent above the limit, "@in" is a folder rather than a file, and
// "@nodir/out.rar" lies in a folder that does not exist, so its temporary file cannot be opened.
INSTANTIATE_TEST_SUITE_P(Cases, RarpackBadUse,
    ::testing::Values(TBadUse { "@out.rar", 2, "at least one file" },
        TBadUse { "--encrypt-headers @out.rar @in/params.cfg", 2, "--encrypt-headers needs --password" },
        TBadUse { "--seed x1 @out.rar @in/params.cfg", 2, "--seed needs a whole number" },
        TBadUse { "--kdf-count 25 @out.rar @in/params.cfg", 2, "from 0 to 24" },
        TBadUse { "--frobnicate @out.rar @in/params.cfg", 2, "unknown option --frobnicate" },
        TBadUse { "--password", 2, "option --password needs a value" },
        TBadUse { "@out.rar @in/missing.cfg", 1, "missing.cfg' is not a readable file" },
        TBadUse { "@out.rar @in", 1, "is not a readable file" },
        TBadUse { "@out.rar @in/params.cfg @in/other/PARAMS.cfg", 1, "both be stored as 'PARAMS.CFG'" },
        TBadUse { "@nodir/out.rar @in/params.cfg", 1, "cannot write" }),
    CaseNumberedBy([](const TBadUse& c) { return c.Arguments; }));

// Needs no input files and therefore no fixture. Help is a success, so the status must be 0
// although no archive was named.
TEST(RarpackHelp, DocumentsTheUsage)
{
    const TRun run = RunShell(std::string(RARPACK_PATH) + " --help");
    EXPECT_EQ(run.Status, 0);
    EXPECT_NE(run.Output.find("Usage: rarpack [--password PW] [--encrypt-headers]"), std::string::npos);
}

} // namespace
