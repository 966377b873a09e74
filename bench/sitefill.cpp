// sitefill: fills a site database with many stored tables quickly, for the
// load test of a large site (scripts/site-load.sh with BRIKAVO_LOAD_TABLES).
// The tables go through the store's own statements (the uploads and their
// entries, then the best tables, the search pieces and the rank counts, as
// the server derives them), in big transactions instead of one per HTTP
// batch, and with commits not waited for: a database to measure on, not
// one to keep.
//
//   sitefill (--data FOLDER | --db CONNECTION) TABLES FIRST_TABLE
//
// Tables are those of siteload (sitetables.h): numbered from FIRST_TABLE,
// names from a pool of SITEFILL_NAMES players (default 30,000). They
// arrive one every ten seconds up to now, so older ones fall in past weeks.
#include "postgresdb.h"
#include "scorestore.h"
#include "sitetables.h"
#include "sqlitedb.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr long TablesPerTransaction = 10000;

std::unique_ptr<ISqlConnection> Connect(const std::string& option, const std::string& where)
{
    if (option == "--db") {
        auto connection = std::make_unique<TPostgresConnection>(where);
        connection->Run("SET synchronous_commit = off");
        return connection;
    }
    std::filesystem::create_directories(where);
    auto connection = std::make_unique<TSqliteConnection>(where + "/scores.sqlite");
    // No write-ahead log while filling: each page is written once, not to the log and then again.
    connection->Run("PRAGMA journal_mode = MEMORY");
    connection->Run("PRAGMA synchronous = OFF");
    connection->Run(
        "PRAGMA cache_size = -262144"); // 256 MiB: the rank index of a million names stays in memory
    return connection;
}

void InOneTransaction(ISqlConnection& connection, const std::function<void()>& work)
{
    connection.Run(connection.Dialect() == TSqlDialect::Sqlite ? "BEGIN IMMEDIATE" : "BEGIN");
    // A server on the same PostgreSQL takes its turns on the best tables under this lock.
    if (connection.Dialect() == TSqlDialect::Postgres)
        connection.Run("SELECT pg_advisory_xact_lock(7243016)");
    work();
    connection.Run("UPDATE best_version SET generation = generation + 1");
    connection.Run("COMMIT");
}

// Stores tables [first, first + count) and brings them into the best tables.
void Fill(ISqlConnection& connection, long first, long count, long pool, std::int64_t now)
{
    std::vector<TUpload> uploads(static_cast<std::size_t>(count));
    std::vector<TUploadMeta> metas(uploads.size());
    std::vector<TUploadToStore> batch;
    for (long i = 0; i < count; ++i) {
        const TLoadTable table = LoadTableOf(first + i, pool);
        TUpload& upload = uploads[static_cast<std::size_t>(i)];
        upload.Game = "Brikavo";
        for (std::size_t e = 0; e < upload.Entries.size(); ++e)
            upload.Entries[e] = { table.Names[e], table.Scores[e] };
        upload.CheckValue = table.Check;
        metas[static_cast<std::size_t>(i)] = { now - 10 * (count - i), "127.0.0.1" };
        batch.push_back({ &upload, &metas[static_cast<std::size_t>(i)] });
    }
    InOneTransaction(connection, [&] { (void)InsertUploads(connection, batch, 0); });
    InOneTransaction(connection, [&] {
        while (ApplyPending(connection, static_cast<std::size_t>(count)) > 0) { }
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5 || (std::string(argv[1]) != "--data" && std::string(argv[1]) != "--db")) {
        std::fprintf(stderr, "usage: sitefill (--data FOLDER | --db CONNECTION) TABLES FIRST_TABLE\n");
        return 2;
    }
    const long tables = std::atol(argv[3]);
    const long first = std::atol(argv[4]);
    const char* names = std::getenv("SITEFILL_NAMES");
    const long pool = std::max(1L, names && *names ? std::atol(names) : 30000L);
    try {
        const auto connection = Connect(argv[1], argv[2]);
        MigrateSchema(*connection);
        const auto start = std::chrono::steady_clock::now();
        const std::int64_t now = std::time(nullptr);
        for (long done = 0; done < tables;) {
            const long count = std::min(TablesPerTransaction, tables - done);
            // The last table arrives now, each before it ten seconds earlier.
            Fill(*connection, first + done, count, pool, now - 10 * (tables - done - count));
            done += count;
            const double seconds
                = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::fprintf(
                stderr, "\r%ld of %ld tables, %.0f/s   ", done, tables, static_cast<double>(done) / seconds);
        }
        std::fprintf(stderr, "\n");
    } catch (const TSqlError& error) {
        std::fprintf(stderr, "sitefill: %s\n", error.what());
        return 1;
    }
    return 0;
}
