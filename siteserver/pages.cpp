/*
 * Builds the site's HTML pages and the JSON view as strings, from query results and a download
 * list that the caller has already fetched. Each page renderer puts together a content fragment
 * and hands it to Frame, which adds the head, navigation and footer. Frame escapes the title but
 * inserts the content as it is, so names, searches and file names have to be escaped while the
 * fragment is built. Searches pass through ShownName first, since HtmlEscape and JsonString do not
 * repair invalid bytes. The functions share no state beyond constant tables.
 */
#include "pages.h"

#include "names.h"

#include <algorithm>
#include <ctime>

namespace {

// content is markup and goes in unescaped; title is plain text. current is compared with the Key
// of each link, and a key that matches none, such as the empty one from RenderMessagePage, leaves
// all links unmarked.
std::string Frame(std::string_view title, std::string_view current, const std::string& content, TLang lang)
{
    struct TLink {
        std::string_view Key, Href;
        TText Text;
    };
    static constexpr TLink Links[] = {
        { "home", "/brikavo/", TText::NavHome },
        { "bestscores", "/brikavo/index.phtml?page=bestscores", TText::NavBestScores },
        { "skins", "/brikavo/index.phtml?page=filelist&amp;ft=5", TText::NavSkins },
        { "pictures", "/brikavo/index.phtml?page=filelist&amp;ft=33", TText::NavPictureSets },
    };
    std::string html = "<!DOCTYPE html>\n<html lang=\"";
    html += LangCode(lang);
    html += "\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    html += HtmlEscape(title);
    html += " - Brikavo</title>\n<link rel=\"stylesheet\" href=\"/brikavo/static/style.css\">\n"
            "<link rel=\"icon\" type=\"image/png\" href=\"/brikavo/static/favicon.png\">\n</head>\n<body>\n"
            "<header><a class=\"brand\" href=\"/brikavo/\"><img class=\"crest\" src=\"/brikavo/static/crest.png\" "
            "alt=\"Brikavo\"></a>\n<nav>";
    for (const TLink& link : Links) {
        html += "<a href=\"";
        html += link.Href;
        html += link.Key == current ? "\" class=\"current\">" : "\">";
        html += PageText(link.Text, lang);
        html += "</a>";
    }
    html += "</nav></header>\n<main>\n<h1>";
    html += HtmlEscape(title);
    html += "</h1>\n";
    html += content;
    html += "</main>\n<footer>";
    html += PageText(TText::Footer, lang);
    html += "</footer>\n</body>\n</html>\n";
    return html;
}

// The result is ready for an href attribute: separators are entities, and QueryEscape leaves
// nothing in the search that HTML treats specially. An empty search and page 1 are left out; page
// 3 of a search for "a b" adds q=a%20b and p=3.
std::string BestScoresLink(TPeriod period, std::int64_t page, std::string_view search)
{
    std::string href = "/brikavo/index.phtml?page=bestscores&amp;period=";
    href += period == TPeriod::ThisWeek ? "week" : "all";
    if (!search.empty())
        href += "&amp;q=" + QueryEscape(search);
    if (page > 1)
        href += "&amp;p=" + std::to_string(page);
    return href;
}

std::string PeriodTabs(const TBestQuery& query, TLang lang)
{
    std::string html = "<p class=\"tabs\">";
    for (const auto& [period, text] : { std::pair { TPeriod::AllTime, TText::AllTime },
             std::pair { TPeriod::ThisWeek, TText::ThisWeek } }) {
        // Changing the period keeps the search but goes back to page 1, as the other period may
        // have fewer pages.
        html += "<a href=\"" + BestScoresLink(period, 1, query.Search) + "\"";
        html += period == query.Period ? " class=\"current\">" : ">";
        html += PageText(text, lang);
        html += "</a>";
    }
    return html + "</p>\n";
}

std::string SearchForm(const TBestQuery& query, TLang lang)
{
    // A GET form replaces the query string of its action, so the page and period travel as hidden
    // fields. No page number is sent, which starts a new search at its first page.
    return "<form class=\"search\" method=\"get\" action=\"/brikavo/index.phtml\">"
           "<input type=\"hidden\" name=\"page\" value=\"bestscores\">"
           "<input type=\"hidden\" name=\"period\" value=\""
        + std::string(query.Period == TPeriod::ThisWeek ? "week" : "all") + "\"><label>"
        + std::string(PageText(TText::Name, lang))
        + " <input type=\"search\" name=\"q\" maxlength=\"40\" value=\"" + HtmlEscape(ShownName(query.Search))
        + "\"></label> <button type=\"submit\">" + std::string(PageText(TText::Search, lang))
        + "</button></form>\n";
}

std::string ScoreTable(const TBestPage& page, TLang lang)
{
    std::string html = "<table class=\"scores\">\n<thead><tr>";
    for (const TText heading : { TText::Rank, TText::Name, TText::Score, TText::Date })
        html += "<th>" + std::string(PageText(heading, lang)) + "</th>";
    html += "</tr></thead>\n<tbody>\n";
    for (const TBestRow& row : page.Rows) {
        // A name with nothing visible is kept as sent and shown as a placeholder.
        const std::string name = IsBlankName(row.Shown)
            ? "<span class=\"blank\">" + std::string(PageText(TText::NoName, lang)) + "</span>"
            : HtmlEscape(row.Shown);
        // Scores stay plain digits in every language; the date is the reader's.
        html += "<tr><td class=\"rank\">" + std::to_string(row.Rank) + "</td><td class=\"name\">" + name
            + "</td><td class=\"score\">" + std::to_string(row.Score)
            + "</td><td class=\"date\"><time datetime=\"" + IsoDate(row.At) + "\">" + LocalDate(row.At, lang)
            + "</time></td></tr>\n";
    }
    return html + "</tbody>\n</table>\n";
}

std::string Pager(const TBestQuery& query, const TBestPage& page, TLang lang)
{
    const std::int64_t pages = PageCount(page.Total);
    // A page number past the end is shown as the last page: 9 of 4 becomes 4, and only the link
    // back remains.
    const std::int64_t current = std::min<std::int64_t>(query.Page, pages);
    std::string html = "<p class=\"pager\">";
    if (current > 1)
        html += "<a rel=\"prev\" href=\"" + BestScoresLink(query.Period, current - 1, query.Search) + "\">"
            + std::string(PageText(TText::Previous, lang)) + "</a> ";
    html += "<span>" + PageText(TText::PageOfPages, lang, { std::to_string(current), std::to_string(pages) })
        + "</span>";
    if (current < pages)
        html += " <a rel=\"next\" href=\"" + BestScoresLink(query.Period, current + 1, query.Search) + "\">"
            + std::string(PageText(TText::Next, lang)) + "</a>";
    return html + "</p>\n";
}

std::string SizeText(std::size_t bytes, TLang lang)
{
    if (bytes < 1024)
        return PageText(TText::Bytes, lang, { std::to_string(bytes) });
    // Adding 512 before dividing rounds to the nearest KiB, halves up: 1535 bytes give 1, 1536
    // give 2.
    return PageText(TText::KiB, lang, { std::to_string((bytes + 512) / 1024) });
}

std::string BucketLabel(std::size_t bucket)
{
    const auto text = [](std::int32_t value) {
        // Only whole thousands are shortened: 2000 becomes 2k, 2500 stays 2500.
        return value >= 1000 && value % 1000 == 0 ? std::to_string(value / 1000) + "k" : std::to_string(value);
    };
    if (bucket + 1 == HistogramEdges.size())
        return text(HistogramEdges[bucket]) + "+";
    return text(HistogramEdges[bucket]);
}

} // namespace

