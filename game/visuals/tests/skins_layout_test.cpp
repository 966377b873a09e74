/*
 * Checks the layout parser, from a whole params.cfg text down to a single integer or colour. The
 * base text holds on each line that line's own number, so a field shows which line it was read
 * from. The file cases bend this text and expect either the same fields or an error that names the
 * file, while the value cases call ParseSkinInteger and ParseSkinColour directly.
 */
#include "casename.h"
#include "skins_fixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

std::vector<QByteArray> NumberedValues()
{
    std::vector<QByteArray> values;
    for (int line = 1; line <= SkinLayoutLineCount; ++line)
        values.push_back(QByteArray::number(line));
    return values;
}

// Line is the place in the file and, with NumberedValues, also the value Get must return. Get
// widens to 64 bits so that coordinates and colours compare with it alike.
struct TLineField {
    int Line;
    const char* Name;
    std::function<std::int64_t(const TSkinLayout&)> Get;
};

// The member is used as code and, through #, as the text for failure messages, so the two cannot
// drift apart.
#define FIELD(line, member)                                                                                  \
    TLineField                                                                                               \
    {                                                                                                        \
        line, #member, [](const TSkinLayout& l) { return std::int64_t(l.member); }                           \
    }

// The file's line of every value, as the skin format defines it.
std::vector<TLineField> LineTable()
{
    std::vector<TLineField> table = { FIELD(1, CaptionX), FIELD(2, CaptionY), FIELD(3, CaptionHighlight),
        FIELD(4, CaptionFontSize), FIELD(6, ScoreX), FIELD(7, ScoreY), FIELD(8, ScoreColour),
        FIELD(9, ScoreFontSize), FIELD(10, LevelX), FIELD(11, LevelY), FIELD(12, LevelColour),
        FIELD(13, LevelFontSize), FIELD(14, MinimizeX), FIELD(15, MinimizeY), FIELD(16, CloseX),
        FIELD(17, CloseY), FIELD(18, FieldX), FIELD(19, FieldY), FIELD(20, PreviewX), FIELD(21, PreviewY),
        FIELD(22, SendX), FIELD(23, SendY), FIELD(24, DragLeft), FIELD(25, DragTop), FIELD(26, DragRight),
        FIELD(27, DragBottom), FIELD(28, ButtonsX), FIELD(29, ButtonsY), FIELD(30, LaunchersX),
        FIELD(31, LaunchersY), FIELD(32, EndX), FIELD(33, EndY), FIELD(34, StartX), FIELD(35, StartY),
        FIELD(36, PauseX), FIELD(37, PauseY), FIELD(38, RecordsX), FIELD(39, RecordsY), FIELD(40, LeftX),
        FIELD(41, LeftY), FIELD(42, LeftKeyX), FIELD(43, LeftKeyY), FIELD(44, RotateX), FIELD(45, RotateY),
        FIELD(46, RotateKeyX), FIELD(47, RotateKeyY), FIELD(48, RightX), FIELD(49, RightY),
        FIELD(50, RightKeyX), FIELD(51, RightKeyY), FIELD(52, DropX), FIELD(53, DropY), FIELD(54, DropKeyX),
        FIELD(55, DropKeyY), FIELD(56, SettingsX), FIELD(57, SettingsY), FIELD(58, HelpX), FIELD(59, HelpY),
        FIELD(60, SettingsMenuX), FIELD(61, SettingsMenuY), FIELD(62, HelpMenuX), FIELD(63, HelpMenuY),
        FIELD(104, RecordFormX), FIELD(105, RecordFormY), FIELD(106, RecordCloseX), FIELD(107, RecordCloseY),
        FIELD(108, RecordNameX), FIELD(109, RecordNameY) };
    for (int pair = 0; pair < 10; ++pair) {
        // The getters run after the loop is over, so they capture this index by value.
        const auto p = static_cast<std::size_t>(pair);
        table.push_back({ 64 + 2 * pair, "SettingsButtons.X",
            [p](const TSkinLayout& l) { return l.SettingsButtons[p].X; } });
        table.push_back({ 65 + 2 * pair, "SettingsButtons.Y",
            [p](const TSkinLayout& l) { return l.SettingsButtons[p].Y; } });
        table.push_back(
            { 84 + 2 * pair, "HelpButtons.X", [p](const TSkinLayout& l) { return l.HelpButtons[p].X; } });
        table.push_back(
            { 85 + 2 * pair, "HelpButtons.Y", [p](const TSkinLayout& l) { return l.HelpButtons[p].Y; } });
    }
    return table;
}

