#pragma once

#include "result.h"
#include "sqldb.h"
#include "upload.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Where an upload came from and when it arrived (seconds since 1970, UTC).
struct TUploadMeta {
    std::int64_t ReceivedAt = 0;
    std::string Sender;
};

// Held: stored, but a score is above the review ceiling, so the table shows
// only once an operator releases it. Refused: the database refused the
// statement (a fault of the data or of the schema, not of the moment).
enum class TStoreOutcome { Stored, Held, Duplicate, Unavailable, Refused };

// uploads.state
inline constexpr std::int64_t UploadShown = 0;
inline constexpr std::int64_t UploadHeld = 1;
inline constexpr std::int64_t UploadHidden = 2;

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
struct TUploadToStore {
    const TUpload* Upload = nullptr;
    const TUploadMeta* Meta = nullptr;
};
// Adds the uploads and their entries inside the caller's transaction, each
// marked pending (or held when a score is above `reviewCeiling`, 0 for no
// ceiling): the outcome of each, in order. A table stored before, or earlier
// in the same call, is a duplicate.
[[nodiscard]] std::vector<TStoreOutcome> InsertUploads(
    ISqlConnection& connection, const std::vector<TUploadToStore>& uploads, std::int32_t reviewCeiling);
// Brings up to `limit` pending uploads (oldest first) into the best tables
// inside the caller's transaction: the number done, 0 when none was pending.
std::size_t ApplyPending(ISqlConnection& connection, std::size_t limit);
// A query of the entries (upload_id, position) whose name key is one of
// `keys` (an SQL list of values), through the index of name keys.
[[nodiscard]] std::string EntriesOfNamesSql(const std::string& keys);
// Gives up to `limit` entries stored without a name key (by a version of
// the schema before it) their key, inside the caller's transaction: the
// number done, 0 when every entry has one.
std::size_t KeyEntries(ISqlConnection& connection, std::size_t limit);
// Makes the best tables again from every shown upload, inside the caller's transaction.
void RebuildBest(ISqlConnection& connection);
// Takes a name (its key) off the best tables, all time and every week.
void RemoveBest(ISqlConnection& connection, const std::string& nameKey);
[[nodiscard]] TBestSummary QuerySummary(ISqlConnection& connection, const TBestQuery& query);
// The page's rows and the number of names the search finds; the distribution
// and, without a search, the total come from `summary`.
[[nodiscard]] TBestPage QueryBest(
    ISqlConnection& connection, const TBestQuery& query, const TBestSummary& summary);

// The store over either database: a pool of connections opened on demand,
// the schema migrated on the first use that reaches the database. Uploads
// that arrive while a transaction is being written wait and then go together
// in the next one, on one connection kept for writing (a commit per batch,
// not per upload); each is answered after its commit. The best tables follow
// on a thread of the store, which brings the committed uploads in (in
// batches, every 0.1 s while there are any, and every second for uploads of
// other servers); a page asked for in this process waits for the uploads it
// answered before. Pages are kept in memory per generation of the best
// tables; on PostgreSQL a second thread listens for the new generation that
// every change (of any process) announces as it commits, so a kept page is
// answered without asking the database while nothing changed.
class TBestCache;
class TSqlScoreStore final : public IScoreStore {
public:
    using TOpen = std::function<std::unique_ptr<ISqlConnection>()>; // throws TSqlError

    // `background`: whether the store's thread brings uploads into the best
    // tables (a page or an operator's command does it too).
    TSqlScoreStore(TSqlDialect dialect, TOpen open, std::size_t maxIdle = 16, bool background = true);
    ~TSqlScoreStore() override;

    // Tables with a score above this are held back for review; 0 for none.
    void SetReviewCeiling(std::int32_t ceiling) { ReviewCeiling = ceiling; }

