// siteload: a bounded load test of the site server on loopback. Uploads
// unique tables from many concurrent clients (keep-alive HTTP/1.1, as a busy
// site's clients would), then loads the best-scores page, and prints the rate
// and the latency percentiles. Run by scripts/site-load.sh, never by ctest.
//
//   siteload PORT UPLOADS CLIENTS PAGES PAGE_CLIENTS FIRST_TABLE
//
// Tables are numbered from FIRST_TABLE, so several runs add different tables.
// Their names come from a pool of SITELOAD_NAMES players (default 30,000);
// the pages asked for (a deep page, searches) follow the pool's size.
//
// With SITELOAD_STORED=FILE, each table carries its number in its e-mail
// field ("t<n>@load"), the numbers of the tables answered "stored" are
// written to FILE, one a line, and failed requests do not fail the run (a
// test that kills a server during the load checks the database against
// FILE).
#include "sitetables.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

// One keep-alive connection; reconnects when the server closed it.
class TConnection {
public:
    explicit TConnection(int port)
        : Port(port)
    {
    }
    ~TConnection() { Close(); }

    // The status of the reply to `request`, 0 on a broken connection.
    int Exchange(const std::string& request)
    {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (Fd < 0 && !Open())
                return 0;
            if (Send(request)) {
                const int status = Receive();
                if (status > 0)
                    return status;
            }
            Close(); // the server closed a kept connection: once more on a new one
        }
        return 0;
    }

private:
    bool Open()
    {
        Fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(Port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int one = 1;
        ::setsockopt(Fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        timeval timeout { 30, 0 };
        ::setsockopt(Fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        if (::connect(Fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            Close();
            return false;
        }
        Buffer.clear();
        return true;
    }
    void Close()
    {
        if (Fd >= 0)
            ::close(Fd);
        Fd = -1;
    }
    bool Send(const std::string& bytes)
    {
        for (std::size_t sent = 0; sent < bytes.size();) {
            const ssize_t n = ::send(Fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }
    // Reads one reply with a Content-Length; the status, or 0.
    int Receive()
    {
        std::size_t end;
        while ((end = Buffer.find("\r\n\r\n")) == std::string::npos)
            if (!Fill())
                return 0;
        const std::string head = Buffer.substr(0, end + 4);
        const int status = std::atoi(head.c_str() + 9);
        std::size_t length = 0;
        for (const char* name : { "Content-Length: ", "content-length: " })
            if (const std::size_t at = head.find(name); at != std::string::npos)
                length = std::strtoul(head.c_str() + at + std::strlen(name), nullptr, 10);
        while (Buffer.size() < end + 4 + length)
            if (!Fill())
                return 0;
        Body = Buffer.substr(end + 4, length);
        Buffer.erase(0, end + 4 + length);
        if (head.find("Connection: close") != std::string::npos)
            Close();
        return status;
    }
    bool Fill()
    {
        char chunk[16384];
        const ssize_t got = ::recv(Fd, chunk, sizeof chunk, 0);
        if (got <= 0)
            return false;
        Buffer.append(chunk, static_cast<std::size_t>(got));
        return true;
    }

    int Port;
    int Fd = -1;
    std::string Buffer;

public:
    std::string Body;
};

// Table number n (sitetables.h), as ScorePost posts it.
std::string UploadBody(long n, long pool, bool tagged)
{
    const TLoadTable table = LoadTableOf(n, pool);
    std::string body = "g=Brikavo&";
    for (std::size_t i = 0; i < table.Names.size(); ++i)
        body += "n[" + std::to_string(i) + "]=" + table.Names[i] + "&s[" + std::to_string(i)
            + "]=" + std::to_string(table.Scores[i]) + "&";
    body += "r=" + std::to_string(table.Check) + "&nr=10&email="
        + (tagged ? "t" + std::to_string(n) + "%40load" : std::string()) + "&addtomaillist=\r\n";
    return body;
}

std::string UploadRequest(const std::string& body)
{
    return "POST /shared/sbs.php3 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
           "Content-Length: "
        + std::to_string(body.size()) + "\r\n\r\n" + body;
}

struct TResult {
    std::vector<double> Latencies; // milliseconds
    long Errors = 0;
    long Answers = 0; // 200 replies that say the table was stored
    std::vector<long> Stored; // the numbers of the requests answered so
};

double Percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())))];
}

