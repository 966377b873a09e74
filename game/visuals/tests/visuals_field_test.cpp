// The field's rules driving the real drawing object and picture sets.
#include "corefakes.h"
#include "picturesets.h"
#include "stakkographic.h"
#include "stakkopole.h"
#include "visuals_fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

// SetUp installs the green background; a test that changes it looks for the yellow one.
const QRgb NextGreen = qRgb(0, 150, 0);
const QRgb NextYellow = qRgb(220, 220, 0);
// Picture k of the test sets is dominated by channel k: 1 red, 2 green, 3 blue.
const QRgb PictureColours[] = { qRgb(230, 20, 20), qRgb(20, 230, 20), qRgb(20, 20, 230) };

// The wide gap between the limits 150 and 80 leaves room for JPEG loss in colours stored as 230
// and 20. A pixel of a red or blue block would pass as a picture too, so the pixel asked about
// must be clear of blocks.
int DominantChannel(QRgb p)
{
    if (qRed(p) > 150 && qGreen(p) < 80 && qBlue(p) < 80)
        return 1;
    if (qGreen(p) > 150 && qRed(p) < 80 && qBlue(p) < 80)
        return 2;
    if (qBlue(p) > 150 && qRed(p) < 80 && qGreen(p) < 80)
        return 3;
    return 0;
}

// The count file says 3 and the pictures are numbered from 1, so the number of a picture is also
// what DominantChannel returns for it.
TMembers ThreePictures()
{
    TMembers members { { "nmb.cfg", "3\r\n" } };
    for (int k = 1; k <= 3; ++k)
        members.emplace_back(std::to_string(k) + ".jpg", JpegBytes(Filled(40, 60, PictureColours[k - 1])));
    return members;
}

// The disk, counting the writes: the field writes nothing but its settings
// file here, a few hundred bytes at a time.
class TCountingWrite final : public IWriteCall {
public:
    // Calls are counted, not files, and the data still goes to the real disk. An expected count
    // therefore holds only while one save of the settings takes one call.
    std::int64_t Write(int fd, const void* data, std::size_t size) override
    {
        ++Writes;
        return TPosixWrite::Instance().Write(fd, data, size);
    }
    int Writes = 0;
};

// Joins the real field, drawing objects and picture sets; the owner, records, sounds, clock, queue
// and unpacker around them are fakes.
class FieldDrawingTest : public ::testing::Test {
protected:
    // The order matters: the files and the archive must be in place before the field is made and
    // the set unpacked, and the chosen picture must be in the settings before Setup is called.
    void SetUp() override
    {
        EnsureGuiApp();
        ASSERT_TRUE(Dir.isValid());
        ASSERT_TRUE(QDir(Dir.path()).mkpath("FIGURES"));
        ASSERT_TRUE(QDir(Dir.path()).mkpath("BACK_GRD"));
        ASSERT_TRUE(QDir(Dir.path()).mkpath("PICTURES"));
        QFile figures(Dir.filePath("FIGURES/Standard.fig"));
        ASSERT_TRUE(figures.open(QIODevice::WriteOnly));
        // With a single figure in the file each falling figure is the same bar, so three of them
        // fill a row of 204 / 17 = 12 columns.
        figures.write("1111000000000000\r\n"); // one figure: a bar four blocks wide
        figures.close();
        ASSERT_TRUE(Save(BlockStrip({ Red, Blue }), Path("FIGURES/Standard.bmp")));
        ASSERT_TRUE(Save(Filled(68, 68, NextGreen), Path("BACK_GRD/Back_nxt.bmp")));
        // The key must be the very path the default settings name, because the fake unpacker
        // extracts nothing for a path it does not know.
        Unpacker.Archives[Path("PICTURES/standard.lpc")] = ThreePictures();

        Pole = std::make_unique<TStakkoPole>(
            TPoleSides { Owner, Factory, Records, NewRecord, Sets, Sounds, UiQueue, Clock, Disk },
            TAppFolders::Single(Dir.path().toStdString()));
        const TPictureChoice choice = Sets.UnpackPictureSet(Pole->Settings().Current().BackgroundLPCFile);
        ASSERT_TRUE(choice.Result.Ok());
        Pole->Settings().UsePictureSet(Pole->Settings().Current().BackgroundLPCFile, choice.Picture);
        ASSERT_TRUE(Pole->Setup(StandardField).Ok());
    }

