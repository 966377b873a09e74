/*
 * Answers the requests of the score site: score uploads, best-score pages as HTML or JSON, the
 * home and file-list pages, and downloads. LoadSiteFiles reads the static files and downloads into
 * memory first, and the constructed TSiteApp then serves them from its tables without touching the
 * disk. Handle picks the language once and passes it to Route, which chooses by path and method.
 * Uploads go through the rate limiter and the parser into the score store, and best-score requests
 * become a TBestQuery to the same store. When the store cannot answer, the visitor gets a 503 and
 * the database's own message goes only into Reason.
 */
#include "siteapp.h"

#include "decimal.h"
#include "fileio.h"
#include "textlines.h"
#include "upload.h"
#include "urlquery.h"

#include <chrono>
#include <fstream>
#include <sstream>

namespace {

constexpr std::string_view UploadPath = "/shared/sbs.php3";
constexpr std::string_view StaticPrefix = "/brikavo/static/";
constexpr std::string_view FilesPrefix = "/brikavo/files/";
constexpr std::size_t MaxSearchBytes = 40;
// Files the site serves are small: the largest download is a few hundred KiB.
constexpr std::size_t MaxSiteFileBytes = 64u << 20;

// Appends a newline to every body, so callers pass their text without one; the JSON error of
// BestScores gets it too.
TSiteResponse Text(int status, std::string text)
{
    TSiteResponse response;
    response.Status = status;
    response.ContentType = "text/plain; charset=utf-8";
    response.Body = std::move(text) + "\n";
    return response;
}

// Leaves ContentType at the default of TSiteResponse. Handle adds the language headers only where
// that type starts with "text/html", so the two must stay in step.
TSiteResponse Html(int status, std::string html)
{
    TSiteResponse response;
    response.Status = status;
    response.Body = std::move(html);
    return response;
}

TSiteResponse NotFound(TLang lang)
{
    TSiteResponse response = Html(404,
        RenderMessagePage(PageText(TText::NotFoundTitle, lang), PageText(TText::NotFoundText, lang), lang));
    response.Reason = "no such page";
    return response;
}

// A missing parameter and an empty one both come back as an empty string, so "?page=" leads to the
// home page just as no query does.
std::string QueryValue(const TSiteRequest& request, const std::string& name)
{
    const auto found = request.Query.find(name);
    return found == request.Query.end() ? std::string() : found->second;
}

// The comparison is case-sensitive: "a.png" gives image/png, while "a.PNG" falls through to the
// general binary type.
std::string ContentTypeOf(const std::string& name)
{
    const std::pair<std::string_view, std::string_view> types[] = {
        { ".css", "text/css; charset=utf-8" },
        { ".png", "image/png" },
        { ".jpg", "image/jpeg" },
        { ".svg", "image/svg+xml" },
    };
    for (const auto& [ending, type] : types)
        if (name.ends_with(ending))
            return std::string(type);
    return "application/octet-stream";
}

// The whole file, or a failure naming it.
TResult ReadWhole(const std::string& path, std::string& bytes)
{
    TReadResult read = ReadFileBytes(path, MaxSiteFileBytes);
    if (!read.Status.Ok())
        return read.Status;
    // Reached only after a successful read, so on failure the caller's string keeps what it held.
    bytes = std::move(read.Bytes);
    return TResult::Success();
}

// Empty fields in the middle are kept, but getline yields nothing after a final tab: "1", tab,
// "A", tab gives two parts, not three. A downloads line with an empty last field therefore has
// three parts and is refused by LoadSiteFiles.
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> parts;
    std::istringstream in(line);
    for (std::string part; std::getline(in, part, '\t');)
        parts.push_back(part);
    return parts;
}

} // namespace

