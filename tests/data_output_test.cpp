// The program folder the build makes must hold every data file the game
// opens: the defaults of the settings file, everything the list files name,
// and complete skins and picture sets, each file in the size the game needs.

#include "casename.h"
#include "skincheck.h"
#include "skinmembers.h"
#include "skinparams.h"
#include "sounds.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// App is the program folder with the packed .pel and .lpc files; Stage holds the loose members of
// the same skins and picture sets, where they can be checked one by one.
const QString App = BRIKAVO_APPDIR;
const QString Stage = BRIKAVO_DATASTAGE;

// A file that cannot be opened gives the same empty array as an empty file; Lines reports it, and
// ReadWave returns a wave without channels.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Lines(const QString& path)
{
    const QByteArray bytes = Read(path);
    EXPECT_FALSE(bytes.isEmpty()) << qPrintable(path);
    EXPECT_TRUE(bytes.endsWith("\r\n")) << qPrintable(path) << " must end its lines with CR LF";
    // Matches an LF that follows any character but CR, which catches mixed line ends that the
    // check of the last line would miss.
    EXPECT_FALSE(QString::fromUtf8(bytes).contains(QRegularExpression("[^\r]\n")))
        << qPrintable(path) << " has a bare LF";
    // Drops the empty part after the final CR LF, which would otherwise count as a line. Blank
    // lines elsewhere are dropped too.
    return QString::fromUtf8(bytes).split("\r\n", Qt::SkipEmptyParts);
}

// On a failed read the image is null with size 0 x 0, so the callers' size checks fail as well.
QImage Bitmap(const QString& path)
{
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), "bmp") << qPrintable(path) << " is not a Windows bitmap";
    return reader.read();
}

TEST(DataOutput, SettingsDefaultsExist)
{
    for (const char* file : { "/SOUND/Standard/down.wav", "/FIGURES/Standard.fig", "/FIGURES/Standard.bmp",
             "/PICTURES/standard.lpc", "/BACK_GRD/Back_nxt.bmp", "/Skins/standard.pel", "/brikavo.html" })
        EXPECT_TRUE(QFile::exists(App + file)) << file;
    EXPECT_EQ(Bitmap(App + "/BACK_GRD/Back_nxt.bmp").size(), QSize(68, 68));
}

TEST(DataOutput, GameTypesListTheDesignedMenuAndReadableFigureFiles)
{
    const QStringList names = Lines(App + "/FIGURES/gtypes.cfg");
    const QStringList files = Lines(App + "/FIGURES/gtypes_f.cfg");
    const QStringList designed = { "Classic stakko", "Easy stakko", "Advanced stakko", "Crazy stakko", "-",
        "Kids stakko", "-", "Pentix", "Unreal pentix", "Easy pentix", "Advanced pentix", "Crazy pentix" };
    EXPECT_EQ(names, designed);
    // The two lists belong together line by line, so their sizes must agree before files and names
    // are read with one index.
    ASSERT_EQ(files.size(), names.size());
    for (int i = 0; i < files.size(); ++i) {
        EXPECT_EQ(files[i] == "-", names[i] == "-") << "line " << i + 1;
        if (files[i] == "-")
            continue;
        const QStringList figures = Lines(App + "/FIGURES/" + files[i]);
        EXPECT_GE(figures.size(), 5) << qPrintable(files[i]);
        for (const QString& line : figures) {
            // A figure line is exactly sixteen digits, and each digit from 1 to 9 is a block;
            // zeros are empty cells.
            EXPECT_TRUE(QRegularExpression("^[0-9]{16}$").match(line).hasMatch())
                << qPrintable(files[i] + ": " + line);
            EXPECT_TRUE(line.contains(QRegularExpression("[1-9]")))
                << qPrintable(files[i] + ": a figure without blocks");
        }
        if (names[i].contains("pentix")) {
            const int fives = static_cast<int>(std::count_if(figures.begin(), figures.end(),
                [](const QString& f) { return f.count(QRegularExpression("[1-9]")) == 5; }));
            // At least half the figures, without rounding: of seven figures, four are enough (8 >=
            // 7) and three are not (6 < 7).
            EXPECT_GE(fives * 2, static_cast<int>(figures.size()))
                << qPrintable(files[i]) << ": a pentix type is built on five-block figures";
        }
    }
    EXPECT_EQ(Lines(App + "/FIGURES/Standard.fig").size(), 7);
}

