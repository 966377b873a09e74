// Extraction into folders that already hold things (links, files, folders),
// names near the file system's limits, and what the extended header reports:
// BLAKE2sp checksums, times and sizes beyond 32 bits.
#include "rartestutil.h"

#include "rar5.h"
#include "rarwriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using rartest::TTempDir;

std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return { text.begin(), text.end() };
}

std::string Text(const fs::path& path)
{
    const auto bytes = rartest::ReadFile(path);
    return { bytes.begin(), bytes.end() };
}

std::set<std::string> NamesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& item : fs::directory_iterator(folder))
        names.insert(item.path().filename().string());
    return names;
}

// Every temporary name the library may use for a member in this process.
std::vector<std::string> TemporaryNames(const std::string& member)
{
    std::vector<std::string> names { member + ".part" };
    for (int attempt = 0; attempt < 16; ++attempt)
        names.push_back(".unrar-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".part");
    return names;
}

// Opens `archive` and extracts its one member: below `destPath` under its
// stored name, or exactly to `destName` (as the game does).
int ExtractOnly(const fs::path& archive, const fs::path& destPath, const fs::path& destName)
{
    std::string name = archive.string();
    RAROpenArchiveData open {};
    open.ArcName = name.data();
    open.OpenMode = RAR_OM_EXTRACT;
    void* handle = RAROpenArchive(&open);
    if (!handle)
        return static_cast<int>(open.OpenResult);
    RARHeaderData header {};
    int result = RARReadHeader(handle, &header);
    if (result == ERAR_SUCCESS) {
        std::string path = destPath.string();
        std::string target = destName.string();
        result = RARProcessFile(
            handle, RAR_EXTRACT, path.empty() ? nullptr : path.data(), target.empty() ? nullptr : target.data());
    }
    RARCloseArchive(handle);
    return result;
}

struct TPlanted {
    const char* Label;
    bool GameStyle; // destName given (the game's call) or the stored name below destPath
    int Taken; // how many of the library's own temporary names are occupied
    int Result;
};

class RarPlantedNames : public ::testing::TestWithParam<TPlanted> { };

// Whatever sits at a temporary name (a link leading outside, an ordinary
// file) is neither written through nor truncated nor renamed; nothing is
// written outside the destination; the member arrives only when a free name
// remains.
TEST_P(RarPlantedNames, AreLeftUntouchedAndNothingIsWrittenOutside)
{
    const TPlanted& c = GetParam();
    TTempDir dir;
    const fs::path dest = dir.Path() / "dest";
    const fs::path outside = dir.Path() / "outside";
    fs::create_directories(dest);
    fs::create_directories(outside);
    rartest::WriteFile(dir.Path() / "a.rar", rar5::WriteArchive({ { "member.txt", Bytes("NEW CONTENTS") } }, {}));

    const auto names = TemporaryNames("member.txt");
    std::vector<std::string> planted { names[0] }; // the old fixed name
    planted.insert(planted.end(), names.begin() + 1, names.begin() + 1 + c.Taken);
    for (std::size_t i = 0; i < planted.size(); ++i) {
        const fs::path victim = outside / ("victim" + std::to_string(i));
        rartest::WriteFile(victim, Bytes("victim"));
        if (i % 2 == 0)
            fs::create_symlink(victim, dest / planted[i]);
        else
            rartest::WriteFile(dest / planted[i], Bytes("ordinary"));
    }

    const int result = c.GameStyle ? ExtractOnly(dir.Path() / "a.rar", {}, dest / "member.txt")
                                   : ExtractOnly(dir.Path() / "a.rar", dest, {});
    EXPECT_EQ(result, c.Result);
    for (std::size_t i = 0; i < planted.size(); ++i) {
        SCOPED_TRACE(planted[i]);
        EXPECT_EQ(Text(outside / ("victim" + std::to_string(i))), "victim");
        if (i % 2 == 0) {
            ASSERT_TRUE(fs::is_symlink(dest / planted[i]));
            EXPECT_EQ(fs::read_symlink(dest / planted[i]), outside / ("victim" + std::to_string(i)));
        } else {
            EXPECT_EQ(Text(dest / planted[i]), "ordinary");
        }
    }
    std::set<std::string> expected(planted.begin(), planted.end());
    if (c.Result == ERAR_SUCCESS) {
        EXPECT_EQ(Text(dest / "member.txt"), "NEW CONTENTS");
        expected.insert("member.txt");
    }
    EXPECT_EQ(NamesIn(dest), expected) << "no temporary file is left";
    EXPECT_EQ(NamesIn(outside).size(), planted.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, RarPlantedNames,
    ::testing::Values(TPlanted { "GameSomeTaken", true, 7, ERAR_SUCCESS },
        TPlanted { "StoredNameSomeTaken", false, 8, ERAR_SUCCESS },
        TPlanted { "GameAllTaken", true, 16, ERAR_ECREATE },
        TPlanted { "StoredNameAllTaken", false, 16, ERAR_ECREATE }),
    [](const auto& info) { return std::string(info.param.Label); });

// A link at the member's own name is replaced, not followed; a link standing
// for a folder of the stored name is not entered.
TEST(RarExtract, LinksAtTheTargetOrItsFolderDoNotLeadOutside)
{
    TTempDir dir;
    const fs::path dest = dir.Path() / "dest";
    const fs::path outside = dir.Path() / "outside";
    fs::create_directories(dest);
    fs::create_directories(outside);
    rartest::WriteFile(outside / "victim", Bytes("victim"));
    fs::create_symlink(outside / "victim", dest / "member.txt");
    fs::create_directory_symlink(outside, dest / "SUB");
    rartest::WriteFile(dir.Path() / "a.rar", rar5::WriteArchive({ { "member.txt", Bytes("NEW") } }, {}));
    rartest::WriteFile(dir.Path() / "b.rar", rar5::WriteArchive({ { "SUB/victim", Bytes("NEW") } }, {}));

    EXPECT_EQ(ExtractOnly(dir.Path() / "a.rar", dest, {}), ERAR_SUCCESS);
    EXPECT_FALSE(fs::is_symlink(dest / "member.txt"));
    EXPECT_EQ(Text(dest / "member.txt"), "NEW");
    EXPECT_EQ(ExtractOnly(dir.Path() / "b.rar", dest, {}), ERAR_ECREATE);
    EXPECT_EQ(Text(outside / "victim"), "victim");
    EXPECT_EQ(NamesIn(outside), std::set<std::string> { "victim" });
}

// Names up to the file system's 255 bytes extract (the temporary name does
// not grow with them); a longer one fails cleanly.
TEST(RarExtract, NamesOf250To255BytesExtract)
{
    TTempDir dir;
    const fs::path dest = dir.Path() / "dest";
    fs::create_directories(dest);
    for (std::size_t length = 250; length <= 256; ++length) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 4, 'N') + ".TXT";
        rartest::WriteFile(dir.Path() / "a.rar", rar5::WriteArchive({ { name, Bytes(name.substr(0, 9)) } }, {}));
        const int expected = length <= 255 ? ERAR_SUCCESS : ERAR_ECREATE;
        EXPECT_EQ(ExtractOnly(dir.Path() / "a.rar", dest, {}), expected);
        EXPECT_EQ(ExtractOnly(dir.Path() / "a.rar", {}, dest / ("g" + name.substr(1))), expected);
        if (expected == ERAR_SUCCESS) {
            EXPECT_EQ(Text(dest / name), name.substr(0, 9));
            EXPECT_EQ(Text(dest / ("g" + name.substr(1))), name.substr(0, 9));
        }
    }
    for (const auto& name : NamesIn(dest))
        EXPECT_EQ(name.find(".part"), std::string::npos) << name;
}

