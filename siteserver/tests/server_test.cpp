// The real server program on 127.0.0.1 with a real SQLite file or a real
// PostgreSQL database: uploads as ScorePost sends them, the refusals, the
// pages, the JSON view, the log and a clean stop.
#include "names.h"
#include "siteprocess.h"
#include "testdatabase.h"
#include "uploadbody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class ServerTest : public ::testing::TestWithParam<TSqlDialect> {
protected:
    ServerTest()
        : Database(GetParam())
    {
    }

    void StartServer(std::vector<std::string> extra = { "--upload-limit", "0" })
    {
        std::vector<std::string> arguments = Database.ServerArguments();
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        Server = std::make_unique<TSiteProcess>(arguments);
        ASSERT_NE(Server->Port(), 0) << "the server did not start";
    }

    int Port() const { return Server->Port(); }

    // The number of tables stored, read through the JSON view's total of names is
    // not enough for duplicates: read the database itself.
    std::string Uploads()
    {
        return Database.Connect()->Run("SELECT count(*) FROM uploads")[0][0].value_or("?");
    }

    TTestDatabase Database;
    std::unique_ptr<TSiteProcess> Server;
};

TEST_P(ServerTest, StoresWhatScorePostSendsAndShowsItOnTheBestScoresPage)
{
    StartServer();
    const std::string body
        = UploadBody({ { "Ann Lee", 1500 }, { "R&D", 1200 }, { "x=y", 900 } }, "me@example.org", "yes");
    const THttpReply reply = PostUpload(Port(), body);
    EXPECT_EQ(reply.Status, 200) << reply.Body;
    EXPECT_EQ(reply.Body, "stored\n");
    // The same table again, over HTTP/1.1 this time, is taken but not counted.
    const THttpReply again = PostUpload(Port(), body, "HTTP/1.1");
    EXPECT_EQ(again.Status, 200);
    EXPECT_EQ(again.Body, "already stored\n");
    EXPECT_EQ(Uploads(), "1");

    const THttpReply page = Get(Port(), "/brikavo/index.phtml?page=bestscores");
    ASSERT_EQ(page.Status, 200);
    EXPECT_EQ(page.Header("Content-Type"), "text/html; charset=utf-8");
    EXPECT_TRUE(Contains(page.Body, "<td class=\"name\">Ann Lee</td><td class=\"score\">1500</td>"))
        << page.Body;
    EXPECT_TRUE(Contains(page.Body, "<td class=\"name\">R&amp;D</td><td class=\"score\">1200</td>"));
    EXPECT_TRUE(Contains(page.Body, "<td class=\"name\">x=y</td><td class=\"score\">900</td>"));
    EXPECT_FALSE(Contains(page.Body, "me@example.org")) << "the e-mail address is never shown";
    EXPECT_FALSE(Contains(page.Body, ">Empty<"));
    EXPECT_TRUE(Contains(page.Body, "<svg class=\"chart\""));

    const THttpReply json = Get(Port(), "/brikavo/bestscores.json?period=week");
    ASSERT_EQ(json.Status, 200);
    EXPECT_EQ(json.Header("Content-Type"), "application/json");
    EXPECT_TRUE(Contains(json.Body, "\"rank\":1,\"name\":\"Ann Lee\",\"score\":1500,")) << json.Body;
    EXPECT_TRUE(Contains(json.Body, "\"total\":3,"));
    EXPECT_FALSE(Contains(json.Body, "me@example.org"));
}

