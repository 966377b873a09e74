/*
 * Builds small password-protected RAR archives with the test writer, loads them as skins through
 * the archive library, and checks both the result and what is left in the work folder. A case
 * decides how WriteSkin stores the members and which password the loader gets; ErrorPart then
 * selects the success or the failure checks. A separate test loads a damaged archive. Archives are
 * kept in a folder of their own, because the tests compare the work folder's contents.
 */
#include "rarwriter.h"
#include "skinloader.h"
#include "skins_fixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A box raised through the reader fails the running test, so an expected load failure has to
// arrive in the result's Error instead.
class TNoErrorBox final : public IArchiveErrorBox {
public:
    void ShowError(const QString& caption, const QString& text) override
    {
        ADD_FAILURE() << caption.toStdString() << ": " << text.toStdString();
    }
};

struct TArchiveCase {
    const char* Name;
    bool EncryptHeaders;
    const char* LowerCaseMember; // stored in lower case: not found
    const char* ReadPassword;
    const char* ErrorPart; // nullptr: loads
};

void PrintTo(const TArchiveCase& c, std::ostream* os)
{
    *os << c.Name;
}

class RealSkinArchives : public testing::TestWithParam<TArchiveCase> {
protected:
    QString WriteSkin(const QMap<QString, QByteArray>& members, const TArchiveCase& c)
    {
        std::vector<rar5::TPackMember> packed;
        for (auto it = members.begin(); it != members.end(); ++it) {
            // The name must equal the map key exactly to match; that member keeps its key's
            // spelling while the others are stored in upper case.
            const bool lower = c.LowerCaseMember != nullptr && it.key() == QLatin1String(c.LowerCaseMember);
            packed.push_back({ (lower ? it.key() : it.key().toUpper()).toStdString(),
                std::vector<std::uint8_t>(it->begin(), it->end()) });
        }
        rar5::TPackOptions options;
        options.Password = "quobvadlemp";
        options.EncryptHeaders = c.EncryptHeaders;
        options.KdfCount = 10; // quick; the count is stored in the archive
        options.Seed = 7;
        const std::vector<std::uint8_t> bytes = rar5::WriteArchive(packed, options);
        QFile file(Archives.filePath(QStringLiteral("small.pel")));
        // EXPECT rather than ASSERT, since ASSERT needs a function that returns void.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        // The QFile closes as it goes out of scope, which flushes the bytes before the caller
        // loads the path.
        return file.fileName();
    }

    QTemporaryDir Work, Archives;
    TNoErrorBox ErrorBox;
    TSkinArchiveReader Reader { ErrorBox, QStringLiteral("libunrar.so"), QStringLiteral(BRIKAVO_APPDIR) };
    TRecordingMessages Messages;
    TContainerForm Container;
};

TEST_P(RealSkinArchives, LoadThroughTheArchiveLibrary)
{
    const TArchiveCase& c = GetParam();
    const QString path = WriteSkin(SkinMembers(240), c);
    TSkinLoader loader(Reader, Messages, QDir(Work.path()));
    const TSkinLoadResult result = loader.LoadSkin(path, QString::fromLatin1(c.ReadPassword), Container);
    const QStringList files = QDir(Work.path()).entryList(QDir::Files, QDir::Name);
    if (c.ErrorPart == nullptr) {
        ASSERT_TRUE(result.Skin) << result.Error.toStdString();
        EXPECT_EQ(result.Skin->MainPicture.width(), 240);
        EXPECT_EQ(result.Skin->Layout, FixtureLayout());
        // QImage equality also compares the pixel format, so the mask is converted before the
        // comparison.
        EXPECT_EQ(Container.MaskImage.convertToFormat(QImage::Format_RGB32), MainMask4x4());
        EXPECT_EQ(files,
            QStringList({ QStringLiteral("aboutpel.jpg"), QStringLiteral("backgrnh.msk"),
                QStringLiteral("backgrns.msk"), QStringLiteral("recform.bmp") }));
    } else {
        EXPECT_FALSE(result.Skin);
        EXPECT_TRUE(result.Error.contains(QString::fromLatin1(c.ErrorPart))) << result.Error.toStdString();
        // A failed load must not leave a mask behind, even when a single member is the cause, as
        // in LowerCaseMember.
        EXPECT_TRUE(Container.MaskImage.isNull());
    }
}

INSTANTIATE_TEST_SUITE_P(Archives, RealSkinArchives,
    testing::Values(TArchiveCase { "Plain", false, nullptr, "quobvadlemp", nullptr },
        TArchiveCase { "EncryptedHeaders", true, nullptr, "quobvadlemp", nullptr },
        TArchiveCase { "WrongPassword", false, nullptr, "something else", "Can not open mainform.bmp" },
        TArchiveCase { "WrongPasswordEncryptedHeaders", true, nullptr, "", "Can not open mainform.bmp" },
        TArchiveCase { "LowerCaseMember", false, "b_set.bmp", "quobvadlemp", "Can not open b_set.bmp" }),
    [](const testing::TestParamInfo<TArchiveCase>& info) { return std::string(info.param.Name); });

TEST(RealSkinArchive, DamagedArchiveFailsTheLoadCleanly)
{
    QTemporaryDir work, archives;
    const QString path = archives.filePath(QStringLiteral("broken.pel"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The explicit length of 8 keeps the trailing zero byte, which a plain C string would drop;
    // with the 64 filler bytes the file has 72.
    file.write(QByteArray("Rar!\x1a\x07\x01\x00", 8) + QByteArray(64, '\x5a'));
    // The file object lives to the end of the test, so without this the bytes could still be
    // buffered when the loader reads the path.
    file.close();
    TNoErrorBox errorBox;
    TSkinArchiveReader reader(errorBox, QStringLiteral("libunrar.so"), QStringLiteral(BRIKAVO_APPDIR));
    TRecordingMessages messages;
    TContainerForm container;
    TSkinLoader loader(reader, messages, QDir(work.path()));
    const TSkinLoadResult result = loader.LoadSkin(path, QStringLiteral("quobvadlemp"), container);
    EXPECT_FALSE(result.Skin);
    EXPECT_TRUE(QDir(work.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