// Stops at the first file that cannot be read or line that does not fit, leaving `files` partly
// filled, so the caller must not use it after a failure.
TResult LoadSiteFiles(const std::string& siteFolder, const std::string& programFolder, TSiteFiles& files)
{
    std::string list;
    if (TResult read = ReadWhole(siteFolder + "/downloads.txt", list); !read.Ok())
        return read;
    for (const char* name : { "style.css", "crest.png", "blocks.png" }) {
        std::string bytes;
        if (TResult read = ReadWhole(siteFolder + "/" + name, bytes); !read.Ok())
            return read;
        files.Static[name] = { ContentTypeOf(name), std::move(bytes) };
    }
    // The game's own window icon.
    std::string icon;
    if (TResult read = ReadWhole(programFolder + "/IMAGES/brikavo32.png", icon); !read.Ok())
        return read;
    files.Static["favicon.png"] = { "image/png", std::move(icon) };
    int number = 0;
    for (const std::string& line : SplitLines(list)) {
        // Counted before blank lines are skipped, so the number in a failure message counts them
        // as well.
        ++number;
        if (line.empty())
            continue;
        const std::vector<std::string> parts = SplitTabs(line);
        // `kind` stays empty unless there are exactly four parts, and the next test checks it
        // first; that is what makes indexing parts[2] and parts[3] valid there.
        const auto kind = parts.size() == 4 ? ParseDecimal(parts[0]) : std::nullopt;
        // Both names are joined to folder paths below. The test looks for two dots anywhere, so a
        // plain file called "a..b.zip" is refused too.
        if (!kind || parts[2].find("..") != std::string::npos || parts[3].find("..") != std::string::npos)
            return TResult::Failure(siteFolder + "/downloads.txt, line " + std::to_string(number)
                + ": not kind, name, file, preview");
        TDownload download { *kind, parts[1], parts[2], parts[3], 0 };
        std::string archive, preview;
        if (TResult read = ReadWhole(programFolder + "/" + download.File, archive); !read.Ok())
            return read;
        if (TResult read = ReadWhole(siteFolder + "/" + download.Preview, preview); !read.Ok())
            return read;
        // The size has to be taken before the next line moves the archive away. Likewise
        // `download` is moved into the list last, because its names serve as keys until then.
        download.Size = archive.size();
        files.Files[download.File] = { "application/octet-stream", std::move(archive) };
        files.Static[download.Preview] = { ContentTypeOf(download.Preview), std::move(preview) };
        files.Downloads.push_back(std::move(download));
    }
    return TResult::Success();
}

// Two clocks for two uses: the wall clock dates uploads and decides which week is meant, while the
// steady clock, which never runs backwards when the system time is corrected, measures time for
// the rate limiter.
TSiteApp::TClock SystemClock()
{
    return { [] {
                return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                                                     .count());
            },
        [] {
            return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now().time_since_epoch())
                                                 .count());
        } };
}

// IScoreStore is abstract, so Store refers to the caller's object, which must outlive this one.
TSiteApp::TSiteApp(IScoreStore& store, TSiteFiles files, TRateLimiter& limiter, TClock clock)
    : Store(store)
    , Files(std::move(files))
    , Limiter(limiter)
    , Clock(std::move(clock))
{
}

// Pages are written in the language the visitor's browser asks for; a cache
// between keeps one copy per language.
TSiteResponse TSiteApp::Handle(const TSiteRequest& request)
{
    const TLang lang = ChooseLanguage(request.AcceptLanguage);
    TSiteResponse response = Route(request, lang);
    // Tested on the finished response, so error pages in HTML get the headers as well, while JSON,
    // plain text and downloads do not.
    if (response.ContentType.starts_with("text/html")) {
        response.Headers.emplace_back("Content-Language", std::string(LangCode(lang)));
        response.Headers.emplace_back("Vary", "Accept-Language");
    }
    return response;
}

TSiteResponse TSiteApp::Route(const TSiteRequest& request, TLang lang)
{
    const std::string& path = request.Path;
    // Must come before the general method check, which would otherwise turn away the POST that an
    // upload needs.
    if (path == UploadPath) {
        if (request.Method != "POST") {
            TSiteResponse response = Text(405, "send the table with POST");
            response.Headers.emplace_back("Allow", "POST");
            return response;
        }
        return Upload(request);
    }
    // From here on HEAD is handled just like GET, and the response carries the full body.
    if (request.Method != "GET" && request.Method != "HEAD") {
        TSiteResponse response = Text(405, "this address only answers GET");
        response.Headers.emplace_back("Allow", "GET, HEAD");
        return response;
    }
    if (path == "/") {
        TSiteResponse response = Html(301,
            RenderMessagePage(PageText(TText::MovedTitle, lang), PageText(TText::MovedText, lang), lang));
        response.Headers.emplace_back("Location", "/brikavo/");
        return response;
    }
    if (path == "/brikavo")
        return Html(200, RenderHomePage(Files.Downloads, lang));
    if (path == "/brikavo/" || path == "/brikavo/index.phtml")
        return IndexPage(request, lang);
    if (path == "/brikavo/bestscores.json")
        return BestScores(request, true, lang);
    const bool isStatic = path.starts_with(StaticPrefix);
    if (isStatic || path.starts_with(FilesPrefix)) {
        const auto& table = isStatic ? Files.Static : Files.Files;
        // Keys are the paths after the prefix and may contain slashes:
        // "/brikavo/files/skins/a.zip" looks up "skins/a.zip". Only names loaded at the start can
        // match.
        const auto found = table.find(path.substr(isStatic ? StaticPrefix.size() : FilesPrefix.size()));
        if (found == table.end())
            return NotFound(lang);
        TSiteResponse response { 200, found->second.first, found->second.second, {}, {} };
        response.Headers.emplace_back("Cache-Control", "max-age=3600");
        if (!isStatic)
            response.Headers.emplace_back("Content-Disposition",
                "attachment; filename=\"" + found->first.substr(found->first.rfind('/') + 1) + "\"");
        return response;
    }
    return NotFound(lang);
}

