/*
 * Posts a small form body through the HTTP client to a server inside the test process, then checks
 * the bytes that arrived and the events that came back. The client is given a runner that only
 * queues its work; the queued callbacks run when the test drains the queue, so the recorded events
 * change on the test's own thread. The fixture builds a standard request, a test alters one field
 * or the server's answer, and the post is run to its end before anything is checked. The cancel
 * test departs from this order, as its post must still be waiting when it is broken off.
 */
#include "casename.h"
#include "httpclient.h"
#include "testhttpserver.h"
#include "tinyproxy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

using namespace std::chrono_literals;

namespace {

// Stands in for the user-interface thread: the worker queues work here and
// the test runs it.
class TUiQueue {
public:
    TRunOnUiThread Runner()
    {
        // The lambda keeps a pointer to this queue, so the queue must outlive whoever holds the
        // runner.
        return [this](std::function<void()> work) {
            std::lock_guard guard(Lock);
            Work.push_back(std::move(work));
            Ready.notify_one();
        };
    }
    // Runs the work queued so far, without waiting for more; how many ran.
    int RunPending()
    {
        // The waiting items are swapped out under the lock and run without it. An item may
        // therefore queue more work without deadlocking; that work stays for the next call and is
        // not counted here.
        std::deque<std::function<void()>> work;
        {
            std::lock_guard guard(Lock);
            work.swap(Work);
        }
        for (auto& item : work)
            item();
        return static_cast<int>(work.size());
    }
    // Runs queued work until `done` holds; false when it does not within
    // `limit`, which only keeps a broken client from hanging the test.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
    {
        // The deadline is fixed once, so a steady stream of events does not push it back.
        const auto end = std::chrono::steady_clock::now() + limit;
        // The condition is tested before each item. It can hold at once with nothing queued, and
        // items behind the one that fulfilled it stay in the queue.
        while (!done()) {
            std::unique_lock guard(Lock);
            // The predicate covers work queued before the wait began as well as spurious wake-ups.
            // It also means that the limit counts only while the queue is empty: an item already
            // there is still run after the deadline.
            if (!Ready.wait_until(guard, end, [this] { return !Work.empty(); }))
                return false;
            auto work = std::move(Work.front());
            Work.pop_front();
            // The mutex is not recursive, so it is released before the item runs; an item that
            // queued more work would otherwise lock up.
            guard.unlock();
            work();
        }
        return true;
    }

private:
    // Guards Work, which the worker fills while the test thread empties it.
    std::mutex Lock;
    std::condition_variable Ready;
    std::deque<std::function<void()>> Work;
};

// Keeps the callbacks by name in the order they came. Status texts go into a list of their own, so
// their wording does not disturb comparisons of the event order.
class TRecordingEvents final : public IHttpEvents {
public:
    void HTTPHostResolved() override { Seen.push_back("HostResolved"); }
    void HTTPConnect() override { Seen.push_back("Connect"); }
    void HTTPStatus(const std::string& text) override { Statuses.push_back(text); }
    void HTTPPacketSent() override { Seen.push_back("PacketSent"); }
    void HTTPSuccess() override { Seen.push_back("Success"); }
    void HTTPFailure() override { Seen.push_back("Failure"); }
    void HTTPConnectionFailed() override { Seen.push_back("ConnectionFailed"); }
    void HTTPInvalidHost() override { Seen.push_back("InvalidHost"); }
    void HTTPPostEnded(const std::string& error) override
    {
        // PostAndWait waits for this flag, so anything queued behind this callback is not run by
        // that call.
        Ended = true;
        Error = error;
    }

    // The events that end a post, in order.
    [[nodiscard]] std::vector<std::string> Outcome() const
    {
        // Drops the three progress events and keeps the rest, repeats included. A comparison with
        // a one-element list thus proves both which outcome came and that it came once.
        std::vector<std::string> result;
        for (const auto& event : Seen)
            if (event != "HostResolved" && event != "Connect" && event != "PacketSent")
                result.push_back(event);
        return result;
    }

