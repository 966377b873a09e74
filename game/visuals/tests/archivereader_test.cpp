#include "archivereader.h"
#include "archivesettings.h"
#include "archivewarmup.h"

#include "casename.h"
#include "rarwriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <dlfcn.h>
#include <sys/stat.h>

namespace {

// Records the boxes instead of showing them.
class TFakeErrorBox : public IArchiveErrorBox {
public:
    void ShowError(const QString& caption, const QString& text) override { Shown << caption + ": " + text; }
    QStringList Shown;
};

std::vector<std::uint8_t> Bytes(const char* text)
{
    return { text, text + std::strlen(text) };
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class ArchiveReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        QDir(Dir.path()).mkdir(QStringLiteral("work"));
        Work = Dir.filePath(QStringLiteral("work"));
    }

    QString WriteArchive(const std::vector<rar5::TPackMember>& members, const QString& password,
        bool encryptHeaders = false, const QString& name = QStringLiteral("test.pel"))
    {
        rar5::TPackOptions options;
        options.Password = password.toStdString();
        options.EncryptHeaders = encryptHeaders;
        options.KdfCount = 10; // keeps the tests quick; the count is read from the archive
        const auto bytes = rar5::WriteArchive(members, options);
        const QString path = Dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        return path;
    }

    // Loads the library from the program folder, opens, extracts the members
    // of the ";"-separated list, closes; the number written.
    int Extract(const QString& archive, const QString& password, const QString& list,
        TMemberNames match = TMemberNames::UpperCase)
    {
        return ExtractReport(archive, password, list, match).Written;
    }
    TExtraction ExtractReport(const QString& archive, const QString& password, const QString& list,
        TMemberNames match = TMemberNames::UpperCase, const TArchiveOptions& options = {})
    {
        TArchiveReader reader(Box, Settings.LibraryFileName, QStringLiteral(BRIKAVO_APPDIR), Work, options);
        QString error;
        EXPECT_TRUE(reader.TryLoadArchiveLibrary(error)) << error.toStdString();
        reader.OpenArchive(archive, password);
        TExtraction extraction = reader.ExtractMembers(list.split(u';', Qt::SkipEmptyParts), match);
        reader.CloseArchive();
        return extraction;
    }

    QSet<QString> WorkFiles() const
    {
        const auto names = QDir(Work).entryList(QDir::Files | QDir::Hidden);
        return { names.begin(), names.end() };
    }

    QTemporaryDir Dir;
    QString Work;
    TFakeErrorBox Box;
    TArchiveSettings Settings;
};

struct TListCase {
    const char* Label;
    const char* List;
    TMemberNames Match;
    int Count;
    QSet<QString> Files;
    QStringList Unexpected;
};

class ArchiveMemberList : public ArchiveReaderTest, public ::testing::WithParamInterface<TListCase> { };

TEST_P(ArchiveMemberList, ExtractsTheWantedMembersUnderLowerCaseNames)
{
    const QString archive
        = WriteArchive({ { "PARAMS.CFG", Bytes("10\r\n") }, { "BACK1.JPG", Bytes("jpeg") },
                           { "lower.bmp", Bytes("bmp") }, { "BUTTONS.MSK", Bytes("mask") } },
            Settings.SkinPassword);
    const TListCase& c = GetParam();
    const TExtraction extraction
        = ExtractReport(archive, Settings.SkinPassword, QString::fromUtf8(c.List), c.Match);
    EXPECT_EQ(extraction.Written, c.Count);
    EXPECT_EQ(WorkFiles(), c.Files);
    EXPECT_EQ(extraction.Unexpected, c.Unexpected);
}

