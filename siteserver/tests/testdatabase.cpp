/*
 * Gives a test a scratch folder and, for PostgreSQL, a newly created database on a running
 * cluster. The constructor fixes the name, folder and connection string; connections and server
 * arguments are then built from those, so both reach the same data. The destructor removes
 * database and folder.
 */
#include "testdatabase.h"

#include "postgresdb.h"
#include "sqlitedb.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace {

std::string ReadClusterUrl()
{
    std::ifstream file(BRIKAVO_PG_URL_FILE);
    std::string url;
    std::getline(file, url);
    if (url.empty())
        throw std::runtime_error(std::string("no test PostgreSQL cluster: ") + BRIKAVO_PG_URL_FILE
            + " is missing (the CTest fixture 'postgres' starts it)");
    return url;
}

std::string UniqueName()
{
    // The process id separates test processes running at once, the counter separates objects
    // within one: process 812 gets t812_0, then t812_1.
    static std::atomic<int> counter { 0 };
    return "t" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
}

} // namespace

std::string WithDatabase(const std::string& url, const std::string& name)
{
    // Anything after the last slash is dropped, query parameters included. Without a slash, rfind
    // gives npos, npos + 1 wraps to 0, and only the name is returned.
    return url.substr(0, url.rfind('/') + 1) + name;
}

std::string DialectName(TSqlDialect dialect)
{
    return dialect == TSqlDialect::Sqlite ? "sqlite" : "postgres";
}

TTestDatabase::TTestDatabase(TSqlDialect dialect)
    : Dialect_(dialect)
    , Name(UniqueName())
{
    Folder_ = (std::filesystem::temp_directory_path() / ("brikavo-site-" + Name)).string();
    std::filesystem::remove_all(Folder_);
    std::filesystem::create_directories(Folder_);
    if (dialect == TSqlDialect::Postgres) {
        ClusterUrl = ReadClusterUrl();
        TPostgresConnection(ClusterUrl).RunScript("CREATE DATABASE " + Name);
        Url = WithDatabase(ClusterUrl, Name);
    }
}

TTestDatabase::~TTestDatabase()
{
    if (Dialect_ == TSqlDialect::Postgres) {
        try {
            // FORCE ends sessions still open on the database, which would otherwise block the
            // drop.
            TPostgresConnection(ClusterUrl).RunScript("DROP DATABASE IF EXISTS " + Name + " WITH (FORCE)");
        } catch (const TSqlError&) {
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(Folder_, ignored);
}

std::unique_ptr<ISqlConnection> TTestDatabase::Connect() const
{
    if (Dialect_ == TSqlDialect::Postgres)
        return std::make_unique<TPostgresConnection>(Url);
    return std::make_unique<TSqliteConnection>(Folder_ + "/scores.sqlite");
}

TSqlScoreStore::TOpen TTestDatabase::Opener() const
{
    // The lambda holds this, so it must not be called after the object is gone.
    return [this] { return Connect(); };
}

std::vector<std::string> TTestDatabase::ServerArguments() const
{
    if (Dialect_ == TSqlDialect::Postgres)
        return { "--db", Url };
    return { "--data", Folder_ };
}
