// The skin checker must name each kind of fault a skin author can make,
// accept and refuse exactly the layouts the game does, and the two file
// formats it reads must survive any bytes.

#include "region.h"
#include "regionfile.h"
#include "skincheck.h"
#include "skinlayout.h"
#include "skinparams.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace skintools;

// The build must define BRIKAVO_DATASTAGE as a string literal; the fixture copies its skin from
// Skins/standard beneath that folder.
const QString Stage = BRIKAVO_DATASTAGE;

// A copy of the standard skin's members that a case then damages.
class SkinFixture {
public:
    // Copies plain files only, not subfolders. The copy results are not looked at here;
    // AreReportedByName first asserts that the undamaged copy passes.
    SkinFixture()
    {
        const QDir source(Stage + "/Skins/standard");
        for (const QString& name : source.entryList(QDir::Files))
            QFile::copy(source.filePath(name), Folder.filePath(name));
    }
    QString Path(const QString& name) const { return Folder.filePath(name); }

    void ReplaceParam(int line, const QString& value) const
    {
        QFile file(Path("params.cfg"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n");
        file.close();
        // The added "//" keeps the line well formed, since a line without that marker is refused
        // for its own reason. Even an empty value therefore tests the value and not the missing
        // comment.
        lines[line] = value + " // changed";
        WriteText("params.cfg", lines.join("\r\n"));
    }
    void WriteText(const QString& name, const QString& text) const
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }
    // The conversion to RGB32 matters because setPixel on a picture with a palette takes an index,
    // not a colour. BMP stores the pixels without loss, so those the change leaves alone keep the
    // exact colours the masks depend on.
    void Paint(const QString& name, const std::function<void(QImage&)>& change) const
    {
        QImage image(Path(name));
        image = image.convertToFormat(QImage::Format_RGB32);
        change(image);
        ASSERT_TRUE(image.save(Path(name), "BMP"));
    }

private:
    // Must stay declared before Folder, which is initialised from its path. Its destructor deletes
    // the folder, so each case damages a copy of its own.
    QTemporaryDir Temp;
    QDir Folder { Temp.path() };
};

// Name becomes the end of the test's name, so it must be unique in the suite and hold only
// letters, digits and underscores. Damage can take a const fixture because the helpers change
// files on disk, not the object.
struct TFaultCase {
    const char* Name;
    std::function<void(const SkinFixture&)> Damage;
    const char* Expected; // part of the fault text
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TFaultCase; without it a failure would print the struct's raw bytes.
void PrintTo(const TFaultCase& c, std::ostream* out)
{
    *out << c.Name;
}

class SkinCheckFaults : public testing::TestWithParam<TFaultCase> { };

TEST_P(SkinCheckFaults, AreReportedByName)
{
    SkinFixture skin;
    ASSERT_TRUE(CheckSkinFolder(skin.Path("")).Ok()) << "the undamaged fixture must pass";
    GetParam().Damage(skin);
    const TSkinReport report = CheckSkinFolder(skin.Path(""));
    // One kind of damage may cause several faults, so the test asks only that the expected text
    // occurs somewhere in the joined list.
    std::string all;
    for (const std::string& fault : report.Faults)
        all += fault + "\n";
    EXPECT_NE(all.find(GetParam().Expected), std::string::npos) << "faults were:\n" << all;
}

// The masks with 0xFFFFFF drop the alpha byte, so only red, green and blue decide: qRgb(0, 128, 0)
// is 0xFF008000 and is compared as 0x008000.
void ReplaceColour(QImage& image, QRgb from, QRgb to)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (from & 0xFFFFFF))
                image.setPixel(x, y, to);
}