// Stored names the library refuses to use as paths, and nothing of them is
// created: DEL is a control character; "SUB/" names no file, and its folder
// must not appear either.
TEST(RarExtract, RefusedNamesLeaveNothingBehind)
{
    TTempDir dir;
    const fs::path dest = dir.Path() / "dest";
    fs::create_directories(dest);
    for (const std::string name : { "A\x7F" "B.TXT", "SUB/", "SUB//X.TXT", "SUB/./X.TXT", "NEW/DEEP/" }) {
        SCOPED_TRACE(name);
        rartest::WriteFile(dir.Path() / "a.rar", rar5::WriteArchive({ { name, Bytes("x") } }, {}));
        EXPECT_EQ(ExtractOnly(dir.Path() / "a.rar", dest, {}), ERAR_ECREATE);
        EXPECT_TRUE(NamesIn(dest).empty());
    }
    // A member that fails its checksum leaves no folder of its name either.
    auto bytes = rar5::WriteArchive({ { "NEW/DEEP/X.TXT", Bytes("data!") } }, {});
    bytes[bytes.size() - 9] ^= 1; // in the data, just before the end header
    rartest::WriteFile(dir.Path() / "bad.rar", bytes);
    EXPECT_EQ(ExtractOnly(dir.Path() / "bad.rar", dest, {}), ERAR_BAD_DATA);
    EXPECT_TRUE(NamesIn(dest).empty());
    // Nor under a target path of the caller's whose folders do not exist yet:
    // a member that fails, damaged or compressed, takes them away again.
    rar5::TPackMember compressed { "X.TXT", Bytes("data!") };
    compressed.CompressionInfo = 1 << 7;
    rartest::WriteFile(dir.Path() / "packed.rar", rar5::WriteArchive({ compressed }, {}));
    for (const char* archive : { "bad.rar", "packed.rar" }) {
        SCOPED_TRACE(archive);
        EXPECT_NE(ExtractOnly(dir.Path() / archive, {}, dest / "new" / "deep" / "x.txt"), ERAR_SUCCESS);
        EXPECT_TRUE(NamesIn(dest).empty());
    }
}

