// End to end on one machine: the real ScorePost (in Xvfb, driven with
// xdotool) uploads a table to the real site server, and headless Chromium
// loads the best-scores page and finds it there, in the browser's language.
// Screenshots of the pages at phone and desktop widths, the best-scores page
// in every language, are kept in the build folder's "site-shots".
#include "reclist.h"
#include "seeds.h"
#include "siteprocess.h"
#include "testdatabase.h"
#include "xprogram.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Headless Chromium as root needs no sandbox; a fresh profile for every run.
std::string Chromium(const fs::path& profile, const std::string& what)
{
    return "timeout 120 chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run "
           "--disable-background-networking --disable-component-update --disable-sync --hide-scrollbars "
           "--user-data-dir="
        + profile.string() + " " + what + " 2>/dev/null";
}

class SiteEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Folder = fs::temp_directory_path() / ("brikavo-site-e2e-" + std::to_string(::getpid()));
        fs::remove_all(Folder);
        fs::create_directories(Folder / "config" / "7kq");
        fs::copy_file(fs::path(BRIKAVO_APPDIR) / "ScorePost", Folder / "ScorePost");
    }
    void TearDown() override { fs::remove_all(Folder); }

    // The player's table, as the game writes it.
    void WriteTable(const std::vector<std::pair<std::int32_t, std::string>>& results)
    {
        TRecordsList table(10, (Folder / "records.tbl").string(), RecordsSeed);
        for (const auto& [score, name] : results)
            ASSERT_TRUE(table.Insert(score, name).Ok());
    }

    // Runs ScorePost with the server as its web site and presses "Ok" and
    // then "Yes" (in the same place) until `done` holds; then, once the post
    // is over, keeps a picture of the screen as `shot`.
    void Upload(int port, const std::function<bool()>& done, const std::string& shot)
    {
        std::ofstream(Folder / "config" / "7kq" / "Brikavo.conf")
            << "[General]\nWeb%20site=http://127.0.0.1:" << port << "\n";
        TXvfb xvfb;
        ASSERT_FALSE(xvfb.Display.empty()) << "Xvfb did not start";
        const std::string display = "DISPLAY=" + xvfb.Display;
        TChild program({ (Folder / "ScorePost").string() },
            { display, "XDG_CONFIG_HOME=" + (Folder / "config").string(), "QT_QPA_PLATFORM=xcb" });
        ASSERT_TRUE(program.Started());
        const std::string xdotool = display + " timeout 30 xdotool ";
        const std::string window = Shell(
            xdotool + "search --sync --onlyvisible --name 'Send Brikavo best scores to the Internet' | head -1");
        ASSERT_FALSE(window.empty()) << "ScorePost's window did not appear";
        const std::string id = window.substr(0, window.find('\n'));
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (!done() && std::chrono::steady_clock::now() < end) {
            Shell(xdotool + "mousemove --window " + id + " 69 124 click 1");
            std::this_thread::sleep_for(200ms);
        }
        ASSERT_TRUE(done());
        const auto over = std::chrono::steady_clock::now() + 30s;
        while (fs::exists(Folder / "temp.txt") && std::chrono::steady_clock::now() < over)
            std::this_thread::sleep_for(50ms);
        EXPECT_FALSE(fs::exists(Folder / "temp.txt"));
        Shell(display + " import -window root " + (Shots() / shot).string());
    }

    static fs::path Shots()
    {
        const fs::path shots = fs::path(BRIKAVO_BUILD_DIR) / "site-shots";
        fs::create_directories(shots);
        return shots;
    }

    fs::path Folder;
};

