#pragma once

// Helpers of the tests that run the real programs in Xvfb: a child process,
// an Xvfb of its own, a shell command's output.

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// A child process, ended by the destructor if it is still running.
class TChild {
public:
    TChild(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment,
        posix_spawn_file_actions_t* actions = nullptr)
    {
        std::vector<char*> argv;
        for (const auto& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> environment(extraEnvironment);
        for (char** entry = environ; *entry; ++entry)
            environment.emplace_back(*entry);
        std::vector<char*> envp;
        for (const auto& entry : environment)
            envp.push_back(const_cast<char*>(entry.c_str()));
        envp.push_back(nullptr);
        if (::posix_spawnp(&Pid, argv[0], actions, nullptr, argv.data(), envp.data()) != 0)
            Pid = -1;
    }
    ~TChild()
    {
        if (Pid > 0 && !Ended) {
            ::kill(Pid, SIGTERM);
            ::waitpid(Pid, nullptr, 0);
        }
    }
    [[nodiscard]] bool Started() const { return Pid > 0; }
    // The exit status once the process ended within `limit`, else nothing.
    // Waits on a process descriptor, which becomes readable when the
    // process ends: no polling.
    std::optional<int> WaitForExit(std::chrono::milliseconds limit)
    {
        const int process = static_cast<int>(::syscall(SYS_pidfd_open, Pid, 0));
        if (process < 0)
            return std::nullopt;
        const auto end = std::chrono::steady_clock::now() + limit;
        pollfd ended { process, POLLIN, 0 };
        int ready = 0;
        do {
            const auto left
                = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            ready = ::poll(&ended, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        } while (ready < 0 && errno == EINTR);
        ::close(process);
        int status = 0;
        if (ready <= 0 || ::waitpid(Pid, &status, WNOHANG) != Pid)
            return std::nullopt;
        Ended = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t Pid = -1;
    bool Ended = false;
};

// Xvfb on a display it picks itself (-displayfd), so parallel tests never collide.
// -noreset: by default the server starts over each time its last client
// leaves, and a client that connects during that restart is turned away
// ("unable to open display"), which short-lived tools such as xdotool make likely.
class TXvfb {
public:
    TXvfb()
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        Server = std::make_unique<TChild>(
            std::vector<std::string> { "Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                "1024x768x24", "-noreset", "-nolisten", "tcp" },
            std::vector<std::string> {}, &actions);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        std::string number;
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        if (!number.empty())
            Display = ":" + number;
    }
    std::string Display;

private:
    std::unique_ptr<TChild> Server;
};

// Runs a command in the shell and returns what it printed.
inline std::string Shell(const std::string& command)
{
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 256> buffer {};
        while (std::fgets(buffer.data(), buffer.size(), pipe))
            output += buffer.data();
        ::pclose(pipe);
    }
    return output;
}

// Looks until `done` holds, at most for `limit`; whether it came to hold.
template <typename TDone> bool PollUntil(TDone done, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        // Only the gap between two looks; no outcome depends on it.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// A digest of a window's pixels, empty when it cannot be read.
inline std::string WindowPicture(const std::string& display, const std::string& window)
{
    return Shell(display + " import -window " + window + " rgb:- 2>/dev/null | md5sum | cut -d' ' -f1");
}

// Waits until the window shows more than one colour (it has been painted).
inline bool WaitForPainted(const std::string& display, const std::string& window, std::chrono::milliseconds limit)
{
    return PollUntil([&] {
        return std::atoi(Shell(display + " import -window " + window + " -format %k info: 2>/dev/null").c_str()) > 1;
    }, limit);
}

// Waits until the window's pixels differ from `before`; their new digest, or
// empty when they did not change within `limit`.
inline std::string WaitForPictureChange(const std::string& display, const std::string& window,
    const std::string& before, std::chrono::milliseconds limit)
{
    std::string now;
    const bool changed = PollUntil([&] {
        now = WindowPicture(display, window);
        return !now.empty() && now != before;
    }, limit);
    return changed ? now : std::string();
}

// Waits until two readings of the window's pixels in a row agree (what a
// pointer move set off has been painted); their digest, or empty after `limit`.
inline std::string WaitForSettled(const std::string& display, const std::string& window, std::chrono::milliseconds limit)
{
    std::string last = WindowPicture(display, window);
    std::string now;
    const bool settled = PollUntil([&] {
        now = WindowPicture(display, window);
        const bool same = !now.empty() && now == last;
        last = now;
        return same;
    }, limit);
    return settled ? now : std::string();
}
