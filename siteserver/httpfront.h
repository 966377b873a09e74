#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class TSiteApp;

struct THttpLimits {
    // Threads that run the application (pages and uploads); the sockets
    // themselves are served by one event loop and hold no thread.
    int Threads = 64;
    // Open connections at most; more are answered 503 and closed.
    std::size_t MaxConnections = 4096;
    // A request (line, header and body) must arrive within this time of the
    // read's start, an idle kept-alive connection is closed after it, and a
    // response must be taken by the client within it.
    std::chrono::seconds RequestTime { 10 };
    // After Stop, what a client already sending a request still has to finish it.
    std::chrono::seconds StopGrace { 3 };
    // Peers (reverse proxies such as nginx) whose X-Forwarded-For names the
    // client; from any other peer that field is ignored.
    std::vector<std::string> TrustedProxies;
};

// The site on HTTP/1.0 and 1.1 (Boost.Beast on Asio): every request goes to
// the application, and one line per request goes to the log, refused ones
// included, with the client's address and for every 4xx and 5xx its reason.
class TSiteHttpServer {
public:
    TSiteHttpServer(TSiteApp& app, std::FILE* log, const THttpLimits& limits);
    ~TSiteHttpServer();
    TSiteHttpServer(const TSiteHttpServer&) = delete;
    TSiteHttpServer& operator=(const TSiteHttpServer&) = delete;

    // Binds to the address; port 0 takes a free one. The port bound, or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop(): accepting ends at once, requests being handled
    // are answered, requests being received get StopGrace to arrive, idle
    // connections are closed. False when serving failed.
    bool Run();
    // May be called from any thread, also before Run.
    void Stop();

private:
    class TServer;
    std::unique_ptr<TServer> Server;
};
