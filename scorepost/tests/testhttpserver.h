#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// One request as the server received it, byte for byte.
struct TRecordedRequest {
    std::string Head; // request line and header lines, up to and including the blank line
    std::string Body;
    [[nodiscard]] std::string RequestLine() const { return Head.substr(0, Head.find("\r\n")); }
    // The value of the first header of that name (case-insensitive), empty when absent.
    [[nodiscard]] std::string Header(const std::string& name) const;
};

// A small HTTP server on 127.0.0.1 and a port of its own, serving one
// connection at a time on its own thread. The responder gets each request and
// its number (from 0) and returns the raw reply, or nothing to hold the
// connection open without ever answering.
class TTestHttpServer {
public:
    using TResponder = std::function<std::optional<std::string>(const TRecordedRequest&, int index)>;

    explicit TTestHttpServer(TResponder responder);
    ~TTestHttpServer();

    [[nodiscard]] int Port() const { return Port_; }
    // "http://127.0.0.1:<port>"
    [[nodiscard]] std::string Address() const;
    [[nodiscard]] std::vector<TRecordedRequest> Requests() const;
    // Waits until `count` requests have arrived; false after `limit`.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds limit) const;

    // A reply with the given status line tail ("200 OK") and extra header lines.
    static std::string Reply(const std::string& status, const std::string& extraHeaders = {},
        const std::string& body = "<html>ok</html>");

private:
    void Serve();
    void Handle(int connection);

    TResponder Responder;
    int Listener = -1;
    int Port_ = 0;
    std::atomic<bool> Stopping { false };
    mutable std::mutex Lock;
    std::vector<TRecordedRequest> Received;
    std::thread Thread;
};

// A port on 127.0.0.1 on which nothing listens (it was free a moment ago).
int UnusedLocalPort();
