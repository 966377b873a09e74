#include "textlines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TSplitCase {
    std::string Name;
    std::string Text;
    std::vector<std::string> Lines;
};

class SplitLinesTest : public ::testing::TestWithParam<TSplitCase> { };

// Every reader of the game's text files (figure files, skin layouts, lists,
// settings, the upload queue) goes through these two: both must give the
// same lines, whatever the line ends.
TEST_P(SplitLinesTest, AcceptsEveryLineEnd)
{
    const TSplitCase& c = GetParam();
    EXPECT_EQ(SplitLines(c.Text), c.Lines);
    const std::vector<std::string_view> views = SplitLineViews(c.Text);
    EXPECT_EQ(std::vector<std::string>(views.begin(), views.end()), c.Lines);
}

INSTANTIATE_TEST_SUITE_P(Texts, SplitLinesTest,
    ::testing::Values(TSplitCase { "Empty", "", {} }, TSplitCase { "NoLineEnd", "abc", { "abc" } },
        TSplitCase { "FinalCrLfStartsNoLine", "a\r\nb\r\n", { "a", "b" } },
        TSplitCase { "LoneCr", "a\rb", { "a", "b" } }, TSplitCase { "LoneLf", "a\nb\n", { "a", "b" } },
        TSplitCase { "LfCrIsTwoEnds", "a\n\rb", { "a", "", "b" } },
        TSplitCase { "CrCrLfIsTwoEnds", "a\r\r\nb", { "a", "", "b" } },
        TSplitCase { "OnlyALineEnd", "\r\n", { "" } },
        TSplitCase { "EmptyLinesKept", "\r\n\r\nx", { "", "", "x" } },
        TSplitCase { "OtherBytesKept", std::string("a\0b\t \xff", 6), { std::string("a\0b\t \xff", 6) } }),
    [](const auto& info) { return info.param.Name; });

// A reader that needs only the first lines (the skin layout) stops there;
// the lines it gets are the same as those of a whole split.
TEST(SplitLineViews, StopsAfterTheLinesAskedFor)
{
    const std::string text = "a\r\nb\nc\rd";
    EXPECT_TRUE(SplitLineViews(text, 0).empty());
    EXPECT_EQ(SplitLineViews(text, 1), (std::vector<std::string_view> { "a" }));
    EXPECT_EQ(SplitLineViews(text, 3), (std::vector<std::string_view> { "a", "b", "c" }));
    EXPECT_EQ(SplitLineViews(text, 10), (std::vector<std::string_view> { "a", "b", "c", "d" }));
}

TEST(SplitLineViews, ViewsPointIntoTheText)
{
    const std::string text = "first\r\nsecond";
    const auto lines = SplitLineViews(text);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0].data(), text.data());
    EXPECT_EQ(lines[1].data(), text.data() + 7);
}

TEST(JoinLines, WritesCrLfThatSplitLinesReadsBack)
{
    const std::vector<std::string> lines { "one", "", "three" };
    EXPECT_EQ(JoinLines(lines), "one\r\n\r\nthree\r\n");
    EXPECT_EQ(SplitLines(JoinLines(lines)), lines);
}

} // namespace
