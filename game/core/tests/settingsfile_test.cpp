/*
 * Checks the settings file as text, as a file on disk, and the two helpers that split the paths it
 * holds. A setting takes one line, the value first and the key after the marker "<=". The parser
 * works on top of settings that already have values, so the tests start from a filled sample and
 * state just what should differ. The file tests add the rules of rewriting: a failure keeps the
 * old bytes, and equal bytes are not written again.
 */
#include "casename.h"
#include "settingsfile.h"
#include "testfiles.h"
#include "textlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <sys/stat.h>

namespace {

// Must match SampleLines below value for value. The flags are a mix of true and false and the
// indexes differ from each other, so two mixed-up lines are likely to show.
TSettings Sample()
{
    TSettings s;
    s.PathForSound = "/games/brikavo/SOUND/Standard";
    s.FiguraConfFile = "/games/brikavo/FIGURES/Pentix.fig";
    s.FiguraConfFBMP = "/games/brikavo/FIGURES/Glass.bmp";
    s.BackgroundFile = "3.jpg";
    s.BackgroundLPCFile = "/games/brikavo/PICTURES/standard.lpc";
    s.BackgroundNextFigFile = "/games/brikavo/BACK_GRD/Back_nxt.bmp";
    s.isRotDirLeft = false;
    s.isStepByStepDown = true;
    s.StopPictureRotation = true;
    s.SkinFile = "";
    s.BottomUpFalling = true;
    s.CurrentGameTypeIndex = 4;
    s.CurrentBlockLookIndex = 2;
    return s;
}

// The exact text and order of the file. An empty value still gets its line, as SkinFile does, so
// that reading it can clear an earlier path.
const std::vector<std::string> SampleLines {
    "/games/brikavo/SOUND/Standard<=PathForSound",
    "/games/brikavo/FIGURES/Pentix.fig<=FiguraConfFile",
    "/games/brikavo/FIGURES/Glass.bmp<=FiguraConfFBMP",
    "3.jpg<=BackgroundFile",
    "/games/brikavo/PICTURES/standard.lpc<=BackgroundLPCFile",
    "/games/brikavo/BACK_GRD/Back_nxt.bmp<=BackgroundNextFigFile",
    "0<=isRotDirLeft",
    "1<=isStepByStepDown",
    "1<=StopPictureRotation",
    "<=SkinFile",
    "1<=BottomUpFalling",
    "4<=CurrentGameTypeIndex",
    "2<=CurrentBlockLookIndex",
};

// The order matters beyond looks: the figure-file line sets the bitmap too when read, so the
// bitmap's own line has to come after it.
TEST(SettingsFile, WritesThirteenLinesInTheirOrder)
{
    EXPECT_EQ(FormatSettings(Sample()), SampleLines);
}

// Each case reads `Lines` over the sample values and changes what `Expect`
// changes; `Problem` is the start of the message, empty when none.
struct TParseCase {
    std::string Name;
    std::vector<std::string> Lines;
    std::function<void(TSettings&)> Expect;
    std::string Problem;
};

// Cases are listed further down; a new rule of the parser needs an entry there and no new test
// body.
class ParseSettingsTest : public ::testing::TestWithParam<TParseCase> { };

// Both sides start as the sample, so a setting that a case does not mention must keep its value.
// They are compared as formatted lines, which makes a failure show the differing line.
TEST_P(ParseSettingsTest, ReadsWhatTheLinesSay)
{
    TSettings settings = Sample();
    TSettings expected = Sample();
    GetParam().Expect(expected);
    const auto result = ParseSettings(GetParam().Lines, settings, "/games/brikavo/brikavo.cfg");
    EXPECT_EQ(FormatSettings(settings), FormatSettings(expected));
    // A problem is matched by its beginning only: rfind with position 0 finds the text at the very
    // start or not at all. The settings are compared above in either case, since a bad line does
    // not stop the others from being applied.
    if (GetParam().Problem.empty())
        EXPECT_TRUE(result.Ok()) << result.Message();
    else
        EXPECT_EQ(result.Message().rfind(GetParam().Problem, 0), 0u) << result.Message();
}

// The 13 good lines in another order plus three that set nothing: one without a marker, an empty
// one and one with an unknown key. None of them may change a value or be reported as a problem.
std::vector<std::string> Shuffled()
{
    auto lines = SampleLines;
    // The bitmap line stays below the figure-file line, as the game writes it.
    std::rotate(lines.begin(), lines.begin() + 6, lines.end());
    // After the rotation by 6 the file starts with isRotDirLeft, and the figure file and its
    // bitmap sit at 8 and 9. The foreign line goes in at 3, ahead of SkinFile, so good lines are
    // still to come after it.
    lines.insert(lines.begin() + 3, "a line the game does not know");
    lines.push_back("");
    lines.push_back("x<=Unknown");
    return lines;
}

// The figure-file cases show that lines act in the order they stand: a later bitmap line replaces
// the derived name, an earlier one is lost. A line is split at its last marker, so
// "C:\a<=b<=PathForSound" gives the value "C:\a<=b".
INSTANTIATE_TEST_SUITE_P(Files, ParseSettingsTest,
    ::testing::Values(TParseCase { "OtherOrderAndExtraLinesReadTheSame", Shuffled(), [](TSettings&) {}, "" },
        TParseCase { "EmptyFileChangesNothing", {}, [](TSettings&) {}, "" },
        TParseCase { "AnyNonZeroIsTrue", { "2<=isRotDirLeft", "-1<=isStepByStepDown", "0<=BottomUpFalling" },
            [](TSettings& s) {
                // The -1 for isStepByStepDown means true, which the sample already has, so it
                // needs no line here.
                s.isRotDirLeft = true;
                s.BottomUpFalling = false;
            },
            "" },
        TParseCase { "FigureFileBringsItsBitmap", { "/x/Crazy.fig<=FiguraConfFile" },
            [](TSettings& s) {
                // The bitmap has no line in this case; its name is the figure file's with .fig
                // exchanged for .bmp.
                s.FiguraConfFile = "/x/Crazy.fig";
                s.FiguraConfFBMP = "/x/Crazy.bmp";
            },
            "" },
        TParseCase { "BitmapLineFurtherDownWins",
            { "/x/Crazy.fig<=FiguraConfFile", "/y/Wood.bmp<=FiguraConfFBMP" },
            [](TSettings& s) {
                s.FiguraConfFile = "/x/Crazy.fig";
                s.FiguraConfFBMP = "/y/Wood.bmp";
            },
            "" },
        TParseCase { "BitmapLineAboveIsOverridden",
            { "/y/Wood.bmp<=FiguraConfFBMP", "/x/Crazy.fig<=FiguraConfFile" },
            [](TSettings& s) {
                s.FiguraConfFile = "/x/Crazy.fig";
                s.FiguraConfFBMP = "/x/Crazy.bmp";
            },
            "" },
        TParseCase { "ShortFigureName", { "ab<=FiguraConfFile" },
            [](TSettings& s) {
                // A name shorter than an extension must not make the cut run past its start;
                // nothing of "ab" is left in front of ".bmp".
                s.FiguraConfFile = "ab";
                s.FiguraConfFBMP = ".bmp";
            },
            "" },
        TParseCase { "LaterLineWins", { "/a<=SkinFile", "/b<=SkinFile" },
            [](TSettings& s) { s.SkinFile = "/b"; }, "" },
        TParseCase { "ValueMayHoldTheMarker", { "C:\\a<=b<=PathForSound" },
            [](TSettings& s) { s.PathForSound = "C:\\a<=b"; }, "" },
        TParseCase { "NonNumericFlagKeepsTheValue",
            { "1<=isRotDirLeft", "yes<=BottomUpFalling", "7<=CurrentBlockLookIndex" },
            [](TSettings& s) {
                s.isRotDirLeft = true;
                s.CurrentBlockLookIndex = 7;
            },
            "/games/brikavo/brikavo.cfg, line 2: the value \"yes\" of BottomUpFalling is not a number" },
        TParseCase { "NonNumericIndexKeepsTheValue",
            { " 3<=CurrentGameTypeIndex", "99999999999<=CurrentBlockLookIndex" }, [](TSettings&) {},
            "/games/brikavo/brikavo.cfg, line 1: the value \" 3\" of CurrentGameTypeIndex" }),
    [](const auto& info) { return info.param.Name; });

// Covers the plain text on disk, reading into fresh settings, and a rewrite that fails over an
// existing file.
TEST(SettingsFile, FileRoundTripAndFailedRewriteKeepsTheOldFile)
{
    TScratchFolder folder;
    const auto path = folder.File("brikavo.cfg");
    ASSERT_TRUE(WriteSettingsFile(path, Sample(), TPosixWrite::Instance()).Ok());
    EXPECT_EQ(ReadAll(path), JoinLines(SampleLines));
    // Starts from default values instead of the sample, so the lines compared below must have come
    // from the file.
    TSettings read;
    ASSERT_TRUE(ReadSettingsFile(path, read).Ok());
    EXPECT_EQ(FormatSettings(read), SampleLines);

    TSettings changed = Sample();
    changed.SkinFile = "/games/brikavo/Skins/dark.pel";
    TFailingWrite write(100);
    const auto result = WriteSettingsFile(path, changed, write);
    ASSERT_FALSE(result.Ok());
    // The message has to name the file, so that a user can tell what could not be written.
    EXPECT_NE(result.Message().find(path), std::string::npos);
    EXPECT_EQ(ReadAll(path), JoinLines(SampleLines));
    EXPECT_EQ(folder.Names(), std::set<std::string> { "brikavo.cfg" });
}

// The start-up and the skin load write the values the file holds already;
// a rewrite of the same bytes must leave the file alone (no new file, no
// flush, no rename), while a changed value or the same values in other
// bytes must still reach the file.
TEST(SettingsFile, OnlyAChangeRewritesTheFile)
{
    TScratchFolder folder;
    const auto path = folder.File("brikavo.cfg");
    ASSERT_TRUE(WriteSettingsFile(path, Sample(), TPosixWrite::Instance()).Ok());
    // The inode and the time of change are noted before the second write. A file replaced by
    // rename would normally have another inode, and one written in place would have a newer time.
    struct stat before { };
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    TFailingWrite noWrite(0); // any write call would fail the rewrite
    ASSERT_TRUE(WriteSettingsFile(path, Sample(), noWrite).Ok());
    struct stat after { };
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    // Both writes can fall within the same second, so the nanoseconds are compared as well.
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(folder.Names(), std::set<std::string> { "brikavo.cfg" });

    TSettings changed = Sample();
    changed.BackgroundFile = "5.jpg";
    TShortWrite counted(1 << 20);
    ASSERT_TRUE(WriteSettingsFile(path, changed, counted).Ok());
    // Shows that the changed value went through the writer passed in, so the zero-write check
    // above is not met by a function that ignores its writer.
    EXPECT_GT(counted.Calls, 0);
    EXPECT_EQ(ReadAll(path), JoinLines(FormatSettings(changed)));

    // The same values with bare line feeds: equal when read, not in bytes.
    std::string lineFeeds;
    // This file would parse to the sample's values, so a comparison of settings would find nothing
    // to do. The rewrite is expected because the bytes are what is compared.
    for (const auto& line : SampleLines)
        lineFeeds += line + "\n";
    WriteRaw(path, lineFeeds);
    ASSERT_TRUE(WriteSettingsFile(path, Sample(), TPosixWrite::Instance()).Ok());
    EXPECT_EQ(ReadAll(path), JoinLines(SampleLines));
}

// A folder name holding a line end would, once written, split its line and
// set whatever key the rest names.
TEST(SettingsFile, ValueWithALineEndIsNotWritten)
{
    TScratchFolder folder;
    const auto path = folder.File("brikavo.cfg");
    ASSERT_TRUE(WriteSettingsFile(path, Sample(), TPosixWrite::Instance()).Ok());
    TSettings bad = Sample();
    // Written out, this would make two lines: "/s/a", which has no marker, and
    // "1<=isRotDirLeft<=SkinFile", whose last marker makes the rest the skin's value. The path
    // could not come back as it was.
    bad.SkinFile = "/s/a\n1<=isRotDirLeft";
    const auto result = WriteSettingsFile(path, bad, TPosixWrite::Instance());
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.Message().find("holds a line end"), std::string::npos);
    // The refusal comes without touching the file, so the settings saved before are still there in
    // full.
    EXPECT_EQ(ReadAll(path), JoinLines(SampleLines));
}

