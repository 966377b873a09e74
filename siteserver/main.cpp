// brikavo-site: the maker's web site as one program. It receives the tables
// ScorePost uploads, keeps them in SQLite (default) or PostgreSQL, and serves
// the best-scores pages, the download lists and a JSON view.
//
//   brikavo-site [--listen HOST:PORT] [--db CONNECTION] [--data DIR] [--site DIR]
//                [--threads N] [--max-connections N] [--upload-limit PER_MINUTE]
//                [--review-above SCORE]
//   brikavo-site admin [--db CONNECTION] [--data DIR] COMMAND [ARGUMENT]
//
// It logs one line per request to standard output and ends on SIGTERM or
// SIGINT once the requests in hand are answered.

#include "commandline.h"
#include "httpfront.h"
#include "moderation.h"
#include "names.h"
#include "postgresdb.h"
#include "scorestore.h"
#include "siteapp.h"
#include "sqlitedb.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <csignal>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <pthread.h>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <variant>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What the command line sets, with the values that stand when an option is absent. An empty
// DataFolder or SiteFolder is not an error: MakeStore and main work out a default for it later.
// The admin path shares this struct but reads just --db and --data into it.
struct TOptions {
    std::string Host = "127.0.0.1";
    int Port = 8080;
    std::string Database; // a PostgreSQL connection string; empty: SQLite
    std::string DataFolder;
    std::string SiteFolder;
    int Threads = 64;
    int MaxConnections = 4096;
    int UploadsPerMinute = 30;
    int ReviewAbove = 0;
    std::vector<std::string> TrustedProxies;
};

// Goes to standard error after a command line mistake and to standard output ahead of Help.
constexpr char Usage[]
    = "usage: brikavo-site [--listen HOST:PORT] [--db CONNECTION] [--data DIR] [--site DIR]\n"
      "                    [--threads N] [--max-connections N] [--upload-limit PER_MINUTE]\n"
      "                    [--trusted-proxy ADDRESS]... [--review-above SCORE]\n"
      "       brikavo-site admin [--db CONNECTION] [--data DIR] COMMAND [ARGUMENT]\n"
      "       brikavo-site --help | --version\n";

// The defaults and the row limit of 50 are typed out here a second time; a change in TOptions or
// RunAdminCommand has to be repeated in this text.
constexpr char Help[]
    = "brikavo-site - the Brikavo web site: score uploads, best-scores pages, downloads\n\n"
      "  --listen HOST:PORT       address to serve HTTP on (default 127.0.0.1:8080; port 0: any free)\n"
      "  --db CONNECTION          PostgreSQL connection string (postgresql://user@host/db or\n"
      "                           service=NAME); the password comes from PGPASSWORD, PGPASSFILE,\n"
      "                           ~/.pgpass or the service file, never from here\n"
      "  --data DIR               SQLite folder when no --db (default $STATE_DIRECTORY, else\n"
      "                           $XDG_DATA_HOME/brikavo-site or ~/.local/share/brikavo-site)\n"
      "  --site DIR               the site's pictures and style sheet\n"
      "  --threads N              threads answering requests (default 64)\n"
      "  --max-connections N      open connections at most (default 4096)\n"
      "  --upload-limit N         uploads per minute and address (default 30, 0: none)\n"
      "  --trusted-proxy ADDRESS  a reverse proxy (nginx) whose X-Forwarded-For names the\n"
      "                           client; may be given again\n"
      "  --review-above SCORE     hold back tables with a score above SCORE until an operator\n"
      "                           releases them (default 0: none)\n"
      "  --help, --version        this text, the version\n\n"
      "One line per request goes to standard output. SIGTERM or SIGINT: stop.\n\n"
      "admin commands, on the database the server uses (same --db or --data); the pages\n"
      "show the change at their next view:\n"
      "  tables [NAME]            the newest 50 tables (with NAME: those with that name)\n"
      "  held                     the tables held back for review\n"
      "  names [TEXT]             the best 50 names containing TEXT, then the hidden names\n"
      "  release ID | all         show a held table, or every one\n"
      "  hide-table ID, show-table ID, remove-table ID\n"
      "  hide-name NAME, show-name NAME, remove-name NAME\n"
      "                           a name is every spelling the same after Unicode\n"
      "                           normalisation; remove-name takes its entries out of\n"
      "                           the stored tables, hide-name keeps them and hides\n"
      "                           the name, later uploads included\n";