#undef FIELD

// A value read from the wrong line would put every later control in the
// wrong place: each line must land in its own field.
TEST(SkinLayout, EveryLineLandsInItsField)
{
    const TSkinLayoutResult result
        = ParseSkinLayout(LayoutText(NumberedValues()), QStringLiteral("params.cfg"));
    ASSERT_TRUE(result.Layout) << result.Error.toStdString();
    const std::vector<TLineField> table = LineTable();
    // 68 single fields and 40 from the pairs. Without the count, a row dropped from the table
    // would pass unseen.
    EXPECT_EQ(table.size(), 108u); // and the flag on line 5
    for (const TLineField& field : table)
        EXPECT_EQ(field.Get(*result.Layout), field.Line) << field.Name << " on line " << field.Line;
    EXPECT_TRUE(result.Layout->CaptionVisible);
}

// An empty Expected means that the text must be refused, which is not the same as reading 0.
struct TValueCase {
    const char* Text;
    std::optional<std::int32_t> Expected;
};

class SkinIntegerValues : public testing::TestWithParam<TValueCase> { };

TEST_P(SkinIntegerValues, ReadAsTheSkinFilesWriteThem)
{
    EXPECT_EQ(ParseSkinInteger(GetParam().Text), GetParam().Expected) << GetParam().Text;
}

// Decimal numbers must fit a signed 32-bit integer, while $ hexadecimal may use all 32 bits:
// $FFFFFFFF is -1, but 2147483648 is refused. Leading zeros do not count towards the size, so
// $00000000FF is 255. A sign goes before the $, as in -$10 for -16, and not after it.
INSTANTIATE_TEST_SUITE_P(Integers, SkinIntegerValues,
    testing::Values(TValueCase { "21", 21 }, TValueCase { "$15", 21 }, TValueCase { "$ff", 255 },
        TValueCase { "-7", -7 }, TValueCase { "+3", 3 }, TValueCase { "-$10", -16 }, TValueCase { "0", 0 },
        TValueCase { "2147483647", 2147483647 },
        TValueCase { "-2147483648", std::numeric_limits<std::int32_t>::min() },
        TValueCase { "$FFFFFFFF", -1 }, TValueCase { "$00000000FF", 255 },
        TValueCase { "2147483648", std::nullopt }, TValueCase { "$100000000", std::nullopt },
        TValueCase { "99999999999999999999999", std::nullopt }, TValueCase { "", std::nullopt },
        TValueCase { "$", std::nullopt }, TValueCase { "-", std::nullopt },
        TValueCase { "12a", std::nullopt }, TValueCase { "- 5", std::nullopt },
        TValueCase { "0x15", std::nullopt }, TValueCase { "1 2", std::nullopt },
        TValueCase { "$-5", std::nullopt }, TValueCase { "--5", std::nullopt }),
    CaseNamedBy([](const TValueCase& c) { return c.Text; }));

struct TColourCase {
    const char* Text;
    std::optional<TColorRef> Expected;
};

class SkinColourValues : public testing::TestWithParam<TColourCase> { };

TEST_P(SkinColourValues, NamesAndNumbersWithRedInTheLowByte)
{
    EXPECT_EQ(ParseSkinColour(GetParam().Text), GetParam().Expected) << GetParam().Text;
}

// Red sits in the low byte, so MakeColorRef(255, 0, 0) equals 0x0000FF, and 65280, which is
// 0x00FF00, is green. The case of a name does not matter, but its cl does: a plain red is refused.
INSTANTIATE_TEST_SUITE_P(Colours, SkinColourValues,
    testing::Values(TColourCase { "clRed", MakeColorRef(255, 0, 0) }, TColourCase { "CLRED", 0x0000FF },
        TColourCase { "clBlue", MakeColorRef(0, 0, 255) },
        TColourCase { "clYellow", MakeColorRef(255, 255, 0) }, TColourCase { "clWhite", 0xFFFFFF },
        TColourCase { "clPurple", MakeColorRef(128, 0, 128) },
        TColourCase { "clBtnFace", MakeColorRef(212, 208, 200) },
        TColourCase { "$0000FF", MakeColorRef(255, 0, 0) }, TColourCase { "65280", MakeColorRef(0, 255, 0) },
        TColourCase { "12", 12 }, TColourCase { "clNoSuchColour", std::nullopt },
        TColourCase { "cl", std::nullopt }, TColourCase { "red", std::nullopt }),
    CaseNamedBy([](const TColourCase& c) { return c.Text; }));