std::string IsoDate(std::int64_t secondsSince1970)
{
    const std::time_t time = static_cast<std::time_t>(secondsSince1970);
    std::tm parts {};
    // gmtime_r fails when the year does not fit its field; the dash then takes the place of the
    // date, also in the JSON view.
    if (!gmtime_r(&time, &parts))
        return "-";
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
    return text;
}

std::string QueryEscape(std::string_view text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Without the cast a byte of 0x80 or above could be negative as a char and index outside
        // Hex. UTF-8 goes out byte by byte: C3 A9 becomes %C3%A9.
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
            || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += Hex[byte >> 4];
            out += Hex[byte & 0x0F];
        }
    }
    return out;
}

std::int64_t PageCount(std::int64_t total)
{
    // Rounds up: with 10 rows to a page, 10 names give 19 / 10 = 1 and 11 give 20 / 10 = 2. A
    // total of 0 gives 0, which max lifts to 1.
    return std::max<std::int64_t>(1, (total + RowsPerPage - 1) / RowsPerPage);
}

std::string RenderHistogramSvg(const TBestPage& page, TLang lang)
{
    // Width is 11 * 34 + 6 = 380: room for 11 bars with a gap on both sides, so the 11 has to
    // follow the number of buckets. Base is the y of the axis and leaves 30 units below it for the
    // labels.
    constexpr int BarWidth = 28, Gap = 6, Height = 120, Base = 140, Width = 11 * (BarWidth + Gap) + Gap;
    // At least 1, so that a histogram of zeros does not lead to a division by zero below.
    const std::int64_t highest = std::max<std::int64_t>(1, *std::max_element(page.Histogram.begin(), page.Histogram.end()));
    std::string svg = "<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 "
        + std::to_string(Width) + " 170\" role=\"img\" aria-label=\""
        + std::string(PageText(TText::ChartLabel, lang)) + "\">\n";
    svg += "<line x1=\"0\" y1=\"" + std::to_string(Base) + "\" x2=\"" + std::to_string(Width) + "\" y2=\""
        + std::to_string(Base) + "\" class=\"axis\"/>\n";
    for (std::size_t i = 0; i < page.Histogram.size(); ++i) {
        const std::int64_t count = page.Histogram[i];
        // Scaled so that the fullest bucket is 120 high; the product is formed in 64 bits before
        // the division. Integer division would make 1 of 500 vanish (120 / 500 = 0), so a bucket
        // that is not empty gets at least 2.
        const int height = count == 0 ? 0 : std::max<int>(2, static_cast<int>(count * Height / highest));
        const int x = Gap + static_cast<int>(i) * (BarWidth + Gap);
        svg += "<g><title>" + BucketLabel(i) + ": " + std::to_string(count) + "</title><rect x=\"" + std::to_string(x)
            + "\" y=\"" + std::to_string(Base - height) + "\" width=\"" + std::to_string(BarWidth) + "\" height=\""
            + std::to_string(height) + "\" class=\"bar\"/>";
        if (count > 0)
            svg += "<text x=\"" + std::to_string(x + BarWidth / 2) + "\" y=\"" + std::to_string(Base - height - 4)
                + "\" class=\"count\">" + std::to_string(count) + "</text>";
        svg += "<text x=\"" + std::to_string(x + BarWidth / 2) + "\" y=\"" + std::to_string(Base + 16)
            + "\" class=\"label\">" + BucketLabel(i) + "</text></g>\n";
    }
    return svg + "</svg>\n";
}

