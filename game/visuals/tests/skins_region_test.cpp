/*
 * Drives the region-mask reader and writer with bytes built in memory, then the folder loader with
 * files written to a temporary folder. The small helpers encode little-endian integers and stack
 * them into a length, a header and rectangles, so a test can bend one field and leave the rest
 * good. Good input is judged by the region that comes out, broken input by a table of cases that
 * all run through one parameterised test. The loader's tests read a recording message object to
 * see what was reported and where.
 */
#include "skins_fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

QByteArray U32(std::uint32_t v)
{
    // The bytes come out in little-endian order on any host: U32(100) is 64 00 00 00 in hex.
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray I32s(std::initializer_list<std::int32_t> values)
{
    QByteArray b;
    // The cast keeps the bit pattern, so a negative coordinate is stored in two's complement: -1
    // becomes FF FF FF FF.
    for (const std::int32_t v : values)
        b += U32(static_cast<std::uint32_t>(v));
    return b;
}

// Region data: header (size 32, type 1, count, buffer size, bounds) and rectangles.
QByteArray RegionData(
    std::uint32_t count, const QByteArray& rects, std::int32_t headerSize = 32, std::int32_t type = 1)
{
    // The buffer size follows the rectangles really given, whatever count claims, which lets a
    // case set the two against each other. The bounds stay zero even when rectangles follow, so a
    // good result has to come from the rectangles themselves.
    const QByteArray data = I32s({ headerSize, type, static_cast<std::int32_t>(count),
                                static_cast<std::int32_t>(rects.size()), 0, 0, 0, 0 })
        + rects;
    // The length counts the header and the rectangles but not itself: two rectangles give 32 + 2 *
    // 16 = 64, in a file of 68 bytes.
    return U32(static_cast<std::uint32_t>(data.size())) + data;
}

TEST(RegionFile, ShapeSurvivesWritingAndReading)
{
    // A bar with two tabs below it that start where the bar ends, at y 30. QRegion compares the
    // area covered, so the file may cut the shape into other rectangles and still pass.
    const QRegion shape = QRegion(0, 0, 300, 30) + QRegion(10, 30, 20, 10) + QRegion(250, 30, 50, 5);
    const TRegionFileResult result = ParseRegionFile(FormatRegionFile(shape), QStringLiteral("backgrn.msk"));
    ASSERT_TRUE(result.File) << result.Error.toStdString();
    EXPECT_TRUE(result.File->HasRegion);
    EXPECT_EQ(result.File->Region, shape);
}

TEST(RegionFile, RightAndBottomEdgesAreExclusive)
{
    // Each rectangle is left, top, right, bottom: 1, 2, 3, 5 covers x 1 to 2 and y 2 to 4, which
    // is the size 2 by 3 that QRegion takes below.
    const TRegionFileResult result
        = ParseRegionFile(RegionData(2, I32s({ 0, 0, 4, 2, 1, 2, 3, 5 })), QStringLiteral("x.msk"));
    ASSERT_TRUE(result.File);
    EXPECT_EQ(result.File->Region, QRegion(0, 0, 4, 2) + QRegion(1, 2, 2, 3));
    EXPECT_TRUE(result.File->Region.contains(QPoint(3, 1)));
    EXPECT_FALSE(result.File->Region.contains(QPoint(4, 1)));
}

TEST(RegionFile, LengthZeroMeansNoRegion)
{
    // A zero length settles the matter before any header is looked for, so the eight bytes after
    // it do no harm.
    const TRegionFileResult result = ParseRegionFile(U32(0) + "trailing", QStringLiteral("x.msk"));
    ASSERT_TRUE(result.File);
    EXPECT_FALSE(result.File->HasRegion);
    EXPECT_EQ(FormatRegionFile(std::nullopt), U32(0));
}

TEST(RegionFile, EmptyRectanglesAddNothing)
{
    // The first rectangle has its left equal to its right and the third is inside out, from 7 back
    // to 3. Neither is an error; only the 2 by 2 in the middle remains.
    const TRegionFileResult result = ParseRegionFile(
        RegionData(3, I32s({ 5, 5, 5, 9, 0, 0, 2, 2, 7, 7, 3, 3 })), QStringLiteral("x.msk"));
    ASSERT_TRUE(result.File);
    EXPECT_EQ(result.File->Region, QRegion(0, 0, 2, 2));
}

// Name becomes the end of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct TDamagedCase {
    const char* Name;
    QByteArray Bytes;
    const char* ErrorPart;
};

// Googletest finds this overload through the argument's namespace and prints the name instead of
// the struct's raw bytes.
void PrintTo(const TDamagedCase& c, std::ostream* os)
{
    *os << c.Name;
}

