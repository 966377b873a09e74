// brikavo-site: the maker's web site as one program. It receives the tables
// ScorePost uploads, keeps them in SQLite (default) or PostgreSQL, and serves
// the best-scores pages, the download lists and a JSON view.
//
//   brikavo-site [--listen HOST:PORT] [--db postgresql://...] [--data DIR]
//                [--site DIR] [--threads N] [--upload-limit PER_MINUTE]
//
// It logs one line per request to standard output and ends on SIGTERM or
// SIGINT once the requests in hand are answered.

#include "httpfront.h"
#include "postgresdb.h"
#include "scorestore.h"
#include "siteapp.h"
#include "sqlitedb.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct TOptions {
    std::string Host = "127.0.0.1";
    int Port = 8080;
    std::string Database; // a PostgreSQL connection string; empty: SQLite
    std::string DataFolder;
    std::string SiteFolder;
    int Threads = 64;
    int UploadsPerMinute = 30;
};

constexpr char Usage[] = "usage: brikavo-site [--listen HOST:PORT] [--db postgresql://...] [--data DIR]\n"
                         "                    [--site DIR] [--threads N] [--upload-limit PER_MINUTE]\n";

bool ParseNumber(const std::string& text, int low, int high, int& value)
{
    try {
        std::size_t used = 0;
        const int number = std::stoi(text, &used);
        if (used != text.size() || number < low || number > high)
            return false;
        value = number;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ParseListen(const std::string& text, TOptions& options)
{
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    options.Host = text.substr(0, colon);
    if (options.Host.size() > 2 && options.Host.front() == '[' && options.Host.back() == ']')
        options.Host = options.Host.substr(1, options.Host.size() - 2);
    return ParseNumber(text.substr(colon + 1), 0, 65535, options.Port);
}

std::optional<TOptions> ParseArguments(const std::vector<std::string>& args)
{
    TOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (i + 1 == args.size()) {
            std::fprintf(stderr, "%s needs a value\n%s", name.c_str(), Usage);
            return std::nullopt;
        }
        const std::string& value = args[++i];
        bool ok = true;
        if (name == "--listen")
            ok = ParseListen(value, options);
        else if (name == "--db")
            options.Database = value;
        else if (name == "--data")
            options.DataFolder = value;
        else if (name == "--site")
            options.SiteFolder = value;
        else if (name == "--threads")
            ok = ParseNumber(value, 1, 1024, options.Threads);
        else if (name == "--upload-limit")
            ok = ParseNumber(value, 0, 1000000, options.UploadsPerMinute);
        else
            ok = false;
        if (!ok) {
            std::fprintf(stderr, "bad option %s %s\n%s", name.c_str(), value.c_str(), Usage);
            return std::nullopt;
        }
    }
    return options;
}

fs::path ProgramFolder()
{
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path() : self.parent_path();
}

// Beside the program when that folder is writable (the portable layout),
// otherwise in the user's data folder.
fs::path DefaultDataFolder(const fs::path& program)
{
    if (::access(program.c_str(), W_OK) == 0)
        return program / "sitedata";
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const fs::path base = xdg && *xdg ? fs::path(xdg) : fs::path(home ? home : ".") / ".local/share";
    return base / "brikavo-site";
}

// The game's data beside the program (portable) or in ../share/brikavo (installed).
fs::path DefaultDataRoot(const fs::path& program)
{
    if (fs::exists(program / "site/downloads.txt"))
        return program;
    return program.parent_path() / "share/brikavo";
}

std::unique_ptr<TSqlScoreStore> MakeStore(const TOptions& options, const fs::path& program)
{
    if (!options.Database.empty()) {
        const std::string connection = options.Database;
        // Every request thread holds at most one connection: all of them are
        // kept, rather than opened anew (a new server process on
        // PostgreSQL's side) for each request once a few are busy.
        return std::make_unique<TSqlScoreStore>(
            TSqlDialect::Postgres, [connection] { return std::make_unique<TPostgresConnection>(connection); },
            static_cast<std::size_t>(options.Threads));
    }
    const fs::path folder = options.DataFolder.empty() ? DefaultDataFolder(program) : fs::path(options.DataFolder);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "cannot create the data folder %s: %s\n", folder.c_str(), error.message().c_str());
        return nullptr;
    }
    const std::string file = (folder / "scores.sqlite").string();
    std::printf("scores in %s\n", file.c_str());
    return std::make_unique<TSqlScoreStore>(
        TSqlDialect::Sqlite, [file] { return std::make_unique<TSqliteConnection>(file); },
        static_cast<std::size_t>(options.Threads));
}

} // namespace

int main(int argc, char** argv)
{
    const auto options = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!options)
        return 2;
    // Signals reach the one thread that waits for them, never a worker.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    const fs::path program = ProgramFolder();
    const fs::path dataRoot = DefaultDataRoot(program);
    const std::string siteFolder = options->SiteFolder.empty() ? (dataRoot / "site").string() : options->SiteFolder;
    TSiteFiles files;
    if (const std::string error = LoadSiteFiles(siteFolder, dataRoot.string(), files); !error.empty()) {
        std::fprintf(stderr, "cannot read the site's files: %s\n", error.c_str());
        return 1;
    }
    const std::unique_ptr<TSqlScoreStore> store = MakeStore(*options, program);
    if (!store)
        return 1;
    if (const auto error = store->Open())
        std::fprintf(stderr, "the database is not available yet (%s); pages and uploads answer 503 until it is\n",
            error->c_str());

    TRateLimiter limiter(options->UploadsPerMinute);
    TSiteApp app(*store, std::move(files), limiter, SystemClock());
    TSiteHttpServer server(app, stdout, options->Threads);
    const int port = server.Bind(options->Host, options->Port);
    if (port < 0) {
        std::fprintf(stderr, "cannot listen on %s:%d\n", options->Host.c_str(), options->Port);
        return 1;
    }
    std::printf("listening on http://%s:%d/brikavo/\n", options->Host.c_str(), port);
    std::fflush(stdout);

    std::atomic<bool> finished { false };
    std::thread waiter([&server, &finished, signals] {
        int received = 0;
        if (sigwait(&signals, &received) == 0 && !finished)
            server.Stop();
    });
    const bool served = server.Run();
    finished = true;
    // Wakes the waiter when Run ended without a signal.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    std::printf("stopped\n");
    return served ? 0 : 1;
}
