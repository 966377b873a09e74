#pragma once

#include <filesystem>
#include <string>

#include <sys/types.h>

// Debian's tinyproxy, started in the foreground on 127.0.0.1 and a free port
// with a configuration, log and pid file of its own in a temporary folder, and
// stopped again by the destructor.
class TTinyProxy {
public:
    TTinyProxy();
    ~TTinyProxy();
    TTinyProxy(const TTinyProxy&) = delete;
    TTinyProxy& operator=(const TTinyProxy&) = delete;

    // False when the program could not be started or did not listen in time.
    [[nodiscard]] bool Running() const { return Running_; }
    [[nodiscard]] int Port() const { return Port_; }
    // The proxy's log so far: it names every request line it received.
    [[nodiscard]] std::string Log() const;

private:
    std::filesystem::path Folder;
    int Port_ = 0;
    pid_t Pid = -1;
    bool Running_ = false;
};