// Runs `count` requests from `clients` threads; make(i) gives request i.
template <class TMake>
TResult Run(int port, long count, int clients, TMake make, bool uploads, double& seconds)
{
    std::atomic<long> next { 0 };
    std::vector<TResult> results(static_cast<std::size_t>(clients));
    std::vector<std::thread> threads;
    const auto start = TClock::now();
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            TConnection connection(port);
            TResult& result = results[static_cast<std::size_t>(c)];
            for (long i; (i = next++) < count;) {
                const std::string request = make(i);
                const auto sent = TClock::now();
                const int status = connection.Exchange(request);
                result.Latencies.push_back(std::chrono::duration<double, std::milli>(TClock::now() - sent).count());
                if (status != 200)
                    ++result.Errors;
                else if (!uploads || connection.Body == "stored\n") {
                    ++result.Answers;
                    result.Stored.push_back(i);
                }
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    seconds = std::chrono::duration<double>(TClock::now() - start).count();
    TResult all;
    for (const TResult& result : results) {
        all.Latencies.insert(all.Latencies.end(), result.Latencies.begin(), result.Latencies.end());
        all.Errors += result.Errors;
        all.Answers += result.Answers;
        all.Stored.insert(all.Stored.end(), result.Stored.begin(), result.Stored.end());
    }
    return all;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::fprintf(stderr, "usage: siteload PORT UPLOADS CLIENTS PAGES PAGE_CLIENTS FIRST_TABLE\n");
        return 2;
    }
    const int port = std::atoi(argv[1]);
    const long uploads = std::atol(argv[2]);
    const int clients = std::atoi(argv[3]);
    const long pages = std::atol(argv[4]);
    const int pageClients = std::atoi(argv[5]);
    const long first = std::atol(argv[6]);
    double seconds = 0;
    const char* storedFile = std::getenv("SITELOAD_STORED");
    const bool tagged = storedFile && *storedFile;
    const char* names = std::getenv("SITELOAD_NAMES");
    const long pool = std::max(1L, names && *names ? std::atol(names) : 30000L);
    if (uploads > 0) {
        const TResult result = Run(
            port, uploads, clients,
            [first, pool, tagged](long i) { return UploadRequest(UploadBody(first + i, pool, tagged)); },
            true, seconds);
        std::printf("uploads: %ld in %.1f s = %.0f/s from %d clients; stored %ld, errors %ld; latency p50 %.2f ms, "
                    "p99 %.2f ms, max %.2f ms\n",
            uploads, seconds, static_cast<double>(uploads) / seconds, clients, result.Answers, result.Errors,
            Percentile(result.Latencies, 0.5), Percentile(result.Latencies, 0.99), Percentile(result.Latencies, 1.0));
        if (tagged) {
            std::FILE* out = std::fopen(storedFile, "w");
            if (!out)
                return 1;
            for (const long i : result.Stored)
                std::fprintf(out, "t%ld@load\n", first + i);
            std::fclose(out);
        } else if (result.Errors != 0 || result.Answers != uploads) {
            return 1;
        }
    }
    if (pages > 0) {
        const TResult result = Run(
            port, pages, pageClients,
            [deep = std::to_string(std::max(2L, pool / 100)), rare = LoadName(pool / 7)](long i) {
                // Mostly the first page, as visitors come; every tenth a later one, every 50th a deep
                // one (the middle of the names), every 20th a search by name: a common beginning
                // ("Ka": one name in 40) or one player's whole name.
                std::string target = "/brikavo/index.phtml?page=bestscores";
                if (i % 10 == 3)
                    target += "&p=" + std::to_string(2 + i % 40);
                if (i % 50 == 11)
                    target += "&p=" + deep;
                if (i % 20 == 7)
                    target += i % 40 == 7 ? "&q=ka" : "&q=" + rare;
                if (i % 10 == 5)
                    target += "&period=week";
                return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
            },
            false, seconds);
        std::printf("pages: %ld in %.1f s = %.0f/s from %d clients; errors %ld; latency p50 %.2f ms, p99 %.2f ms, "
                    "max %.2f ms\n",
            pages, seconds, static_cast<double>(pages) / seconds, pageClients, result.Errors,
            Percentile(result.Latencies, 0.5), Percentile(result.Latencies, 0.99), Percentile(result.Latencies, 1.0));
        if (result.Errors != 0)
            return 1;
    }
    return 0;
}
