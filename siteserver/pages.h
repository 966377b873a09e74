#pragma once

#include "pagetexts.h"
#include "scorestore.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The download kinds and their numbers in the list's address ("ft=5", "ft=33").
inline constexpr int SkinsKind = 5;
inline constexpr int PictureSetsKind = 33;

// One file offered for download, made with the game's data at build time.
struct TDownload {
    int Kind = 0;
    std::string Name; // "standard"
    std::string File; // relative to the program folder: "Skins/standard.pel"
    std::string Preview; // relative to the site folder: "previews/skin-standard.png"
    std::size_t Size = 0; // bytes
};

// Every page is whole HTML that needs no script, in the game's colours, in
// one language: its texts, its dates and its lang attribute.

[[nodiscard]] std::string RenderHomePage(const std::vector<TDownload>& downloads, TLang lang = TLang::En);
[[nodiscard]] std::string RenderBestScoresPage(
    const TBestQuery& query, const TBestPage& page, TLang lang = TLang::En);
[[nodiscard]] std::string RenderFileListPage(
    int kind, const std::vector<TDownload>& downloads, TLang lang = TLang::En);
// The title and the text are plain text.
[[nodiscard]] std::string RenderMessagePage(
    std::string_view title, std::string_view text, TLang lang = TLang::En);

// The score distribution as an SVG picture (inline in the page).
[[nodiscard]] std::string RenderHistogramSvg(const TBestPage& page, TLang lang = TLang::En);

// The page of best scores for other programs.
[[nodiscard]] std::string RenderBestScoresJson(const TBestQuery& query, const TBestPage& page);

// "2026-12-15" for a moment in seconds since 1970, UTC.
[[nodiscard]] std::string IsoDate(std::int64_t secondsSince1970);

// Text as one value of a query string: everything but letters, digits and
// "-._~" as %XX.
[[nodiscard]] std::string QueryEscape(std::string_view text);

// The number of pages a total fills (at least one).
[[nodiscard]] std::int64_t PageCount(std::int64_t total);