// Takes a whole decimal number from low to high, both included, and leaves value untouched on
// failure, so a caller's default survives. With 1 to 1024, "64" gives 64, while "64x", "0" and an
// empty text give false.
bool ParseNumber(const std::string& text, int low, int high, int& value)
{
    try {
        std::size_t used = 0;
        const int number = std::stoi(text, &used);
        // stoi stops quietly at the first character that is no digit: for "80a" used is 2 and the
        // size 3, which is how trailing text is caught.
        if (used != text.size() || number < low || number > high)
            return false;
        value = number;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Splits at the last colon, since an IPv6 address has colons of its own: "[::1]:8080" gives host
// "::1" and port 8080. A missing host (":8080") is refused. The host is stored before the port is
// checked, so options may be half changed when this returns false; the callers then give up on the
// run.
bool ParseListen(const std::string& text, TOptions& options)
{
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    options.Host = text.substr(0, colon);
    // The brackets just separate an IPv6 address from the port and are taken off before the host
    // is stored.
    if (options.Host.size() > 2 && options.Host.front() == '[' && options.Host.back() == ']')
        options.Host = options.Host.substr(1, options.Host.size() - 2);
    return ParseNumber(text.substr(colon + 1), 0, 65535, options.Port);
}

// Checks one option and stores its value; false for an unknown name as well as for a bad value,
// and the caller prints the message. A repeated option replaces the earlier value, except
// --trusted-proxy, which adds to the list.
bool ParseOption(const std::string& name, const std::string& value, TOptions& options)
{
    if (name == "--listen")
        return ParseListen(value, options);
    if (name == "--db") {
        // The connection string is checked here, before it is stored, so that a refused one ends
        // the program with its reason rather than surfacing when a store is opened.
        if (const TResult checked = CheckConnectionString(value); !checked.Ok()) {
            std::fprintf(stderr, "--db: %s\n", checked.Message().c_str());
            return false;
        }
        options.Database = value;
        return true;
    }
    if (name == "--data")
        options.DataFolder = value;
    else if (name == "--site")
        options.SiteFolder = value;
    else if (name == "--threads")
        return ParseNumber(value, 1, 1024, options.Threads);
    else if (name == "--max-connections")
        return ParseNumber(value, 1, 1000000, options.MaxConnections);
    else if (name == "--upload-limit")
        return ParseNumber(value, 0, 1000000, options.UploadsPerMinute);
    else if (name == "--review-above")
        return ParseNumber(value, 0, 2147483647, options.ReviewAbove);
    else if (name == "--trusted-proxy") {
        in6_addr address {};
        if (::inet_pton(AF_INET, value.c_str(), &address) != 1
            && ::inet_pton(AF_INET6, value.c_str(), &address) != 1)
            return false;
        options.TrustedProxies.push_back(value);
    } else
        return false;
    return true;
}

// The options, or the exit code when the program is not to run.
std::variant<TOptions, int> ParseArguments(const std::vector<std::string>& args)
{
    TOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        // --help and --version take no value and so are tested before the check for one. They end
        // the parse at once with code 0, and options after them are not looked at.
        if (name == "--help" || name == "-h") {
            std::printf("%s\n%s", Usage, Help);
            return 0;
        }
        if (name == "--version") {
            std::printf("brikavo-site %s\n", GameVersion());
            return 0;
        }
        if (i + 1 == args.size()) {
            std::fprintf(stderr, "%s needs a value\n%s", name.c_str(), Usage);
            return 2;
        }
        // The step onto the value happens here, the loop's own step then passes it: for "--threads
        // 8 --site d" the names are read at 0 and 2. A value is taken as it stands, even when it
        // begins with dashes.
        const std::string& value = args[++i];
        if (!ParseOption(name, value, options)) {
            // The value of a refused --db is printed as "...", since a connection string can carry
            // a password and standard error often ends up in a log.
            std::fprintf(
                stderr, "bad option %s %s\n%s", name.c_str(), name == "--db" ? "..." : value.c_str(), Usage);
            return 2;
        }
    }
    return options;
}

// Follows Linux's link to the running executable, so the result does not depend on how the program
// was started; if the link cannot be read, the current folder stands in.
fs::path ProgramFolder()
{
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path() : self.parent_path();
}

// The service's state folder under systemd (StateDirectory=), otherwise the
// user's data folder; never the program folder, whose contents the install
// takes as the game's data.
fs::path DefaultDataFolder()
{
    // systemd separates several state folders by colons and the first is taken:
    // "/var/lib/a:/var/lib/b" gives /var/lib/a. A variable that is set but empty counts as absent,
    // here and for XDG_DATA_HOME below.
    if (const char* state = std::getenv("STATE_DIRECTORY"); state && *state)
        return fs::path(std::string_view(state).substr(0, std::string_view(state).find(':')));
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const fs::path base = xdg && *xdg ? fs::path(xdg) : fs::path(home ? home : ".") / ".local/share";
    return base / "brikavo-site";
}

// The site's files beside the program (the program folder of a build) or in
// ../share/brikavo-site (installed).
fs::path DefaultDataRoot(const fs::path& program)
{
    // One known file decides between the two layouts. Without it, a program in /usr/bin gets
    // /usr/share/brikavo-site.
    if (fs::exists(program / "site/downloads.txt"))
        return program;
    return program.parent_path() / "share/brikavo-site";
}

// Builds the store but leaves opening it to the caller; null, with the message already printed,
// when the SQLite folder cannot be made. The connection text or file name is copied into the
// factory lambda, because the store may call it after this function's locals are gone. The admin
// command passes false for background, which also keeps the "scores in" line out of its output.
std::unique_ptr<TSqlScoreStore> MakeStore(const TOptions& options, bool background = true)
{
    if (!options.Database.empty()) {
        const std::string connection = options.Database;
        // Every request thread holds at most one connection: all of them are
        // kept, rather than opened anew (a new server process on
        // PostgreSQL's side) for each request once a few are busy.
        return std::make_unique<TSqlScoreStore>(
            TSqlDialect::Postgres, [connection] { return std::make_unique<TPostgresConnection>(connection); },
            static_cast<std::size_t>(options.Threads), background);
    }
    const fs::path folder = options.DataFolder.empty() ? DefaultDataFolder() : fs::path(options.DataFolder);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        std::fprintf(
            stderr, "cannot create the data folder %s: %s\n", folder.c_str(), error.message().c_str());
        return nullptr;
    }
    const std::string file = (folder / "scores.sqlite").string();
    if (background)
        std::printf("scores in %s\n", file.c_str());
    return std::make_unique<TSqlScoreStore>(
        TSqlDialect::Sqlite, [file] { return std::make_unique<TSqliteConnection>(file); },
        static_cast<std::size_t>(options.Threads), background);
}