// Writes a well-formed region file of the wrong shape, so that the fault must come from comparing
// the shape and not from decoding the file.
void WriteRegion(const SkinFixture& skin, const char* name, const QRegion& region)
{
    QFile file(skin.Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(FormatRegionFile(region));
}

// Several cases sit just past a limit: ShortParams writes 108 lines where 109 values are needed,
// and $7FFFFFFF is 2147483647, which fits a signed 32-bit number but is no usable coordinate. The
// broken bitmap keeps the "BM" signature and has nothing valid after it.
INSTANTIATE_TEST_SUITE_P(Damaged, SkinCheckFaults,
    testing::Values(
        TFaultCase { "MissingMember", [](const SkinFixture& s) { QFile::remove(s.Path("b_left.bmp")); },
            "missing member b_left.bmp" },
        TFaultCase { "MissingRegion", [](const SkinFixture& s) { QFile::remove(s.Path("backgrnh.msk")); },
            "missing member backgrnh.msk" },
        TFaultCase { "ShortParams",
            [](const SkinFixture& s) { s.WriteText("params.cfg", QString("1 //\r\n").repeated(108)); },
            "params.cfg does not give 109 values" },
        TFaultCase {
            "ValueNotANumber", [](const SkinFixture& s) { s.ReplaceParam(40, "forty"); }, "params.cfg, line 41:" },
        TFaultCase { "ButtonOutsideSurface", [](const SkinFixture& s) { s.ReplaceParam(LeftX, "130"); },
            "button Left (b_left.bmp)" },
        TFaultCase { "ColourMissingFromMask",
            [](const SkinFixture& s) {
                s.Paint("msk_main.bmp",
                    [](QImage& m) { ReplaceColour(m, qRgb(0, 128, 0), qRgb(255, 255, 255)); });
            },
            "button colour (0, 128, 0) of Left is missing from msk_main.bmp" },
        TFaultCase { "ColourOutsideItsButton",
            [](const SkinFixture& s) {
                // One stray pixel, one step in from the bottom-right corner, must be enough; the
                // rest of the mask stays as it was.
                s.Paint("msk_setf.bmp",
                    [](QImage& m) { m.setPixel(m.width() - 2, m.height() - 2, qRgb(0, 0, 255)); });
            },
            "colour (0, 0, 255) of msk_setf.bmp reaches outside its button" },
        TFaultCase { "TopLeftPixelIsAButton",
            [](const SkinFixture& s) {
                s.Paint("msk_help.bmp", [](QImage& m) { m.setPixel(0, 0, qRgb(255, 0, 0)); });
            },
            "top-left pixel of msk_help.bmp" },
        TFaultCase { "KeyPointMissesButton", [](const SkinFixture& s) { s.ReplaceParam(DropKeyX, "0"); },
            "key point of button Drop" },
        TFaultCase { "MainRegionDoesNotMatchPicture",
            [](const SkinFixture& s) {
                WriteRegion(s, "backgrn.msk", QRegion(0, 0, 300, 400));
            },
            "region backgrn.msk does not match mainform.bmp" },
        TFaultCase { "MenuRegionDoesNotMatchMask",
            [](const SkinFixture& s) {
                WriteRegion(s, "backgrns.msk", QRegion(0, 0, 100, 100));
            },
            "region backgrns.msk does not match msk_setf.bmp" },
        TFaultCase { "BrokenBitmap", [](const SkinFixture& s) { s.WriteText("status.bmp", "BM not really"); },
            "status.bmp is not a readable bitmap" },
        TFaultCase {
            "FieldOffThePicture", [](const SkinFixture& s) { s.ReplaceParam(FieldY, "300"); }, "the field" },
        TFaultCase { "CoordinateOutOfRange",
            [](const SkinFixture& s) { s.ReplaceParam(ButtonsX, "$7FFFFFFF"); },
            "line 28 (ButtonsX) is out of range" },
        TFaultCase { "AboutPictureWrongSize",
            [](const SkinFixture& s) {
                // The replacement is a valid JPEG, so the fault expected is its size and not its
                // format.
                ASSERT_TRUE(QImage(40, 40, QImage::Format_RGB32).save(s.Path("aboutpel.jpg"), "JPEG"));
            },
            "aboutpel.jpg is 40 x 40" },
        TFaultCase { "NameBoxOffTheRecordWindow",
            [](const SkinFixture& s) { s.ReplaceParam(RecordNameX, "200"); }, "the name box" }),
    [](const testing::TestParamInfo<TFaultCase>& info) { return std::string(info.param.Name); });

// One line of the standard skin's params.cfg replaced, and whether the game
// takes the file. The checker must give the same verdict: before it used the
// game's parser it passed "clRed" on a coordinate line, which the game
// refuses, and refused "clCream", which the game takes.
struct TAgreementCase {
    const char* Name;
    int Line; // zero-based
    const char* Text;
    // When true, the checker must report no fault that starts with params.cfg; faults about other
    // members are allowed, since a valid new value may still upset the layout.
    bool GameTakesIt;
};

void PrintTo(const TAgreementCase& c, std::ostream* out)
{
    *out << c.Name;
}

class CheckerAgreesWithTheGame : public testing::TestWithParam<TAgreementCase> { };

TEST_P(CheckerAgreesWithTheGame, OnEveryParamsLine)
{
    const TAgreementCase& c = GetParam();
    SkinFixture skin;
    skin.ReplaceParam(c.Line, QString::fromUtf8(c.Text));
    QFile file(skin.Path("params.cfg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const TSkinLayoutResult game = ParseSkinLayout(file.readAll(), QStringLiteral("params.cfg"));
    EXPECT_EQ(game.Layout.has_value(), c.GameTakesIt) << game.Error.toStdString();

    std::string paramsFaults;
    // Faults is a data member, so the loop's reference keeps the whole temporary report alive; an
    // accessor returning a reference would not do so before C++23. Calling rfind with position 0
    // tests for a prefix.
    for (const std::string& fault : CheckSkinFolder(skin.Path("")).Faults)
        if (fault.rfind("params.cfg", 0) == 0)
            paramsFaults += fault + "\n";
    EXPECT_EQ(paramsFaults.empty(), c.GameTakesIt) << paramsFaults;
    if (!c.GameTakesIt) {
        EXPECT_NE(paramsFaults.find(game.Error.toStdString()), std::string::npos)
            << "the checker names the game's own message; it said:\n"
            << paramsFaults;
    }
}

// A colour name is accepted on the colour lines and on the font size, but refused on a coordinate
// and on the flag. " $15 " shows that blanks around a value are allowed, and 99999999999 is above
// 4294967295, so it fits no 32-bit number.
INSTANTIATE_TEST_SUITE_P(Cases, CheckerAgreesWithTheGame,
    testing::Values(TAgreementCase { "BasicColourName", ScoreColour, "clRed", true },
        TAgreementCase { "ExtendedColourName", ScoreColour, "clCream", true },
        TAgreementCase { "SystemColourName", LevelColour, "clBtnFace", true },
        TAgreementCase { "ColourNameInAnyCase", CaptionHighlight, "CLMONEYGREEN", true },
        TAgreementCase { "HexadecimalColour", CaptionHighlight, "$0080FF80", true },
        TAgreementCase { "UnknownColourName", ScoreColour, "clMauve", false },
        TAgreementCase { "ColourNameOnACoordinate", FieldX, "clRed", false },
        TAgreementCase { "ColourNameOnTheFlag", CaptionVisible, "clRed", false },
        TAgreementCase { "ColourNameOnAFontSize", CaptionFontSize, "clMaroon", true },
        TAgreementCase { "HexadecimalCoordinate", ScoreX, " $15 ", true },
        TAgreementCase { "SignedCoordinate", ScoreY, "+7", true },
        TAgreementCase { "TrailingLetters", ScoreX, "12x", false },
        TAgreementCase { "EmptyValue", LevelX, "", false },
        TAgreementCase { "DollarAlone", LevelY, "$", false },
        TAgreementCase { "BeyondThirtyTwoBits", ScoreX, "99999999999", false }),
    [](const testing::TestParamInfo<TAgreementCase>& info) { return std::string(info.param.Name); });

TEST(ParamsFile, TakesTheTextBeforeTheCommentAndIgnoresLinesAfterTheLast)
{
    std::string text = "  $15\t// first\r\n";
    // Each later line holds its own index, so a skipped or doubled line would show in the last
    // value. These lines end in "\n" and the first in "\r\n", so both endings are covered.
    for (int i = 1; i < ParamCount; ++i)
        text += std::to_string(i) + "// n\n";
    // Without "//" this would be refused as a value line, so success shows that reading stops
    // after ParamCount values.
    text += "garbage without a comment\n";
    const TParamsResult result = ParseParams(text, "params.cfg");
    ASSERT_TRUE(result.Params) << result.Error;
    EXPECT_EQ((*result.Params)[0], 21);
    EXPECT_EQ((*result.Params)[ParamCount - 1], ParamCount - 1);
}

TEST(ParamsFile, NamesTheLineWithoutAComment)
{
    std::string text;
    for (int i = 0; i < ParamCount; ++i)
        text += i == 33 ? "5\n" : "5 //\n";
    EXPECT_EQ(ParseParams(text, "params.cfg").Error,
        "params.cfg, line 34: no value (a value is the text before \"//\")");
}

TEST(RegionFile, RoundTripsAShapeWithAHole)
{
    const int w = 6, h = 4;
    std::vector<bool> inside(w * h, true);
    // Cells are stored row by row as y * w + x, so these are 8 and 14: column 2 of rows 1 and 2, a
    // hole that touches no edge.
    inside[1 * w + 2] = inside[2 * w + 2] = false;
    const QRegion shape = RegionFromShape(inside, w, h);
    const TRegionFileResult decoded = ParseRegionFile(FormatRegionFile(shape), QStringLiteral("x.msk"));
    ASSERT_TRUE(decoded.File) << decoded.Error.toStdString();
    ASSERT_TRUE(decoded.File->HasRegion);
    EXPECT_EQ(decoded.File->Region, shape);
    EXPECT_EQ(decoded.File->Region.boundingRect(), QRect(0, 0, w, h));
    // Compares with the original cells, because equality with shape alone would miss a mistake
    // made by RegionFromShape itself.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(decoded.File->Region.contains(QPoint(x, y)), inside[static_cast<std::size_t>(y * w + x)])
                << x << ", " << y;
}

TEST(RegionFile, DamagedBytesGiveAMessageNotACrash)
{
    const QByteArray good = FormatRegionFile(QRegion(0, 0, 4, 4) + QRegion(4, 0, 4, 2));
    // Tries every proper prefix, from no bytes to one byte short; the full length is left out
    // because it is valid.
    for (qsizetype cut = 0; cut < good.size(); ++cut) {
        const TRegionFileResult r = ParseRegionFile(good.left(cut), QStringLiteral("x.msk"));
        EXPECT_FALSE(r.File) << cut;
        EXPECT_FALSE(r.Error.isEmpty()) << cut;
    }
    QByteArray huge = good;
    huge[12] = '\xFF'; // nCount far beyond the bytes present
    EXPECT_TRUE(ParseRegionFile(huge, QStringLiteral("x.msk")).Error.contains(QStringLiteral("rectangles")));
    // Four zero bytes are a complete file, unlike the empty one refused above when cut is 0.
    const TRegionFileResult none = ParseRegionFile(QByteArray(4, '\0'), QStringLiteral("x.msk"));
    ASSERT_TRUE(none.File) << "N = 0 is a window without a region";
    EXPECT_FALSE(none.File->HasRegion);
}

// Outside files: any bytes give a result or a message, never a crash (run
// under the sanitizers too).
TEST(OutsideBytes, ParamsAndRegionsSurviveNoise)
{
    std::uint64_t state = 12345;
    // A linear congruential generator that relies on unsigned wrap-around. The low bits of such a
    // state repeat quickly, so only the top 31 are returned. The fixed seed makes a failing round
    // repeatable.
    const auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<unsigned>(state >> 33);
    };
    std::string params;
    for (int i = 0; i < ParamCount; ++i)
        params += "12 // x\r\n";
    const QByteArray regionBytes = FormatRegionFile(QRegion(0, 0, 5, 5) + QRegion(5, 0, 4, 3));
    // The length is passed because the bytes contain zeros, at which a string built from the
    // pointer alone would end.
    const std::string region(regionBytes.constData(), static_cast<std::size_t>(regionBytes.size()));
    for (int round = 0; round < 3000; ++round) {
        std::string a = params, b = region;
        // The limit is drawn anew before each pass, so short runs are the more likely: there is at
        // least one pass and at most eight, and the pass with k = 3 runs only if that draw modulo
        // 8 is 3 or more.
        for (int k = 0; k < 1 + static_cast<int>(next() % 8); ++k) {
            a[next() % a.size()] = static_cast<char>(next());
            b[next() % b.size()] = static_cast<char>(next());
        }
        // About one round in four also shortens the region, possibly to nothing. This must follow
        // the loop above, which takes a remainder by b.size() and needs it above zero.
        if (next() % 4 == 0)
            b.resize(next() % b.size());
        const TParamsResult p = ParseParams(a, "params.cfg");
        // Noise may fall inside a comment and leave the file valid, so either outcome passes; only
        // a refusal without a message fails.
        EXPECT_TRUE(p.Params || !p.Error.empty());
        const TRegionFileResult r = ParseRegionFile(
            QByteArray(b.data(), static_cast<qsizetype>(b.size())), QStringLiteral("x.msk"));
        EXPECT_TRUE(r.File || !r.Error.isEmpty());
    }
}

} // namespace
