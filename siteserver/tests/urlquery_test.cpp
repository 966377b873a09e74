// The request target as the pages read it: form fields and the search cut;
// and which names a page shows as a placeholder.
#include "names.h"
#include "urlquery.h"

#include <gtest/gtest.h>

namespace {

using TFields = std::multimap<std::string, std::string>;

struct TQueryCase {
    const char* Query;
    TFields Expected;
};

TEST(ParseQueryTest, SplitsAtAmpersandsAndTheFirstEqualsSignAndDecodesEachPart)
{
    const TQueryCase cases[] = {
        { "", {} },
        { "page=bestscores&p=2", { { "page", "bestscores" }, { "p", "2" } } },
        // A raw '=' in a value is part of it, as browsers leave it unencoded.
        { "q=a=b", { { "q", "a=b" } } },
        { "q==x=", { { "q", "=x=" } } },
        { "q=R%26D&x=%3D", { { "q", "R&D" }, { "x", "=" } } },
        { "q=Ann+Lee", { { "q", "Ann Lee" } } },
        { "q=Ren%C3%A9", { { "q", "Ren\xC3\xA9" } } },
        // Escapes that are not two hexadecimal digits stay as they are.
        { "q=50%&r=%4&s=%zz&t=%", { { "q", "50%" }, { "r", "%4" }, { "s", "%zz" }, { "t", "%" } } },
        { "a&&b=&=c", { { "a", "" }, { "b", "" }, { "", "c" } } },
        { "q=1&q=2", { { "q", "1" }, { "q", "2" } } },
    };
    for (const TQueryCase& c : cases)
        EXPECT_EQ(ParseQuery(c.Query), c.Expected) << c.Query;
}

TEST(ParseQueryTest, APathKeepsItsPlusSigns)
{
    EXPECT_EQ(DecodeUrlPart("/a+b%20c%2F", PlusIsSpace::No), "/a+b c/");
    EXPECT_EQ(DecodeUrlPart("a+b", PlusIsSpace::Yes), "a b");
}

TEST(CutUtf8Test, NeverSplitsACharacter)
{
    const std::string e = "\xC3\xA9"; // two bytes
    const std::string euro = "\xE2\x82\xAC"; // three bytes
    const std::string clef = "\xF0\x9D\x84\x9E"; // four bytes
    const struct {
        std::string Text;
        std::size_t Limit;
        std::string Expected;
    } cases[] = {
        { "abc", 5, "abc" },
        { "abc", 3, "abc" },
        { "abc", 2, "ab" },
        { "a" + e, 2, "a" },
        { "a" + e, 3, "a" + e },
        { "a" + euro, 2, "a" },
        { "a" + euro, 3, "a" },
        { "a" + euro + "b", 4, "a" + euro },
        { "a" + clef, 4, "a" },
        { "a" + clef, 5, "a" + clef },
        { e + e, 3, e },
        // Bytes of an 8-bit code page: cut where asked, within three bytes.
        { "\x80\x80\x80\x80\x80", 4, "\x80" },
        { "\xE9t\xE9", 2, "\xE9t" },
    };
    for (const auto& c : cases) {
        const std::string cut = CutUtf8(c.Text, c.Limit);
        EXPECT_EQ(cut, c.Expected) << c.Text << " at " << c.Limit;
        if (IsValidUtf8(c.Text)) {
            EXPECT_TRUE(IsValidUtf8(cut)) << c.Text << " at " << c.Limit;
        }
    }
}

TEST(BlankNameTest, NothingVisibleIsBlankAnythingVisibleIsNot)
{
    const struct {
        std::string Shown;
        bool Blank;
    } cases[] = {
        { "", true },
        { "   ", true },
        { " \t ", true },
        { "\xE2\x80\x8B", true }, // zero-width space
        { " \xC2\xA0\xE3\x80\x80\xEF\xBB\xBF\xE2\x81\xA0", true },
        { "\xC2\xAD\xE2\x80\x8D\xE2\x80\x8F", true },
        { "a", false },
        { " a ", false },
        { "\xE2\x80\x8B" "x", false },
        { "\xEF\xBF\xBD", false }, // the replacement character shows
        { "Ren\xC3\xA9\xE2\x80\x8B", false },
        { "_", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsBlankName(c.Shown), c.Blank) << c.Shown;
}

} // namespace
