// The pages' languages: which one a browser's Accept-Language field picks,
// that every text exists in every language with the same placeholders, and
// how a page reads in each language.
#include "pages.h"
#include "pagetexts.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

constexpr TLang AllLangs[] = { TLang::En, TLang::De, TLang::Fr, TLang::Es };

bool Contains(const std::string& text, std::string_view part)
{
    return text.find(part) != std::string::npos;
}

TEST(ChooseLanguageTest, TakesTheShippedLanguageWithTheHighestWeight)
{
    const std::pair<const char*, TLang> cases[] = {
        { "", TLang::En },
        { "de", TLang::De },
        { "de-DE", TLang::De },
        { "DE-at", TLang::De },
        { "fr-CH, fr;q=0.9, en;q=0.8, de;q=0.7, *;q=0.5", TLang::Fr },
        { "es-419,es;q=0.9", TLang::Es },
        { "en-US,en;q=0.9,de;q=0.8", TLang::En },
        // The order of the field does not matter, the weight does; equal weights go to the first.
        { "de;q=0.5, fr;q=0.8", TLang::Fr },
        { "es, de", TLang::Es },
        { "de;q=0.500,es;q=0.5", TLang::De },
        // Languages we do not write are passed over.
        { "ja, zh-CN;q=0.9, de;q=0.1", TLang::De },
        { "it, nl", TLang::En },
        { "deu, fra", TLang::En },
        // q=0 refuses a language.
        { "de;q=0", TLang::En },
        { "de;q=0.000, fr;q=0.001", TLang::Fr },
        // "*" is any language: English unless a shipped one weighs more.
        { "*;q=0.9, de;q=0.5", TLang::En },
        { "*;q=0.1, es;q=0.5", TLang::Es },
        // White space and other parameters are allowed.
        { "  de ; q=0.7 ,\tfr;Q=0.8 ", TLang::Fr },
        { "de;level=1;q=0.4, fr;q=0.3", TLang::De },
        // Malformed elements are skipped, the rest still counts.
        { "de;q=2, fr", TLang::Fr },
        { "de;q=1.5, fr;q=0.1", TLang::Fr },
        { "de;q=0.1234, es;q=0.2", TLang::Es },
        { "de;q=, fr;q=0.2", TLang::Fr },
        { "de;q=abc, es;q=0.2", TLang::Es },
        { "de;q=-1, es;q=0.2", TLang::Es },
        { "d e, fr;q=0.2", TLang::Fr },
        { "de_DE, es;q=0.2", TLang::Es },
        { "de--x, fr;q=0.2", TLang::Fr },
        { "abcdefghi-de, fr;q=0.2", TLang::Fr },
        { "de-\xC3\xA9, fr;q=0.2", TLang::Fr },
        { ",,;;,;q=1,de", TLang::De },
        { ";q=1", TLang::En },
        { "\001de", TLang::En },
    };
    for (const auto& [header, expected] : cases)
        EXPECT_EQ(ChooseLanguage(header), expected) << header;
    EXPECT_EQ(ChooseLanguage(std::string_view("fr\0de", 5)), TLang::En) << "a NUL inside a range";
}

TEST(ChooseLanguageTest, AnswersForAnyBytes)
{
    std::mt19937 random(29);
    std::uniform_int_distribution<int> byte(0, 255);
    const std::string alphabet = "defrsn-;q=0.1*, \t";
    for (int round = 0; round < 20000; ++round) {
        std::string header(static_cast<std::size_t>(byte(random) % 64), ' ');
        for (char& c : header)
            c = round % 2 ? static_cast<char>(byte(random)) : alphabet[byte(random) % alphabet.size()];
        const TLang lang = ChooseLanguage(header);
        EXPECT_TRUE(lang == TLang::En || lang == TLang::De || lang == TLang::Fr || lang == TLang::Es);
    }
    // A field as long as the server takes (8 KiB of header) made of separators only.
    EXPECT_EQ(ChooseLanguage(std::string(8192, ',')), TLang::En);
    EXPECT_EQ(ChooseLanguage(std::string(8192, ';') + ",de"), TLang::De);
}

std::set<std::string> Placeholders(std::string_view text)
{
    std::set<std::string> found;
    for (std::size_t at = text.find('%'); at != std::string_view::npos && at + 1 < text.size();
         at = text.find('%', at + 1))
        if (text[at + 1] >= '1' && text[at + 1] <= '9')
            found.insert(std::string(text.substr(at, 2)));
    return found;
}

