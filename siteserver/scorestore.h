#pragma once

#include "sqldb.h"
#include "upload.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// Where an upload came from and when it arrived (seconds since 1970, UTC).
struct TUploadMeta {
    std::int64_t ReceivedAt = 0;
    std::string Sender;
};

enum class TStoreOutcome { Stored, Duplicate, Unavailable };

enum class TPeriod { AllTime, ThisWeek };

inline constexpr int RowsPerPage = 50;

struct TBestQuery {
    TPeriod Period = TPeriod::AllTime;
    int Page = 1; // from 1
    // Shown names containing this text (ASCII letters in either case); empty: all.
    std::string Search;
    std::int64_t Now = 0; // seconds since 1970, UTC; "this week" is the week of this moment
};

struct TBestRow {
    std::int64_t Rank = 0; // from 1; equal scores rank by who reached them first
    std::string Shown; // ShownName of the stored bytes
    std::int32_t Score = 0;
    std::int64_t At = 0; // when the score first arrived
};

// Lower edges of the score-distribution bars; the last bar is open above.
inline constexpr std::array<std::int32_t, 11> HistogramEdges
    = { 1, 100, 250, 500, 1000, 2500, 5000, 10000, 25000, 50000, 100000 };

struct TBestPage {
    std::vector<TBestRow> Rows;
    std::int64_t Total = 0; // names in the period that match the search
    // Names of the period in each bar of HistogramEdges (the search does not narrow it).
    std::array<std::int64_t, HistogramEdges.size()> Histogram {};
};

// The names of a period and their spread over the bars.
struct TBestSummary {
    std::int64_t Names = 0;
    std::array<std::int64_t, HistogramEdges.size()> Histogram {};
};

// The stored uploads and the best score of every name, all time and per week.
class IScoreStore {
public:
    virtual ~IScoreStore() = default;
    // Stores a verified upload with its entries; a table that was stored
    // before (the same names and scores in the same places) is not stored again.
    virtual TStoreOutcome Add(const TUpload& upload, const TUploadMeta& meta) = 0;
    // One page of best scores; nothing when the database cannot answer.
    virtual std::optional<TBestPage> Best(const TBestQuery& query) = 0;
    // Why the database last could not answer, for the log; empty when it never failed.
    [[nodiscard]] virtual std::string LastError() const { return {}; }
};

// The week "this week" means: weeks start on Monday 00:00 UTC.
[[nodiscard]] std::int64_t WeekNumber(std::int64_t secondsSince1970);

// SHA-256 of the game and the entries: equal for equal tables, whoever sends them.
[[nodiscard]] std::string TableDigest(const TUpload& upload);

// Brings the schema to the newest version; several servers may start at once.
void MigrateSchema(ISqlConnection& connection);
// The newest schema version MigrateSchema gives.
[[nodiscard]] int NewestSchemaVersion();
// Adds the upload inside the caller's transaction; false when it was a duplicate.
bool ApplyUpload(ISqlConnection& connection, const TUpload& upload, const TUploadMeta& meta);
[[nodiscard]] TBestSummary QuerySummary(ISqlConnection& connection, const TBestQuery& query);
// The page's rows and the number of names the search finds; the distribution
// and, without a search, the total come from `summary`.
[[nodiscard]] TBestPage QueryBest(
    ISqlConnection& connection, const TBestQuery& query, const TBestSummary& summary);

// The store over either database: a pool of connections opened on demand,
// the schema migrated on the first use that reaches the database. On
// PostgreSQL every upload is one transaction. SQLite takes one writer at a
// time: there, uploads that arrive while a transaction is being written wait
// and then go together in the next one, on one connection kept for writing
// (a commit per batch, not per upload); each is answered after its commit.
class TSqlScoreStore final : public IScoreStore {
public:
    using TOpen = std::function<std::unique_ptr<ISqlConnection>()>; // throws TSqlError

    TSqlScoreStore(TSqlDialect dialect, TOpen open, std::size_t maxIdle = 16);
    ~TSqlScoreStore() override;

    TStoreOutcome Add(const TUpload& upload, const TUploadMeta& meta) override;
    std::optional<TBestPage> Best(const TBestQuery& query) override;
    // Reaches the database and migrates; the driver's message when it cannot.
    [[nodiscard]] std::optional<std::string> Open();
    [[nodiscard]] std::string LastError() const override;

private:
    class TLease;
    std::unique_ptr<ISqlConnection> Acquire();
    void Release(std::unique_ptr<ISqlConnection> connection);
    void EnsureSchema(ISqlConnection& connection);
    struct TPending {
        const TUpload& Upload;
        const TUploadMeta& Meta;
        std::optional<TStoreOutcome> Outcome;
    };
    bool AddOnce(const TUpload& upload, const TUploadMeta& meta);
    TStoreOutcome AddWithRetries(const TUpload& upload, const TUploadMeta& meta);
    TStoreOutcome AddInBatch(const TUpload& upload, const TUploadMeta& meta);
    // The outcome of each upload of the batch, in order.
    std::vector<TStoreOutcome> WriteBatch(const std::vector<TPending*>& batch);
    std::vector<TStoreOutcome> WriteBatchOnce(const std::vector<TPending*>& batch);
    std::optional<TBestSummary> CachedSummary(const TBestQuery& query);
    void NoteError(const std::string& message);

    TSqlDialect Dialect;
    TOpen OpenConnection;
    std::size_t MaxIdle;
    std::mutex PoolLock;
    std::vector<std::unique_ptr<ISqlConnection>> Idle;
    std::mutex SchemaLock;
    bool SchemaReady = false;
    mutable std::mutex ErrorLock;
    std::string Error;
    // SQLite only: the uploads waiting for the next transaction (their
    // outcomes are set under BatchLock), whether one is being written, and
    // the connection that writes them (used only by the thread that set
    // Writing).
    std::mutex BatchLock;
    std::condition_variable BatchDone;
    std::vector<TPending*> Waiting;
    bool Writing = false;
    std::unique_ptr<ISqlConnection> Writer;
    // The summaries of the periods, counted over every name of the period,
    // kept for a moment: a busy page is not recounted on every visit. An
    // upload through this store drops them; other servers' uploads show
    // within SummaryLife.
    struct TCachedSummary {
        TBestSummary Summary;
        std::chrono::steady_clock::time_point At;
    };
    std::mutex SummaryLock;
    std::map<std::pair<int, std::int64_t>, TCachedSummary> Summaries;
};