// The operator's program on the server's database: a table above the
// review ceiling is held (answered as stored, not shown), released, and a
// name hidden; the next page view shows each change.
TEST_P(ServerTest, AnOperatorReleasesHeldTablesAndHidesNamesSeenOnTheNextPage)
{
    StartServer({ "--upload-limit", "0", "--review-above", "100000" });
    const auto admin = [this](const std::string& command) {
        std::string line = std::string(BRIKAVO_APPDIR) + "/brikavo-site admin";
        for (const std::string& argument : Database.ServerArguments())
            line += " '" + argument + "'";
        line += " " + command + " 2>&1";
        std::string output;
        if (FILE* pipe = ::popen(line.c_str(), "r")) {
            char buffer[4096];
            for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
                output.append(buffer, got);
            output += "exit " + std::to_string(WEXITSTATUS(::pclose(pipe)));
        }
        return output;
    };
    const auto page = [this] { return Get(Port(), "/brikavo/index.phtml?page=bestscores").Body; };
    EXPECT_EQ(PostUpload(Port(), UploadBody({ { "Ann", 1500 } })).Body, "stored\n");
    const THttpReply held = PostUpload(Port(), UploadBody({ { "Cheater", 2147483647 }, { "Bob", 10 } }));
    EXPECT_EQ(held.Status, 200);
    EXPECT_TRUE(Contains(held.Body, "stored")) << held.Body;
    EXPECT_FALSE(Contains(page(), "Cheater"));
    EXPECT_FALSE(Contains(page(), ">Bob<")) << "a held table shows nothing of it";

    const std::string list = admin("held");
    EXPECT_TRUE(Contains(list, "held\tCheater 2147483647, Bob 10")) << list;
    EXPECT_TRUE(Contains(admin("release all"), "released 1 tables")) << admin("held");
    EXPECT_TRUE(Contains(page(), "<td class=\"name\">Cheater</td>"));
    EXPECT_TRUE(Contains(admin("hide-name Cheater"), "exit 0"));
    EXPECT_FALSE(Contains(page(), "Cheater"));
    EXPECT_TRUE(Contains(page(), ">Bob<"));
    EXPECT_TRUE(Contains(admin("names"), "Cheater\thidden"));
    EXPECT_TRUE(Contains(admin("hide-table 999"), "there is no table 999\nexit 1"));
    EXPECT_TRUE(Contains(admin("frobnicate"), "unknown admin command frobnicate"));
    EXPECT_EQ(Uploads(), "2");
}

struct TUploadCase {
    const char* Case;
    std::string Body;
    int Status;
    const char* Expected; // in the reply when refused, in the page when stored
    friend void PrintTo(const TUploadCase& c, std::ostream* out) { *out << c.Case; }
};

const std::string Good = UploadBody({ { "Ann", 1500 }, { "Bob", 700 } });

std::vector<TUploadCase> UploadCases()
{
    return {
        { "missing field", Replaced(Good, "&s[3]=0", ""), 400, "'s[3]' is missing" },
        { "repeated field", Replaced(Good, "&r=", "&s[1]=700&r="), 400, "'s[1]' appears more than once" },
        { "reordered field", Replaced(Good, "n[0]=Ann&s[0]=1500", "s[0]=1500&n[0]=Ann"), 400,
            "out of order" },
        { "wrong check value", Replaced(Good, "s[1]=700", "s[1]=7000"), 400, "r does not match" },
        { "nr other than 10", Replaced(Good, "nr=10", "nr=11"), 400, "nr must be 10" },
        { "non-numeric score", Replaced(Good, "s[1]=700", "s[1]=7oo"), 400, "s[1] is not a score" },
        { "overflowing score", Replaced(Good, "s[0]=1500", "s[0]=4294968796"), 400, "s[0] is not a score" },
        { "name too long", Replaced(Good, "n[1]=Bob", "n[1]=Bobbbbbbbbbbb"), 400, "n[1] is longer" },
        { "raw '&' in a name", Replaced(Good, "n[1]=Bob", "n[1]=B&b"), 400, "'b' has no '='" },
        { "raw '=' in a name", Replaced(Good, "n[1]=Bob", "n[1]=B=b&c=d"), 400, "unknown field 'c'" },
        { "oversized body", Good + std::string(5000, 'x'), 413, "longer than 4096 bytes" },
        { "encoded '&' and '=' in names", UploadBody({ { "R&D", 50 }, { "a=b&c", 40 } }), 200,
            "<td class=\"name\">R&amp;D</td><td class=\"score\">50</td>" },
        { "SQL in a name", UploadBody({ { "x'); DROP--", 30 } }), 200,
            "<td class=\"name\">x&#39;); DROP--</td><td class=\"score\">30</td>" },
        { "markup in a name", UploadBody({ { "<i>hi</i>", 20 } }), 200,
            "<td class=\"name\">&lt;i&gt;hi&lt;/i&gt;</td><td class=\"score\">20</td>" },
        { "an all-space name", UploadBody({ { "   ", 15 } }), 200,
            "<td class=\"name\"><span class=\"blank\">(no name)</span></td><td class=\"score\">15</td>" },
        { "8-bit bytes in a name", UploadBody({ { "\xE9t\xE9\xFF", 10 } }), 200,
            "<td class=\"name\">\xC3\xA9t\xC3\xA9\xC3\xBF</td><td class=\"score\">10</td>" },
    };
}

