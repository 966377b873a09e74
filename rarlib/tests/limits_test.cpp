// What a hostile archive may cost through the library: key derivation is
// capped and done once per password, salt and count; an oversized archive
// file is refused unread.
#include "rartestutil.h"

#include "rarwriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using rartest::TTempDir;

// Keys for archives the library must refuse before deriving anything: the
// writer need not spend 2^24 rounds on them.
rar5::TDerivedKeys FakeDerive(std::string_view, const rar5::TSalt& salt, int count)
{
    rar5::TDerivedKeys keys;
    keys.AesKey[0] = salt[0];
    keys.HashKey[0] = static_cast<std::uint8_t>(count);
    return keys;
}

rar5::TSalt SaltOf(std::uint8_t n)
{
    rar5::TSalt salt {};
    salt.fill(n);
    return salt;
}

// Options with the default limits, and no key file.
BrikavoRarOpenOptions DefaultOptions()
{
    BrikavoRarOpenOptions options {};
    BrikavoRarDefaultLimits(&options.Limits);
    return options;
}

std::vector<rar5::TPackMember> Members(int count, std::optional<int> kdfCount, bool ownSalts)
{
    std::vector<rar5::TPackMember> members;
    for (int i = 0; i < count; ++i) {
        rar5::TPackMember m { "M" + std::to_string(i) + ".TXT", std::vector<std::uint8_t>(5 + i, 'a') };
        m.KdfCount = kdfCount;
        if (ownSalts)
            m.Salt = SaltOf(static_cast<std::uint8_t>(i + 1));
        members.push_back(m);
    }
    return members;
}

// An archive of `members` members encrypted with `password` at 2^4 rounds:
// cheap, and refused by a round limit of 3.
std::filesystem::path WriteFourRoundArchive(const TTempDir& dir, const std::string& password, int members)
{
    rar5::TPackOptions options;
    options.Password = password;
    options.KdfCount = 4;
    const auto path = dir.Path() / "four.rar";
    rartest::WriteFile(path, rar5::WriteArchive(Members(members, {}, false), options));
    return path;
}

std::vector<int> Results(const rartest::TWalk& walk)
{
    std::vector<int> results;
    for (const auto& step : walk.Steps)
        results.push_back(step.ProcessResult);
    return results;
}

TEST(RarLimits, MembersAskingForTwoToThe24RoundsAreRefusedWithoutDeriving)
{
    TTempDir dir;
    rar5::TPackOptions options;
    options.Password = "password";
    options.KdfCount = 0;
    options.Derive = FakeDerive;
    rartest::WriteFile(dir.Path() / "costly.rar", rar5::WriteArchive(Members(4, 24, true), options));

    const auto before = BrikavoRarKeyDerivations();
    const auto walk = rartest::Walk(dir.Path() / "costly.rar", "password", dir.Path());
    EXPECT_EQ(Results(walk), std::vector<int>(4, ERAR_KDF_LIMIT));
    EXPECT_EQ(walk.EndCode, ERAR_END_ARCHIVE);
    EXPECT_EQ(BrikavoRarKeyDerivations(), before) << "no key was derived for a refused member";
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "M0.TXT"));

    // Headers asking for as much: the archive does not open at all.
    options.EncryptHeaders = true;
    options.KdfCount = 24;
    rartest::WriteFile(dir.Path() / "headers.rar", rar5::WriteArchive(Members(1, {}, false), options));
    EXPECT_EQ(rartest::Walk(dir.Path() / "headers.rar", "password", {}).OpenResult, ERAR_KDF_LIMIT);
    EXPECT_EQ(BrikavoRarKeyDerivations(), before);
}

TEST(RarLimits, ManyMembersSharingASaltCostOneDerivationAlsoAcrossOpenings)
{
    TTempDir dir;
    rar5::TPackOptions options;
    options.Password = "one-derivation-only"; // a password no other test derives with
    options.Seed = 11;
    for (const bool headers : { false, true }) {
        SCOPED_TRACE(headers ? "headers encrypted" : "data encrypted");
        options.EncryptHeaders = headers;
        options.Seed = headers ? 12 : 11; // another salt per archive
        rartest::WriteFile(dir.Path() / "shared.rar", rar5::WriteArchive(Members(20, {}, false), options));

        const auto before = BrikavoRarKeyDerivations();
        const auto walk = rartest::Walk(dir.Path() / "shared.rar", options.Password.c_str(), dir.Path());
        EXPECT_EQ(Results(walk), std::vector<int>(20, ERAR_SUCCESS));
        EXPECT_EQ(BrikavoRarKeyDerivations(), before + 1);
        // The same archive again, as the game opens a skin twice: no new derivation.
        EXPECT_EQ(Results(rartest::Walk(dir.Path() / "shared.rar", options.Password.c_str(), {})),
            std::vector<int>(20, ERAR_SUCCESS));
        EXPECT_EQ(BrikavoRarKeyDerivations(), before + 1);
        // Another password is another derivation.
        rartest::Walk(dir.Path() / "shared.rar", "another password", {});
        EXPECT_EQ(BrikavoRarKeyDerivations(), before + 2);
    }
}

