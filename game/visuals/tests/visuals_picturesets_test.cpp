/*
 * Runs TPictureSets against an in-memory unpacker and a clock that moves only when told to, with a
 * temporary folder as the working folder. A case puts an archive into the unpacker, has the set
 * unpacked or its count read from the folder, then looks at the picks, the messages and the files
 * left on disk. The unpacker and the picture sets must share that one folder, since the count and
 * the pictures pass between them as files.
 */
#include "casename.h"
#include "picturesets.h"
#include "visuals_fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Time stands still unless a test changes Seconds, which lets several picks fall within the same
// second.
class TFixedClock final : public IClock {
public:
    std::int64_t SecondsSinceEpoch() const override { return Seconds; }
    std::int64_t Seconds = 1'700'000'000;
};

// The count text is given apart from the number of pictures, so a set can claim more than it
// holds. SetOf(2, "2") yields nmb.cfg with "2" and a line end, then 1.jpg and 2.jpg.
TMembers SetOf(int pictures, const std::string& count)
{
    TMembers members { { "nmb.cfg", count + "\r\n" } };
    for (int k = 1; k <= pictures; ++k)
        members.emplace_back(std::to_string(k) + ".jpg", "picture " + std::to_string(k));
    return members;
}

class PictureSetsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Dir.isValid()); }

    bool Exists(const std::string& name) const
    {
        return QFile::exists(Dir.filePath(QString::fromStdString(name)));
    }
    void Touch(const std::string& name) const
    {
        QFile file(Dir.filePath(QString::fromStdString(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // Declaration order matters: the unpacker and the sets take the folder's path as they are
    // built, and the sets also take the unpacker and the clock. Destruction runs backwards, so the
    // folder goes last.
    QTemporaryDir Dir;
    TFixedClock Clock;
    TFakeUnpacker Unpacker { Dir.path() };
    TPictureSets Sets { Unpacker, Clock, Dir.path().toStdString(), "zarmouflickteap" };
};

// Pairs the text of a count file with the number expected from it; an empty optional means the
// text is refused.
class PictureCountTest : public ::testing::TestWithParam<std::pair<std::string, std::optional<int>>> { };

TEST_P(PictureCountTest, FirstLineIsTheCount)
{
    EXPECT_EQ(ParsePictureCount(GetParam().first), GetParam().second);
}

// Blanks around the number are accepted, but trailing words, a lone sign, an empty first line and
// a value beyond int are not. Zero and negative numbers still parse, so rejecting a count of 0 is
// a separate step, checked below through UnpackSet.
INSTANTIATE_TEST_SUITE_P(Lines, PictureCountTest,
    ::testing::Values(std::make_pair("3\r\n", std::optional<int>(3)),
        std::make_pair("12", std::optional<int>(12)), std::make_pair(" 7 \nx", std::optional<int>(7)),
        std::make_pair("0\n", std::optional<int>(0)), std::make_pair("-2\n", std::optional<int>(-2)),
        std::make_pair("", std::optional<int>()), std::make_pair("\n5\n", std::optional<int>()),
        std::make_pair("3 pictures", std::optional<int>()),
        std::make_pair("99999999999", std::optional<int>()), std::make_pair("+", std::optional<int>())),
    CaseNumberedBy([](const auto& p) { return p.first; }));

// Every picture once before any repeats, whatever the clock does between picks.
class PickTest : public PictureSetsTest, public ::testing::WithParamInterface<std::tuple<int, bool>> { };

TEST_P(PickTest, NoRepeatsUntilAllWereShown)
{
    const auto [count, clockRuns] = GetParam();
    Unpacker.Archives["set.lpc"] = SetOf(count, std::to_string(count));
    ASSERT_TRUE(Sets.UnpackSet("set.lpc").Ok());
    ASSERT_EQ(Sets.PictureCount(), count);
    // Sorted picks are compared with 1 to count, so the order within a round is free: 2, 3, 1
    // passes for a set of three, while 2, 2, 1 fails.
    std::vector<int> expected(static_cast<std::size_t>(count));
    std::iota(expected.begin(), expected.end(), 1);
    // Further rounds show that the record of shown pictures starts afresh once all were used; with
    // a single picture the same one must come back each time.
    for (int round = 0; round < 3; ++round) {
        std::vector<int> shown;
        for (int i = 0; i < count; ++i) {
            const std::string name = Sets.PickPicture();
            // The shortest valid name, "1.jpg", has five characters. Checking this first keeps
            // size() - 4 from wrapping around on an empty name.
            ASSERT_GE(name.size(), 5u);
            ASSERT_EQ(name.substr(name.size() - 4), ".jpg");
            shown.push_back(std::stoi(name));
            if (clockRuns)
                ++Clock.Seconds;
        }
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, expected) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, PickTest,
    ::testing::Combine(::testing::Values(1, 2, 3, 7, 40), ::testing::Bool()), CaseNamedBy([](const auto& p) {
        // Both parameters go into the name because test names within a suite must be unique: 7
        // gives "7InOneSecond" and "7WhileTheClockRuns".
        return std::to_string(std::get<0>(p)) + (std::get<1>(p) ? "WhileTheClockRuns" : "InOneSecond");
    }));

TEST_F(PictureSetsTest, SetWithoutPicturesGivesAMessageNotAHang)
{
    Unpacker.Archives["empty.lpc"] = SetOf(0, "0");
    const TResult result = Sets.UnpackSet("empty.lpc");
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.Message().find("empty.lpc"), std::string::npos);
    EXPECT_NE(result.Message().find("no pictures"), std::string::npos);
    // With nothing to choose from, a pick must return an empty name instead of searching for an
    // unused picture forever; the second call shows that this holds on repetition.
    EXPECT_EQ(Sets.PickPicture(), "");
    EXPECT_EQ(Sets.PickPicture(), "");
}

TEST_F(PictureSetsTest, CountOfASetLeftByAnEarlierRun)
{
    // The files are extracted straight through the unpacker, so the sets object has seen no
    // unpacking and must take its count from the folder.
    Unpacker.Archives["set.lpc"] = SetOf(4, "4");
    (void)Unpacker.ExtractMembers("set.lpc", "", { "nmb.cfg", "1.jpg", "2.jpg", "3.jpg", "4.jpg" });
    ASSERT_TRUE(Sets.ReadPictureCount().Ok());
    EXPECT_EQ(Sets.PictureCount(), 4);
    Sets.DeletePictureFiles();
    const TResult result = Sets.ReadPictureCount();
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.Message().find(Dir.path().toStdString()), std::string::npos);
    // The failed read must also drop the earlier count of 4, or a pick would name a deleted
    // picture.
    EXPECT_EQ(Sets.PickPicture(), "");
}

TEST_F(PictureSetsTest, UnpackingChoosesTheFirstPicture)
{
    Unpacker.Archives["set.lpc"] = SetOf(2, "2");
    const TPictureChoice choice = Sets.UnpackPictureSet("set.lpc");
    ASSERT_TRUE(choice.Result.Ok());
    EXPECT_TRUE(choice.Picture == "1.jpg" || choice.Picture == "2.jpg") << choice.Picture;
    EXPECT_EQ(Sets.UsedPictures().size(), 1u);
}

TEST_F(PictureSetsTest, MissingSetGivesAMessageNamingIt)
{
    const TResult result = Sets.UnpackSet("/nowhere/gone.lpc");
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.Message().find("gone.lpc"), std::string::npos);
    EXPECT_EQ(Sets.PictureCount(), 0);
    // The call is recorded even though the archive does not exist, which lets the test check that
    // the constructor's last argument reaches the unpacker.
    ASSERT_FALSE(Unpacker.Calls.empty());
    EXPECT_EQ(Unpacker.Calls[0].second, "zarmouflickteap");
}

