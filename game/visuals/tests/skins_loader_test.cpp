/*
 * Runs the skin loader against an archive in memory and two real temporary folders, one holding an
 * empty archive file to be found and one to unpack into. A test first changes Archive.Members or
 * the work folder, then calls Load, which fills Container and returns a skin or an error, and then
 * looks at the result, the files left and the messages. Each test gets a fresh fixture, but a
 * second Load within a test meets the state the first one left.
 */
#include "skinloader.h"
#include "skins_fixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Must equal the password TMemoryArchive starts with, or nothing is unpacked.
const QString Password = QStringLiteral("quobvadlemp");

class SkinLoaderFixture : public testing::Test {
protected:
    SkinLoaderFixture()
    {
        Work = QDir(WorkDir.path());
        Archive.Members = SkinMembers(300);
        // The loader checks that the archive exists; the fake reads from memory.
        QFile skin(SkinsDir.filePath(QStringLiteral("small.pel")));
        skin.open(QIODevice::WriteOnly);
        SkinPath = skin.fileName();
    }

    [[nodiscard]] TSkinLoadResult Load() { return Loader.LoadSkin(SkinPath, Password, Container); }
    // Sorted by name, so a list compared with this must be in name order too, as KeptFiles is.
    [[nodiscard]] QStringList Files() const { return Work.entryList(QDir::Files, QDir::Name); }
    void Touch(const QString& name, const QByteArray& bytes = "old")
    {
        QFile file(Work.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }

    QTemporaryDir WorkDir, SkinsDir;
    QDir Work;
    QString SkinPath;
    TMemoryArchive Archive;
    TRecordingMessages Messages;
    TContainerForm Container;
    // Stays last: members are built in the order of their declaration, and this one is built from
    // Archive, Messages and WorkDir.
    TSkinLoader Loader { Archive, Messages, QDir(WorkDir.path()) };
};

const QStringList KeptFiles = { QStringLiteral("aboutpel.jpg"), QStringLiteral("backgrnh.msk"),
    QStringLiteral("backgrns.msk"), QStringLiteral("recform.bmp") };

TEST_F(SkinLoaderFixture, LoadsEveryPartAndKeepsOnlyTheFourFilesOtherWindowsNeed)
{
    const TSkinLoadResult result = Load();
    ASSERT_TRUE(result.Skin) << result.Error.toStdString();
    EXPECT_EQ(result.Skin->MainPicture.size(), QSize(300, 40));
    EXPECT_EQ(result.Skin->Layout, FixtureLayout());
    ASSERT_TRUE(result.Skin->MainRegion);
    EXPECT_EQ(result.Skin->MainRegion->Region, QRegion(0, 0, 300, 30) + QRegion(10, 30, 20, 10));
    EXPECT_EQ(Files(), KeptFiles);
    EXPECT_TRUE(Messages.Texts.isEmpty());
    // Both member lists, exactly as the archive is asked for them.
    ASSERT_EQ(Archive.Requests.size(), 2);
    EXPECT_EQ(Archive.Requests[0],
        QStringLiteral(
            "mainform.bmp;recform.bmp;backgrn.msk;params.cfg;aboutpel.jpg;backgrns.msk;backgrnh.msk"));
    // 35 separators mean 36 names, the 32 strips and 4 masks.
    EXPECT_EQ(Archive.Requests[1].count(u';'), 35);
    EXPECT_TRUE(Archive.Requests[1].startsWith(QStringLiteral("b_start.bmp;b_stop.bmp;")));
    EXPECT_TRUE(
        Archive.Requests[1].endsWith(QStringLiteral(";msk_main.bmp;msk_help.bmp;msk_setf.bmp;msk_hlpf.bmp")));
}

TEST_F(SkinLoaderFixture, StripsAndMasksGoToTheirComponents)
{
    ASSERT_TRUE(Load().Skin);
    // The third cell of the first strip: tag 1, cell 2, so (5, 140, 199).
    EXPECT_EQ(Container.StartPicClip.Picture.pixel(2, 0), CellColour(1, 2));
    EXPECT_EQ(Container.MinClosePicClip.CellRect(3), QRect(1, 1, 1, 1));
    EXPECT_EQ(Container.GamePauseRecPicClip.Picture.size(), QSize(1, 2));
    // Tag 32 is the last strip's, so together with tag 1 above both ends of the member order are
    // checked.
    EXPECT_EQ(Container.HelpClose.Picture.pixel(0, 0), CellColour(32, 0));
    EXPECT_EQ(Container.MaskImage.pixel(1, 0), 0xFF0000FFu);
    EXPECT_EQ(Container.MaskImageSH.size(), QSize(4, 1));
    EXPECT_EQ(Container.SetMaskImage.size(), QSize(2, 1));
    EXPECT_EQ(Container.HelpMaskImage.size(), QSize(1, 2));
}

// The masks are kept in whatever format holds their colours in the least
// memory; every pixel must read as the file has it.
TEST_F(SkinLoaderFixture, MasksKeepEveryColourOfTheirFiles)
{
    // 300 colours do not fit a colour table; a near-copy of them must not do.
    QImage manyColours(300, 2, QImage::Format_RGB32);
    // x / 256 in green keeps the columns past 255 apart: 299 gives red 43 and green 1, not the
    // colour of column 43. The second row differs by one step of blue, which makes 600 colours,
    // more than the 256 an 8-bit index can tell apart.
    for (int x = 0; x < manyColours.width(); ++x) {
        manyColours.setPixel(x, 0, qRgb(x % 256, x / 256, 7));
        manyColours.setPixel(x, 1, qRgb(x % 256, x / 256, 8));
    }
    Archive.Members[QStringLiteral("msk_hlpf.bmp")] = BmpBytes(manyColours);
    ASSERT_TRUE(Load().Skin);

    const std::pair<const QImage*, QImage> cases[] = {
        { &Container.MaskImage, MainMask4x4() },
        { &Container.MaskImageSH, LauncherMask4x1() },
        { &Container.HelpMaskImage, manyColours },
    };
    // Compared through pixel(), since an indexed image and an RGB32 one are unequal as images even
    // when their colours agree.
    for (const auto& [loaded, expected] : cases) {
        ASSERT_EQ(loaded->size(), expected.size());
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                ASSERT_EQ(loaded->pixel(x, y), expected.pixel(x, y)) << x << "," << y;
    }
    EXPECT_EQ(Container.MaskImage.format(), QImage::Format_Indexed8) << "a few colours take a byte a pixel";
    EXPECT_EQ(Container.HelpMaskImage.format(), QImage::Format_RGB32);
}

TEST_F(SkinLoaderFixture, ControlsLandAtThePictureCornerPlusTheirValues)
{
    const TSkinLoadResult result = Load();
    ASSERT_TRUE(result.Skin);
    const TSkinPlaces places = PlaceControls(result.Skin->Layout, QPoint(0, 0), Container);
    EXPECT_EQ(places.Caption, QPoint(101, 102));
    EXPECT_EQ(places.Score, QPoint(106, 107));
    EXPECT_EQ(places.Level, QPoint(110, 111));
    EXPECT_EQ(places.Minimize, QRect(114, 115, 1, 1));
    EXPECT_EQ(places.Close, QRect(116, 117, 1, 1));
    EXPECT_EQ(places.Field, QPoint(118, 119));
    EXPECT_EQ(places.Preview, QPoint(120, 121));
    EXPECT_EQ(places.Send, QRect(122, 123, 1, 1));
    EXPECT_EQ(places.ButtonSurface, QRect(1, 1, 4, 4));
    EXPECT_EQ(places.LauncherSurface, QRect(10, 1, 4, 1));
    EXPECT_EQ(std::vector<int>({ places.DragLeft, places.DragTop, places.DragRight, places.DragBottom }),
        std::vector<int>({ 124, 125, 126, 127 }));
    TSkinLayout keys = result.Skin->Layout;
    // The fixture has 0 for these key offsets, so each gets a number of its own here and a mix-up
    // of two would show.
    keys.LeftKeyX = 3, keys.LeftKeyY = 4, keys.RotateKeyX = 5, keys.RotateKeyY = 6;
    keys.RightKeyX = 7, keys.RightKeyY = 8, keys.DropKeyX = 9, keys.DropKeyY = 10;
    const TSkinPlaces keyPlaces = PlaceControls(keys, QPoint(0, 0), Container);
    // Surface at (1, 1); Left at (0, 1), Rotate (1, 1), Right (2, 1), Drop (3, 1) on it.
    EXPECT_EQ(keyPlaces.LeftKey, QPoint(4, 6));
    // Surface, button and key offset add up: 1 + 1 + 5 = 7 across and 1 + 1 + 6 = 8 down.
    EXPECT_EQ(keyPlaces.RotateKey, QPoint(7, 8));
    EXPECT_EQ(keyPlaces.RightKey, QPoint(10, 10));
    EXPECT_EQ(keyPlaces.DropKey, QPoint(13, 12));
    // The corner is added on top: 1 + 5 = 6 and 1 + 7 = 8 for the surface, 127 + 7 = 134 for the
    // drag edge.
    const TSkinPlaces shifted = PlaceControls(result.Skin->Layout, QPoint(5, 7), Container);
    EXPECT_EQ(shifted.ButtonSurface.topLeft(), QPoint(6, 8));
    EXPECT_EQ(shifted.DragBottom, 134);
}

TEST_F(SkinLoaderFixture, OldMenuShapesAndLeftoversGoBeforeTheLoad)
{
    Archive.Members.remove(QStringLiteral("backgrnh.msk"));
    // The archive no longer has this member, so the old file can only be gone afterwards if the
    // loader deletes it. The load must also succeed without a new one.
    Touch(QStringLiteral("backgrnh.msk"));
    Touch(QStringLiteral("params.cfg"));
    ASSERT_TRUE(Load().Skin);
    EXPECT_FALSE(Work.exists(QStringLiteral("backgrnh.msk")));
    EXPECT_FALSE(Work.exists(QStringLiteral("params.cfg")));
}

TEST_F(SkinLoaderFixture, RegionWithLengthZeroGivesARectangularWindow)
{
    Archive.Members[QStringLiteral("backgrn.msk")] = FormatRegionFile(std::nullopt);
    const TSkinLoadResult result = Load();
    // The region file was there and read, so MainRegion is set, and HasRegion tells that it holds
    // no shape. A missing file leaves MainRegion itself empty.
    ASSERT_TRUE(result.Skin && result.Skin->MainRegion);
    EXPECT_FALSE(result.Skin->MainRegion->HasRegion);
}

TEST_F(SkinLoaderFixture, MissingRegionIsReportedAndTheLoadGoesOn)
{
    Archive.Members.remove(QStringLiteral("backgrn.msk"));
    const TSkinLoadResult result = Load();
    ASSERT_TRUE(result.Skin);
    EXPECT_FALSE(result.Skin->MainRegion);
    // Reported through the messages and not as a load error, unlike the members dropped in
    // FailureCases.
    EXPECT_EQ(Messages.Texts, QStringList { QStringLiteral("Can not found backgrn.msk") });
    EXPECT_EQ(Files(), KeptFiles);
}

// A failed load: what breaks it, and a part of the error text.
struct TFailureCase {
    const char* Name;
    std::function<void(TMemoryArchive&)> Break;
    const char* ErrorPart;
};

void PrintTo(const TFailureCase& c, std::ostream* os)
{
    *os << c.Name;
}

std::vector<TFailureCase> FailureCases()
{
    // Both helpers return functions that run after this one has ended, so they capture by value;
    // member may stay a pointer because the callers pass string literals.
    const auto drop = [](const char* member) {
        return [member](TMemoryArchive& a) { a.Members.remove(QString::fromLatin1(member)); };
    };
    const auto set = [](const char* member, QByteArray bytes) {
        return [member, bytes](TMemoryArchive& a) { a.Members[QString::fromLatin1(member)] = bytes; };
    };
    // The cases break both requests: main picture and layout belong to the first, strips and masks
    // to the second, when the first group is already unpacked. The error part tells a member that
    // is not there, with Can not open, from one that does not decode, with its name and a colon. A
    // wrong password is noticed by the lack of the main picture.
    return {
        { "WrongPassword", [](TMemoryArchive& a) { a.Password = QStringLiteral("other"); },
            "mainform.bmp of the skin" },
        { "NoMainPicture", drop("mainform.bmp"), "Can not open mainform.bmp" },
        { "MainPictureNotAPicture", set("mainform.bmp", "garbage"), "mainform.bmp: " },
        { "NoLayout", drop("params.cfg"), "Can not open params.cfg" },
        { "BadLayoutLine", set("params.cfg", LayoutText({ "1 // only one line" })),
            "params.cfg: has 1 lines" },
        { "NoStrip", drop("b_left.bmp"), "Can not open b_left.bmp" },
        { "NoMask", drop("msk_hlpf.bmp"), "Can not open msk_hlpf.bmp" },
        { "StripNotAPicture", set("bh_fig.bmp", QByteArray(100, '\x42')), "bh_fig.bmp: " },
        // Member names are matched in lower case only: an upper-case name is another member.
        { "MemberOfAnotherCase",
            [](TMemoryArchive& a) {
                a.Members[QStringLiteral("B_SET.BMP")] = a.Members.take(QStringLiteral("b_set.bmp"));
            },
            "Can not open b_set.bmp" },
    };
}

class FailedSkinLoads : public SkinLoaderFixture, public testing::WithParamInterface<TFailureCase> { };

TEST_P(FailedSkinLoads, KeepThePreviousSkinAndLeaveNoTransientFiles)
{
    // A good load first, so that the container holds a skin which the failed one could damage.
    ASSERT_TRUE(Load().Skin);
    const QImage oldStart = Container.StartPicClip.Picture;
    Archive.Members = SkinMembers(200);
    // Another tag and larger cells than in the first skin, so the new strip cannot replace the old
    // one unseen.
    Archive.Members[QStringLiteral("b_start.bmp")] = BmpBytes(MakeStrip(77, 3, 1, 2, 2));
    // Comes after the new members are set, or they would undo the damage.
    GetParam().Break(Archive);
    const TSkinLoadResult result = Load();
    EXPECT_FALSE(result.Skin);
    EXPECT_TRUE(result.Error.contains(QString::fromUtf8(GetParam().ErrorPart))) << result.Error.toStdString();
    EXPECT_EQ(Container.StartPicClip.Picture, oldStart);
    // Only checks that no other file is left; a failed load may leave fewer than the four.
    for (const QString& file : Files())
        EXPECT_TRUE(KeptFiles.contains(file)) << file.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Skins, FailedSkinLoads, testing::ValuesIn(FailureCases()),
    [](const testing::TestParamInfo<TFailureCase>& info) { return std::string(info.param.Name); });

TEST_F(SkinLoaderFixture, MissingArchiveIsNamedAndNothingIsUnpacked)
{
    // The fake ignores the path and would unpack anyway, so the empty Requests shows that the
    // loader looks for the file first.
    const TSkinLoadResult result
        = Loader.LoadSkin(SkinsDir.filePath(QStringLiteral("gone.pel")), Password, Container);
    EXPECT_FALSE(result.Skin);
    EXPECT_TRUE(result.Error.contains(QStringLiteral("gone.pel does not exist")))
        << result.Error.toStdString();
    EXPECT_TRUE(Archive.Requests.isEmpty());
    EXPECT_TRUE(Files().isEmpty());
}

} // namespace
