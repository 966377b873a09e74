// Drives the real ScorePost program in Xvfb with xdotool: a copy of the
// program in a folder of its own (its program and working folder), settings
// in a folder of their own, and the local test server as the web site.
#include "testhttpserver.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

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
    std::optional<int> WaitForExit(std::chrono::milliseconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (::waitpid(Pid, &status, WNOHANG) == Pid) {
                Ended = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(50ms);
        }
        return std::nullopt;
    }

private:
    pid_t Pid = -1;
    bool Ended = false;
};

// Xvfb on a display it picks itself (-displayfd), so parallel tests never collide.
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
                "1024x768x24", "-nolisten", "tcp" },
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
std::string Shell(const std::string& command)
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

std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

bool WaitForFile(const fs::path& path, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end && !fs::exists(path))
        std::this_thread::sleep_for(50ms);
    return fs::exists(path);
}

TEST(ScorePostProgram, UploadsFromItsProgramFolderAndEndsFromTheDonePage)
{
    const fs::path folder
        = fs::temp_directory_path() / ("brikavo-scorepost-e2e-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "config" / "7kq");
    fs::copy_file(fs::path(BRIKAVO_APPDIR) / "ScorePost", folder / "ScorePost");
    TTestHttpServer server([](const TRecordedRequest&, int) { return TTestHttpServer::Reply("200 OK"); });
    std::ofstream(folder / "config" / "7kq" / "Brikavo.conf")
        << "[General]\nWeb%20site=" << server.Address() << "\n";

    TXvfb xvfb;
    ASSERT_FALSE(xvfb.Display.empty()) << "Xvfb did not start";
    const std::string display = "DISPLAY=" + xvfb.Display;
    TChild program({ (folder / "ScorePost").string() },
        { display, "XDG_CONFIG_HOME=" + (folder / "config").string(), "QT_QPA_PLATFORM=xcb" });
    ASSERT_TRUE(program.Started());

    const std::string xdotool = display + " timeout 30 xdotool ";
    const std::string window = Shell(
        xdotool + "search --sync --onlyvisible --name 'Send Brikavo best scores to the Internet' | head -1");
    ASSERT_FALSE(window.empty()) << "the window did not appear";
    const std::string id = window.substr(0, window.find('\n'));
    // "Ok" on the e-mail page, then "Yes" in the same place on the connect page.
    Shell(xdotool + "mousemove --window " + id + " 69 124 click 1");
    std::this_thread::sleep_for(500ms);
    Shell(xdotool + "mousemove --window " + id + " 69 124 click 1");
    ASSERT_TRUE(server.WaitForRequests(1, 30s));
    ASSERT_TRUE(WaitForFile(folder / "fmess.txt", 30s));

    std::string body = "g=Brikavo&";
    for (int i = 0; i < 10; ++i)
        body += "n[" + std::to_string(i) + "]=Empty&s[" + std::to_string(i) + "]=0&";
    body += "r=0&nr=10&email=&addtomaillist=\r\n";
    EXPECT_EQ(server.Requests()[0].Body, body);
    EXPECT_EQ(ReadFile(folder / "fmess.txt"), "1\r\n");
    EXPECT_TRUE(fs::exists(folder / "records.tbl")) << "the table is made in the program folder";
    EXPECT_TRUE(fs::exists(folder / "Head.txt"));
    EXPECT_FALSE(fs::exists(folder / "temp.txt"));

    // "Go to global records table" asks for the browser and ends the program.
    std::this_thread::sleep_for(300ms);
    Shell(xdotool + "mousemove --window " + id + " 152 124 click 1");
    EXPECT_EQ(program.WaitForExit(30s), std::optional<int>(0));
    fs::remove_all(folder);
}

} // namespace