std::string RenderBestScoresPage(const TBestQuery& query, const TBestPage& page, TLang lang)
{
    const bool week = query.Period == TPeriod::ThisWeek;
    std::string content = PeriodTabs(query, lang) + SearchForm(query, lang);
    // PageText inserts its values as they are, so the search is made valid UTF-8 and escaped
    // before it goes in. The link beside it drops the search and keeps the period.
    if (!query.Search.empty())
        content += "<p class=\"found\">"
            + PageText(IsSingular(page.Total, lang) ? TText::FoundOne : TText::FoundMany, lang,
                { std::to_string(page.Total), HtmlEscape(ShownName(query.Search)) })
            + " <a href=\"" + BestScoresLink(query.Period, 1, {}) + "\">"
            + std::string(PageText(TText::ShowAll, lang)) + "</a></p>\n";
    // The message about this week fits only when no search narrowed the result; otherwise the
    // general one is used. The pager is left out together with the table.
    if (page.Rows.empty())
        content += "<p class=\"empty\">"
            + std::string(
                PageText(week && query.Search.empty() ? TText::NoScoresThisWeek : TText::NoScores, lang))
            + "</p>\n";
    else
        content += ScoreTable(page, lang) + Pager(query, page, lang);
    // Added in both cases, so the chart appears even when there are no rows.
    content += "<section class=\"distribution\"><h2>"
        + std::string(PageText(week ? TText::DistributionThisWeek : TText::DistributionAllTime, lang))
        + "</h2>\n" + RenderHistogramSvg(page, lang) + "</section>\n";
    return Frame(PageText(TText::NavBestScores, lang), "bestscores", content, lang);
}

