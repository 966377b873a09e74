/*
 * Checks how an upload body is parsed into entries and an e-mail address, and how names are made
 * fit for display, HTML and JSON. Accepted bodies come from UploadBody; many refused ones are a
 * valid body with one piece of text replaced, so that a single fault is under test. The tables
 * feed parameterised tests, which compare the result or look for part of the reason given.
 */
#include "casename.h"
#include "names.h"
#include "upload.h"
#include "uploadbody.h"

#include <gtest/gtest.h>

namespace {

// The names and the address contain '&', '=', '%' and '+', which have a meaning of their own in a
// form body, so they survive only if encoding and decoding agree. Five entries are passed in, yet
// entry 9 reads "Empty" with 0: the body is filled up to ten.
TEST(ParseUploadTest, ReadsTheBodyScorePostSends)
{
    const std::string body = UploadBody({ { "Ann Lee", 1500 }, { "R&D", 1200 }, { "x=y", 900 }, { "50%+ win", 300 },
                                            { "J\xC3\xBCrgen", 200 } },
        "a&b=c@d.e", "yes");
    const TUploadParse parsed = ParseUpload(body);
    ASSERT_TRUE(parsed.Upload) << parsed.Status.Message();
    const TUpload& upload = *parsed.Upload;
    EXPECT_EQ(upload.Game, "Brikavo");
    EXPECT_EQ(upload.Entries[0], (TUploadEntry { "Ann Lee", 1500 }));
    EXPECT_EQ(upload.Entries[1], (TUploadEntry { "R&D", 1200 }));
    EXPECT_EQ(upload.Entries[2], (TUploadEntry { "x=y", 900 }));
    EXPECT_EQ(upload.Entries[3], (TUploadEntry { "50%+ win", 300 }));
    EXPECT_EQ(upload.Entries[4], (TUploadEntry { "J\xC3\xBCrgen", 200 }));
    EXPECT_EQ(upload.Entries[9], (TUploadEntry { "Empty", 0 }));
    EXPECT_EQ(upload.Email, "a&b=c@d.e");
    EXPECT_EQ(upload.MailList, "yes");
}

TEST(ParseUploadTest, TheFreshTableWithoutLineEndAndRawBytesOfOlderClients)
{
    // The fresh table as the old client sent it: nothing encoded, no CR LF.
    std::string body = UploadBody({});
    body.resize(body.size() - 2);
    EXPECT_TRUE(ParseUpload(body).Upload);
    // A stray '%' that starts no escape and a '+' stand for themselves;
    // bytes of an 8-bit code page go through.
    const TUploadParse parsed = ParseUpload(Replaced(UploadBody({ { "A", 10 } }), "n[0]=A", "n[0]=5%+\xE9%zz"));
    ASSERT_TRUE(parsed.Upload) << parsed.Status.Message();
    // Neither '%' has two hex digits after it: the first is followed by '+', the second by "zz".
    // The body still carries the r computed for the name "A", so r must not depend on names.
    EXPECT_EQ(parsed.Upload->Entries[0].Name, "5%+\xE9%zz");
}

struct TBadUpload {
    const char* Case;
    std::string Body;
    const char* Reason; // a part of the reason given
    // GoogleTest finds this by argument lookup and prints the case label on failure, not the raw
    // bytes of the struct.
    friend void PrintTo(const TBadUpload& c, std::ostream* out) { *out << c.Case; }
};

class BadUploadTest : public ::testing::TestWithParam<TBadUpload> { };

TEST_P(BadUploadTest, IsRefusedWithAReasonNamingTheField)
{
    const TUploadParse parsed = ParseUpload(GetParam().Body);
    EXPECT_FALSE(parsed.Upload);
    // Only a part of the message is compared, so its wording may change around the field name. The
    // full message is printed when the part isn't found.
    EXPECT_NE(parsed.Status.Message().find(GetParam().Reason), std::string::npos) << parsed.Status.Message();
}

// std::string(count, char) can repeat only a single byte; this repeats a whole multi-byte
// character.
std::string Repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// Entries 2 to 9 are filler with score 0, which is why rows below can replace "s[3]=0" or
// "s[9]=0". The replaced pieces must match this body's text exactly, so a change to these names or
// scores has to be carried into the table.
const std::string Good = UploadBody({ { "Ann", 1500 }, { "Bob", 700 } });

// Several rows sit just past a limit or reach one particular check. 701 is a valid score, so only
// r can expose it. 2147483648 is one more than a 32-bit int holds, and the twenty nines exceed 64
// bits too. "010" shows that nr is not accepted merely for its numeric value. "B&ob" splits into
// "n[1]=B" and "ob", which has no '='. In "B=ob&x=1" the complaint is about x, not about the
// second '=' in the name. 2000 ampersands stay below 4096 bytes, so they pass the size limit and
// fail on an empty field.
INSTANTIATE_TEST_SUITE_P(Table, BadUploadTest,
    ::testing::Values(TBadUpload { "missing field", Replaced(Good, "&s[3]=0", ""), "'s[3]' is missing" },
        TBadUpload { "missing email", Replaced(Good, "&email=", ""), "'email' is missing" },
        TBadUpload { "repeated field", Replaced(Good, "&r=", "&s[1]=700&r="), "'s[1]' appears more than once" },
        TBadUpload { "reordered fields", Replaced(Good, "n[0]=Ann&s[0]=1500", "s[0]=1500&n[0]=Ann"),
            "out of order" },
        TBadUpload { "unknown field", Replaced(Good, "&nr=10", "&nr=10&admin=1"), "unknown field 'admin'" },
        TBadUpload { "entry beyond ten", Replaced(Good, "&r=", "&n[10]=X&s[10]=5&r="), "unknown field 'n[10]'" },
        TBadUpload { "wrong check value", Replaced(Good, "s[1]=700", "s[1]=701"), "r does not match" },
        TBadUpload { "check value not a number", Replaced(Good, "&r=", "&r=x"), "r is not a decimal" },
        TBadUpload { "nr 9", Replaced(Good, "nr=10", "nr=9"), "nr must be 10" },
        TBadUpload { "nr 010", Replaced(Good, "nr=10", "nr=010"), "nr must be 10" },
        TBadUpload { "score with letters", Replaced(Good, "s[1]=700", "s[1]=7e2"), "s[1] is not a score" },
        TBadUpload { "negative score", Replaced(Good, "s[9]=0", "s[9]=-1"), "s[9] is not a score" },
        TBadUpload { "score with a plus", Replaced(Good, "s[9]=0", "s[9]=+0"), "s[9] is not a score" },
        TBadUpload { "empty score", Replaced(Good, "s[9]=0", "s[9]="), "s[9] is not a score" },
        TBadUpload { "overflowing score", Replaced(Good, "s[0]=1500", "s[0]=2147483648"), "s[0] is not a score" },
        TBadUpload { "huge score", Replaced(Good, "s[0]=1500", "s[0]=99999999999999999999"), "s[0] is not a score" },
        TBadUpload { "name of 13 characters", Replaced(Good, "n[0]=Ann", "n[0]=ABCDEFGHIJKLM"), "n[0] is longer" },
        TBadUpload { "name of 13 UTF-8 characters", Replaced(Good, "n[0]=Ann", "n[0]=" + Repeat("\xC3\xA9", 13)), "n[0] is longer" },
        TBadUpload { "raw '&' in a name", Replaced(Good, "n[1]=Bob", "n[1]=B&ob"), "'ob' has no '='" },
        TBadUpload { "raw '=' in a name", Replaced(Good, "n[1]=Bob", "n[1]=B=ob&x=1"), "unknown field 'x'" },
        TBadUpload { "other game", Replaced(Good, "g=Brikavo", "g=Other"), "unknown game" },
        TBadUpload { "bad mailing-list answer", Replaced(Good, "addtomaillist=", "addtomaillist=no"), "addtomaillist" },
        TBadUpload { "long e-mail", Replaced(Good, "email=", "email=" + std::string(31, 'a')), "email is longer" },
        TBadUpload { "empty body", "", "has no '='" },
        TBadUpload { "oversized body", Good + std::string(MaxUploadBytes, 'x'), "longer than 4096 bytes" },
        TBadUpload { "many fields", std::string(2000, '&'), "no '='" }),
    CaseNumberedBy([](const TBadUpload& c) { return c.Case; }));

TEST(ParseUploadTest, TwelveCharactersFitWhateverTheirBytes)
{
    // Length counts characters, not bytes: twelve euro signs take 36 bytes. A run of E9 bytes is
    // not valid UTF-8, so there each byte counts as one character.
    EXPECT_TRUE(ParseUpload(UploadBody({ { Repeat("\xE2\x82\xAC", 12), 5 } })).Upload) << "twelve euro signs";
    EXPECT_TRUE(ParseUpload(UploadBody({ { std::string(12, '\xE9'), 5 } })).Upload) << "twelve bytes of a code page";
    EXPECT_TRUE(ParseUpload(UploadBody({ { "", 5 } })).Upload) << "an empty name is a name";
}

struct TShownCase {
    std::string Bytes;
    std::string Shown;
};

class ShownNameTest : public ::testing::TestWithParam<TShownCase> { };

TEST_P(ShownNameTest, IsValidUtf8WithoutControlCharacters)
{
    const std::string shown = ShownName(GetParam().Bytes);
    EXPECT_EQ(shown, GetParam().Shown);
    EXPECT_TRUE(IsValidUtf8(shown));
}

// Valid UTF-8 is kept, anything else is read as Windows-1252, and control characters become
// U+FFFD. So 80 81 gives a euro sign and one U+FFFD, as 81 has no character there, and a lone C3
// becomes U+00C3. The explicit length 5 keeps the text after the NUL, and the expected literal is
// split before "b" because b would be read as another hex digit of the escape.
INSTANTIATE_TEST_SUITE_P(Names, ShownNameTest,
    ::testing::Values(TShownCase { "Ann Lee", "Ann Lee" }, TShownCase { "J\xC3\xBCrgen", "J\xC3\xBCrgen" },
        TShownCase { "J\xFCrgen", "J\xC3\xBCrgen" }, // Windows-1252
        TShownCase { "\x80\x81", "\xE2\x82\xAC\xEF\xBF\xBD" },
        TShownCase { std::string("a\0b\r\n", 5), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD" },
        TShownCase { "\xC2\x85", "\xEF\xBF\xBD" }, // a UTF-8 C1 control
        TShownCase { "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC" }, // a surrogate is no UTF-8
        TShownCase { "\xC3", "\xC3\x83" }),
    CaseNumberedBy([](const TShownCase& c) { return c.Bytes; }));

TEST(EscapeTest, MarkupInNamesStaysText)
{
    EXPECT_EQ(HtmlEscape("<script>alert('x')</script> & \"q\""),
        "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;q&quot;");
    EXPECT_EQ(JsonString("a\"b\\c\n</script>"), "\"a\\\"b\\\\c\\u000a\\u003c/script\\u003e\"");
}

} // namespace