    std::vector<std::string> Seen;
    std::vector<std::string> Statuses;
    bool Ended = false;
    std::string Error;
};

// The closing line break is part of the body and counts in Content-Length, which makes it 56
// bytes.
const std::string Body = "g=Brikavo&n[0]=A&s[0]=5&r=5&nr=1&email=&addtomaillist=\r\n";

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep tests that run at the same time in separate
        // processes out of each other's folder.
        Folder = std::filesystem::temp_directory_path()
            / ("brikavo-http-" + std::to_string(::getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The name of a parameterized test contains a slash, so the path can be two new levels
        // deep; create_directories makes both.
        std::filesystem::create_directories(Folder);
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }

    // The site is given without a closing slash, because the path is simply appended.
    THttpPostRequest Request(const std::string& site) const
    {
        THttpPostRequest request;
        request.Url = site + "/shared/sbs.php3";
        request.Body = Body;
        request.Referer = "ScorePost";
        request.LocalProgram = "SendResults";
        request.HeaderFile = (Folder / "Head.txt").string();
        // Shorter than the 8 seconds PostAndWait allows, so a stalled post ends by its own
        // time-out first and reports an error that can be checked.
        request.TimeOut = 3s;
        return request;
    }

    // Posts and runs the events until the post ends.
    void PostAndWait(THttpPostRequest request, std::chrono::milliseconds limit = 8s)
    {
        // A failed ASSERT leaves only this helper: the calling test goes on with its next
        // statement. The limit passed in has to be longer than the request's TimeOut.
        ASSERT_TRUE(Client.Post(std::move(request), Events));
        ASSERT_TRUE(Ui.RunUntil([this] { return Events.Ended; }, limit)) << "the post did not end";
    }

    std::filesystem::path Folder;
    TUiQueue Ui;
    TRecordingEvents Events;
    // Declared last and so destroyed first, while the queue behind its runner and the events
    // object still exist.
    THttpClient Client { Ui.Runner() };
};

// Binary mode keeps the "\r\n" pairs that the comparisons expect. A file that cannot be opened
// gives an empty string.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST_F(HttpClientTest, SendsTheRequestByteForByteAndWritesTheReplyHeader)
{
    TTestHttpServer server(
        [](const TRecordedRequest&, int) { return TTestHttpServer::Reply("200 OK", "X-Seen: yes\r\n"); });
    PostAndWait(Request(server.Address()));

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // The whole head is compared as one string, so the order of the header lines counts as well as
    // their content.
    EXPECT_EQ(requests[0].Head,
        "POST /shared/sbs.php3 HTTP/1.0\r\n"
        "Host: 127.0.0.1:"
            + std::to_string(server.Port())
            + "\r\n"
              "User-Agent: SendResults\r\n"
              "Accept: */*\r\n"
              "Referer: ScorePost\r\n"
              "Content-Type: application/x-www-form-urlencoded\r\n"
              "Content-Length: "
            + std::to_string(Body.size()) + "\r\n\r\n");
    EXPECT_EQ(requests[0].Body, Body);
    // HostResolved is expected even though the address is numeric and needs no name lookup.
    EXPECT_EQ(Events.Seen, (std::vector<std::string> { "HostResolved", "Connect", "PacketSent", "Success" }));
    EXPECT_EQ(Events.Statuses, std::vector<std::string> { "Waiting for the reply" });
    EXPECT_EQ(Events.Error, "");
    // The file holds the status line, the headers and the blank line that ends them, but nothing
    // of the reply's body.
    EXPECT_EQ(ReadFile(Folder / "Head.txt"),
        "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: 15\r\nX-Seen: yes\r\n\r\n");
}

// One reply status and the single outcome event it must lead to. GoogleTest finds PrintTo by
// argument-dependent lookup and shows the status when a case fails.
struct TStatusCase {
    const char* Status;
    const char* Outcome;
    friend void PrintTo(const TStatusCase& c, std::ostream* out) { *out << c.Status; }
};

class HttpClientStatusTest : public HttpClientTest, public ::testing::WithParamInterface<TStatusCase> { };

TEST_P(HttpClientStatusTest, JudgesTheReplyByItsStatusCode)
{
    // The responder captures this string by reference. Declared before the server, it is destroyed
    // after it.
    const std::string status = GetParam().Status;
    TTestHttpServer server([&](const TRecordedRequest&, int) {
        return TTestHttpServer::Reply(status, "Location: /elsewhere\r\n");
    });
    PostAndWait(Request(server.Address()));
    // Each reply carries a Location, so a second request would show that the client followed one
    // it should have judged as final.
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(Events.Outcome(), std::vector<std::string> { GetParam().Outcome });
    EXPECT_EQ(Events.Error, "") << "an answer from the server ends the post normally";
}

// 299 has no standard meaning and shows that the whole 2xx range counts as success. 303 is a
// redirect by the standard, yet here it must end as a failure without being followed.
INSTANTIATE_TEST_SUITE_P(Replies, HttpClientStatusTest,
    ::testing::Values(TStatusCase { "200 OK", "Success" }, TStatusCase { "204 No Content", "Success" },
        TStatusCase { "299 Odd", "Success" }, TStatusCase { "303 See Other", "Failure" },
        TStatusCase { "404 Not Found", "Failure" }, TStatusCase { "500 Internal Server Error", "Failure" }),
    CaseNamedBy([](const TStatusCase& c) { return c.Status; }));

class HttpClientRedirectTest : public HttpClientTest, public ::testing::WithParamInterface<const char*> { };

TEST_P(HttpClientRedirectTest, PostsTheBodyAgainAtTheLocation)
{
    const std::string status = GetParam();
    // The index counts the requests from 0: the first gets the redirect, the one that follows it
    // gets the final answer.
    TTestHttpServer server([&](const TRecordedRequest&, int index) {
        return index == 0 ? TTestHttpServer::Reply(status, "Location: /moved/here.php3\r\n")
                          : TTestHttpServer::Reply("200 OK");
    });
    PostAndWait(Request(server.Address()));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // The Location has no host, so it is resolved against the server that sent it. The method
    // stays POST, where many clients switch to GET after a 301 or 302.
    EXPECT_EQ(requests[1].RequestLine(), "POST /moved/here.php3 HTTP/1.0");
    EXPECT_EQ(requests[1].Body, Body);
    EXPECT_EQ(requests[1].Header("Content-Length"), std::to_string(Body.size()));
    EXPECT_EQ(Events.Outcome(), std::vector<std::string> { "Success" });
}

INSTANTIATE_TEST_SUITE_P(Moves, HttpClientRedirectTest,
    ::testing::Values("300 Multiple Choices", "301 Moved Permanently", "302 Found"), TCaseName {});

TEST_F(HttpClientTest, EndlessRedirectsEndAsAFailure)
{
    TTestHttpServer server([](const TRecordedRequest&, int) {
        return TTestHttpServer::Reply("302 Found", "Location: /shared/sbs.php3\r\n");
    });
    auto request = Request(server.Address());
    request.MaxRedirects = 3;
    PostAndWait(request);
    // The first post plus three followed redirects make four requests; the fourth redirect is over
    // the limit and ends the post.
    EXPECT_EQ(server.Requests().size(), 4u);
    EXPECT_EQ(Events.Outcome(), std::vector<std::string> { "Failure" });
}

TEST_F(HttpClientTest, RefusedConnectionIsAConnectionFailure)
{
    PostAndWait(Request("http://127.0.0.1:" + std::to_string(UnusedLocalPort())));
    EXPECT_EQ(Events.Outcome(), std::vector<std::string> { "ConnectionFailed" });
    // Leaves out the first letter so that both "Connect" and "connect" match.
    EXPECT_NE(Events.Error.find("onnect"), std::string::npos) << Events.Error;
}

TEST_F(HttpClientTest, UnknownHostIsAnInvalidHost)
{
    // The top-level domain "invalid" is reserved never to exist, so the lookup fails on any
    // properly set up network.
    PostAndWait(Request("http://scores.brikavo.invalid"));
    EXPECT_EQ(Events.Outcome(), std::vector<std::string> { "InvalidHost" });
    EXPECT_FALSE(Events.Error.empty());
}

// The server holds the connection open for good, so only the post's own
// time-out can end it; the error says that it did.
TEST_F(HttpClientTest, ServerThatNeverAnswersTimesOutAsAConnectionFailure)
{
    TTestHttpServer server([](const TRecordedRequest&, int) { return std::nullopt; });
    auto request = Request(server.Address());
    request.TimeOut = 700ms;
    // The wait is far longer than the 700 ms time-out, so a slow machine does not fail the test.
    PostAndWait(request, 60s);
    EXPECT_EQ(Events.Outcome(), std::vector<std::string> { "ConnectionFailed" });
    EXPECT_NE(Events.Error.find("timed out"), std::string::npos) << Events.Error;
}

// The server never answers and the post's time-out lies far beyond the
// test's, so a Cancel that waited for the reply would still be waiting when
// the server goes away; Cancel breaks the wait off instead.
TEST_F(HttpClientTest, CancelEndsARunningPostAndDeliversNothingMore)
{
    // Held by pointer so that the test can take the server away early if Cancel hangs.
    auto server
        = std::make_unique<TTestHttpServer>([](const TRecordedRequest&, int) { return std::nullopt; });
    auto request = Request(server->Address());
    request.TimeOut = std::chrono::hours(1);
    ASSERT_TRUE(Client.Post(request, Events));
    // Makes sure that the request has arrived, so Cancel meets a post waiting for its reply and
    // not one still about to start.
    ASSERT_TRUE(server->WaitForRequests(1, 60s));
    // Cancel runs on a second thread so that this one can limit the wait. Called directly, a
    // Cancel that hangs would hang the test with it.
    auto cancelled = std::async(std::launch::async, [this] { Client.Cancel(); });
    const bool returned = cancelled.wait_for(60s) == std::future_status::ready;
    EXPECT_TRUE(returned) << "Cancel waits for a reply that never comes";
    // Needed before get() below, which has no time limit and would otherwise block for as long as
    // Cancel does.
    if (!returned)
        server.reset(); // the connection closes, which ends the transfer
    cancelled.get();
    EXPECT_FALSE(Client.Busy());
    // Cancel has joined the worker: whatever it queued is queued by now.
    Ui.RunPending();
    EXPECT_FALSE(Events.Ended);
    EXPECT_EQ(Events.Outcome(), std::vector<std::string> {});
}

// A proxy ticked with an empty port is stored with port 0; curl would take
// its own default port for it, one the user never gave. The post says plainly
// what is missing and connects nowhere.
TEST_F(HttpClientTest, ProxyWithoutAPortIsReportedAsMissing)
{
    // A working server stands at the target, so a client that quietly went round the incomplete
    // proxy would be caught by the request it left there.
    TTestHttpServer server([](const TRecordedRequest&, int) { return TTestHttpServer::Reply("200 OK"); });
    auto request = Request(server.Address());
    request.Proxy = { "127.0.0.1", 0 };
    PostAndWait(request);
    EXPECT_NE(Events.Error.find("proxy port is missing"), std::string::npos) << Events.Error;
    EXPECT_NE(Events.Error.find("127.0.0.1"), std::string::npos) << Events.Error;
    EXPECT_EQ(std::count(Events.Seen.begin(), Events.Seen.end(), "Connect"), 0);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpClientTest, WithoutAProxySettingTheEnvironmentProxyIsIgnored)
{
    TTestHttpServer server([](const TRecordedRequest&, int) { return TTestHttpServer::Reply("200 OK"); });
    // libcurl reads this variable by itself when no proxy is set. If it were honoured, the post
    // would go to a port where nothing listens and end as a failed connection.
    const std::string unusedProxy = "http://127.0.0.1:" + std::to_string(UnusedLocalPort());
    ::setenv("http_proxy", unusedProxy.c_str(), 1);
    // A failed ASSERT inside the helper returns here, so the variable is still cleared for the
    // tests that follow.
    PostAndWait(Request(server.Address()));
    ::unsetenv("http_proxy");
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(Events.Outcome(), std::vector<std::string> { "Success" });
}

TEST_F(HttpClientTest, ProxyIsAskedForTheFullAddress)
{
    TTestHttpServer proxy([](const TRecordedRequest&, int) { return TTestHttpServer::Reply("200 OK"); });
    // The test server plays the proxy. The target port is never contacted; it only has to appear
    // in the request line and in Host.
    auto request = Request("http://127.0.0.1:4711");
    request.Proxy = { "127.0.0.1", proxy.Port() };
    PostAndWait(request);
    const auto requests = proxy.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].RequestLine(), "POST http://127.0.0.1:4711/shared/sbs.php3 HTTP/1.0");
    EXPECT_EQ(requests[0].Header("Host"), "127.0.0.1:4711");
    EXPECT_EQ(requests[0].Body, Body);
}