TEST_F(PictureSetsTest, UnpackingReplacesThePreviousSetAndForgetsWhatWasShown)
{
    Unpacker.Archives["big.lpc"] = SetOf(5, "5");
    Unpacker.Archives["small.lpc"] = SetOf(2, "2");
    ASSERT_TRUE(Sets.UnpackSet("big.lpc").Ok());
    (void)Sets.PickPicture();
    ASSERT_TRUE(Sets.UnpackSet("small.lpc").Ok());
    EXPECT_TRUE(Sets.UsedPictures().empty());
    EXPECT_TRUE(Exists("2.jpg"));
    // The small set brings only 1.jpg and 2.jpg, so a remaining 3.jpg could only come from the big
    // one.
    EXPECT_FALSE(Exists("3.jpg")) << "the previous set's pictures are deleted first";
}

// A set yields its count file and the pictures it counts, whatever else it
// holds and in whatever case its names are stored; the rest is named once in
// the notice and never written, so a set cannot put a module, the settings or
// the best scores into the working folder.
TEST_F(PictureSetsTest, OnlyTheCountAndTheCountedPicturesAreUnpacked)
{
    TMembers members { { "1.JPG", "one" }, { "LIBBRIKAVO_SOUND.SO", "code" }, { "NMB.CFG", "2\r\n" },
        { "2.jpg", "two" }, { "3.jpg", "beyond the count" }, { "records.tbl", "forged" },
        { "Brikavo.CFG", "x" }, { "stakko", "program" } };
    Unpacker.Archives["odd.lpc"] = members;
    const TPictureChoice choice = Sets.UnpackPictureSet("odd.lpc");
    ASSERT_TRUE(choice.Result.Ok()) << choice.Result.Message();
    EXPECT_EQ(Sets.PictureCount(), 2);
    // Hidden files are listed too, so a stray dot file would also fail the comparison. The names
    // come out in lower case although the archive stores "1.JPG" and "NMB.CFG".
    const QStringList files = QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    EXPECT_EQ(files, (QStringList { "1.jpg", "2.jpg", "nmb.cfg" }));
    for (const char* name : { "odd.lpc", "\"LIBBRIKAVO_SOUND.SO\"", "\"3.jpg\"", "\"records.tbl\"",
             "\"Brikavo.CFG\"", "\"stakko\"" })
        EXPECT_NE(choice.Notice.find(name), std::string::npos) << name << " in " << choice.Notice;
    // A picture that was taken must not be listed as left out merely because its stored name
    // differs in case.
    EXPECT_EQ(choice.Notice.find("1.JPG"), std::string::npos) << choice.Notice;

    Unpacker.Archives["clean.lpc"] = SetOf(2, "2");
    EXPECT_EQ(Sets.UnpackPictureSet("clean.lpc").Notice, "");
}

