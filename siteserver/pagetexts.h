#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// The languages the site's pages are written in. English is the default.
enum class TLang { En, De, Fr, Es };
inline constexpr std::size_t LangCount = 4;

// "en", "de", "fr", "es": the page's lang attribute and Content-Language.
[[nodiscard]] std::string_view LangCode(TLang lang);

// The language of the pages for a request's Accept-Language field
// ("de-CH, fr;q=0.8, *;q=0.1"): the shipped language with the highest
// q-value, the earlier one of equal ones; a language with q=0 is refused.
// Ranges and q-values that do not follow the HTTP grammar are skipped, so
// that any bytes give an answer; nothing acceptable gives English.
[[nodiscard]] TLang ChooseLanguage(std::string_view acceptLanguage);

// Every text of the pages. Texts are HTML fragments, ready to be put into a
// page as they stand, except those handed to RenderMessagePage, which are
// plain text. "%1", "%2" stand for values put in by the page.
enum class TText {
    NavHome,
    NavBestScores,
    NavSkins,
    NavPictureSets,
    Footer,
    AllTime,
    ThisWeek,
    Name,
    Search,
    Rank,
    Score,
    Date,
    NoName,
    Previous,
    Next,
    PageOfPages,
    Bytes,
    KiB,
    ChartLabel,
    FoundOne,
    FoundMany,
    ShowAll,
    NoScoresThisWeek,
    NoScores,
    DistributionAllTime,
    DistributionThisWeek,
    SkinsIntro,
    PictureSetsIntro,
    PreviewOf,
    DownloadFile,
    HomeLead,
    HomeBestScores,
    HomeSkins,
    HomePictureSets,
    NotFoundTitle,
    NotFoundText,
    MovedTitle,
    MovedText,
    DatabaseDown,
    Count
};

[[nodiscard]] std::string_view PageText(TText text, TLang lang);

// The text with "%1".."%9" replaced by the values in order.
[[nodiscard]] std::string PageText(TText text, TLang lang, std::initializer_list<std::string_view> values);

// Whether a count takes the singular form: 1 in English, German and Spanish,
// 0 and 1 in French.
[[nodiscard]] bool IsSingular(std::int64_t count, TLang lang);

// A day (seconds since 1970, UTC) as readers of the language write it:
// "Dec 18, 2026", "18.12.2026", "18/12/2026"; "-" for a time that has none.
[[nodiscard]] std::string LocalDate(std::int64_t secondsSince1970, TLang lang);