TEST_F(HttpClientTest, UnknownProxyHostIsAnInvalidHost)
{
    auto request = Request("http://127.0.0.1:4711");
    // The target is a numeric address, so the proxy's name is the one that cannot be resolved.
    request.Proxy = { "proxy.brikavo.invalid", 3128 };
    PostAndWait(request);
    EXPECT_EQ(Events.Outcome(), std::vector<std::string> { "InvalidHost" });
}

TEST_F(HttpClientTest, PostGoesThroughARealProxy)
{
    TTinyProxy tinyproxy;
    ASSERT_TRUE(tinyproxy.Running()) << "tinyproxy did not start";
    TTestHttpServer server([](const TRecordedRequest&, int) { return TTestHttpServer::Reply("200 OK"); });
    auto request = Request(server.Address());
    request.Proxy = { "127.0.0.1", tinyproxy.Port() };
    PostAndWait(request);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // The client sends the proxy the full address, and the proxy passes on the path alone. This
    // line is therefore what the server sees, while the proxy's log below shows the full form.
    EXPECT_EQ(requests[0].RequestLine(), "POST /shared/sbs.php3 HTTP/1.0");
    // The proxy adds the Via header, so its presence proves that the post did not go straight to
    // the server.
    EXPECT_NE(requests[0].Header("Via").find("tinyproxy"), std::string::npos) << requests[0].Head;
    EXPECT_EQ(requests[0].Body, Body);
    EXPECT_NE(
        tinyproxy.Log().find("POST " + server.Address() + "/shared/sbs.php3 HTTP/1.0"), std::string::npos)
        << tinyproxy.Log();
    EXPECT_EQ(Events.Outcome(), std::vector<std::string> { "Success" });
}

} // namespace