// No list means nothing at all: an archive never gets to say what it writes.
constexpr auto Upper = TMemberNames::UpperCase;
constexpr auto AnyCase = TMemberNames::AnyCase;
INSTANTIATE_TEST_SUITE_P(Cases, ArchiveMemberList,
    ::testing::Values(TListCase { "EmptyListWritesNothing", "", Upper, 0, {},
                          { "PARAMS.CFG", "BACK1.JPG", "lower.bmp", "BUTTONS.MSK" } },
        TListCase {
            "ZeroIsJustAName", "0", Upper, 0, {}, { "PARAMS.CFG", "BACK1.JPG", "lower.bmp", "BUTTONS.MSK" } },
        TListCase { "OneName", "params.cfg", Upper, 1, { "params.cfg" },
            { "BACK1.JPG", "lower.bmp", "BUTTONS.MSK" } },
        TListCase { "NamesInAnyCase", "Back1.jpg;BUTTONS.msk;params.cfg", Upper, 3,
            { "back1.jpg", "buttons.msk", "params.cfg" }, { "lower.bmp" } },
        TListCase { "MemberStoredInLowerCaseIsSkipped", "lower.bmp", Upper, 0, {},
            { "PARAMS.CFG", "BACK1.JPG", "lower.bmp", "BUTTONS.MSK" } },
        TListCase { "StoredInAnyCaseWhenAskedSo", "LOWER.BMP;params.CFG", AnyCase, 2,
            { "lower.bmp", "params.cfg" }, { "BACK1.JPG", "BUTTONS.MSK" } },
        TListCase { "NameListedTwiceIsExtractedOnce", "params.cfg;params.cfg", Upper, 1, { "params.cfg" },
            { "BACK1.JPG", "lower.bmp", "BUTTONS.MSK" } },
        TListCase { "MissingNamesAreIgnored", "nothere.cfg;back1.jpg", Upper, 1, { "back1.jpg" },
            { "PARAMS.CFG", "lower.bmp", "BUTTONS.MSK" } }),
    [](const auto& info) { return std::string(info.param.Label); });

TEST_F(ArchiveReaderTest, ReplacesAnOlderFileOfTheSameName)
{
    QFile stale(QDir(Work).filePath(QStringLiteral("params.cfg")));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("old contents, longer than the new ones");
    stale.close();
    const QString archive = WriteArchive({ { "PARAMS.CFG", Bytes("new") } }, Settings.SkinPassword);
    EXPECT_EQ(Extract(archive, Settings.SkinPassword, QStringLiteral("params.cfg")), 1);
    EXPECT_EQ(ReadAll(stale.fileName()), QByteArray("new"));
}

TEST_F(ArchiveReaderTest, StoredNamesThatAreNotPlainFileNamesAreSkipped)
{
    const QString outside = Dir.filePath(QStringLiteral("ABS.TXT"));
    const QString archive = WriteArchive({ { "../ESCAPE.TXT", Bytes("x") }, { "SUB/INNER.TXT", Bytes("x") },
                                             { outside.toStdString(), Bytes("x") }, { "..", Bytes("x") },
                                             { "BAD\nNAME.TXT", Bytes("x") }, { "GOOD.TXT", Bytes("good") } },
        Settings.PicturePassword, true);
    const TExtraction extraction = ExtractReport(archive, Settings.PicturePassword,
        QStringLiteral("../escape.txt;sub/inner.txt;..;bad\nname.txt;good.txt;") + outside,
        TMemberNames::AnyCase);
    EXPECT_EQ(extraction.Written, 1);
    EXPECT_EQ(extraction.Unexpected.size(), 5);
    EXPECT_EQ(WorkFiles(), QSet<QString> { QStringLiteral("good.txt") });
    EXPECT_FALSE(QFile::exists(Dir.filePath(QStringLiteral("escape.txt"))));
    EXPECT_FALSE(QFile::exists(Dir.filePath(QStringLiteral("abs.txt"))));
    EXPECT_FALSE(QFile::exists(outside));
    EXPECT_FALSE(QDir(Work).exists(QStringLiteral("sub")));
    EXPECT_EQ(Extract(archive, Settings.PicturePassword, QStringLiteral("../escape.txt")), 0);
    EXPECT_FALSE(QFile::exists(Dir.filePath(QStringLiteral("escape.txt"))));
}