std::vector<TDamagedCase> DamagedCases()
{
    const QByteArray one = I32s({ 0, 0, 1, 1 });
    // Both maximum cases catch 32-bit arithmetic: a length of 4294967295 plus its own 4 bytes
    // would wrap to 3, and that count times 16 would wrap as well. The huge rectangle is
    // 4294967295 wide, more than an int can hold.
    return {
        { "Empty", QByteArray(), "too short" },
        { "ThreeBytes", QByteArray(3, '\1'), "too short" },
        { "LengthBeyondTheFile", U32(100) + QByteArray(10, '\0'), "says 100 bytes" },
        { "LengthAtUint32Max", U32(0xFFFFFFFF) + QByteArray(40, '\0'), "says 4294967295 bytes" },
        { "ShorterThanHeader", U32(8) + QByteArray(8, '\0'), "shorter than its header" },
        { "WrongHeaderSize", RegionData(1, one, 40), "not a rectangle list" },
        { "WrongType", RegionData(1, one, 32, 2), "not a rectangle list" },
        { "MoreRectanglesThanData", RegionData(2, one), "claims 2 rectangles, its data holds 1" },
        { "CountAtUint32Max", RegionData(0xFFFFFFFF, one), "claims 4294967295 rectangles" },
        { "HugeCoordinates",
            RegionData(1,
                I32s({ std::numeric_limits<std::int32_t>::min(), 0, std::numeric_limits<std::int32_t>::max(),
                    1 })),
            "rectangle 1 lies outside" },
    };
}

class DamagedRegionFiles : public testing::TestWithParam<TDamagedCase> { };

TEST_P(DamagedRegionFiles, RefusedWithTheFileNamed)
{
    const TRegionFileResult result = ParseRegionFile(GetParam().Bytes, QStringLiteral("backgrn.msk"));
    EXPECT_FALSE(result.File);
    EXPECT_TRUE(result.Error.startsWith(QStringLiteral("backgrn.msk: "))) << result.Error.toStdString();
    EXPECT_TRUE(result.Error.contains(QString::fromUtf8(GetParam().ErrorPart))) << result.Error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedRegionFiles, testing::ValuesIn(DamagedCases()),
    [](const testing::TestParamInfo<TDamagedCase>& info) { return std::string(info.param.Name); });

// Every truncation of a good file is refused or read, never read past its end.
TEST(RegionFile, EveryTruncationIsHandled)
{
    const QByteArray good = FormatRegionFile(QRegion(0, 0, 9, 9) + QRegion(3, 9, 2, 2));
    // Stopping before good.size() leaves out the whole file. Cuts of up to three bytes lack the
    // length, and later ones hold a length that promises more than is left.
    for (qsizetype n = 0; n < good.size(); ++n) {
        const TRegionFileResult result = ParseRegionFile(good.left(n), QStringLiteral("t.msk"));
        EXPECT_FALSE(result.File) << n;
    }
}

class LoadRegionFromFolder : public testing::Test {
protected:
    void Write(const QString& name, const QByteArray& bytes)
    {
        // The file is closed when this function returns, so the bytes are on disk before a test
        // calls the loader.
        QFile file(Dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QTemporaryDir Dir;
    TRecordingMessages Messages;
};

TEST_F(LoadRegionFromFolder, MissingFileSaysSoAtTheFixedPlace)
{
    EXPECT_FALSE(LoadRegion(QDir(Dir.path()), QStringLiteral("backgrn.msk"), Messages));
    EXPECT_EQ(Messages.Texts, QStringList { QStringLiteral("Can not found backgrn.msk") });
    ASSERT_EQ(Messages.Positions.size(), 1u);
    EXPECT_EQ(Messages.Positions[0], QPoint(250, 250));
}

TEST_F(LoadRegionFromFolder, DamagedFileIsReportedAndGivesNoRegion)
{
    // A length of 50 with nothing after it: the parser's own message has to reach the user
    // unchanged at its start.
    Write(QStringLiteral("backgrns.msk"), U32(50));
    EXPECT_FALSE(LoadRegion(QDir(Dir.path()), QStringLiteral("backgrns.msk"), Messages));
    ASSERT_EQ(Messages.Texts.size(), 1);
    EXPECT_TRUE(Messages.Texts[0].startsWith(QStringLiteral("backgrns.msk: says 50 bytes")));
}

TEST_F(LoadRegionFromFolder, GoodFileGivesItsShapeQuietly)
{
    Write(QStringLiteral("backgrnh.msk"), FormatRegionFile(QRegion(2, 3, 40, 50)));
    const auto file = LoadRegion(QDir(Dir.path()), QStringLiteral("backgrnh.msk"), Messages);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Region.boundingRect(), QRect(2, 3, 40, 50));
    EXPECT_TRUE(Messages.Texts.isEmpty());
}

} // namespace
