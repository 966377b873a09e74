#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

// The real site server (build/bin/brikavo-site) on 127.0.0.1 and a port it
// picks itself, its standard output collected line by line.
class TSiteProcess {
public:
    explicit TSiteProcess(const std::vector<std::string>& arguments);
    ~TSiteProcess();
    TSiteProcess(const TSiteProcess&) = delete;
    TSiteProcess& operator=(const TSiteProcess&) = delete;

    // 0 when the server did not come up.
    [[nodiscard]] int Port() const { return Port_; }
    [[nodiscard]] std::vector<std::string> Output() const;
    // The output once it has at least `lines` lines, or as it is after 30 s.
    [[nodiscard]] std::vector<std::string> OutputOf(std::size_t lines) const;
    // Sends SIGTERM and waits; the exit status, or nothing when it did not end in time.
    std::optional<int> Terminate(std::chrono::seconds limit = std::chrono::seconds(30));

private:
    void Read(int fd);

    pid_t Pid = -1;
    int Port_ = 0;
    mutable std::mutex Lock;
    mutable std::condition_variable Grew;
    std::vector<std::string> Lines;
    std::thread Reader;
};

struct THttpReply {
    int Status = 0; // 0: no reply
    std::string Head;
    std::string Body;
    [[nodiscard]] std::string Header(const std::string& name) const;
};

// A port on 127.0.0.1 on which nothing listens (it was free a moment ago).
[[nodiscard]] int UnusedLocalPort();
// A connected socket to 127.0.0.1:port, or -1.
[[nodiscard]] int Connect(int port);
// Sends all of `bytes`; false when the connection broke.
bool SendAll(int fd, const std::string& bytes);
// Reads from `fd` until the peer closes or `until` has arrived (then stops there).
[[nodiscard]] std::string ReceiveUntil(int fd, const std::string& until = {});

// Sends the bytes as they are to 127.0.0.1:port and reads the reply until the
// server closes the connection.
[[nodiscard]] THttpReply Exchange(int port, const std::string& request);
// A GET with HTTP/1.1 and "Connection: close".
[[nodiscard]] THttpReply Get(int port, const std::string& target);
// A POST of an upload as ScorePost sends it (HTTP/1.0).
[[nodiscard]] THttpReply PostUpload(
    int port, const std::string& body, const std::string& version = "HTTP/1.0");
