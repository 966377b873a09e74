#pragma once

#include <cstdio>
#include <memory>
#include <string>

class TSiteApp;

// The site on HTTP/1.0 and 1.1 (cpp-httplib): every request goes to the
// application, and one line per request goes to the log.
class TSiteHttpServer {
public:
    TSiteHttpServer(TSiteApp& app, std::FILE* log, int threads);
    ~TSiteHttpServer();
    TSiteHttpServer(const TSiteHttpServer&) = delete;
    TSiteHttpServer& operator=(const TSiteHttpServer&) = delete;

    // Binds to the address; port 0 takes a free one. The port bound, or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop(); every connection already accepted is served to
    // its end first. False when serving failed.
    bool Run();
    // May be called from any thread, also before Run.
    void Stop();

private:
    class TServer;
    std::unique_ptr<TServer> Server;
};