    std::string Path(const char* name) const { return Dir.filePath(name).toStdString(); }
    // Pixel (100, 40) lies in column 5, row 2, well above the few blocks these tests let land.
    int PictureShown() { return DominantChannel(FieldBox.Image().pixel(100, 40)); }
    // The set at path loaded and shown, as the settings window's command does.
    TPictureChoice LoadSet(const std::string& path)
    {
        // The current set's path goes along so that a load that fails can unpack that set again.
        return ShowPictureSet(*Pole, Sets.LoadPictureSet(path, Pole->Settings().Current().BackgroundLPCFile));
    }

    // Moves the falling figure to column x and lets it fall until it lands.
    void DropAt(int x)
    {
        // The two loops end only at x itself, so x must be a column the bar can reach: 0 to 8 for
        // a bar four wide on twelve columns.
        while (Pole->Values().FigX > x)
            Pole->MoveLeft();
        while (Pole->Values().FigX < x)
            Pole->MoveRight();
        // Tick returns false once the figure has landed; the limit of 30 exceeds the 22 rows, so a
        // fall has time to finish and a fault cannot hang the test.
        for (int step = 0; step < 30 && Pole->Tick(); ++step) { }
    }

    // Members are built in this order, so the folder, the boxes, the clock and the unpacker exist
    // before the objects that are given them. The field comes last, stays empty until SetUp has
    // written its files, and is destroyed first.
    QTemporaryDir Dir;
    TFixedClock Clock;
    TFakeOwner Owner;
    TFakeRecords Records;
    TFakeNewRecord NewRecord;
    TFakeSounds Sounds;
    TManualUiQueue UiQueue; // never run: the test makes every fall step itself
    TImageView FieldBox;
    TImageView NextBox;
    TStakkoGraphicFactory Factory { FieldBox, NextBox, nullptr, Dir.path().toStdString() };
    TFakeUnpacker Unpacker { Dir.path() };
    TPictureSets Sets { Unpacker, Clock, Dir.path().toStdString(), "zarmouflickteap" };
    TCountingWrite Disk;
    std::unique_ptr<TStakkoPole> Pole;
};

TEST_F(FieldDrawingTest, ARemovedRowLeavesThePictureBehindIt)
{
    // Bars at columns 0, 4 and 8 cover 0 to 3, 4 to 7 and 8 to 11, which completes the bottom row.
    // The pixels are read at y 21 * 17 + 8 = 365, half way down that row.
    ASSERT_TRUE(Pole->StartGame().Ok());
    DropAt(0);
    DropAt(4);
    const QRgb landed = FieldBox.Image().pixel(2, 21 * B + 8);
    EXPECT_TRUE(landed == Red || landed == Blue) << "landed blocks at the bottom";
    DropAt(8);
    ASSERT_EQ(Pole->Values().Score, 10);
    const auto* graphic = dynamic_cast<const TStakkoGraphic*>(Pole->GraphicObject());
    ASSERT_NE(graphic, nullptr);
    // A step of 5 takes at least three samples in each 17-pixel cell. White in the field image
    // means no block, and there the screen has to show the picture.
    for (int x = 0; x < 204; x += 5) {
        EXPECT_EQ(graphic->FieldImage().pixel(x, 21 * B + 8), qRgb(255, 255, 255))
            << "row removed at x " << x;
        EXPECT_EQ(FieldBox.Image().pixel(x, 21 * B + 8), graphic->PictureImage().pixel(x, 21 * B + 8));
    }
}