TEST_P(ServerTest, EachBadUploadIsRefusedAndChangesNothingEveryOtherIsShownLiterally)
{
    StartServer();
    for (const TUploadCase& c : UploadCases()) {
        SCOPED_TRACE(c.Case);
        const std::string before = Uploads();
        const THttpReply reply = PostUpload(Port(), c.Body);
        EXPECT_EQ(reply.Status, c.Status) << reply.Body;
        const THttpReply page = Get(Port(), "/brikavo/index.phtml?page=bestscores");
        ASSERT_EQ(page.Status, 200);
        EXPECT_TRUE(IsValidUtf8(page.Body));
        if (c.Status == 200) {
            EXPECT_EQ(reply.Body, "stored\n");
            EXPECT_TRUE(Contains(page.Body, c.Expected)) << page.Body;
        } else {
            EXPECT_TRUE(Contains(reply.Body, c.Expected)) << reply.Body;
            EXPECT_EQ(Uploads(), before);
        }
    }
    // SQL and markup in the search are text to look for.
    for (const std::string search : { "x%27%29%3B+DROP", "%3Ci%3E", "%27+OR+%271%27%3D%271" }) {
        const THttpReply page = Get(Port(), "/brikavo/index.phtml?page=bestscores&q=" + search);
        EXPECT_EQ(page.Status, 200);
        EXPECT_FALSE(Contains(page.Body, "<i>")) << search;
    }
    EXPECT_TRUE(Contains(
        Get(Port(), "/brikavo/index.phtml?page=bestscores&q=x%27%29%3B+DROP").Body, "1 name containing"));
    EXPECT_TRUE(Contains(Get(Port(), "/brikavo/index.phtml?page=bestscores&q=%27+OR+%271%27%3D%271").Body,
        "0 names containing"));
    EXPECT_EQ(Uploads(), "5");
}

TEST_P(ServerTest, ServesTheHomePageDownloadListsAndTheirFiles)
{
    StartServer();
    for (const char* home : { "/brikavo", "/brikavo/", "/brikavo/index.phtml" }) {
        const THttpReply page = Get(Port(), home);
        EXPECT_EQ(page.Status, 200) << home;
        EXPECT_TRUE(Contains(page.Body, "/brikavo/static/crest.png")) << home;
    }
    const THttpReply skins = Get(Port(), "/brikavo/index.phtml?page=filelist&ft=5");
    ASSERT_EQ(skins.Status, 200);
    for (const char* skin : { "standard", "aurora" }) {
        EXPECT_TRUE(Contains(skins.Body, std::string("href=\"/brikavo/files/Skins/") + skin + ".pel\""))
            << skin;
        const THttpReply preview = Get(Port(), std::string("/brikavo/static/previews/skin-") + skin + ".png");
        EXPECT_EQ(preview.Status, 200);
        EXPECT_EQ(preview.Header("Content-Type"), "image/png");
        EXPECT_TRUE(preview.Body.starts_with("\x89PNG"));
    }
    const THttpReply pictures = Get(Port(), "/brikavo/index.phtml?page=filelist&ft=33");
    ASSERT_EQ(pictures.Status, 200);
    EXPECT_TRUE(Contains(pictures.Body, "href=\"/brikavo/files/PICTURES/space.lpc\""));
    const THttpReply archive = Get(Port(), "/brikavo/files/Skins/standard.pel");
    EXPECT_EQ(archive.Status, 200);
    EXPECT_EQ(archive.Body, ReadFile(std::string(BRIKAVO_APPDIR) + "/Skins/standard.pel"));
    for (const char* missing :
        { "/brikavo/index.phtml?page=filelist&ft=6", "/brikavo/index.phtml?page=nothing",
            "/brikavo/files/../brikavo-site", "/brikavo/static/../../etc/passwd", "/etc/passwd" })
        EXPECT_EQ(Get(Port(), missing).Status, 404) << missing;
    EXPECT_EQ(Get(Port(), "/shared/sbs.php3").Status, 405);
}