    TStoreOutcome Add(const TUpload& upload, const TUploadMeta& meta) override;
    std::optional<TBestPage> Best(const TBestQuery& query) override;
    // Reaches the database and migrates; a failure carries the driver's message.
    [[nodiscard]] TResult Open();
    [[nodiscard]] std::string LastError() const override;
    // Runs `work` in one transaction, taking turns with the uploads and the
    // best tables' updates (an operator's change); pages see it at once.
    // `work` says whether it changed anything; uploads it left pending are
    // then brought in, in rounds of their own, before this returns.
    void Modify(const std::function<bool(ISqlConnection&)>& work);
    // Brings every pending upload into the best tables now; false when the database could not.
    bool ApplyAll();
    // What waits for the writing connection now: uploads, and pieces of
    // work (rounds, operators' changes) that take it alone.
    struct TWriterQueue {
        std::size_t Uploads = 0;
        std::size_t Work = 0;
    };
    [[nodiscard]] TWriterQueue WriterQueue();
    // Entries an older schema stored without a name key get theirs in rounds of this many.
    static constexpr std::size_t KeyRoundSize = 5000;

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
    TStoreOutcome AddAlone(const TUpload& upload, const TUploadMeta& meta);
    // The outcome of each upload of the batch, in order.
    std::vector<TStoreOutcome> WriteBatch(const std::vector<TPending*>& batch);
    std::vector<TStoreOutcome> WriteBatchOnce(const std::vector<TUploadToStore>& batch);
    // Runs `work` on the writing connection, alone: no batch is written meanwhile.
    void AsWriter(const std::function<void(ISqlConnection&)>& work);
    // Modify's transaction alone: whether `work` changed anything.
    bool ModifyOnce(const std::function<bool(ISqlConnection&)>& work);
    // Keys up to KeyRoundSize entries in one transaction (KeyEntries): the number done.
    std::size_t KeyRound();
    void Applier();
    // Reads a page this thread claimed at `generation` and keeps it.
    TBestPage ReadPage(ISqlConnection& connection, std::int64_t generation, const TBestQuery& query);
    // The thread that hears of changes; returns at once on SQLite.
    void HearChanges();
    // The generation a page may use without asking the database; nothing when not known so.
    std::optional<std::int64_t> KnownGeneration() const;
    void Hear(std::int64_t generation);
    bool WaitUnlessStopping(std::chrono::milliseconds time);
    void NoteError(const std::string& message);

    TSqlDialect Dialect;
    TOpen OpenConnection;
    std::size_t MaxIdle;
    std::atomic<std::int32_t> ReviewCeiling { 0 };
    std::mutex PoolLock;
    std::vector<std::unique_ptr<ISqlConnection>> Idle;
    std::mutex SchemaLock;
    bool SchemaReady = false;
    mutable std::mutex ErrorLock;
    std::string Error;
    // The uploads waiting for the next transaction (their outcomes are set
    // under BatchLock), whether one is being written, how many uploads
    // were queued and how many of them taken into a batch, the pieces of
    // work waiting for the writer, and the connection that writes (used
    // only by the thread that set Writing).
    std::mutex BatchLock;
    std::condition_variable BatchDone;
    std::vector<TPending*> Waiting;
    bool Writing = false;
    std::uint64_t UploadsQueued = 0;
    std::uint64_t UploadsTaken = 0;
    std::size_t WorkWaiting = 0;
    std::unique_ptr<ISqlConnection> Writer;
    // Uploads stored by this store, and how many of them the best tables
    // surely hold (a round that found nothing more pending began after them).
    std::atomic<std::uint64_t> StoredCount { 0 };
    std::atomic<std::uint64_t> AppliedCount { 0 };
    std::mutex ApplyLock; // one round at a time
    std::mutex StopLock;
    std::condition_variable StopSignal;
    bool Stopping = false;
    std::thread Background;
    // Pages and summaries read at the newest generation of the best tables.
    std::unique_ptr<TBestCache> Cache;
    // The newest generation heard of (-1: none), trusted until the steady
    // clock passes HeardUntil (nanoseconds), which the listening thread
    // moves on after each check of its connection.
    std::atomic<std::int64_t> HeardGeneration { -1 };
    std::atomic<std::int64_t> HeardUntil { 0 };
    std::thread Listener;
};