enum class TCrypt { None, Data, Headers };

class RarBlake2 : public ::testing::TestWithParam<TCrypt> {
protected:
    static rar5::TPackOptions Options(TCrypt crypt)
    {
        rar5::TPackOptions options;
        options.Blake2 = true;
        options.Seed = 5;
        if (crypt != TCrypt::None)
            options.Password = "quobvadlemp";
        options.EncryptHeaders = crypt == TCrypt::Headers;
        return options;
    }
};

// A member whose only checksum is BLAKE2sp is verified (in the keyed form
// when the data is encrypted and headers are not) and extracts; one bit
// changed in its data fails it.
TEST_P(RarBlake2, OnlyChecksumIsVerified)
{
    const TCrypt crypt = GetParam();
    TTempDir dir;
    std::vector<std::uint8_t> data(1500);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 7);
    auto bytes = rar5::WriteArchive({ { "A.BIN", data }, { "B.BIN", data } }, Options(crypt));
    rartest::WriteFile(dir.Path() / "good.rar", bytes);
    const char* password = crypt == TCrypt::None ? nullptr : "quobvadlemp";

    const auto walk = rartest::Walk(dir.Path() / "good.rar", password, dir.Path());
    ASSERT_EQ(walk.Steps.size(), 2u);
    EXPECT_EQ(walk.Steps[0].ProcessResult, ERAR_SUCCESS);
    EXPECT_EQ(rartest::ReadFile(dir.Path() / "A.BIN"), data);

    // The extended header hands the digest over as stored.
    std::string name = (dir.Path() / "good.rar").string();
    RAROpenArchiveData open {};
    open.ArcName = name.data();
    void* handle = RAROpenArchive(&open);
    ASSERT_NE(handle, nullptr);
    if (password)
        RARSetPassword(handle, const_cast<char*>(password));
    auto header = std::make_unique<RARHeaderDataEx>();
    ASSERT_EQ(RARReadHeaderEx(handle, header.get()), ERAR_SUCCESS);
    EXPECT_EQ(header->HashType, unsigned { RAR_HASH_BLAKE2 });
    EXPECT_EQ(header->FileCRC, 0u);
    if (crypt != TCrypt::Data) {
        const auto digest = rar5::Blake2sp(data);
        EXPECT_EQ(std::memcmp(header->Hash, digest.data(), digest.size()), 0);
    }
    RARCloseArchive(handle);

    // The second member's data: a bit flipped in its last byte (before the
    // end header: 8 bytes, or 32 when encrypted).
    bytes[bytes.size() - (crypt == TCrypt::Headers ? 33 : 9)] ^= 0x10;
    rartest::WriteFile(dir.Path() / "bad.rar", bytes);
    const auto bad = rartest::Walk(dir.Path() / "bad.rar", password, {});
    ASSERT_EQ(bad.Steps.size(), 2u);
    EXPECT_EQ(bad.Steps[0].ProcessResult, ERAR_SUCCESS);
    EXPECT_EQ(bad.Steps[1].ProcessResult, ERAR_BAD_DATA);
}

INSTANTIATE_TEST_SUITE_P(Modes, RarBlake2, ::testing::Values(TCrypt::None, TCrypt::Data, TCrypt::Headers),
    [](const auto& info) {
        return std::string(info.param == TCrypt::None ? "Plain" : info.param == TCrypt::Data ? "Data" : "Headers");
    });

