// Derived keys kept in a file between runs: each run is a process of its own
// (a child), as each start of the game is, so the process's own key cache
// cannot answer for the file.
#include "rartestutil.h"

#include "keyfile.h"
#include "rarwriter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using rartest::TTempDir;

constexpr int KdfCount = 8; // cheap; the count is read from the archive
const std::vector<std::uint8_t> Text { 'k', 'e', 'p', 't' };

rar5::TSalt SaltOf(std::uint8_t n)
{
    rar5::TSalt salt {};
    salt.fill(n);
    return salt;
}

// An archive of one member, its data (and, when asked, its headers)
// encrypted with `password` and the salt `salt`.
std::filesystem::path WriteArchive(
    const std::filesystem::path& path, const std::string& password, std::uint8_t salt, bool headers = false)
{
    rar5::TPackMember member { "KEPT.TXT", Text };
    member.Salt = SaltOf(salt);
    rar5::TPackOptions options;
    options.Password = password;
    options.EncryptHeaders = headers;
    options.KdfCount = KdfCount;
    options.Seed = salt;
    rartest::WriteFile(path, rar5::WriteArchive({ member }, options));
    return path;
}

constexpr int ChildFailed = 200;

// Runs a walk of each archive in a new process that keeps its keys in
// `keyFile`, with up to `maxDerivations` salts per archive. The number of
// keys that process derived, or ChildFailed when a member did not extract
// or its bytes were wrong.
int RunOnce(const std::filesystem::path& keyFile, const std::vector<std::filesystem::path>& archives,
    const std::string& password, unsigned maxDerivations = 4)
{
    const pid_t child = ::fork();
    if (child == 0) {
        BrikavoRarOpenOptions options {};
        BrikavoRarDefaultLimits(&options.Limits);
        options.Limits.MaxDerivations = maxDerivations;
        options.KeyCacheFile = keyFile.c_str();
        const TTempDir out;
        for (const auto& archive : archives) {
            const auto walk = rartest::Walk(archive, password.c_str(), out.Path(), &options);
            for (const auto& step : walk.Steps)
                if (step.ProcessResult != ERAR_SUCCESS || rartest::ReadFile(out.Path() / step.Name) != Text)
                    ::_exit(ChildFailed);
            if (walk.Steps.empty())
                ::_exit(ChildFailed);
        }
        ::_exit(static_cast<int>(std::min<unsigned long long>(BrikavoRarKeyDerivations(), ChildFailed - 1)));
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

std::vector<rar5::TStoredKeys> EntriesOf(const std::filesystem::path& keyFile)
{
    const auto bytes = rartest::ReadFile(keyFile);
    return rar5::ParseKeyFile(bytes);
}

unsigned ModeOf(const std::filesystem::path& path)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The first run derives the archive's keys and keeps them; the next run uses
// them and derives nothing. The file and the folders made for it are the
// owner's alone, and the password is not in the file.
TEST(RarKeyFile, KeysOfOneRunServeTheNextWithoutDeriving)
{
    for (const bool headers : { false, true }) {
        SCOPED_TRACE(headers ? "headers encrypted" : "data encrypted");
        const TTempDir dir;
        const auto archive = WriteArchive(dir.Path() / "a.rar", "kept-password", 7, headers);
        const auto keyFile = dir.Path() / "cache" / "brikavo" / "archivekeys";

        // Encrypted headers have keys of their own, with a salt of their own.
        const int derived = RunOnce(keyFile, { archive }, "kept-password");
        EXPECT_EQ(derived, headers ? 2 : 1);
        ASSERT_TRUE(std::filesystem::exists(keyFile));
        EXPECT_EQ(ModeOf(keyFile), 0600U);
        EXPECT_EQ(ModeOf(keyFile.parent_path()), 0700U);
        EXPECT_EQ(ModeOf(keyFile.parent_path().parent_path()), 0700U);
        const auto bytes = rartest::ReadFile(keyFile);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()).find("kept-password"), std::string::npos);
        EXPECT_EQ(EntriesOf(keyFile).size(), static_cast<std::size_t>(derived));

        EXPECT_EQ(RunOnce(keyFile, { archive }, "kept-password"), 0);
        EXPECT_EQ(RunOnce(keyFile, { archive }, "kept-password"), 0);
        // Another password is another entry: derived, then kept beside the first.
        EXPECT_EQ(
            RunOnce(keyFile, { WriteArchive(dir.Path() / "b.rar", "other", 7, headers) }, "other"), derived);
        EXPECT_EQ(EntriesOf(keyFile).size(), 2U * static_cast<std::size_t>(derived));
        EXPECT_EQ(RunOnce(keyFile, { archive }, "kept-password"), 0);
    }
}

