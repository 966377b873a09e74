// Drives the real ScorePost program in Xvfb with xdotool: a copy of the
// program in a folder of its own (its program and working folder), settings
// in a folder of their own, and the local test server as the web site.
#include "testhttpserver.h"
#include "xprogram.h"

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

std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

bool WaitForFile(const fs::path& path, std::chrono::milliseconds limit)
{
    return PollUntil([&] { return fs::exists(path); }, limit);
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
    // "Ok" on the e-mail page, then "Yes" in the same place once the connect page shows.
    ASSERT_TRUE(WaitForPainted(display, id, 30s)) << "the window was not painted";
    Shell(xdotool + "mousemove --window " + id + " 69 124");
    const std::string emailPage = WaitForSettled(display, id, 30s);
    ASSERT_FALSE(emailPage.empty()) << "the e-mail page did not settle under the pointer";
    Shell(xdotool + "click 1");
    ASSERT_FALSE(WaitForPictureChange(display, id, emailPage, 30s).empty()) << "the connect page did not show";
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

    // "Go to global records table" asks for the browser and ends the program. The
    // done page was set before the marker file was written, so the click finds it.
    Shell(xdotool + "mousemove --window " + id + " 152 124 click 1");
    EXPECT_EQ(program.WaitForExit(30s), std::optional<int>(0));
    fs::remove_all(folder);
}

} // namespace