// Every connection takes a descriptor: the soft limit goes up to the hard
// one. The number of descriptors the process may open.
int RaiseDescriptorLimit()
{
    rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 1024;
    // An unprivileged process may raise its soft limit as far as the hard one, so this needs no
    // special rights.
    limit.rlim_cur = limit.rlim_max;
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
        ::getrlimit(RLIMIT_NOFILE, &limit);
    // The cap of 1048576 keeps an unlimited or huge value within an int.
    return static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 1 << 20));
}

// Accepts 1 to 2147483647, the range of ParseNumber, although the ids are 64 bits wide; "0", "-3"
// and "12x" give no id.
std::optional<std::int64_t> TableId(const std::string& text)
{
    int id = 0;
    if (!ParseNumber(text, 1, 2147483647, id))
        return std::nullopt;
    return id;
}

// Formats seconds since 1970 in UTC, whatever the machine's time zone: 86400 gives "1970-01-02
// 00:00". The caller adds the letters UTC.
std::string When(std::int64_t seconds)
{
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts {};
    ::gmtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts);
    return text;
}

// One operator's command on the store: what it prints, or an error message.
int RunAdminCommand(TSqlScoreStore& store, const std::string& command, const std::string& argument)
{
    const auto printTables = [](const std::vector<TStoredTable>& tables) {
        for (const TStoredTable& table : tables)
            std::printf("%lld\t%s UTC\t%s\t%s\t%s\n", static_cast<long long>(table.Id), When(table.ReceivedAt).c_str(),
                table.Sender.c_str(), table.State.c_str(), table.Entries.c_str());
        if (tables.empty())
            std::printf("no tables\n");
    };
    // Both listings share the path, so "held" takes a name as a filter too and also stops at 50
    // tables.
    if (command == "tables" || command == "held") {
        std::vector<TStoredTable> tables;
        store.Modify([&](ISqlConnection& connection) {
            tables = ListTables(connection, command == "held" ? TTableFilter::Held : TTableFilter::All, argument, 50);
            return false;
        });
        printTables(tables);
        return 0;
    }
    if (command == "names") {
        std::vector<TStoredName> names;
        store.Modify([&](ISqlConnection& connection) {
            names = ListNames(connection, argument, 50);
            return false;
        });
        for (const TStoredName& name : names)
            if (name.Hidden)
                std::printf("%s\thidden\n", name.Shown.c_str());
            else
                std::printf("%s\t%d\n", name.Shown.c_str(), name.Score);
        return 0;
    }
    // Has to come before the table commands: "release" is among them as well and would refuse
    // "all" as not being a table number.
    if (command == "release" && argument == "all") {
        std::int64_t released = 0;
        store.Modify([&](ISqlConnection& connection) {
            released = ReleaseAllHeld(connection);
            return released > 0;
        });
        std::printf("released %lld tables\n", static_cast<long long>(released));
        return 0;
    }
    const std::pair<const char*, TTableChange> tableCommands[]
        = { { "release", TTableChange::Show }, { "show-table", TTableChange::Show },
              { "hide-table", TTableChange::Hide }, { "remove-table", TTableChange::Remove } };
    for (const auto& [word, change] : tableCommands) {
        if (command != word)
            continue;
        const auto id = TableId(argument);
        if (!id) {
            std::fprintf(stderr, "%s needs the number of a table (see: tables)\n", word);
            return 2;
        }
        bool found = false;
        // The init-capture makes a plain copy of change, because C++17 does not let a lambda
        // capture a structured binding by itself.
        store.Modify([&, change = change](ISqlConnection& connection) {
            found = ChangeTable(connection, *id, change);
            return found;
        });
        if (!found) {
            std::fprintf(stderr, "there is no table %lld\n", static_cast<long long>(*id));
            return 1;
        }
        std::printf("table %lld: done\n", static_cast<long long>(*id));
        return 0;
    }
    const std::pair<const char*, TNameChange> nameCommands[] = { { "show-name", TNameChange::Show },
        { "hide-name", TNameChange::Hide }, { "remove-name", TNameChange::Remove } };
    for (const auto& [word, change] : nameCommands) {
        if (command != word)
            continue;
        // A name that folds to an empty key would not single out anyone, so it is refused before
        // the database is touched.
        if (SameNameKey(argument).empty()) {
            std::fprintf(stderr, "%s needs a name with something visible in it\n", word);
            return 2;
        }
        std::int64_t entries = 0;
        store.Modify([&, change = change](ISqlConnection& connection) {
            entries = ChangeName(connection, argument, change);
            return true;
        });
        std::printf("name %s: done (%lld stored entries)\n", ShownName(argument).c_str(), static_cast<long long>(entries));
        return 0;
    }
    std::fprintf(stderr, "unknown admin command %s\n%s", command.c_str(), Usage);
    return 2;
}

