#pragma once

#include "pages.h"
#include "ratelimit.h"
#include "result.h"
#include "scorestore.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A request as the HTTP layer hands it over: the query already decoded.
struct TSiteRequest {
    std::string Method;
    std::string Path;
    std::multimap<std::string, std::string> Query;
    std::string Body;
    std::string RemoteAddress;
    std::string AcceptLanguage; // the field as sent; the pages' language
};

struct TSiteResponse {
    int Status = 200;
    std::string ContentType = "text/html; charset=utf-8";
    std::string Body;
    std::vector<std::pair<std::string, std::string>> Headers;
    // For the log, of a 4xx or 5xx whose body does not say it in plain text.
    std::string Reason;
};

// The files of the site folder and the downloads, read once at start.
struct TSiteFiles {
    std::vector<TDownload> Downloads;
    // Path below "/brikavo/static/" or "/brikavo/files/" -> (content type, bytes).
    std::map<std::string, std::pair<std::string, std::string>> Static;
    std::map<std::string, std::pair<std::string, std::string>> Files;
};

// Reads "<siteFolder>/downloads.txt" (kind, name, file, preview per line,
// separated by tabs), the site folder's pictures and style sheet, and from
// `programFolder` (the game's data) every download and the window icon. A
// missing or unreadable file is a failure that names it.
[[nodiscard]] TResult LoadSiteFiles(
    const std::string& siteFolder, const std::string& programFolder, TSiteFiles& files);

// The whole site behind one call: the upload script, the pages, the JSON view,
// the pictures and the downloads. Safe to call from many threads at once.
class TSiteApp {
public:
    struct TClock {
        std::function<std::int64_t()> Seconds; // since 1970, UTC
        std::function<std::int64_t()> MonotonicMilliseconds;
    };

    TSiteApp(IScoreStore& store, TSiteFiles files, TRateLimiter& limiter, TClock clock);

    [[nodiscard]] TSiteResponse Handle(const TSiteRequest& request);

private:
    TSiteResponse Upload(const TSiteRequest& request);
    TSiteResponse Route(const TSiteRequest& request, TLang lang);
    TSiteResponse IndexPage(const TSiteRequest& request, TLang lang);
    TSiteResponse BestScores(const TSiteRequest& request, bool json, TLang lang);
    [[nodiscard]] std::string DatabaseReason() const;

    IScoreStore& Store;
    TSiteFiles Files;
    TRateLimiter& Limiter;
    TClock Clock;
};

// The system clock in both forms.
[[nodiscard]] TSiteApp::TClock SystemClock();