TEST(DataOutput, BlockLooksAreStripsOfSeventeenPixelBlocksWithoutTheWhiteKey)
{
    const QStringList names = Lines(App + "/FIGURES/blooks.cfg");
    const QStringList files = Lines(App + "/FIGURES/blooks_f.cfg");
    ASSERT_EQ(names.size(), files.size());
    EXPECT_GE(files.size(), 20);
    // value(0) gives an empty string for an empty list, where indexing would be out of bounds.
    EXPECT_EQ(files.value(0), "Standard.bmp");
    for (const QString& file : files) {
        const QImage look = Bitmap(App + "/FIGURES/" + file);
        ASSERT_FALSE(look.isNull()) << qPrintable(file);
        EXPECT_EQ(look.height(), 17) << qPrintable(file);
        // At least seven blocks, 119 pixels; together with the next check the width is a whole
        // number of blocks.
        EXPECT_GE(look.width(), 7 * 17) << qPrintable(file);
        EXPECT_EQ(look.width() % 17, 0) << qPrintable(file);
        EXPECT_EQ(look.depth(), 32) << "read as RGB";
        int white = 0;
        for (int y = 0; y < look.height(); ++y)
            for (int x = 0; x < look.width(); ++x)
                white += (look.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
        EXPECT_EQ(white, 0) << qPrintable(file) << ": white shows the picture through a landed block";
    }
}

// The zeros matter: ReadWave returns this default for a file it does not recognise, and the test
// then stops at the channel count before it divides by Rate.
struct TWave {
    int Rate = 0, Channels = 0, Bits = 0;
    std::vector<float> Samples;
};

TWave ReadWave(const QString& path)
{
    const QByteArray b = Read(path);
    TWave wave;
    // Expects the plain 44-byte header, with the format chunk first and the samples from byte 44
    // on.
    if (b.size() < 44 || !b.startsWith("RIFF") || b.mid(8, 8) != "WAVEfmt ")
        return wave;
    const auto u16 = [&](int at) {
        // Low byte first. The casts keep a byte above 0x7F from becoming negative and filling the
        // upper bits: 0x44 0xAC gives 0xAC44, 44100.
        return static_cast<int>(
            static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
    };
    wave.Channels = u16(22);
    wave.Rate = u16(24) | u16(26) << 16;
    wave.Bits = u16(34);
    // Needs two bytes for each sample, so an odd last byte is ignored. The 16-bit cast restores
    // the sign: 0xC000 is -16384 and becomes -0.5.
    for (int at = 44; at + 1 < b.size(); at += 2)
        wave.Samples.push_back(static_cast<float>(static_cast<std::int16_t>(u16(at))) / 32768.0F);
    return wave;
}

TEST(DataOutput, SoundPacksAreShortCleanAndEquallyLoud)
{
    const QStringList packs = QDir(App + "/SOUND").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_GE(packs.size(), 2);
    for (const QString& pack : packs) {
        // Starts anew for each pack: the four sounds of one pack are compared with each other, not
        // with those of another pack.
        std::vector<double> loudness;
        for (const char* name : { "line.wav", "down.wav", "butclick.wav", "gameover.wav" }) {
            const TWave wave = ReadWave(App + "/SOUND/" + pack + "/" + name);
            ASSERT_EQ(wave.Channels, 1) << qPrintable(pack) << "/" << name;
            EXPECT_EQ(wave.Bits, 16);
            const double seconds = static_cast<double>(wave.Samples.size()) / wave.Rate;
            EXPECT_GT(seconds, 0.02);
            EXPECT_LT(seconds, 2.0) << "a sound must not hold up the next one";
            float peak = 0;
            for (float s : wave.Samples)
                peak = std::max(peak, std::fabs(s));
            EXPECT_LT(peak, 0.99F) << qPrintable(pack) << "/" << name << " clips";
            // The first and last sample together must stay near zero, as a jump from or to silence
            // is heard as a click.
            EXPECT_LT(std::fabs(wave.Samples.front()) + std::fabs(wave.Samples.back()), 0.02F)
                << "starts or ends with a click";
            loudness.push_back(datagen::LoudnessDb(wave.Samples));
        }
        const auto [low, high] = std::minmax_element(loudness.begin(), loudness.end());
        EXPECT_LT(*high - *low, 0.5) << qPrintable(pack) << ": sounds differ in loudness";
    }
}

TEST(DataOutput, PictureSetsHoldTheirNumberedPictures)
{
    for (const QString& set : { QString("standard"), QString("space") }) {
        const QString folder = Stage + "/PICTURES/" + set;
        const QStringList count = Lines(folder + "/nmb.cfg");
        ASSERT_FALSE(count.isEmpty());
        // Text that is not a number gives 0 and fails the check for at least twelve.
        const int n = count[0].toInt();
        EXPECT_GE(n, 12);
        for (int k = 1; k <= n; ++k) {
            QImageReader reader(folder + QString("/%1.jpg").arg(k));
            EXPECT_EQ(reader.format(), "jpeg") << qPrintable(set) << " " << k;
            // The reader gives the size without the whole picture being decoded.
            EXPECT_EQ(reader.size(), QSize(204, 374));
        }
        // With 12 in nmb.cfg, 1.jpg to 12.jpg must exist and 13.jpg must not, so a picture added
        // without raising the count is noticed.
        EXPECT_FALSE(QFile::exists(folder + QString("/%1.jpg").arg(n + 1)))
            << "nmb.cfg must count every picture";
        EXPECT_TRUE(QFile::exists(App + "/PICTURES/" + set + ".lpc")) << qPrintable(set);
        EXPECT_EQ(Bitmap(App + "/PICTURES/" + set + "_nxt.bmp").size(), QSize(68, 68));
    }
}

TEST(DataOutput, NextFigureBackgroundsAreSixtyEightSquare)
{
    const QStringList files = QDir(App + "/BACK_GRD").entryList({ "*.bmp" }, QDir::Files);
    // Without a minimum, an empty or missing folder would pass, since the loop would check
    // nothing.
    EXPECT_GE(files.size(), 4);
    for (const QString& file : files)
        EXPECT_EQ(Bitmap(App + "/BACK_GRD/" + file).size(), QSize(68, 68)) << qPrintable(file);
}

TEST(DataOutput, ProgramPicturesHaveTheirWindowsSizes)
{
    const struct {
        const char* File;
        QSize Size;
    } pictures[] = { { "about.jpg", { 440, 220 } }, { "tray1.png", { 32, 32 } }, { "tray2.png", { 32, 32 } },
        { "tray3.png", { 32, 32 } }, { "tray4.png", { 32, 32 } }, { "gametype.png", { 17, 17 } },
        { "blockviews.png", { 17, 17 } }, { "menu_rotate.png", { 16, 16 } }, { "menu_down.png", { 16, 16 } },
        { "brikavo.png", { 64, 64 } } };
    for (const auto& picture : pictures)
        EXPECT_EQ(QImageReader(App + "/IMAGES/" + picture.File).size(), picture.Size) << picture.File;
    EXPECT_TRUE(Read(App + "/brikavo.html").contains("id=\"topic10\"")) << "the help page's contents anchor";
}

class SkinOutput : public testing::TestWithParam<const char*> { };

TEST_P(SkinOutput, StagedMembersHaveNoFault)
{
    // The checker collects all faults of the folder, and each is reported as its own failure, so
    // one run shows them all.
    const skintools::TSkinReport report = skintools::CheckSkinFolder(Stage + "/Skins/" + GetParam());
    for (const std::string& fault : report.Faults)
        ADD_FAILURE() << fault;
    EXPECT_TRUE(QFile::exists(App + "/Skins/" + GetParam() + ".pel"));
}

// On the main window every button is drawn over the window's own picture:
// where a button's normal picture differs from the picture beneath it, its
// mask must carry the button's colour, and almost all of that colour area
// must be button, so the pointer and the eye agree about every pixel.
TEST_P(SkinOutput, HitMasksAgreeWithTheButtonPictures)
{
    using namespace skintools;
    const QString folder = Stage + "/Skins/" + GetParam();
    const TParamsResult parsed = ParseParams(Read(folder + "/params.cfg").toStdString(), "params.cfg");
    ASSERT_TRUE(parsed.Params) << parsed.Error;
    const TSkinParams& p = *parsed.Params;
    // All three kinds of picture are brought to one format, so that pixel values from files of
    // different depth can be compared directly.
    const QImage main = QImage(folder + "/mainform.bmp").convertToFormat(QImage::Format_RGB32);
    for (std::size_t set = 0; set < 2; ++set) {
        const TButtonSet& buttons = ButtonSets[set];
        const QImage mask = QImage(folder + "/" + buttons.Mask).convertToFormat(QImage::Format_RGB32);
        // Position of the button surface within the main picture; the parameter after each X is
        // its Y. Button positions count from this point. With surface (10, 20) and button (5, 6),
        // strip pixel (1, 2) lies at (6, 8) in the mask and (16, 28) in the main picture.
        const QPoint surface(p[buttons.SurfaceXParam], p[buttons.SurfaceXParam + 1]);
        for (const TButtonInfo& button : buttons.Buttons) {
            const QImage strip = QImage(folder + "/" + button.Strip).convertToFormat(QImage::Format_RGB32);
            const QPoint at(p[button.XParam], p[button.XParam + 1]);
            int coloured = 0, drawn = 0;
            for (int y = 0; y < strip.height(); ++y)
                for (int x = 0; x < strip.width() / 3; ++x) {
                    // A strip holds three pictures side by side and only the first, the normal
                    // one, is compared.
                    const bool isButton = (mask.pixel(at + QPoint(x, y)) & 0xFFFFFF) == button.MaskColour;
                    const bool differs = strip.pixel(x, y) != main.pixel(surface + at + QPoint(x, y));
                    // This direction is strict: one pixel drawn outside the mask colour fails, as
                    // a click on it would not belong to the button.
                    EXPECT_FALSE(differs && !isButton)
                        << button.Strip << " draws outside its mask colour at " << x << ", " << y;
                    coloured += isButton;
                    drawn += isButton && differs;
                }
            EXPECT_GT(coloured, 0) << button.Strip;
            // The other direction leaves some room, because a button pixel may happen to equal the
            // background. In whole numbers, of 400 coloured pixels 381 drawn pass and 380 do not.
            EXPECT_GT(drawn * 100, coloured * 95) << button.Strip << ": mask colour where no button is drawn";
        }
    }
}

// Each value serves as the folder name under Stage and as the .pel name under App, so a skin added
// here needs both.
INSTANTIATE_TEST_SUITE_P(EverySkin, SkinOutput, testing::Values("standard", "aurora"), TCaseName {});

} // namespace