struct TFileCase {
    const char* Name;
    QByteArray Text;
    const char* ErrorPart; // nullptr: reads
};

// gtest finds this by argument-dependent lookup and prints the name for a failed case, in place of
// the raw bytes of the struct.
void PrintTo(const TFileCase& c, std::ostream* os)
{
    *os << c.Name;
}

std::vector<QByteArray> WithLine(int line, QByteArray value)
{
    std::vector<QByteArray> values = NumberedValues();
    values[static_cast<std::size_t>(line - 1)] = std::move(value);
    return values;
}

// Works on its own copy, so the caller's text stays good for the next case. It changes each match,
// so from must be unique where one line is meant.
QByteArray Replace(QByteArray text, const QByteArray& from, const QByteArray& to)
{
    return text.replace(from, to);
}

std::vector<TFileCase> FileCases()
{
    const QByteArray good = LayoutText(NumberedValues());
    QByteArray noComment = good;
    noComment.replace("40   // line 40", "40");
    return {
        { "CrLf", good, nullptr },
        { "LfOnly", Replace(good, "\r\n", "\n"), nullptr },
        { "CrOnly", Replace(good, "\r\n", "\r"), nullptr },
        { "NoLastLineEnd", good.chopped(2), nullptr },
        { "LaterLinesIgnored", good + "not a number\r\n", nullptr },
        { "TabsAndControlCharactersTrimmed", LayoutText(WithLine(7, "\t\x01 7 \x02")), nullptr },
        { "CommentWithoutSpaces", Replace(good, "21   // line 21", "21//x"), nullptr },
        { "Empty", QByteArray(), "has 0 lines" },
        { "OneLineShort", good.left(good.lastIndexOf("109   //")), "has 108 lines" },
        { "BlankLineCountsAsALine", Replace(good, "\r\n5   //", "\r\n\r\n5   //"), "line 5: no value" },
        { "LineWithoutComment", noComment, "line 40: no value" },
        { "NotAnInteger", LayoutText(WithLine(33, "abc")), "line 33: \"abc\" is not an integer" },
        { "NotAColour", LayoutText(WithLine(8, "clNothing")), "line 8: \"clNothing\" is not a colour" },
        { "FlagNotANumber", LayoutText(WithLine(5, "yes")), "line 5: \"yes\" is not a flag" },
        { "EmptyValue", LayoutText(WithLine(109, "")), "line 109: \"\" is not an integer" },
        { "ValueAfterComment", LayoutText(WithLine(2, "// 5")), "line 2: \"\"" },
    };
}

class SkinLayoutFiles : public testing::TestWithParam<TFileCase> { };

TEST_P(SkinLayoutFiles, ReadOrRefusedWithFileAndLine)
{
    const TSkinLayoutResult result = ParseSkinLayout(GetParam().Text, QStringLiteral("params.cfg"));
    if (GetParam().ErrorPart == nullptr) {
        ASSERT_TRUE(result.Layout) << result.Error.toStdString();
        EXPECT_EQ(result.Layout->ScoreY, 7);
        EXPECT_EQ(result.Layout->PreviewY, 21);
        EXPECT_EQ(result.Layout->RecordNameY, 109);
    } else {
        EXPECT_FALSE(result.Layout);
        EXPECT_TRUE(result.Error.startsWith(QStringLiteral("params.cfg"))) << result.Error.toStdString();
        EXPECT_TRUE(result.Error.contains(QString::fromUtf8(GetParam().ErrorPart)))
            << result.Error.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SkinLayoutFiles, testing::ValuesIn(FileCases()),
    [](const testing::TestParamInfo<TFileCase>& info) { return std::string(info.param.Name); });

TEST(SkinLayout, FlagIsTrueForAnyValueButZero)
{
    // Both sides of the rule: 0 alone clears the flag, and -1 shows that it is not compared with 1
    // or tested for being positive.
    EXPECT_FALSE(ParseSkinLayout(LayoutText(WithLine(5, "0")), QStringLiteral("p")).Layout->CaptionVisible);
    EXPECT_TRUE(ParseSkinLayout(LayoutText(WithLine(5, "-1")), QStringLiteral("p")).Layout->CaptionVisible);
}

} // namespace