TEST_F(ArchiveReaderTest, WrongPasswordOrMissingArchiveExtractsNothing)
{
    const QString plainHeaders = WriteArchive({ { "A.TXT", Bytes("a") } }, Settings.SkinPassword);
    EXPECT_EQ(Extract(plainHeaders, Settings.PicturePassword, QStringLiteral("a.txt")), 0);
    const QString hiddenHeaders = WriteArchive({ { "A.TXT", Bytes("a") } }, Settings.SkinPassword, true);
    EXPECT_EQ(Extract(hiddenHeaders, Settings.PicturePassword, QStringLiteral("a.txt")), 0);
    EXPECT_EQ(
        Extract(Dir.filePath(QStringLiteral("absent.pel")), Settings.SkinPassword, QStringLiteral("a.txt")),
        0);
    EXPECT_TRUE(WorkFiles().isEmpty());
}

// The warm-up opens the archives it is given far enough for the library to
// derive their keys, and writes nothing: a reader that opens one afterwards,
// or at the same time, derives no key of its own. An archive that is missing
// or needs another password is not counted.
TEST_F(ArchiveReaderTest, WarmUpDerivesTheKeysOnceAndWritesNothing)
{
    void* library
        = dlopen(QFile::encodeName(QDir(QStringLiteral(BRIKAVO_APPDIR)).filePath(Settings.LibraryFileName))
                     .constData(),
            RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto derivations
        = reinterpret_cast<unsigned long long (*)()>(dlsym(library, "BrikavoRarKeyDerivations"));
    ASSERT_NE(derivations, nullptr);
    const QString pw = Settings.SkinPassword;
    const std::vector<rar5::TPackMember> members { { "PARAMS.CFG", Bytes("10") },
        { "BACK1.JPG", Bytes("jpeg") } };
    const QSet<QString> extracted { QStringLiteral("params.cfg"), QStringLiteral("back1.jpg") };
    const QString Both = QStringLiteral("params.cfg;back1.jpg");

    // What one reader derives for such an archive by itself.
    const QString alone = WriteArchive(members, pw, true, QStringLiteral("alone.pel"));
    auto before = derivations();
    EXPECT_EQ(Extract(alone, pw, Both), 2);
    const auto perArchive = derivations() - before;
    ASSERT_GT(perArchive, 0U);

    const QString hidden = WriteArchive(members, pw, true, QStringLiteral("hidden.pel"));
    const QString plain = WriteArchive(members, pw, false, QStringLiteral("plain.pel"));
    const QString other = WriteArchive(members, QStringLiteral("another"), true, QStringLiteral("other.pel"));
    const QStringList archiveFolder
        = QDir(Dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    QFile::remove(QDir(Work).filePath(QStringLiteral("params.cfg")));
    QFile::remove(QDir(Work).filePath(QStringLiteral("back1.jpg")));
    {
        before = derivations();
        TArchiveWarmUp warmUp(Settings.LibraryFileName, QStringLiteral(BRIKAVO_APPDIR),
            { { hidden.toStdString(), pw }, { Dir.filePath(QStringLiteral("absent.pel")).toStdString(), pw },
                { other.toStdString(), pw } });
        // The same archive read here while the warm-up may still be at it.
        EXPECT_EQ(Extract(hidden, pw, Both), 2);
        EXPECT_EQ(warmUp.Wait(), 1);
        EXPECT_EQ(WorkFiles(), extracted);
        EXPECT_EQ(ReadAll(QDir(Work).filePath(QStringLiteral("back1.jpg"))), QByteArray("jpeg"));
        const auto afterHidden = derivations();
        EXPECT_GE(afterHidden - before, perArchive);
        // At most one more, for the check of the wrong password.
        EXPECT_LE(afterHidden - before, perArchive + 1);

        TArchiveWarmUp plainWarmUp(
            Settings.LibraryFileName, QStringLiteral(BRIKAVO_APPDIR), { { plain.toStdString(), pw } });
        EXPECT_EQ(plainWarmUp.Wait(), 1);
        const auto warmed = derivations();
        EXPECT_EQ(Extract(plain, pw, Both), 2);
        EXPECT_EQ(derivations(), warmed) << "the reader derived keys the warm-up had derived";
    }
    EXPECT_EQ(
        QDir(Dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), archiveFolder);
    dlclose(library);
}

// The reader gives the library the file to keep derived keys in between runs
// (the game gives its cache folder's): after an extraction the file holds
// the archive's keys and can be read by its owner alone. A reader without a
// file keeps nothing.
TEST_F(ArchiveReaderTest, TheLibraryKeepsDerivedKeysInTheFileGiven)
{
    const QString keyFile = Dir.filePath(QStringLiteral("cache/brikavo/archivekeys"));
    const std::vector<rar5::TPackMember> members { { "KEPT.TXT", Bytes("kept") } };
    const QString kept = QStringLiteral("kept by the reader's library");
    TArchiveOptions keeping;
    keeping.KeyCacheFile = keyFile;
    EXPECT_EQ(ExtractReport(WriteArchive(members, kept), kept, QStringLiteral("kept.txt"),
                  TMemberNames::UpperCase, keeping)
                  .Written,
        1);
    struct stat info { };
    ASSERT_EQ(::stat(QFile::encodeName(keyFile).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600U);
    const QByteArray keys = ReadAll(keyFile);
    EXPECT_FALSE(keys.isEmpty());
    EXPECT_FALSE(keys.contains("kept by"));

    const QString unkept = QStringLiteral("kept by nobody");
    EXPECT_EQ(Extract(WriteArchive(members, unkept, false, QStringLiteral("b.pel")), unkept,
                  QStringLiteral("kept.txt")),
        1);
    EXPECT_EQ(ReadAll(keyFile), keys) << "a reader without a key file kept keys in another reader's";
}

// Two readers of one process, loaded and used in turns, each open their
// archives with their own limits and key file: a strict reader refuses what
// a lenient one reads, whichever was made or loaded last. (Limits kept for
// the process as a whole went to whichever reader loaded the library last.)
TEST_F(ArchiveReaderTest, TwoReadersKeepTheirOwnLimitsAndKeyFiles)
{
    const QString pw = QStringLiteral("two readers, two sets of limits");
    const QString archive = WriteArchive({ { "A.TXT", Bytes("a") } }, pw); // 2^10 rounds
    TArchiveOptions strict;
    strict.MaxKdfCount = 9;
    strict.KeyCacheFile = Dir.filePath(QStringLiteral("strict-keys"));
    TArchiveOptions lenient;
    lenient.KeyCacheFile = Dir.filePath(QStringLiteral("lenient-keys"));
    TArchiveReader strictReader(Box, Settings.LibraryFileName, QStringLiteral(BRIKAVO_APPDIR), Work, strict);
    TArchiveReader lenientReader(
        Box, Settings.LibraryFileName, QStringLiteral(BRIKAVO_APPDIR), Work, lenient);
    QString error;
    ASSERT_TRUE(strictReader.TryLoadArchiveLibrary(error)) << error.toStdString();
    ASSERT_TRUE(lenientReader.TryLoadArchiveLibrary(error)) << error.toStdString();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(strictReader.OpenArchive(archive, pw));
        ASSERT_TRUE(lenientReader.OpenArchive(archive, pw));
        EXPECT_EQ(strictReader.ExtractMembers({ QStringLiteral("a.txt") }).Written, 0);
        EXPECT_EQ(lenientReader.ExtractMembers({ QStringLiteral("a.txt") }).Written, 1);
        strictReader.CloseArchive();
        lenientReader.CloseArchive();
    }
    EXPECT_FALSE(QFile::exists(strict.KeyCacheFile)) << "the strict reader derived nothing to keep";
    EXPECT_FALSE(ReadAll(lenient.KeyCacheFile).isEmpty());

    // The size limit as well: one byte too few refuses the archive unread.
    TArchiveOptions small;
    small.MaxArchiveBytes = QFileInfo(archive).size() - 1;
    TArchiveReader smallReader(Box, Settings.LibraryFileName, QStringLiteral(BRIKAVO_APPDIR), Work, small);
    ASSERT_TRUE(smallReader.TryLoadArchiveLibrary(error)) << error.toStdString();
    EXPECT_FALSE(smallReader.OpenArchive(archive, pw));
    EXPECT_TRUE(lenientReader.OpenArchive(archive, pw));
    small.MaxArchiveBytes += 1;
    TArchiveReader exactReader(Box, Settings.LibraryFileName, QStringLiteral(BRIKAVO_APPDIR), Work, small);
    ASSERT_TRUE(exactReader.TryLoadArchiveLibrary(error)) << error.toStdString();
    EXPECT_TRUE(exactReader.OpenArchive(archive, pw));
}

// Installed, the programs sit in P/bin and the library in P/lib/brikavo; a
// loader that only tried the program folder and the system's path would end
// the installed game at its first skin.
TEST_F(ArchiveReaderTest, FindsTheLibraryInTheInstalledLayout)
{
    const QString bin = Dir.filePath(QStringLiteral("prefix/bin"));
    const QString lib = Dir.filePath(QStringLiteral("prefix/lib/brikavo"));
    ASSERT_TRUE(QDir().mkpath(bin) && QDir().mkpath(lib));
    ASSERT_TRUE(QFile::copy(QDir(QStringLiteral(BRIKAVO_APPDIR)).filePath(Settings.LibraryFileName),
        QDir(lib).filePath(Settings.LibraryFileName)));
    const QString archive = WriteArchive({ { "PARAMS.CFG", Bytes("10") } }, Settings.SkinPassword);
    TArchiveReader reader(Box, Settings.LibraryFileName, bin, Work);
    QString error;
    ASSERT_TRUE(reader.TryLoadArchiveLibrary(error)) << error.toStdString();
    ASSERT_TRUE(reader.OpenArchive(archive, Settings.SkinPassword));
    EXPECT_EQ(reader.ExtractMembers({ QStringLiteral("params.cfg") }).Written, 1);
    EXPECT_EQ(WorkFiles(), QSet<QString> { QStringLiteral("params.cfg") });
}

TEST(ArchiveSettings, DefaultsAreTheProgramsValues)
{
    const TArchiveSettings settings;
    EXPECT_EQ(settings.LibraryFileName, QStringLiteral("libunrar.so"));
    EXPECT_EQ(settings.SkinPassword, QStringLiteral("quobvadlemp"));
    EXPECT_EQ(settings.PicturePassword, QStringLiteral("zarmouflickteap"));
}

// A library that is missing, or one that lacks the entry points (zlib stands
// in for that), shows the box and reports the failure to the caller, which
// decides what is left to do (the game's main() ends with exit code 1); a
// reader without its library opens and extracts nothing.
class ArchiveLibraryMissing : public ::testing::TestWithParam<const char*> { };

TEST_P(ArchiveLibraryMissing, ShowsTheBoxAndReturnsTheFailure)
{
    const QString name = QString::fromUtf8(GetParam());
    TFakeErrorBox box;
    TArchiveReader reader(box, name, QStringLiteral(BRIKAVO_APPDIR), QDir::tempPath());
    EXPECT_FALSE(reader.LoadArchiveLibrary());
    EXPECT_EQ(box.Shown, (QStringList { "Error: Failed to load " + name }));
    EXPECT_FALSE(reader.OpenArchive(QStringLiteral("/nonexistent.pel"), QString()));
    EXPECT_EQ(reader.ExtractMembers({ QStringLiteral("a.txt") }).Written, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveLibraryMissing, ::testing::Values("libnot-there-unrar.so", "libz.so.1"), TCaseName {});

} // namespace