// brikavo-site admin [--db CONNECTION] [--data DIR] COMMAND [ARGUMENT]
int Admin(const std::vector<std::string>& args)
{
    TOptions options;
    std::size_t at = 0;
    for (; at + 1 < args.size() && (args[at] == "--db" || args[at] == "--data"); at += 2)
        if (!ParseOption(args[at], args[at + 1], options)) {
            std::fprintf(stderr, "bad option %s\n%s", args[at].c_str(), Usage);
            return 2;
        }
    if (at == args.size() || args.size() - at > 2) {
        std::fprintf(stderr, "admin needs one command and at most one argument\n%s", Usage);
        return 2;
    }
    const std::string command = args[at];
    const std::string argument = at + 1 < args.size() ? args[at + 1] : std::string();
    // A single command runs on one thread, so the store is sized for one connection.
    options.Threads = 1;
    const std::unique_ptr<TSqlScoreStore> store = MakeStore(options, false);
    if (!store)
        return 1;
    // Unlike the server, which starts without its database and waits for it, the command gives up
    // here.
    if (const TResult opened = store->Open(); !opened.Ok()) {
        std::fprintf(stderr, "the database is not available: %s\n", opened.Message().c_str());
        return 1;
    }
    try {
        return RunAdminCommand(*store, command, argument);
    } catch (const TSqlError& error) {
        std::fprintf(stderr, "the database did not do it: %s\n", error.what());
        return 1;
    }
}

} // namespace