// The pages are written in the language the browser asks for, English when
// it asks for none or for one the site does not have; the upload's answers and
// the JSON view are the same whatever the browser asks.
TEST(ServerLanguageTest, PagesFollowAcceptLanguageWhileUploadAnswersAndJsonStayAsTheyAre)
{
    TTestDatabase database(TSqlDialect::Sqlite);
    TSiteProcess server(database.ServerArguments());
    ASSERT_NE(server.Port(), 0);
    const auto get = [&](const std::string& target, const std::string& language) {
        return Exchange(server.Port(),
            "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept-Language: " + language
                + "\r\nConnection: close\r\n\r\n");
    };
    const std::string body = UploadBody({ { "Ann", 1500 } });
    const THttpReply stored = Exchange(server.Port(),
        "POST /shared/sbs.php3 HTTP/1.0\r\nHost: 127.0.0.1\r\nAccept-Language: de\r\nContent-Length: "
            + std::to_string(body.size()) + "\r\n\r\n" + body);
    EXPECT_EQ(stored.Status, 200);
    EXPECT_EQ(stored.Body, "stored\n");

    const std::string best = "/brikavo/index.phtml?page=bestscores";
    const THttpReply german = get(best, "de-DE,de;q=0.9,en;q=0.8");
    ASSERT_EQ(german.Status, 200);
    EXPECT_TRUE(Contains(german.Body, "<html lang=\"de\">")) << german.Body;
    EXPECT_TRUE(Contains(german.Body, "<h1>Bestenliste</h1>"));
    EXPECT_TRUE(Contains(german.Body, "<th>Platz</th>"));
    EXPECT_TRUE(Contains(german.Body, "<td class=\"score\">1500</td>"));
    EXPECT_EQ(german.Header("Content-Language"), "de");
    EXPECT_EQ(german.Header("Vary"), "Accept-Language");

    const THttpReply english = Get(server.Port(), best);
    EXPECT_TRUE(Contains(english.Body, "<html lang=\"en\">"));
    EXPECT_TRUE(Contains(english.Body, "<h1>Best scores</h1>"));
    EXPECT_EQ(english.Header("Content-Language"), "en");
    for (const auto& [language, heading] : { std::pair { "fr-CA;q=0.8, it", "<h1>Meilleurs scores</h1>" },
             std::pair { "es", "<h1>Mejores puntuaciones</h1>" },
             std::pair { "ja, nl;q=0.5", "<h1>Best scores</h1>" },
             std::pair { ";;q=\xe9,\t,", "<h1>Best scores</h1>" } })
        EXPECT_TRUE(Contains(get(best, language).Body, heading)) << language;
    EXPECT_TRUE(Contains(get("/nothing", "fr").Body, "Page introuvable"));

    const THttpReply json = get("/brikavo/bestscores.json", "de");
    EXPECT_TRUE(Contains(json.Body, "\"rank\":1,\"name\":\"Ann\",\"score\":1500,\"date\":\"20")) << json.Body;
    EXPECT_EQ(json.Body, Get(server.Port(), "/brikavo/bestscores.json").Body);
    EXPECT_EQ(json.Header("Content-Language"), "");
}