// What the file holds is used only when it passes the archive's check value.
// An entry made for other keys under the right name, a file cut short, a
// damaged entry and a file of another kind each cost one derivation, and the
// file is rewritten, so that the run after derives nothing.
TEST(RarKeyFile, AnEntryThatFailsIsDerivedAgainAndReplaced)
{
    const std::string password = "checked-password";
    const auto good = rar5::DeriveKeys(password, SaltOf(9), KdfCount);
    const auto id = rar5::KeyIdOf(password, SaltOf(9), KdfCount);
    const std::vector<rar5::TStoredKeys> goodEntry { { id, good } };
    const auto goodBytes = rar5::KeyFileBytes(goodEntry);

    std::vector<rar5::TStoredKeys> otherKeys { { id, rar5::DeriveKeys("another", SaltOf(9), KdfCount) } };
    auto cut = goodBytes;
    cut.resize(cut.size() - 10);
    auto flipped = goodBytes;
    flipped[8 + 40] ^= 0x01; // a bit of the AES key
    const std::string foreign = "[Archives]\nSkinPassword=quobvadlemp\n";
    const struct {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
    } cases[] = {
        { "other keys under the right name", rar5::KeyFileBytes(otherKeys) },
        { "cut short", cut },
        { "one bit flipped", flipped },
        { "another kind of file", { foreign.begin(), foreign.end() } },
        { "empty", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TTempDir dir;
        const auto archive = WriteArchive(dir.Path() / "a.rar", password, 9);
        const auto keyFile = dir.Path() / "archivekeys";
        rartest::WriteFile(keyFile, c.Bytes);

        EXPECT_EQ(RunOnce(keyFile, { archive }, password), 1);
        const auto entries = EntriesOf(keyFile);
        ASSERT_EQ(entries.size(), 1U);
        EXPECT_EQ(entries[0].Id, id);
        EXPECT_EQ(entries[0].Keys.AesKey, good.AesKey);
        EXPECT_EQ(entries[0].Keys.Check, good.Check);
        EXPECT_EQ(ModeOf(keyFile), 0600U);
        EXPECT_EQ(RunOnce(keyFile, { archive }, password), 0);
    }
}

// A key file that cannot be written, or read, costs a derivation at every run
// and nothing else: every member extracts, and nothing is reported.
TEST(RarKeyFile, AFileThatCannotBeWrittenChangesNothingButSpeed)
{
    const TTempDir dir;
    const auto archive = WriteArchive(dir.Path() / "a.rar", "unkept", 3);
    rartest::WriteFile(dir.Path() / "plain-file", Text);
    std::filesystem::create_directories(dir.Path() / "a-folder");
    for (const auto& keyFile : { dir.Path() / "plain-file" / "archivekeys", dir.Path() / "a-folder" }) {
        SCOPED_TRACE(keyFile.string());
        EXPECT_EQ(RunOnce(keyFile, { archive }, "unkept"), 1);
        EXPECT_EQ(RunOnce(keyFile, { archive }, "unkept"), 1);
    }
    EXPECT_EQ(rartest::ReadFile(dir.Path() / "plain-file"), Text);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path() / "a-folder"));
}

