// Picture sets unpacked from real archives through the archive library.
#include "archivesettings.h"
#include "archiveunpacker.h"
#include "rarwriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TFixedClock final : public IClock {
public:
    std::int64_t SecondsSinceEpoch() const override { return 1'700'000'000; }
};

class TFailingBox final : public IArchiveErrorBox {
public:
    void ShowError(const QString& caption, const QString& text) override
    {
        ADD_FAILURE() << caption.toStdString() << ": " << text.toStdString();
    }
};

rar5::TPackMember Member(const std::string& name, const std::string& data)
{
    return { name, std::vector<std::uint8_t>(data.begin(), data.end()) };
}

class PictureArchiveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        ASSERT_TRUE(QDir(Dir.path()).mkdir("work"));
    }

    std::string WriteSet(const char* name, const std::vector<rar5::TPackMember>& members)
    {
        rar5::TPackOptions options;
        options.Password = Settings.PicturePassword.toStdString();
        options.EncryptHeaders = true;
        options.KdfCount = 10; // quick; the count is read from the archive
        const auto bytes = rar5::WriteArchive(members, options);
        QFile file(Dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        return file.fileName().toStdString();
    }

    QStringList WorkFiles() const { return QDir(Work).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir Dir;
    QString Work = Dir.filePath("work");
    TArchiveSettings Settings;
    TFailingBox Box;
    TFixedClock Clock;
    TArchiveUnpacker Unpacker { Box, Settings.LibraryFileName, QStringLiteral(BRIKAVO_APPDIR), Work };
    TPictureSets Sets { Unpacker, Clock, Work.toStdString(), Settings.PicturePassword.toStdString() };
};

// Only the count and the pictures it counts come out, in whatever case they
// are stored and wherever the count stands in the archive; the rest is named
// in the notice.
TEST_F(PictureArchiveTest, TheCountedPicturesAreUnpackedAndNothingElse)
{
    const std::string set = WriteSet("nature.lpc",
        { Member("1.JPG", "one"), Member("README.TXT", "extra"), Member("2.jpg", "two"),
            Member("3.JPG", "not counted"), Member("libunrar.so", "code"), Member("Nmb.Cfg", "2\r\n") });
    const TPictureChoice choice = Sets.UnpackPictureSet(set);
    ASSERT_TRUE(choice.Result.Ok()) << choice.Result.Message();
    EXPECT_EQ(Sets.PictureCount(), 2);
    EXPECT_EQ(WorkFiles(), (QStringList { "1.jpg", "2.jpg", "nmb.cfg" }));
    EXPECT_TRUE(choice.Picture == "1.jpg" || choice.Picture == "2.jpg");
    EXPECT_NE(choice.Notice.find("\"README.TXT\", \"3.JPG\", \"libunrar.so\""), std::string::npos)
        << choice.Notice;
}

TEST_F(PictureArchiveTest, WrongPasswordOrMissingSetUnpacksNothing)
{
    rar5::TPackOptions options;
    options.Password = "not the setting";
    options.KdfCount = 10;
    const auto bytes = rar5::WriteArchive({ Member("NMB.CFG", "1"), Member("1.JPG", "one") }, options);
    QFile file(Dir.filePath("locked.lpc"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    file.close();

    const TResult locked = Sets.UnpackSet(file.fileName().toStdString());
    ASSERT_FALSE(locked.Ok());
    EXPECT_NE(locked.Message().find("locked.lpc"), std::string::npos);
    EXPECT_TRUE(WorkFiles().isEmpty());
    EXPECT_FALSE(Sets.UnpackSet(Dir.filePath("absent.lpc").toStdString()).Ok());
    EXPECT_EQ(Sets.PickPicture(), "");
}

// A working folder that cannot take the files (here a file stands where the
// folder should be, which stops root too) is named with the system's reason,
// not reported as a damaged or locked picture set.
TEST_F(PictureArchiveTest, AFailedWriteIsNamedAsSuchNotAsADamagedSet)
{
    const std::string set = WriteSet("nature.lpc", { Member("NMB.CFG", "1\r\n"), Member("1.JPG", "one") });
    ASSERT_TRUE(QDir(Work).removeRecursively());
    QFile blocker(Work);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    const TResult result = Sets.UnpackSet(set);
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.Message().find("Cannot write"), std::string::npos) << result.Message();
    EXPECT_NE(result.Message().find(Work.toStdString()), std::string::npos) << result.Message();
    EXPECT_EQ(result.Message().find("damaged"), std::string::npos) << result.Message();
    // The count asked again at start-up gives the same cause.
    EXPECT_EQ(Sets.ReadPictureCount().Message(), result.Message());
}

} // namespace