TEST_F(SiteEndToEndTest, ScorePostUploadsAndChromiumShowsTheTableOnTheBestScoresPage)
{
    TTestDatabase database(TSqlDialect::Sqlite);
    std::vector<std::string> arguments = database.ServerArguments();
    TSiteProcess server(arguments);
    ASSERT_NE(server.Port(), 0);
    WriteTable({ { 4321, "E2E Player" }, { 1200, "R&D <team>" } });
    const std::string json = "/brikavo/bestscores.json";
    Upload(
        server.Port(), [&] { return Get(server.Port(), json).Body.find("E2E Player") != std::string::npos; },
        "scorepost-done.png");

    const std::string page = "http://127.0.0.1:" + std::to_string(server.Port()) + "/brikavo/index.phtml?page=bestscores";
    const std::string dom = Shell(Chromium(Folder / "profile", "--dump-dom '" + page + "'"));
    EXPECT_NE(dom.find("<td class=\"name\">E2E Player</td><td class=\"score\">4321</td>"), std::string::npos) << dom;
    EXPECT_NE(dom.find("<td class=\"name\">R&amp;D &lt;team&gt;</td><td class=\"score\">1200</td>"), std::string::npos);
    EXPECT_NE(dom.find("<svg class=\"chart\""), std::string::npos);

    // The browser's language picks the page's: the same table, in German,
    // French and Spanish, with each language's dates.
    const std::pair<const char*, const char*> languages[]
        = { { "de", "<h1>Bestenliste</h1>" }, { "fr", "<h1>Meilleurs scores</h1>" },
              { "es", "<h1>Mejores puntuaciones</h1>" } };
    for (const auto& [language, heading] : languages) {
        const std::string translated = Shell(Chromium(Folder / ("profile-" + std::string(language)),
            "--accept-lang=" + std::string(language) + " --lang=" + language + " --dump-dom '" + page + "'"));
        EXPECT_NE(translated.find(heading), std::string::npos) << language << ": " << translated;
        EXPECT_NE(translated.find("<td class=\"score\">4321</td>"), std::string::npos) << language;
    }

    const fs::path shots = Shots();
    const std::string base = "http://127.0.0.1:" + std::to_string(server.Port());
    for (const auto& [language, heading] : languages) {
        for (const auto& [width, height] : { std::pair { 390, 844 }, std::pair { 1280, 900 } }) {
            const fs::path shot
                = shots / ("bestscores-" + std::string(language) + "-" + std::to_string(width) + ".png");
            fs::remove(shot);
            Shell(Chromium(Folder / ("profile-" + std::string(language)),
                "--accept-lang=" + std::string(language) + " --lang=" + language + " --screenshot=" + shot.string()
                    + " --window-size=" + std::to_string(width) + "," + std::to_string(height) + " '" + page + "'"));
            EXPECT_TRUE(ReadFile(shot).starts_with("\x89PNG")) << shot;
        }
    }
    const std::pair<const char*, std::string> pages[] = { { "bestscores", "/brikavo/index.phtml?page=bestscores" },
        { "skins", "/brikavo/index.phtml?page=filelist&ft=5" } };
    for (const auto& [name, path] : pages) {
        for (const auto& [width, height] : { std::pair { 390, 844 }, std::pair { 1280, 900 } }) {
            const fs::path shot = shots / (std::string(name) + "-" + std::to_string(width) + ".png");
            fs::remove(shot);
            Shell(Chromium(Folder / "profile", "--screenshot=" + shot.string() + " --window-size="
                    + std::to_string(width) + "," + std::to_string(height) + " '" + base + path + "'"));
            EXPECT_TRUE(ReadFile(shot).starts_with("\x89PNG")) << shot;
        }
    }
}

TEST_F(SiteEndToEndTest, WithTheDatabaseDownScorePostShowsTheFailureAndTheTableStaysAsItWas)
{
    TSiteProcess server({ "--db", "postgresql://postgres@127.0.0.1:" + std::to_string(UnusedLocalPort()) + "/x" });
    ASSERT_NE(server.Port(), 0);
    WriteTable({ { 777, "Offline" } });
    const std::string before = ReadFile(Folder / "records.tbl");
    const auto refused = [&] {
        for (const std::string& line : server.Output())
            if (line.find("\"POST /shared/sbs.php3 HTTP/1.0\" 503 ") != std::string::npos)
                return true;
        return false;
    };
    // The window stays on the transfer page with "Post Failed" (kept as
    // scorepost-503.png); the player's table is as it was, and nothing is
    // queued, since the server did answer.
    Upload(server.Port(), refused, "scorepost-503.png");
    EXPECT_EQ(ReadFile(Folder / "records.tbl"), before);
    EXPECT_FALSE(fs::exists(Folder / "sendqueue.txt"));
}

} // namespace