TEST(PageTextsTest, EveryTextHasEveryLanguageWithTheSamePlaceholdersAndMarkup)
{
    for (std::size_t i = 0; i < static_cast<std::size_t>(TText::Count); ++i) {
        const auto text = static_cast<TText>(i);
        const std::string_view english = PageText(text, TLang::En);
        for (const TLang lang : AllLangs) {
            const std::string_view translated = PageText(text, lang);
            EXPECT_FALSE(translated.empty()) << "text " << i << " in " << LangCode(lang);
            EXPECT_EQ(Placeholders(translated), Placeholders(english)) << translated;
            // The same elements in the same number: a translation neither
            // drops nor adds markup.
            EXPECT_EQ(std::count(translated.begin(), translated.end(), '<'),
                std::count(english.begin(), english.end(), '<'))
                << translated;
            EXPECT_EQ(translated.find_first_of("\"\n"), std::string_view::npos) << translated;
        }
    }
    EXPECT_EQ(PageText(TText::PageOfPages, TLang::De, { "2", "7" }), "Seite 2 von 7");
    EXPECT_EQ(PageText(TText::FoundMany, TLang::En, { "3", "%1" }), "3 names containing &ldquo;%1&rdquo;.")
        << "a value is put in as it is, never read for placeholders";
}

TEST(PageTextsTest, DatesAreWrittenAsEachLanguageDoesAndScoresStayDigits)
{
    constexpr std::int64_t December18 = 1797552000 + 12 * 3600; // 2026-12-18 12:00 UTC
    const std::pair<TLang, const char*> dates[] = { { TLang::En, "Dec 18, 2026" },
        { TLang::De, "18.12.2026" }, { TLang::Fr, "18/12/2026" }, { TLang::Es, "18/12/2026" } };
    for (const auto& [lang, expected] : dates)
        EXPECT_EQ(LocalDate(December18, lang), expected);
    EXPECT_EQ(LocalDate(0, TLang::De), "01.01.1970");
    EXPECT_EQ(LocalDate(INT64_MAX, TLang::En), "-");

    TBestQuery query;
    TBestPage page;
    page.Total = 1;
    page.Rows.push_back({ 1, "Ann", 1234567, December18 });
    const std::string german = RenderBestScoresPage(query, page, TLang::De);
    EXPECT_TRUE(Contains(german, "<html lang=\"de\">"));
    EXPECT_TRUE(Contains(german, "<th>Platz</th><th>Name</th><th>Punkte</th><th>Datum</th>"));
    EXPECT_TRUE(Contains(german,
        "<td class=\"score\">1234567</td><td class=\"date\"><time datetime=\"2026-12-18\">"
        "18.12.2026</time></td>"))
        << german;
    EXPECT_TRUE(Contains(german, "Seite 1 von 1"));
    const std::string english = RenderBestScoresPage(query, page);
    EXPECT_TRUE(Contains(english, "<html lang=\"en\">"));
    EXPECT_TRUE(Contains(english, ">Dec 18, 2026</time>"));
    EXPECT_TRUE(Contains(english, "Page 1 of 1"));
}

TEST(PageTextsTest, EveryPageOfEveryLanguageCarriesNoEnglishOfAnother)
{
    TBestQuery query;
    query.Search = "Ann";
    TBestPage page;
    page.Total = 0;
    const std::vector<TDownload> downloads = { { SkinsKind, "aurora", "Skins/aurora.pel", "p.png", 2048 } };
    for (const TLang lang : AllLangs) {
        const std::string pages = RenderBestScoresPage(query, page, lang) + RenderHomePage(downloads, lang)
            + RenderFileListPage(SkinsKind, downloads, lang);
        EXPECT_TRUE(Contains(pages, "<html lang=\"" + std::string(LangCode(lang)) + "\">"));
        for (const TText text :
            { TText::NavHome, TText::Footer, TText::ShowAll, TText::HomeLead, TText::SkinsIntro })
            EXPECT_TRUE(Contains(pages, PageText(text, lang)))
                << LangCode(lang) << ": " << PageText(text, lang);
        if (lang == TLang::En)
            continue;
        for (const char* english : { ">Home<", "Show all", "No scores", "Download " })
            EXPECT_FALSE(Contains(pages, english)) << LangCode(lang) << " page with " << english;
    }
    EXPECT_TRUE(Contains(RenderBestScoresPage(query, page, TLang::Fr), "0 nom contenant"));
    EXPECT_TRUE(Contains(RenderBestScoresPage(query, page, TLang::De), "0 Namen mit"));
}

} // namespace