// Sets things up in an order that matters: signals are blocked before a thread is started, the
// site's files are read before the store is made, and the port is bound before the address is
// announced. Returns 0 after an orderly stop, 1 when the start or the serving failed, and the
// parser's own code when the command line ended the run.
int main(int argc, char** argv)
{
    if (argc > 1 && std::string_view(argv[1]) == "admin")
        return Admin(std::vector<std::string>(argv + 2, argv + argc));
    const auto parsed = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (const int* exitCode = std::get_if<int>(&parsed))
        return *exitCode;
    // Points into parsed, which lives until main returns.
    const TOptions* options = &std::get<TOptions>(parsed);
    // Signals reach the one thread that waits for them, never a worker.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    // New threads inherit the mask, so this must precede whatever starts one. A blocked signal
    // stays pending, and a SIGTERM during start-up is therefore picked up once the waiter calls
    // sigwait.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // Writing to a connection or pipe the other side has closed would otherwise end the process;
    // now the write just fails with an error.
    std::signal(SIGPIPE, SIG_IGN);

    const fs::path program = ProgramFolder();
    const fs::path dataRoot = DefaultDataRoot(program);
    const std::string siteFolder
        = options->SiteFolder.empty() ? (dataRoot / "site").string() : options->SiteFolder;
    TSiteFiles files;
    // The data root is passed along even when --site names another folder for the pictures and the
    // style sheet.
    if (const TResult loaded = LoadSiteFiles(siteFolder, dataRoot.string(), files); !loaded.Ok()) {
        std::fprintf(stderr, "cannot read the site's files: %s\n", loaded.Message().c_str());
        return 1;
    }
    const std::unique_ptr<TSqlScoreStore> store = MakeStore(*options);
    if (!store)
        return 1;
    store->SetReviewCeiling(options->ReviewAbove);
    // Not fatal: the server still starts, so it need not be started after the database.
    if (const TResult opened = store->Open(); !opened.Ok())
        std::fprintf(stderr,
            "the database is not available yet (%s); pages and uploads answer 503 until it is\n",
            opened.Message().c_str());

    TRateLimiter limiter(options->UploadsPerMinute);
    TSiteApp app(*store, std::move(files), limiter, SystemClock());
    THttpLimits limits;
    limits.Threads = options->Threads;
    limits.TrustedProxies = options->TrustedProxies;
    // Keeps 64 descriptors back from the connections for the process's other files and sockets.
    // With a limit of 1024, the default of 4096 connections becomes 960.
    limits.MaxConnections
        = static_cast<std::size_t>(std::min(options->MaxConnections, RaiseDescriptorLimit() - 64));
    TSiteHttpServer server(app, stdout, limits);
    const int port = server.Bind(options->Host, options->Port);
    if (port < 0) {
        std::fprintf(stderr, "cannot listen on %s:%d\n", options->Host.c_str(), options->Port);
        return 1;
    }
    std::printf("listening on http://%s:%d/brikavo/\n", options->Host.c_str(), port);
    // Standard output is buffered in blocks when it is a pipe or file; without the flush a
    // supervisor would not see the line, or the port chosen for port 0, until much later.
    std::fflush(stdout);

    // Tells the waiter whether its signal is a real request to stop or just the wake-up sent
    // below. It and the server are declared before the thread that refers to them, and the join
    // comes before either is destroyed.
    std::atomic<bool> finished { false };
    std::thread waiter([&server, &finished, signals] {
        int received = 0;
        if (sigwait(&signals, &received) == 0 && !finished)
            server.Stop();
    });
    const bool served = server.Run();
    // Must be set before the wake-up signal, or the waiter could take that for a request to stop
    // and call Stop on a server that has already finished.
    finished = true;
    // Wakes the waiter when Run ended without a signal.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    std::printf("stopped\n");
    return served ? 0 : 1;
}