TSiteResponse TSiteApp::IndexPage(const TSiteRequest& request, TLang lang)
{
    const std::string page = QueryValue(request, "page");
    if (page.empty())
        return Html(200, RenderHomePage(Files.Downloads, lang));
    if (page == "bestscores")
        return BestScores(request, false, lang);
    if (page == "filelist") {
        const auto kind = ParseDecimal(QueryValue(request, "ft"));
        // Any other kind falls through to the not-found page rather than showing an empty list.
        if (kind && (*kind == SkinsKind || *kind == PictureSetsKind))
            return Html(200, RenderFileListPage(*kind, Files.Downloads, lang));
    }
    return NotFound(lang);
}

TSiteResponse TSiteApp::BestScores(const TSiteRequest& request, bool json, TLang lang)
{
    TBestQuery query;
    query.Period = QueryValue(request, "period") == "week" ? TPeriod::ThisWeek : TPeriod::AllTime;
    const auto page = ParseDecimal(QueryValue(request, "p"));
    // A page number outside the range, such as 0 or 1000001, shows page 1 instead of an error.
    // With 50 rows a page the upper limit keeps row numbers at 50,000,000 or below, which a 32-bit
    // integer holds.
    query.Page = page && *page >= 1 && *page <= 1000000 ? *page : 1;
    query.Search = CutUtf8(QueryValue(request, "q"), MaxSearchBytes);
    // Fixes the moment that "this week" refers to for the whole query.
    query.Now = Clock.Seconds();
    const std::optional<TBestPage> best = Store.Best(query);
    if (!best) {
        TSiteResponse response = json ? Text(503, "{\"error\":\"the score database is not available\"}")
                                      : Html(503,
                                          RenderMessagePage(PageText(TText::NavBestScores, lang),
                                              PageText(TText::DatabaseDown, lang), lang));
        if (json)
            response.ContentType = "application/json";
        response.Headers.emplace_back("Retry-After", "30");
        response.Reason = DatabaseReason();
        return response;
    }
    if (!json)
        return Html(200, RenderBestScoresPage(query, *best, lang));
    TSiteResponse response { 200, "application/json", RenderBestScoresJson(query, *best), {}, {} };
    // Lets scripts on pages of other sites read the scores from a browser.
    response.Headers.emplace_back("Access-Control-Allow-Origin", "*");
    return response;
}

std::string TSiteApp::DatabaseReason() const
{
    const std::string error = Store.LastError();
    // A store that never failed, or that does not override LastError, gives an empty text, and
    // then the colon is left out.
    return "the database is not available" + (error.empty() ? std::string() : ": " + error);
}

TSiteResponse TSiteApp::Upload(const TSiteRequest& request)
{
    // Comes before the limiter, so an oversized body is turned away without the limiter being
    // asked. A body of exactly MaxUploadBytes passes.
    if (request.Body.size() > MaxUploadBytes)
        return Text(413, "the upload is longer than " + std::to_string(MaxUploadBytes) + " bytes");
    // Asked before parsing, so malformed uploads go through the limiter too and a sender over the
    // limit costs no parsing.
    if (!Limiter.Allow(request.RemoteAddress, Clock.MonotonicMilliseconds())) {
        TSiteResponse response = Text(429, "too many uploads from this address; try again in a minute");
        response.Headers.emplace_back("Retry-After", std::to_string(Limiter.RetryAfterSeconds()));
        return response;
    }
    const TUploadParse parsed = ParseUpload(request.Body);
    if (!parsed.Upload)
        return Text(400, "refused: " + parsed.Status.Message());
    // The receiving time comes from the wall clock, since it is stored as seconds since 1970.
    switch (Store.Add(*parsed.Upload, TUploadMeta { Clock.Seconds(), request.RemoteAddress })) {
    case TStoreOutcome::Stored:
        return Text(200, "stored");
    case TStoreOutcome::Held:
        return Text(200, "stored; it shows once the site's operator has looked at it");
    // Answered with 200, so a client that sends the same table again, perhaps after losing the
    // first reply, sees success.
    case TStoreOutcome::Duplicate:
        return Text(200, "already stored");
    // Unlike Unavailable this gets no Retry-After, because the fault lies in the data or the
    // schema and waiting would not cure it.
    case TStoreOutcome::Refused: {
        TSiteResponse response = Text(500, "the score database refused the table");
        response.Reason = "the database refused the statement: " + Store.LastError();
        return response;
    }
    case TStoreOutcome::Unavailable:
        // Leaves the switch for the 503 below; every other outcome has returned by then.
        break;
    }
    TSiteResponse response = Text(503, "the score database is not available; try again later");
    response.Headers.emplace_back("Retry-After", "30");
    response.Reason = DatabaseReason();
    return response;
}