// A path with the two parts expected from it; the slash between them belongs to neither.
struct TPathCase {
    std::string Path;
    std::string Folder;
    std::string Name;
};

class PathPartsTest : public ::testing::TestWithParam<TPathCase> { };

// The same path goes through both functions, which must agree on where to split; otherwise a
// character could be lost or appear twice.
TEST_P(PathPartsTest, SplitsAtTheLastSlashOfEitherKind)
{
    EXPECT_EQ(FolderOfPath(GetParam().Path), GetParam().Folder);
    EXPECT_EQ(LastNameOfPath(GetParam().Path), GetParam().Name);
}

// Windows and mixed slashes are split on every platform, since settings may hold either kind. With
// no slash the folder is empty and the whole text is the name; with a slash at the end the name is
// empty. The raw paths cannot serve as test names, which allow no slashes or dots, so
// CaseNumberedBy makes the names.
INSTANTIATE_TEST_SUITE_P(Paths, PathPartsTest,
    ::testing::Values(
        TPathCase { "/games/brikavo/FIGURES/Standard.fig", "/games/brikavo/FIGURES", "Standard.fig" },
        TPathCase { "D:\\Play\\SOUND\\Standard", "D:\\Play\\SOUND", "Standard" },
        TPathCase { "D:\\Play/SOUND\\Standard", "D:\\Play/SOUND", "Standard" },
        TPathCase { "Standard", "", "Standard" }, TPathCase { "/SOUND/", "/SOUND", "" },
        TPathCase { "", "", "" }),
    CaseNumberedBy([](const TPathCase& c) { return c.Path; }));

} // namespace