TEST_P(ServerTest, LogsOneLinePerRequestAndEndsCleanlyOnSigtermWithAnUploadInFlight)
{
    StartServer();
    const std::size_t before = Server->Output().size();
    ASSERT_EQ(Get(Port(), "/brikavo/").Status, 200);
    ASSERT_EQ(PostUpload(Port(), "g=x").Status, 400);
    // On a connection the server is already serving, half an upload, then
    // SIGTERM, then the rest: the upload is answered and kept.
    const int fd = Connect(Port());
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(SendAll(fd, "GET /brikavo/ HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    const std::string first = ReceiveUntil(fd, "</html>\n");
    ASSERT_TRUE(first.starts_with("HTTP/1.1 200")) << first;
    const std::string body = UploadBody({ { "Late", 42 } });
    const std::string request = "POST /shared/sbs.php3 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                                "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: "
        + std::to_string(body.size()) + "\r\n\r\n" + body;
    const std::size_t half = request.size() - body.size() / 2;
    ASSERT_TRUE(SendAll(fd, request.substr(0, half)));
    std::optional<int> exit;
    std::thread stopper([this, &exit] { exit = Server->Terminate(); });
    // Once the signal is handled, new connections are refused.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int probe; (probe = Connect(Port())) >= 0 && std::chrono::steady_clock::now() < limit;)
        ::close(probe);
    // No ASSERT before the join: the stopper thread must be joined.
    EXPECT_TRUE(SendAll(fd, request.substr(half)));
    const std::string reply = ReceiveUntil(fd);
    ::close(fd);
    stopper.join();
    EXPECT_EQ(exit, std::optional<int>(0));
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 200")) << reply;
    EXPECT_EQ(Uploads(), "1");

    const std::vector<std::string> output = Server->Output();
    std::vector<std::string> requests(output.begin() + static_cast<long>(before), output.end());
    std::string all;
    for (const std::string& line : output)
        all += line + "\n";
    ASSERT_EQ(requests.size(), 5u) << "four requests and the last line:\n" << all;
    EXPECT_TRUE(Contains(requests[0], " 127.0.0.1 \"GET /brikavo/ HTTP/1.1\" 200 "));
    EXPECT_TRUE(Contains(requests[1], "\"POST /shared/sbs.php3 HTTP/1.0\" 400 "));
    EXPECT_TRUE(Contains(requests[2], "\"GET /brikavo/ HTTP/1.1\" 200 "));
    EXPECT_TRUE(Contains(requests[3], "\"POST /shared/sbs.php3 HTTP/1.1\" 200 "));
    EXPECT_EQ(requests[4], "stopped");
}

INSTANTIATE_TEST_SUITE_P(Databases, ServerTest, ::testing::Values(TSqlDialect::Sqlite, TSqlDialect::Postgres),
    [](const auto& info) { return DialectName(info.param); });

TEST(ServerLimitsTest, TooManyUploadsFromOneAddressAreRefusedForAWhile)
{
    TTestDatabase database(TSqlDialect::Sqlite);
    std::vector<std::string> arguments = database.ServerArguments();
    arguments.insert(arguments.end(), { "--upload-limit", "3" });
    TSiteProcess server(arguments);
    ASSERT_NE(server.Port(), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(PostUpload(server.Port(), UploadBody({ { "Ann", 10 + i } })).Status, 200);
    const THttpReply refused = PostUpload(server.Port(), UploadBody({ { "Ann", 99 } }));
    EXPECT_EQ(refused.Status, 429);
    EXPECT_EQ(refused.Header("Retry-After"), "20");
    EXPECT_EQ(Get(server.Port(), "/brikavo/").Status, 200) << "pages are not limited";
}

// Connections that send their request a byte at a time, that stop halfway or
// that stay open after their answer: each one held a server thread, and once
// there were as many as threads nobody else was answered.
TEST(ServerLimitsTest, SlowAndIdleConnectionsKeepNobodyElseWaitingAndDoNotDelayTheStop)
{
    TTestDatabase database(TSqlDialect::Sqlite);
    std::vector<std::string> arguments = database.ServerArguments();
    arguments.insert(arguments.end(), { "--upload-limit", "0", "--threads", "4" });
    TSiteProcess server(arguments);
    ASSERT_NE(server.Port(), 0);
    constexpr int Crowd = 150;
    std::vector<int> slow;
    std::vector<int> idle;
    for (int i = 0; i < Crowd; ++i) {
        slow.push_back(Connect(server.Port()));
        ASSERT_TRUE(SendAll(slow.back(), "GET /brikavo/ HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: "));
        idle.push_back(Connect(server.Port()));
        ASSERT_TRUE(SendAll(idle.back(), "GET /brikavo/ HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
        ASSERT_TRUE(ReceiveUntil(idle.back(), "</html>\n").starts_with("HTTP/1.1 200")) << i;
    }
    std::atomic<bool> done { false };
    std::thread trickle([&] {
        while (!done) {
            for (const int fd : slow)
                SendAll(fd, "a");
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    const THttpReply upload = PostUpload(server.Port(), UploadBody({ { "Ann", 10 } }));
    const THttpReply page = Get(server.Port(), "/brikavo/index.phtml?page=bestscores");
    done = true;
    trickle.join();
    EXPECT_EQ(upload.Status, 200) << upload.Body;
    EXPECT_EQ(page.Status, 200);
    EXPECT_TRUE(Contains(page.Body, "<td class=\"name\">Ann</td>"));
    // Clients in the middle of a request do not hold the stop up for long.
    EXPECT_EQ(server.Terminate(), std::optional<int>(0));
    const std::vector<std::string> output = server.Output();
    EXPECT_TRUE(std::any_of(output.begin(), output.end(), [](const std::string& line) {
        return Contains(
            line, " 127.0.0.1 \"GET /brikavo/ HTTP/1.1\" - 0 - \"the connection ended before the request");
    }));
    for (const int fd : slow)
        ::close(fd);
    for (const int fd : idle)
        ::close(fd);
}

// What each request costs the server is bounded: header size and count,
// body size (also when it comes in chunks or is only announced), and a
// request that is not HTTP gets a clear answer; the log says why.
TEST(ServerLimitsTest, OversizedAndMalformedRequestsAreRefusedWithTheirReasonInTheLog)
{
    TTestDatabase database(TSqlDialect::Sqlite);
    TSiteProcess server(database.ServerArguments());
    ASSERT_NE(server.Port(), 0);
    std::string manyFields;
    for (int i = 0; i < 65; ++i)
        manyFields += "X-Field-" + std::to_string(i) + ": 1\r\n";
    const std::string chunk = "1000\r\n" + std::string(4096, 'a') + "\r\n";
    const struct {
        const char* Case;
        std::string Request;
        int Status;
        const char* Reason;
    } cases[] = {
        { "a long header", "GET /brikavo/ HTTP/1.1\r\nX-Long: " + std::string(9000, 'a') + "\r\n\r\n", 431,
            "the request header is longer than 8192 bytes" },
        { "a long request line", "GET /" + std::string(9000, 'a') + " HTTP/1.1\r\n\r\n", 431,
            "the request header is longer than 8192 bytes" },
        { "too many fields", "GET /brikavo/ HTTP/1.1\r\n" + manyFields + "\r\n", 431,
            "more than 64 header fields" },
        { "a body announced too long",
            "POST /shared/sbs.php3 HTTP/1.1\r\nContent-Length: 1000000000000\r\n\r\n", 413,
            "the upload is longer than 4096 bytes" },
        { "a chunked body too long",
            "POST /shared/sbs.php3 HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n" + chunk + chunk
                + "0\r\n\r\n",
            413, "the upload is longer than 4096 bytes" },
        { "not HTTP", std::string("\x16\x03\x01\x02\x00\x01\r\n\r\n", 10), 400, "bad request: bad method" },
        { "both lengths",
            "POST /shared/sbs.php3 HTTP/1.1\r\nContent-Length: 5\r\nTransfer-Encoding: "
            "chunked\r\n\r\n0\r\n\r\n",
            400, "bad request: bad Transfer-Encoding" },
        { "a bad upload", "POST /shared/sbs.php3 HTTP/1.0\r\nContent-Length: 3\r\n\r\ng=x", 400,
            "refused: " },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const std::size_t before = server.Output().size();
        const THttpReply reply = Exchange(server.Port(), c.Request);
        EXPECT_EQ(reply.Status, c.Status) << reply.Body;
        const std::vector<std::string> output = server.OutputOf(before + 1);
        ASSERT_EQ(output.size(), before + 1);
        EXPECT_TRUE(Contains(output.back(), " 127.0.0.1 \"")) << output.back();
        EXPECT_TRUE(Contains(output.back(), "\" " + std::to_string(c.Status) + " ")) << output.back();
        EXPECT_TRUE(Contains(output.back(), std::string(" \"") + c.Reason)) << output.back();
    }
    EXPECT_EQ(database.Connect()->Run("SELECT count(*) FROM uploads")[0][0], "0");
    EXPECT_EQ(Get(server.Port(), "/brikavo/").Status, 200);
}

// Behind a reverse proxy every player shared the proxy's bucket; yet a
// client talking to the server directly must not choose its own address.
TEST(ServerLimitsTest, TheUploadLimitKeysOnTheForwardedClientOnlyBehindATrustedProxy)
{
    const auto upload = [](int port, const std::string& forwardedFor, int score) {
        const std::string body = UploadBody({ { "Ann", score } });
        return Exchange(port,
            "POST /shared/sbs.php3 HTTP/1.0\r\nX-Forwarded-For: " + forwardedFor
                + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body)
            .Status;
    };
    TTestDatabase database(TSqlDialect::Sqlite);
    std::vector<std::string> arguments = database.ServerArguments();
    arguments.insert(arguments.end(), { "--upload-limit", "2", "--trusted-proxy", "127.0.0.1" });
    TSiteProcess proxied(arguments);
    ASSERT_NE(proxied.Port(), 0);
    int score = 1;
    for (const char* client : { "10.0.0.1", "10.0.0.2", "203.0.113.9, 10.0.0.3", "10.0.0.4, 127.0.0.1" }) {
        EXPECT_EQ(upload(proxied.Port(), client, ++score), 200) << client;
        EXPECT_EQ(upload(proxied.Port(), client, ++score), 200) << client;
        EXPECT_EQ(upload(proxied.Port(), client, ++score), 429) << client;
    }
    const std::vector<std::string> log = proxied.OutputOf(14);
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return Contains(line, " 10.0.0.3 \"POST /shared/sbs.php3 HTTP/1.0\" 429 ");
    }));
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return Contains(line, " 10.0.0.4 \"POST /shared/sbs.php3 HTTP/1.0\" 200 ");
    }));

    TTestDatabase direct(TSqlDialect::Sqlite);
    arguments = direct.ServerArguments();
    arguments.insert(arguments.end(), { "--upload-limit", "2" });
    TSiteProcess server(arguments);
    ASSERT_NE(server.Port(), 0);
    EXPECT_EQ(upload(server.Port(), "10.0.0.1", 1), 200);
    EXPECT_EQ(upload(server.Port(), "10.0.0.2", 2), 200);
    EXPECT_EQ(upload(server.Port(), "10.0.0.3", 3), 429) << "no trusted proxy: the field is ignored";
}

TEST(ServerCommandLineTest, AnswersHelpAndVersionAndRefusesAPasswordOnTheCommandLine)
{
    const auto run = [](const std::string& arguments) {
        const std::string command = std::string(BRIKAVO_APPDIR) + "/brikavo-site " + arguments + " 2>&1";
        std::string output;
        std::FILE* pipe = ::popen(command.c_str(), "r");
        char buffer[4096];
        for (std::size_t got; pipe && (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, got);
        const int status = pipe ? ::pclose(pipe) : -1;
        return std::make_pair(WIFEXITED(status) ? WEXITSTATUS(status) : -1, output);
    };
    const struct {
        const char* Arguments;
        int Exit;
        const char* Says;
    } cases[] = {
        { "--help", 0, "--trusted-proxy ADDRESS" },
        { "--version", 0, "brikavo-site 1." },
        { "--db postgresql://ann:s3cret@127.0.0.1/x", 2, "carries a password" },
        { "--db 'host=127.0.0.1 password=s3cret'", 2, "carries a password" },
        { "--db 'host=127.0.0.1 nonsense'", 2, "not a PostgreSQL connection string" },
        { "--trusted-proxy nginx", 2, "bad option --trusted-proxy nginx" },
        { "--threads", 2, "--threads needs a value" },
    };
    for (const auto& c : cases) {
        const auto [exit, output] = run(c.Arguments);
        EXPECT_EQ(exit, c.Exit) << c.Arguments;
        EXPECT_TRUE(Contains(output, c.Says)) << c.Arguments << ": " << output;
        EXPECT_FALSE(Contains(output, "s3cret")) << c.Arguments << ": the password is not repeated";
    }
}

TEST(ServerLimitsTest, ADatabaseThatIsDownGives503)
{
    // A PostgreSQL address on which nothing listens.
    const int port = UnusedLocalPort();
    TSiteProcess server(
        { "--db", "postgresql://postgres@127.0.0.1:" + std::to_string(port) + "/x?connect_timeout=5" });
    ASSERT_NE(server.Port(), 0);
    const std::size_t before = server.Output().size();
    const THttpReply upload = PostUpload(server.Port(), UploadBody({ { "Ann", 10 } }));
    EXPECT_EQ(upload.Status, 503);
    EXPECT_EQ(upload.Header("Retry-After"), "30");
    EXPECT_EQ(Get(server.Port(), "/brikavo/index.phtml?page=bestscores").Status, 503);
    EXPECT_EQ(Get(server.Port(), "/brikavo/bestscores.json").Status, 503);
    EXPECT_EQ(Get(server.Port(), "/brikavo/").Status, 200) << "the pages without scores stay up";
    // The log says why.
    const std::vector<std::string> output = server.OutputOf(before + 4);
    EXPECT_TRUE(std::any_of(output.begin(), output.end(), [](const std::string& line) {
        return Contains(line, "\"POST /shared/sbs.php3 HTTP/1.0\" 503 ")
            && Contains(line, "\"the database is not available: cannot connect to PostgreSQL");
    }));
}

} // namespace