// The file keeps the newest KeyFileCapacity entries: one run that derives
// more keys than that drops the oldest.
TEST(RarKeyFile, TheFileKeepsTheNewestEntries)
{
    const TTempDir dir;
    constexpr std::size_t Extra = 3;
    std::vector<std::filesystem::path> archives;
    for (std::size_t i = 0; i < rar5::KeyFileCapacity + Extra; ++i)
        archives.push_back(WriteArchive(
            dir.Path() / ("a" + std::to_string(i) + ".rar"), "many", static_cast<std::uint8_t>(i + 1)));
    const auto keyFile = dir.Path() / "archivekeys";
    EXPECT_EQ(RunOnce(keyFile, archives, "many"), static_cast<int>(archives.size()));
    const auto entries = EntriesOf(keyFile);
    ASSERT_EQ(entries.size(), rar5::KeyFileCapacity);
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(
            entries[i].Id, rar5::KeyIdOf("many", SaltOf(static_cast<std::uint8_t>(i + Extra + 1)), KdfCount));
    // The newest are used; a dropped one is derived again.
    EXPECT_EQ(RunOnce(keyFile, { archives.back() }, "many"), 0);
    EXPECT_EQ(RunOnce(keyFile, { archives.front() }, "many"), 1);
}

// Each archive keeps its keys in the file it was opened with: two archives
// open at the same time with two files, and a third with none, each leave
// their keys where they were told, and nowhere else.
TEST(RarKeyFile, EachArchiveKeepsItsKeysInItsOwnFile)
{
    const TTempDir dir;
    const auto first = WriteArchive(dir.Path() / "first.rar", "first's own password", 21);
    const auto second = WriteArchive(dir.Path() / "second.rar", "second's own password", 22);
    const auto unkept = WriteArchive(dir.Path() / "unkept.rar", "nobody's password", 23);
    const auto firstFile = dir.Path() / "first-keys";
    const auto secondFile = dir.Path() / "second-keys";
    const auto open
        = [](const std::filesystem::path& archive, const std::string& password, const char* keyFile) {
              BrikavoRarOpenOptions options {};
              BrikavoRarDefaultLimits(&options.Limits);
              options.KeyCacheFile = keyFile;
              std::string name = archive.string();
              RAROpenArchiveData data {};
              data.ArcName = name.data();
              data.OpenMode = RAR_OM_EXTRACT;
              void* handle = BrikavoRarOpenArchive(&data, &options);
              EXPECT_NE(handle, nullptr);
              std::string pw = password;
              if (handle)
                  RARSetPassword(handle, pw.data());
              return handle;
          };
    void* a = open(first, "first's own password", firstFile.c_str());
    void* b = open(second, "second's own password", secondFile.c_str());
    void* c = open(unkept, "nobody's password", nullptr);
    ASSERT_TRUE(a && b && c);
    for (void* handle : { c, b, a }) {
        RARHeaderData header {};
        ASSERT_EQ(RARReadHeader(handle, &header), ERAR_SUCCESS);
        EXPECT_EQ(RARProcessFile(handle, RAR_TEST, nullptr, nullptr), ERAR_SUCCESS);
        RARCloseArchive(handle);
    }
    const auto idOf = [](const std::string& password, std::uint8_t salt) {
        return rar5::KeyIdOf(password, SaltOf(salt), KdfCount);
    };
    const auto firstEntries = EntriesOf(firstFile);
    const auto secondEntries = EntriesOf(secondFile);
    ASSERT_EQ(firstEntries.size(), 1U);
    ASSERT_EQ(secondEntries.size(), 1U);
    EXPECT_EQ(firstEntries[0].Id, idOf("first's own password", 21));
    EXPECT_EQ(secondEntries[0].Id, idOf("second's own password", 22));
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files,
        (std::vector<std::string> { "first-keys", "first.rar", "second-keys", "second.rar", "unkept.rar" }));
}

} // namespace