// Times from the time record reach both headers; 64-bit sizes reach the
// extended header's high halves.
TEST(RarHeaderEx, TimesAndSizesBeyond32Bits)
{
    TTempDir dir;
    // 2021-03-04 05:06:08 UTC as FILETIME.
    const std::uint64_t unixSeconds = 1614834368;
    rar5::TPackMember member { "T.TXT", Bytes("timed") };
    member.Mtime = rar5::FileTimeFromUnix(unixSeconds) + 1234567; // and a fraction of a second
    auto bytes = rar5::WriteArchive({ member }, {});
    rartest::WriteFile(dir.Path() / "t.rar", bytes);

    std::string name = (dir.Path() / "t.rar").string();
    RAROpenArchiveData open {};
    open.ArcName = name.data();
    void* handle = RAROpenArchive(&open);
    ASSERT_NE(handle, nullptr);
    auto header = std::make_unique<RARHeaderDataEx>();
    ASSERT_EQ(RARReadHeaderEx(handle, header.get()), ERAR_SUCCESS);
    EXPECT_EQ((std::uint64_t { header->MtimeHigh } << 32) | header->MtimeLow, *member.Mtime);
    EXPECT_EQ(header->CtimeLow | header->CtimeHigh | header->AtimeLow | header->AtimeHigh, 0u);
    EXPECT_EQ(std::wstring(header->FileNameW), L"T.TXT");
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local {};
    ASSERT_NE(localtime_r(&t, &local), nullptr);
    const unsigned dos = static_cast<unsigned>(local.tm_year - 80) << 25 | static_cast<unsigned>(local.tm_mon + 1) << 21
        | static_cast<unsigned>(local.tm_mday) << 16 | static_cast<unsigned>(local.tm_hour) << 11
        | static_cast<unsigned>(local.tm_min) << 5 | static_cast<unsigned>(local.tm_sec / 2);
    EXPECT_EQ(header->FileTime, dos);
    RARCloseArchive(handle);

    RARHeaderData plain {};
    handle = RAROpenArchive(&open);
    ASSERT_NE(handle, nullptr);
    ASSERT_EQ(RARReadHeader(handle, &plain), ERAR_SUCCESS);
    EXPECT_EQ(plain.FileTime, dos);
    RARCloseArchive(handle);

    // A header that announces 5 GiB unpacked and 5 GiB + 16 packed (the data
    // itself is absent: the header is all that is read).
    std::vector<std::uint8_t> body;
    const auto vint = [&body](std::uint64_t v) {
        do {
            body.push_back(static_cast<std::uint8_t>((v & 0x7F) | (v > 0x7F ? 0x80 : 0)));
            v >>= 7;
        } while (v);
    };
    const std::uint64_t unpacked = 5ull << 30;
    vint(2); // file header
    vint(0x02); // data area present
    vint(unpacked + 16); // data size
    vint(0x04); // file flags: CRC32 present
    vint(unpacked);
    vint(0); // attributes
    for (int i = 0; i < 4; ++i)
        body.push_back(0); // CRC32
    vint(0); // stored
    vint(1); // Unix
    vint(5);
    for (const char c : std::string("HUGE1"))
        body.push_back(static_cast<std::uint8_t>(c));
    std::vector<std::uint8_t> header5 { static_cast<std::uint8_t>(body.size()) };
    header5.insert(header5.end(), body.begin(), body.end());
    const std::uint32_t crc = rar5::Crc32(header5);
    std::vector<std::uint8_t> archive(bytes.begin(), bytes.begin() + 8 + 8); // signature + main header
    for (int i = 0; i < 4; ++i)
        archive.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    archive.insert(archive.end(), header5.begin(), header5.end());
    rartest::WriteFile(dir.Path() / "huge.rar", archive);
    name = (dir.Path() / "huge.rar").string();
    open.ArcName = name.data();
    handle = RAROpenArchive(&open);
    ASSERT_NE(handle, nullptr) << open.OpenResult;
    ASSERT_EQ(RARReadHeaderEx(handle, header.get()), ERAR_SUCCESS);
    EXPECT_EQ(std::string(header->FileName), "HUGE1");
    EXPECT_EQ(header->UnpSizeHigh, 1u);
    EXPECT_EQ((std::uint64_t { header->UnpSizeHigh } << 32) | header->UnpSize, unpacked);
    EXPECT_EQ((std::uint64_t { header->PackSizeHigh } << 32) | header->PackSize, unpacked + 16);
    EXPECT_EQ(RARProcessFile(handle, RAR_TEST, nullptr, nullptr), ERAR_EREAD);
    RARCloseArchive(handle);
}

} // namespace