// A count beyond what a set may hold asks for no more than that many pictures.
TEST_F(PictureSetsTest, TheCountIsBounded)
{
    // The claimed number still fits an int, so it parses and only the bound can reduce it. One
    // picture more than the limit is supplied so that an overrun would leave a file behind.
    Unpacker.Archives["huge.lpc"] = SetOf(TPictureSets::MaxPictureFiles + 1, "2000000000");
    ASSERT_TRUE(Sets.UnpackSet("huge.lpc").Ok());
    EXPECT_EQ(Sets.PictureCount(), TPictureSets::MaxPictureFiles);
    EXPECT_TRUE(Exists("100.jpg"));
    EXPECT_FALSE(Exists("101.jpg"));
}

TEST_F(PictureSetsTest, DeleteStopsAtTheFirstGapButAlwaysTakesHundredAndCount)
{
    // Deletion counts up from 1.jpg and ends at the missing 4.jpg, which is why 5.jpg survives;
    // 100.jpg and nmb.cfg go regardless of the gap.
    for (const char* name : { "1.jpg", "2.jpg", "3.jpg", "5.jpg", "100.jpg", "nmb.cfg", "other.txt" })
        Touch(name);
    Sets.DeletePictureFiles();
    for (const char* gone : { "1.jpg", "2.jpg", "3.jpg", "100.jpg", "nmb.cfg" })
        EXPECT_FALSE(Exists(gone)) << gone;
    EXPECT_TRUE(Exists("5.jpg"));
    EXPECT_TRUE(Exists("other.txt"));
    Sets.DeletePictureFiles(); // nothing there: no harm
}

} // namespace