TEST_F(FieldDrawingTest, ThreePicturesEachShownOnceFromLoadThroughTwoChanges)
{
    Pole->Repaint();
    // Three samples go into a set, so a picture shown twice would leave only two entries and an
    // unclear colour would add a 0.
    std::set<int> shown { PictureShown() };
    // The field's scoring changes the picture at each further hundred.
    for (int change = 1; change <= 2; ++change) {
        // Setting the score bypasses play, and adding nothing then runs the scoring rule at
        // exactly 100 and 200.
        Pole->Scoring().SetScore(100 * change);
        Pole->Scoring().AddScore(0);
        shown.insert(PictureShown());
    }
    EXPECT_EQ(shown, (std::set<int> { 1, 2, 3 }));
    EXPECT_EQ(Pole->Settings().Current().BackgroundFile.size(), 5u)
        << "the setting keeps the first picture, e.g. \"2.jpg\"";
}

TEST_F(FieldDrawingTest, LoadingASetStopsThePausedGameAndTakesItsNextBackground)
{
    ASSERT_TRUE(Pole->StartGame().Ok());
    Pole->TogglePause();
    ASSERT_EQ(Pole->GetState(), psPaused);
    const std::string set = Path("PICTURES/other.lpc");
    Unpacker.Archives[set] = ThreePictures();
    // The companion background carries the set's own name with _nxt.bmp in place of .lpc.
    ASSERT_TRUE(Save(Filled(68, 68, NextYellow), Path("PICTURES/other_nxt.bmp")));

    ASSERT_TRUE(LoadSet(set).Result.Ok());
    EXPECT_EQ(Pole->GetState(), psStopped);
    EXPECT_FALSE(Pole->Values().FallTimerEnabled);
    EXPECT_EQ(Pole->Settings().Current().BackgroundLPCFile, set);
    EXPECT_EQ(Pole->Settings().Current().BackgroundNextFigFile, Path("PICTURES/other_nxt.bmp"));
    EXPECT_EQ(Disk.Writes, 2) << "the set, then the next-figure background";
    EXPECT_NE(PictureShown(), 0);
    EXPECT_EQ(NextBox.Image().pixel(1, 1), NextYellow);
}

TEST_F(FieldDrawingTest, SetWithoutCompanionKeepsTheNextBackground)
{
    const std::string set = Path("PICTURES/plain.lpc");
    Unpacker.Archives[set] = ThreePictures();
    ASSERT_TRUE(LoadSet(set).Result.Ok());
    EXPECT_EQ(Pole->Settings().Current().BackgroundNextFigFile, Path("BACK_GRD/Back_nxt.bmp"));
    // Only the set itself is saved, since no companion gave a second setting to write.
    EXPECT_EQ(Disk.Writes, 1);
}

TEST_F(FieldDrawingTest, BrokenSetChangesNothingAndKeepsThePictures)
{
    const std::string before = Pole->Settings().Current().BackgroundLPCFile;
    // This path was never given to the fake unpacker, so it yields no count file and no pictures.
    const TResult result = LoadSet(Path("PICTURES/broken.lpc")).Result;
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.Message().find("broken.lpc"), std::string::npos);
    EXPECT_EQ(Pole->Settings().Current().BackgroundLPCFile, before);
    EXPECT_EQ(Sets.PictureCount(), 3) << "the current set is unpacked again";
    EXPECT_TRUE(QFile::exists(Dir.filePath("3.jpg")));
    EXPECT_EQ(Disk.Writes, 0);
}

TEST_F(FieldDrawingTest, NextBackgroundShowsInTheNextFigureBox)
{
    ASSERT_TRUE(Save(Filled(68, 68, NextYellow), Path("BACK_GRD/yellow.bmp")));
    // No game has been started, so the box has to be repainted by the call itself and not by a
    // fall step.
    ASSERT_TRUE(SetNextBackground(*Pole, Path("BACK_GRD/yellow.bmp")).Ok());
    EXPECT_EQ(NextBox.Image().pixel(0, 0), NextYellow);
    EXPECT_EQ(Pole->GetState(), psStopped);
}

} // namespace