TEST(RarLimits, DistinctDerivationsPerArchiveAreBounded)
{
    TTempDir dir;
    rar5::TPackOptions options;
    options.Password = "salty";
    options.KdfCount = 1;
    rartest::WriteFile(dir.Path() / "salts.rar", rar5::WriteArchive(Members(6, {}, true), options));

    const auto before = BrikavoRarKeyDerivations();
    const auto walk = rartest::Walk(dir.Path() / "salts.rar", "salty", {});
    EXPECT_EQ(Results(walk),
        (std::vector<int> {
            ERAR_SUCCESS, ERAR_SUCCESS, ERAR_SUCCESS, ERAR_SUCCESS, ERAR_KDF_LIMIT, ERAR_KDF_LIMIT }));
    EXPECT_EQ(BrikavoRarKeyDerivations(), before + 4);

    BrikavoRarOpenOptions more = DefaultOptions();
    more.Limits.MaxDerivations = 6;
    EXPECT_EQ(Results(rartest::Walk(dir.Path() / "salts.rar", "salty", {}, &more)),
        std::vector<int>(6, ERAR_SUCCESS));
}

TEST(RarLimits, EachArchiveIsOpenedWithTheCallersLimitsAndNoneMeansTheDefaults)
{
    const BrikavoRarOpenOptions defaults = DefaultOptions();
    EXPECT_EQ(defaults.Limits.MaxKdfCount, 20u);
    EXPECT_EQ(defaults.Limits.MaxDerivations, 4u);
    EXPECT_EQ(defaults.Limits.MaxArchiveSize, 128ull << 20);

    TTempDir dir;
    const auto four = WriteFourRoundArchive(dir, "limits", 1);

    BrikavoRarOpenOptions strict = defaults;
    strict.Limits.MaxKdfCount = 3;
    EXPECT_EQ(Results(rartest::Walk(four, "limits", {}, &strict)), std::vector<int> { ERAR_KDF_LIMIT });
    strict.Limits.MaxArchiveSize = 100;
    EXPECT_EQ(rartest::Walk(four, "limits", {}, &strict).OpenResult, ERAR_SIZE_LIMIT);

    // Neither the options of an earlier opening nor null options leave a trace.
    EXPECT_EQ(Results(rartest::Walk(four, "limits", {})), std::vector<int> { ERAR_SUCCESS });
    std::string name = four.string();
    RAROpenArchiveData open {};
    open.ArcName = name.data();
    open.OpenMode = RAR_OM_EXTRACT;
    void* handle = BrikavoRarOpenArchive(&open, nullptr);
    ASSERT_NE(handle, nullptr) << open.OpenResult;
    RARCloseArchive(handle);
}