std::string RenderFileListPage(int kind, const std::vector<TDownload>& downloads, TLang lang)
{
    // A kind other than SkinsKind gets the texts for picture sets, while the loop below still
    // lists only entries of exactly that kind.
    const bool skins = kind == SkinsKind;
    std::string content
        = "<p>" + std::string(PageText(skins ? TText::SkinsIntro : TText::PictureSetsIntro, lang)) + "</p>\n";
    content += "<ul class=\"downloads\">\n";
    for (const TDownload& download : downloads) {
        if (download.Kind != kind)
            continue;
        // The part after the last slash: "Skins/standard.pel" has it at 5, so the name starts at
        // 6. Without a slash rfind gives npos, npos + 1 wraps to 0 and the whole string is taken.
        const std::string file = HtmlEscape(download.File.substr(download.File.rfind('/') + 1));
        content += "<li><img src=\"/brikavo/static/" + HtmlEscape(download.Preview) + "\" alt=\""
            + PageText(TText::PreviewOf, lang, { HtmlEscape(download.Name) }) + "\"><div><h2>"
            + HtmlEscape(download.Name) + "</h2><p><a class=\"button\" href=\"/brikavo/files/"
            + HtmlEscape(download.File) + "\" download>" + PageText(TText::DownloadFile, lang, { file })
            + "</a> <span class=\"size\">" + SizeText(download.Size, lang) + "</span></p></div></li>\n";
    }
    content += "</ul>\n";
    return Frame(PageText(skins ? TText::NavSkins : TText::NavPictureSets, lang),
        skins ? "skins" : "pictures", content, lang);
}

std::string RenderHomePage(const std::vector<TDownload>& downloads, TLang lang)
{
    // Returns a string by value; the views PageText takes of it stay valid because the temporary
    // lives until the whole expression that builds content ends.
    const auto count = [&](int kind) {
        return std::to_string(std::count_if(
            downloads.begin(), downloads.end(), [kind](const TDownload& d) { return d.Kind == kind; }));
    };
    const auto card = [lang](std::string_view href, TText title, const std::string& text) {
        return "<li><a href=\"" + std::string(href) + "\"><h2>" + std::string(PageText(title, lang))
            + "</h2><p>" + text + "</p></a></li>\n";
    };
    const std::string content = "<p class=\"lead\">" + std::string(PageText(TText::HomeLead, lang))
        + "</p>\n<ul class=\"cards\">\n"
        + card("/brikavo/index.phtml?page=bestscores", TText::NavBestScores,
            std::string(PageText(TText::HomeBestScores, lang)))
        + card("/brikavo/index.phtml?page=filelist&amp;ft=5", TText::NavSkins,
            PageText(TText::HomeSkins, lang, { count(SkinsKind) }))
        + card("/brikavo/index.phtml?page=filelist&amp;ft=33", TText::NavPictureSets,
            PageText(TText::HomePictureSets, lang, { count(PictureSetsKind) }))
        + "</ul>\n";
    return Frame("Brikavo", "home", content, lang);
}

std::string RenderMessagePage(std::string_view title, std::string_view text, TLang lang)
{
    // text is escaped here and title in Frame, so entities in either would show literally.
    return Frame(title, "", "<p class=\"message\">" + HtmlEscape(text) + "</p>\n", lang);
}

std::string RenderBestScoresJson(const TBestQuery& query, const TBestPage& page)
{
    std::string json = "{\"period\":";
    json += query.Period == TPeriod::ThisWeek ? "\"week\"" : "\"all\"";
    json += ",\"search\":" + JsonString(ShownName(query.Search)) + ",\"page\":" + std::to_string(query.Page)
        + ",\"pages\":" + std::to_string(PageCount(page.Total)) + ",\"per_page\":" + std::to_string(RowsPerPage)
        + ",\"total\":" + std::to_string(page.Total) + ",\"entries\":[";
    for (std::size_t i = 0; i < page.Rows.size(); ++i) {
        const TBestRow& row = page.Rows[i];
        json += (i ? ",{" : "{");
        json += "\"rank\":" + std::to_string(row.Rank) + ",\"name\":" + JsonString(row.Shown) + ",\"score\":"
            + std::to_string(row.Score) + ",\"date\":\"" + IsoDate(row.At) + "\",\"time\":" + std::to_string(row.At)
            + "}";
    }
    json += "],\"distribution\":[";
    for (std::size_t i = 0; i < page.Histogram.size(); ++i) {
        json += (i ? ",{" : "{");
        json += "\"from\":" + std::to_string(HistogramEdges[i]);
        // The last bucket is open at the top and so has no "below" field.
        if (i + 1 < HistogramEdges.size())
            json += ",\"below\":" + std::to_string(HistogramEdges[i + 1]);
        json += ",\"names\":" + std::to_string(page.Histogram[i]) + "}";
    }
    return json + "]}\n";
}