// Two archives open at the same time, one with strict limits and one with
// the defaults: each handle applies its own, whatever the order of the calls
// (a limit kept for the library as a whole would let the last opening win).
TEST(RarLimits, ArchivesOpenAtTheSameTimeKeepTheirOwnLimits)
{
    TTempDir dir;
    std::string name = WriteFourRoundArchive(dir, "two at once", 2).string();

    BrikavoRarOpenOptions strict = DefaultOptions();
    strict.Limits.MaxKdfCount = 3;
    BrikavoRarOpenOptions generous = DefaultOptions();
    const auto openWith = [&name](const BrikavoRarOpenOptions& with) {
        RAROpenArchiveData open {};
        open.ArcName = name.data();
        open.OpenMode = RAR_OM_EXTRACT;
        void* handle = BrikavoRarOpenArchive(&open, &with);
        EXPECT_EQ(open.OpenResult, 0u);
        std::string password = "two at once";
        if (handle)
            RARSetPassword(handle, password.data());
        return handle;
    };
    void* refusing = openWith(strict);
    void* allowing = openWith(generous);
    ASSERT_TRUE(refusing && allowing);
    for (int member = 0; member < 2; ++member) {
        SCOPED_TRACE(member);
        RARHeaderData header {};
        ASSERT_EQ(RARReadHeader(allowing, &header), ERAR_SUCCESS);
        ASSERT_EQ(RARReadHeader(refusing, &header), ERAR_SUCCESS);
        EXPECT_EQ(RARProcessFile(allowing, RAR_TEST, nullptr, nullptr), ERAR_SUCCESS);
        EXPECT_EQ(RARProcessFile(refusing, RAR_TEST, nullptr, nullptr), ERAR_KDF_LIMIT);
    }
    // A third, too large for its own limit, leaves the other two as they were.
    BrikavoRarOpenOptions tiny = DefaultOptions();
    tiny.Limits.MaxArchiveSize = 10;
    RAROpenArchiveData open {};
    open.ArcName = name.data();
    open.OpenMode = RAR_OM_EXTRACT;
    EXPECT_EQ(BrikavoRarOpenArchive(&open, &tiny), nullptr);
    EXPECT_EQ(open.OpenResult, static_cast<unsigned>(ERAR_SIZE_LIMIT));
    RARCloseArchive(refusing);
    RARCloseArchive(allowing);
}

// The same from two threads at once, each opening the archive again and
// again with limits of its own.
TEST(RarLimits, ThreadsOpeningWithOtherLimitsKeepTheirOwn)
{
    TTempDir dir;
    const auto archive = WriteFourRoundArchive(dir, "two threads", 2);
    BrikavoRarOpenOptions strict = DefaultOptions();
    strict.Limits.MaxKdfCount = 3;
    const BrikavoRarOpenOptions generous = DefaultOptions();
    const auto run = [&archive](const BrikavoRarOpenOptions& with, int expected) {
        int wrong = 0;
        for (int i = 0; i < 25; ++i)
            if (Results(rartest::Walk(archive, "two threads", {}, &with)) != std::vector<int>(2, expected))
                ++wrong;
        return wrong;
    };
    auto strictWrong = std::async(std::launch::async, run, std::cref(strict), int { ERAR_KDF_LIMIT });
    auto generousWrong = std::async(std::launch::async, run, std::cref(generous), int { ERAR_SUCCESS });
    EXPECT_EQ(strictWrong.get(), 0);
    EXPECT_EQ(generousWrong.get(), 0);
}

// Opens `archive` in a child process, with `maxSize` as the size limit when
// given, and returns the child's exit code (the open result) and peak RSS in KiB.
std::pair<int, long> OpenInChild(
    const std::filesystem::path& archive, std::optional<unsigned long long> maxSize)
{
    const pid_t child = ::fork();
    if (child == 0) {
        BrikavoRarOpenOptions options = DefaultOptions();
        if (maxSize)
            options.Limits.MaxArchiveSize = *maxSize;
        std::string name = archive.string();
        RAROpenArchiveData open {};
        open.ArcName = name.data();
        open.OpenMode = RAR_OM_EXTRACT;
        if (void* handle = BrikavoRarOpenArchive(&open, &options))
            RARCloseArchive(handle);
        ::_exit(static_cast<int>(open.OpenResult));
    }
    int status = 0;
    struct rusage usage { };
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status))
        return { -1, 0 };
    return { WEXITSTATUS(status), usage.ru_maxrss };
}

TEST(RarLimits, AnArchiveOverTheSizeLimitIsRefusedWithoutBeingRead)
{
    TTempDir dir;
    // 192 MiB, sparse: a RAR signature and then nothing written.
    const auto archive = dir.Path() / "huge.rar";
    rartest::WriteFile(archive, { 0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x01, 0x00 });
    std::filesystem::resize_file(archive, 192ull << 20);

    const auto [idleCode, idlePeak] = OpenInChild(dir.Path() / "absent.rar", std::nullopt);
    ASSERT_EQ(idleCode, ERAR_EOPEN);
    const auto [refusedCode, refusedPeak] = OpenInChild(archive, std::nullopt);
    EXPECT_EQ(refusedCode, ERAR_SIZE_LIMIT);
    EXPECT_LT(refusedPeak - idlePeak, 32 * 1024) << "KiB more than a child that opened nothing";
    // The measurement sees a whole read: with the limit raised the file is read.
    const auto [readCode, readPeak] = OpenInChild(archive, 256ull << 20);
    EXPECT_EQ(readCode, ERAR_BAD_ARCHIVE);
    EXPECT_GT(readPeak - idlePeak, 160 * 1024);
}

} // namespace
