#include "scorestore.h"

#include "bestcache.h"
#include "names.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <set>
#include <tuple>

namespace {

// The rank of a score is counted on a tree of buckets: for each shift s,
// the bucket `score >> s` holds the number of names whose best score lies
// in it (rank_all, and rank_week per week). Sixteen buckets of one shift
// make one bucket of the next, up to all positive 31-bit scores, so the
// names above a score are at most 15 buckets of each shift plus the names
// of its own bucket of 16 scores: a few index lookups, however many names
// rank before it.
constexpr std::array<int, 7> RankShifts = { 4, 8, 12, 16, 20, 24, 28 };
constexpr int RankSiblings = 15; // the last digit of a bucket's number, base 16

// The bucket tables, counted from the best tables as they stand.
std::string RankCountsMigration()
{
    std::string sql = R"(
CREATE TABLE rank_all (
    shift INTEGER NOT NULL,
    bucket INTEGER NOT NULL,
    names BIGINT NOT NULL,
    PRIMARY KEY (shift, bucket)
) {NOROWID};
CREATE TABLE rank_week (
    week BIGINT NOT NULL,
    shift INTEGER NOT NULL,
    bucket INTEGER NOT NULL,
    names BIGINT NOT NULL,
    PRIMARY KEY (week, shift, bucket)
) {NOROWID};
CREATE TABLE best_version (generation BIGINT NOT NULL);
INSERT INTO best_version (generation) VALUES (1);
)";
    for (const int shift : RankShifts) {
        const std::string s = std::to_string(shift);
        sql += "INSERT INTO rank_all (shift, bucket, names) SELECT " + s + ", score >> " + s
            + ", count(*) FROM best_all GROUP BY score >> " + s + ";\n";
        sql += "INSERT INTO rank_week (week, shift, bucket, names) SELECT week, " + s + ", score >> " + s
            + ", count(*) FROM best_week GROUP BY week, score >> " + s + ";\n";
    }
    return sql;
}

// Each step of the schema, applied once and in order; the number of steps is
// the schema version. Never edit a step that has shipped: add one.
const std::vector<std::string> Migrations = {
    R"(
CREATE TABLE uploads (
    id {ID},
    digest {BLOB} NOT NULL UNIQUE,
    received_at BIGINT NOT NULL,
    sender TEXT NOT NULL,
    email {BLOB},
    mail_list TEXT
);
CREATE TABLE entries (
    upload_id BIGINT NOT NULL REFERENCES uploads (id),
    position INTEGER NOT NULL,
    name {BLOB} NOT NULL,
    score INTEGER NOT NULL,
    PRIMARY KEY (upload_id, position)
);
CREATE TABLE best_all (
    name {BLOB} PRIMARY KEY,
    shown TEXT NOT NULL,
    folded TEXT NOT NULL,
    score INTEGER NOT NULL,
    achieved_at BIGINT NOT NULL
);
CREATE INDEX best_all_rank ON best_all (score DESC, achieved_at, name);
CREATE TABLE best_week (
    week BIGINT NOT NULL,
    name {BLOB} NOT NULL,
    shown TEXT NOT NULL,
    folded TEXT NOT NULL,
    score INTEGER NOT NULL,
    achieved_at BIGINT NOT NULL,
    PRIMARY KEY (week, name)
);
CREATE INDEX best_week_rank ON best_week (week, score DESC, achieved_at, name);
)",
    // Names the same after normalisation share one row; the best tables are
    // derived from the uploads after their commit (pending), in batches;
    // uploads can be held back for review or hidden; a search finds names
    // through their three-letter pieces.
    R"(
ALTER TABLE uploads ADD COLUMN state SMALLINT NOT NULL DEFAULT 0;
ALTER TABLE uploads ADD COLUMN pending SMALLINT NOT NULL DEFAULT 0;
UPDATE uploads SET pending = 1;
CREATE INDEX uploads_pending ON uploads (id) WHERE pending = 1;
CREATE INDEX uploads_held ON uploads (id) WHERE state = 1;
DROP TABLE best_all;
DROP TABLE best_week;
CREATE TABLE best_all (
    name_key TEXT PRIMARY KEY,
    name {BLOB} NOT NULL,
    shown TEXT NOT NULL,
    folded TEXT NOT NULL,
    score INTEGER NOT NULL,
    achieved_at BIGINT NOT NULL
) {NOROWID};
CREATE INDEX best_all_rank ON best_all (score DESC, achieved_at, name_key);
CREATE TABLE best_week (
    week BIGINT NOT NULL,
    name_key TEXT NOT NULL,
    name {BLOB} NOT NULL,
    shown TEXT NOT NULL,
    folded TEXT NOT NULL,
    score INTEGER NOT NULL,
    achieved_at BIGINT NOT NULL,
    PRIMARY KEY (week, name_key)
) {NOROWID};
CREATE INDEX best_week_rank ON best_week (week, score DESC, achieved_at, name_key);
CREATE TABLE name_grams (
    gram TEXT NOT NULL,
    name_key TEXT NOT NULL,
    PRIMARY KEY (gram, name_key)
) {NOROWID};
CREATE TABLE hidden_names (
    name_key TEXT PRIMARY KEY,
    hidden_at BIGINT NOT NULL
);
)",
    // The ranks of found names counted on buckets of scores; a number that
    // every change of the best tables raises.
    RankCountsMigration(),
    // Each entry's name key, so that an operator finds a name's tables
    // through an index (EntriesOfNamesSql). The entries stored before it are
    // keyed afterwards, in rounds (KeyEntries): the key is made by this
    // program, not by SQL.
    R"(
ALTER TABLE entries ADD COLUMN name_key TEXT;
CREATE INDEX entries_name_key ON entries ((upload_id >> 10), name_key);
CREATE INDEX entries_unkeyed ON entries (upload_id, position) WHERE name_key IS NULL;
)",
};

constexpr std::int64_t SecondsPerDay = 86400;

// The channel on which every change of the best tables announces its new
// generation (PostgreSQL's NOTIFY, sent as the change commits).
constexpr std::string_view ChangeChannel = "brikavo_best";

std::int64_t ToInt(const std::optional<std::string>& text)
{
    return text ? std::stoll(*text) : 0;
}

// The generation of the best tables, which every change raises.
std::int64_t ReadGeneration(ISqlConnection& connection)
{
    const auto version = connection.Run("SELECT generation FROM best_version");
    return version.empty() ? 0 : ToInt(version[0][0]);
}

// Runs `work` after `begin`: committed when it returns, rolled back when it throws.
template <class TWork>
auto InTransactionBegunBy(ISqlConnection& connection, std::string_view begin, TWork work)
{
    connection.Run(begin);
    try {
        auto result = work();
        connection.Run("COMMIT");
        return result;
    } catch (const TSqlError&) {
        if (connection.Healthy()) {
            try {
                connection.Run("ROLLBACK");
            } catch (const TSqlError&) {
            }
        }
        throw;
    }
}

// Runs `work` in one transaction. SQLite takes the write lock at the start,
// so a transaction never fails half-way on another writer.
template <class TWork> auto InTransaction(ISqlConnection& connection, TWork work)
{
    return InTransactionBegunBy(
        connection, connection.Dialect() == TSqlDialect::Sqlite ? "BEGIN IMMEDIATE" : "BEGIN", work);
}

// Runs `work`'s reads in one snapshot of the database (no write lock taken).
template <class TWork> auto InOneSnapshot(ISqlConnection& connection, TWork work)
{
    return InTransactionBegunBy(connection,
        connection.Dialect() == TSqlDialect::Sqlite ? "BEGIN"
                                                    : "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY",
        work);
}

// The period's rows: the FROM and WHERE of every query of a page.
struct TScope {
    std::string From;
    std::vector<TSqlValue> Parameters;

    std::string Next() const { return "$" + std::to_string(Parameters.size() + 1); }
};

std::string Table(TPeriod period)
{
    return period == TPeriod::AllTime ? "best_all" : "best_week";
}

TScope PeriodScope(const TBestQuery& query)
{
    if (query.Period == TPeriod::AllTime)
        return { " FROM best_all WHERE 1 = 1", {} };
    return { " FROM best_week WHERE week = $1", { TSqlValue(WeekNumber(query.Now)) } };
}

} // namespace

std::int64_t WeekNumber(std::int64_t secondsSince1970)
{
    // 1 January 1970 was a Thursday: three days later, a week starts.
    const std::int64_t shifted = secondsSince1970 + 3 * SecondsPerDay;
    const std::int64_t week = 7 * SecondsPerDay;
    return shifted >= 0 ? shifted / week : (shifted - week + 1) / week;
}

std::string TableDigest(const TUpload& upload)
{
    // Every part with its length, so no two tables give the same input.
    std::string input;
    const auto add = [&input](std::string_view part) {
        input += std::to_string(part.size());
        input += ':';
        input += part;
    };
    add(upload.Game);
    for (const TUploadEntry& entry : upload.Entries) {
        add(entry.Name);
        add(std::to_string(entry.Score));
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(input.data(), input.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw TSqlError("SHA-256 is not available");
    return std::string(reinterpret_cast<const char*>(digest), length);
}

std::string ForDialect(std::string_view sql, TSqlDialect dialect)
{
    const bool sqlite = dialect == TSqlDialect::Sqlite;
    const std::pair<std::string_view, std::string_view> tokens[] = {
        { "{ID}", sqlite ? "INTEGER PRIMARY KEY" : "BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY" },
        { "{BLOB}", sqlite ? "BLOB" : "BYTEA" },
        { "{FIND}", sqlite ? "instr" : "strpos" },
        { "{NOROWID}", sqlite ? "WITHOUT ROWID" : "" },
    };
    std::string out(sql);
    for (const auto& [token, word] : tokens)
        for (std::size_t at = out.find(token); at != std::string::npos;
             at = out.find(token, at + word.size()))
            out.replace(at, token.size(), word);
    return out;
}

int NewestSchemaVersion()
{
    return static_cast<int>(Migrations.size());
}

void MigrateSchema(ISqlConnection& connection)
{
    InTransaction(connection, [&connection] {
        // Servers starting together on one PostgreSQL migrate one after another.
        if (connection.Dialect() == TSqlDialect::Postgres)
            connection.Run("SELECT pg_advisory_xact_lock(7243015)");
        connection.Run("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        const auto rows = connection.Run("SELECT max(version) FROM schema_version");
        const std::int64_t current = rows.empty() ? 0 : ToInt(rows[0][0]);
        for (std::size_t step = static_cast<std::size_t>(current); step < Migrations.size(); ++step) {
            connection.RunScript(ForDialect(Migrations[step], connection.Dialect()));
            connection.Run("INSERT INTO schema_version (version) VALUES ($1)",
                { TSqlValue(static_cast<std::int64_t>(step + 1)) });
        }
        return true;
    });
}

namespace {

// "($n, $n+1, ...)" for `values`, added to `parameters`, after a comma unless first.
void AddRow(std::string& rows, std::vector<TSqlValue>& parameters, std::vector<TSqlValue> values)
{
    rows += rows.empty() ? "(" : ", (";
    for (std::size_t i = 0; i < values.size(); ++i) {
        rows += (i ? ", $" : "$") + std::to_string(parameters.size() + 1);
        parameters.push_back(std::move(values[i]));
    }
    rows += ")";
}

// "$a, $a+1, ..." for `values`, added to `parameters`.
std::string AddList(std::vector<TSqlValue>& parameters, const std::vector<TSqlValue>& values)
{
    std::string list;
    for (const TSqlValue& value : values) {
        list += (list.empty() ? "$" : ", $") + std::to_string(parameters.size() + 1);
        parameters.push_back(value);
    }
    return list;
}

// Rows per statement: far below both databases' limits on parameters.
constexpr std::size_t RowsPerStatement = 200;

bool AboveCeiling(const TUpload& upload, std::int32_t ceiling)
{
    return ceiling > 0
        && std::any_of(upload.Entries.begin(), upload.Entries.end(),
            [ceiling](const TUploadEntry& entry) { return entry.Score > ceiling; });
}

// The search pieces of a folded name: its three-character pieces, and its
// first one and two characters (marked "^"), which short searches look for.
std::vector<std::string> NameGrams(std::string_view folded)
{
    std::vector<std::size_t> starts; // where each character starts
    for (std::size_t at = 0; at < folded.size(); ++at)
        if ((static_cast<unsigned char>(folded[at]) & 0xC0) != 0x80)
            starts.push_back(at);
    starts.push_back(folded.size());
    const std::size_t characters = starts.size() - 1;
    std::vector<std::string> grams;
    for (std::size_t first = 0; first + 3 <= characters; ++first)
        grams.emplace_back(folded.substr(starts[first], starts[first + 3] - starts[first]));
    for (std::size_t length = 1; length <= 2 && length <= characters; ++length)
        grams.push_back("^" + std::string(folded.substr(0, starts[length])));
    std::sort(grams.begin(), grams.end());
    grams.erase(std::unique(grams.begin(), grams.end()), grams.end());
    return grams;
}

struct TBest {
    std::string Name;
    std::int32_t Score = 0;
    std::int64_t At = 0;
};

// Keeps the better of `best` and a new result: a higher score, or the same
// score reached earlier.
template <class TKey> void KeepBest(std::map<TKey, TBest>& best, const TKey& key, const TBest& result)
{
    auto [place, added] = best.emplace(key, result);
    if (!added
        && (result.Score > place->second.Score
            || (result.Score == place->second.Score && result.At < place->second.At)))
        place->second = result;
}

// One multi-row statement, `head` + rows + `tail`, run whenever it holds
// RowsPerStatement rows and when flushed.
class TRowWriter {
public:
    TRowWriter(ISqlConnection& connection, std::string head, std::string tail)
        : Connection(connection)
        , Head(std::move(head))
        , Tail(std::move(tail))
    {
    }
    void Add(std::vector<TSqlValue> values)
    {
        AddRow(Rows, Parameters, std::move(values));
        if (++Count >= RowsPerStatement)
            Flush();
    }
    void Flush()
    {
        if (Count > 0)
            Connection.Run(Head + Rows + Tail, Parameters);
        Rows.clear();
        Parameters.clear();
        Count = 0;
    }

private:
    ISqlConnection& Connection;
    std::string Head;
    std::string Tail;
    std::string Rows;
    std::vector<TSqlValue> Parameters;
    std::size_t Count = 0;
};

// Changes to the names counted in the buckets of the ranks (all time, or
// one week), added up per bucket before they are written.
class TRankChanges {
public:
    // A name's best score of the period goes from `from` (nothing: not
    // there yet) to `to`, unless it was as high already.
    void Raise(std::optional<std::int64_t> week, std::optional<std::int32_t> from, std::int32_t to)
    {
        if (from && *from >= to)
            return;
        Move(week, from, to);
    }
    // A name's best score of the period goes from `from` to `to`; nothing for none.
    void Move(
        std::optional<std::int64_t> week, std::optional<std::int32_t> from, std::optional<std::int32_t> to)
    {
        for (const int shift : RankShifts) {
            if (from)
                --Changes[{ week, shift, *from >> shift }];
            if (to)
                ++Changes[{ week, shift, *to >> shift }];
        }
    }
    void Write(ISqlConnection& connection) const
    {
        TRowWriter all(connection, "INSERT INTO rank_all (shift, bucket, names) VALUES ",
            " ON CONFLICT (shift, bucket) DO UPDATE SET names = rank_all.names + excluded.names");
        TRowWriter weekly(connection, "INSERT INTO rank_week (week, shift, bucket, names) VALUES ",
            " ON CONFLICT (week, shift, bucket) DO UPDATE SET names = rank_week.names + excluded.names");
        for (const auto& [bucket, change] : Changes) {
            const auto& [week, shift, number] = bucket;
            if (change == 0)
                continue;
            if (week)
                weekly.Add({ *week, std::int64_t { shift }, number, change });
            else
                all.Add({ std::int64_t { shift }, number, change });
        }
        all.Flush();
        weekly.Flush();
    }

private:
    // (week, nothing for all time; shift; bucket) -> change of its names
    std::map<std::tuple<std::optional<std::int64_t>, int, std::int64_t>, std::int64_t> Changes;
};

// The stored best score of each of `keys` that has one: all time, or of `week`.
std::map<std::string, std::int32_t> StoredScores(
    ISqlConnection& connection, const std::vector<std::string>& keys, std::optional<std::int64_t> week)
{
    std::map<std::string, std::int32_t> scores;
    for (std::size_t first = 0; first < keys.size(); first += RowsPerStatement) {
        std::vector<TSqlValue> parameters;
        if (week)
            parameters.emplace_back(*week);
        const std::vector<TSqlValue> chunk(keys.begin() + static_cast<std::ptrdiff_t>(first),
            keys.begin() + static_cast<std::ptrdiff_t>(std::min(keys.size(), first + RowsPerStatement)));
        const std::string sql = std::string(week ? "SELECT name_key, score FROM best_week WHERE week = $1 AND"
                                                 : "SELECT name_key, score FROM best_all WHERE")
            + " name_key IN (" + AddList(parameters, chunk) + ")";
        for (const TSqlRow& row : connection.Run(sql, parameters))
            scores[row[0].value_or("")] = static_cast<std::int32_t>(ToInt(row[1]));
    }
    return scores;
}

} // namespace

std::vector<TStoreOutcome> InsertUploads(
    ISqlConnection& connection, const std::vector<TUploadToStore>& uploads, std::int32_t reviewCeiling)
{
    const auto optional = [](const std::string& text, bool bytes) {
        if (text.empty())
            return TSqlValue(nullptr);
        return bytes ? TSqlValue(TSqlBytes { text }) : TSqlValue(text);
    };
    std::vector<TStoreOutcome> outcomes(uploads.size(), TStoreOutcome::Duplicate);
    // The first of equal tables in the batch is the one tried; in digest
    // order, so that batches of several servers lock the digests in one order.
    std::map<std::string, std::size_t> byDigest;
    for (std::size_t i = 0; i < uploads.size(); ++i)
        byDigest.emplace(TableDigest(*uploads[i].Upload), i);
    std::vector<std::pair<std::int64_t, std::size_t>> stored; // id, index
    for (auto chunk = byDigest.begin(); chunk != byDigest.end();) {
        std::string rows;
        std::vector<TSqlValue> parameters;
        std::map<std::string, std::size_t> inChunk;
        for (std::size_t n = 0; chunk != byDigest.end() && n < RowsPerStatement; ++chunk, ++n) {
            const auto& [digest, index] = *chunk;
            const TUpload& upload = *uploads[index].Upload;
            const TUploadMeta& meta = *uploads[index].Meta;
            const bool held = AboveCeiling(upload, reviewCeiling);
            AddRow(rows, parameters,
                { TSqlBytes { digest }, meta.ReceivedAt, meta.Sender, optional(upload.Email, true),
                    optional(upload.MailList, false), std::int64_t { held ? UploadHeld : UploadShown },
                    std::int64_t { held ? 0 : 1 } });
            inChunk.emplace(digest, index);
        }
        for (const TSqlRow& row : connection.Run(
                 "INSERT INTO uploads (digest, received_at, sender, email, mail_list, state, pending) VALUES " + rows
                     + " ON CONFLICT (digest) DO NOTHING RETURNING id, digest",
                 parameters)) {
            const auto found = inChunk.find(row[1].value_or(""));
            if (found == inChunk.end())
                throw TSqlError("the database returned a digest it was not given");
            stored.emplace_back(ToInt(row[0]), found->second);
            outcomes[found->second] = AboveCeiling(*uploads[found->second].Upload, reviewCeiling)
                ? TStoreOutcome::Held
                : TStoreOutcome::Stored;
        }
    }
    // Their entries, every place of the table as it came.
    TRowWriter entries(
        connection, "INSERT INTO entries (upload_id, position, name, score, name_key) VALUES ", "");
    for (const auto& [id, index] : stored) {
        const TUpload& upload = *uploads[index].Upload;
        for (std::size_t i = 0; i < upload.Entries.size(); ++i)
            entries.Add({ id, static_cast<std::int64_t>(i), TSqlBytes { upload.Entries[i].Name },
                static_cast<std::int64_t>(upload.Entries[i].Score), SameNameKey(upload.Entries[i].Name) });
    }
    entries.Flush();
    return outcomes;
}

std::size_t ApplyPending(ISqlConnection& connection, std::size_t limit)
{
    const auto ids = connection.Run(
        "SELECT id FROM uploads WHERE pending = 1 ORDER BY id LIMIT $1", { static_cast<std::int64_t>(limit) });
    if (ids.empty())
        return 0;
    std::set<std::string> hidden;
    for (const TSqlRow& row : connection.Run("SELECT name_key FROM hidden_names"))
        hidden.insert(row[0].value_or(""));
    // The best result of each name in these uploads, all time and per week.
    std::map<std::string, TBest> all;
    std::map<std::pair<std::int64_t, std::string>, TBest> weekly;
    for (std::size_t first = 0; first < ids.size(); first += RowsPerStatement) {
        std::vector<TSqlValue> parameters;
        std::vector<TSqlValue> chunk;
        for (std::size_t i = first; i < std::min(ids.size(), first + RowsPerStatement); ++i)
            chunk.emplace_back(ToInt(ids[i][0]));
        const std::string list = AddList(parameters, chunk);
        for (const TSqlRow& row : connection.Run(
                 "SELECT u.received_at, e.name, e.score FROM uploads AS u JOIN entries AS e ON e.upload_id = u.id "
                 "WHERE u.id IN (" + list + ") AND e.score > 0 ORDER BY u.id, e.position",
                 parameters)) {
            const std::string name = row[1].value_or("");
            const std::string key = SameNameKey(name);
            if (hidden.count(key))
                continue;
            const TBest result { name, static_cast<std::int32_t>(ToInt(row[2])), ToInt(row[0]) };
            KeepBest(all, key, result);
            KeepBest(weekly, std::make_pair(WeekNumber(result.At), key), result);
        }
    }
    // Upserts in key order; a stored best is replaced only by a higher score.
    TRowWriter allRows(connection,
        "INSERT INTO best_all (name_key, name, shown, folded, score, achieved_at) VALUES ",
        " ON CONFLICT (name_key) DO UPDATE SET name = excluded.name, shown = excluded.shown, "
        "folded = excluded.folded, score = excluded.score, achieved_at = excluded.achieved_at "
        "WHERE excluded.score > best_all.score");
    TRowWriter weekRows(connection,
        "INSERT INTO best_week (week, name_key, name, shown, folded, score, achieved_at) VALUES ",
        " ON CONFLICT (week, name_key) DO UPDATE SET name = excluded.name, shown = excluded.shown, "
        "folded = excluded.folded, score = excluded.score, achieved_at = excluded.achieved_at "
        "WHERE excluded.score > best_week.score");
    TRowWriter gramRows(connection, "INSERT INTO name_grams (gram, name_key) VALUES ",
        " ON CONFLICT (gram, name_key) DO NOTHING");
    TRankChanges ranks;
    std::vector<std::string> keys;
    for (const auto& [key, best] : all)
        keys.push_back(key);
    // Names new to the site get their search pieces, and so do names shown in a new spelling.
    const std::map<std::string, std::int32_t> storedAll = StoredScores(connection, keys, std::nullopt);
    for (const auto& [key, best] : all) {
        const std::string shown = ShownName(best.Name);
        const std::string folded = FoldedName(shown);
        allRows.Add({ key, TSqlBytes { best.Name }, shown, folded, std::int64_t { best.Score }, best.At });
        // A better score shows the name as it was sent with it, which may
        // be another spelling of the same name: its pieces are added.
        const auto stored = storedAll.find(key);
        const bool known = stored != storedAll.end();
        ranks.Raise(std::nullopt, known ? std::optional(stored->second) : std::nullopt, best.Score);
        if (known && stored->second >= best.Score)
            continue;
        for (std::string& gram : NameGrams(folded))
            gramRows.Add({ std::move(gram), key });
    }
    allRows.Flush();
    gramRows.Flush();
    std::map<std::int64_t, std::vector<std::string>> keysOfWeek;
    for (const auto& [weekAndKey, best] : weekly)
        keysOfWeek[weekAndKey.first].push_back(weekAndKey.second);
    for (const auto& [week, weekKeys] : keysOfWeek) {
        const std::map<std::string, std::int32_t> stored = StoredScores(connection, weekKeys, week);
        for (const std::string& key : weekKeys) {
            const TBest& best = weekly.at({ week, key });
            const auto found = stored.find(key);
            ranks.Raise(
                week, found == stored.end() ? std::nullopt : std::optional(found->second), best.Score);
            const std::string shown = ShownName(best.Name);
            weekRows.Add({ week, key, TSqlBytes { best.Name }, shown, FoldedName(shown),
                std::int64_t { best.Score }, best.At });
        }
    }
    weekRows.Flush();
    ranks.Write(connection);
    for (std::size_t first = 0; first < ids.size(); first += RowsPerStatement) {
        std::vector<TSqlValue> parameters;
        std::vector<TSqlValue> chunk;
        for (std::size_t i = first; i < std::min(ids.size(), first + RowsPerStatement); ++i)
            chunk.emplace_back(ToInt(ids[i][0]));
        connection.Run("UPDATE uploads SET pending = 0 WHERE id IN (" + AddList(parameters, chunk) + ")", parameters);
    }
    return ids.size();
}

std::string EntriesOfNamesSql(const std::string& keys)
{
    // The index of name keys is ordered by spans of 1,024 uploads first, so
    // that the entries of new uploads go into the few pages of the newest
    // span instead of one page per name all over the index (every one a
    // page more to write per commit); a name's entries are looked up in
    // each span. (SQLite walks the spans first, as CROSS JOIN tells it, and
    // uses the index only when the span number has no type cast.)
    return "WITH RECURSIVE span (number) AS (SELECT 0 UNION ALL SELECT number + 1 FROM span "
           "WHERE number < (SELECT coalesce(max(id), 0) >> 10 FROM uploads)) "
           "SELECT e.upload_id, e.position FROM span CROSS JOIN entries AS e "
           "WHERE (e.upload_id >> 10) = span.number AND e.name_key IN ("
        + keys + ")";
}

std::size_t KeyEntries(ISqlConnection& connection, std::size_t limit)
{
    const auto rows = connection.Run("SELECT upload_id, position, name FROM entries WHERE name_key IS NULL "
                                     "ORDER BY upload_id, position LIMIT $1",
        { static_cast<std::int64_t>(limit) });
    // One statement per RowsPerStatement entries: the keys joined in as a list of values.
    for (std::size_t first = 0; first < rows.size(); first += RowsPerStatement) {
        std::string values;
        std::vector<TSqlValue> parameters;
        for (std::size_t i = first; i < std::min(rows.size(), first + RowsPerStatement); ++i) {
            const std::string n = std::to_string(parameters.size() + 1);
            values += std::string(values.empty() ? "" : ", ") + "(CAST($" + n + " AS BIGINT), CAST($"
                + std::to_string(parameters.size() + 2) + " AS INTEGER), CAST($"
                + std::to_string(parameters.size() + 3) + " AS TEXT))";
            parameters.emplace_back(ToInt(rows[i][0]));
            parameters.emplace_back(ToInt(rows[i][1]));
            parameters.emplace_back(SameNameKey(rows[i][2].value_or("")));
        }
        connection.Run("UPDATE entries SET name_key = v.column3 FROM (VALUES " + values
                + ") AS v WHERE entries.upload_id = v.column1 AND entries.position = v.column2",
            parameters);
    }
    return rows.size();
}

void RebuildBest(ISqlConnection& connection)
{
    for (const char* table : { "best_all", "best_week", "rank_all", "rank_week" })
        connection.Run(std::string("DELETE FROM ") + table);
    connection.Run("UPDATE uploads SET pending = 1 WHERE state = $1", { std::int64_t { UploadShown } });
    while (ApplyPending(connection, 5000) > 0) {
    }
}

void RemoveBest(ISqlConnection& connection, const std::string& nameKey)
{
    TRankChanges ranks;
    for (const TSqlRow& row : connection.Run("SELECT score FROM best_all WHERE name_key = $1", { nameKey }))
        ranks.Move(std::nullopt, static_cast<std::int32_t>(ToInt(row[0])), std::nullopt);
    for (const TSqlRow& row :
        connection.Run("SELECT week, score FROM best_week WHERE name_key = $1", { nameKey }))
        ranks.Move(ToInt(row[0]), static_cast<std::int32_t>(ToInt(row[1])), std::nullopt);
    connection.Run("DELETE FROM best_all WHERE name_key = $1", { nameKey });
    connection.Run("DELETE FROM best_week WHERE name_key = $1", { nameKey });
    ranks.Write(connection);
}

namespace {

// The condition that keeps the period's names containing `search`
// (folded): its pieces looked up in name_grams (an index, not a scan of the
// names), then the text itself compared. A search of one or two characters
// finds the names that begin with it.
std::string FoundCondition(const std::string& search, std::vector<TSqlValue>& parameters)
{
    std::vector<std::string> grams = NameGrams(search);
    if (CharacterCount(search) >= 3)
        std::erase_if(grams, [](const std::string& gram) { return gram.starts_with('^'); });
    else
        grams = { "^" + search };
    std::vector<TSqlValue> values(grams.begin(), grams.end());
    const std::string list = AddList(parameters, values);
    parameters.emplace_back(static_cast<std::int64_t>(grams.size()));
    const std::string count = "$" + std::to_string(parameters.size());
    parameters.emplace_back(search);
    return " AND name_key IN (SELECT name_key FROM name_grams WHERE gram IN (" + list
        + ") GROUP BY name_key HAVING count(*) = " + count + ") AND {FIND}(folded, $"
        + std::to_string(parameters.size()) + ") > 0";
}

std::int64_t CountFound(ISqlConnection& connection, const TScope& period, const std::string& search)
{
    std::vector<TSqlValue> parameters = period.Parameters;
    const std::string found = FoundCondition(search, parameters);
    const auto rows
        = connection.Run(ForDialect("SELECT count(*)" + period.From + found, connection.Dialect()), parameters);
    return rows.empty() ? 0 : ToInt(rows[0][0]);
}

// The number of names of the period with a score above `score`, in the
// week `week` (both SQL expressions; no week for all time): those in the
// higher buckets of each size (RankShifts, at most 15 each) and those of
// its own bucket of 16 scores with a higher score.
std::string AboveSql(TPeriod period, const std::string& score, const std::string& week)
{
    const bool allTime = period == TPeriod::AllTime;
    std::string shifts;
    for (const int shift : RankShifts)
        shifts += (shifts.empty() ? "SELECT " : " UNION ALL SELECT ") + std::to_string(shift) + " AS shift";
    const std::string siblings = std::to_string(RankSiblings);
    return "(SELECT CAST(coalesce(sum(c.names), 0) AS BIGINT) FROM (" + shifts + ") AS s JOIN "
        + (allTime ? "rank_all" : "rank_week") + " AS c ON " + (allTime ? "" : "c.week = " + week + " AND ")
        + "c.shift = s.shift AND c.bucket > (" + score + " >> s.shift) AND c.bucket <= ((" + score
        + " >> s.shift) | " + siblings + ")) + (SELECT count(*) FROM " + Table(period) + " AS b WHERE "
        + (allTime ? "" : "b.week = " + week + " AND ") + "b.score > " + score + " AND b.score <= (" + score
        + " | " + siblings + "))";
}

// The number of names of the period ranked before the row f (of a best
// table): those with a higher score, and those with f's score reached
// before it (or at once, with a lower key).
std::string RankAheadSql(TPeriod period)
{
    return AboveSql(period, "f.score", "f.week") + " + (SELECT count(*) FROM " + Table(period)
        + " AS b WHERE " + (period == TPeriod::AllTime ? "" : "b.week = f.week AND ")
        + "b.score = f.score AND (b.achieved_at, b.name_key) < (f.achieved_at, f.name_key))";
}

// Where the names of a period from place `offset` + 1 on begin, found by
// walking down the buckets of ranks (at most 16 buckets read per bucket
// size) instead of skipping `offset` rows of the rank index.
struct TPageStart {
    std::int64_t HighestScore = 0; // of the band of 16 scores that holds that place
    std::int64_t Skip = 0; // names of that band ranked before it
};

std::optional<TPageStart> FindPageStart(
    ISqlConnection& connection, const TBestQuery& query, std::int64_t offset)
{
    const bool allTime = query.Period == TPeriod::AllTime;
    std::int64_t above = 0; // names with a score above the bucket chosen so far
    std::int64_t chosen = 0; // the bucket of the shift before, 0 above the top
    for (auto shift = RankShifts.rbegin(); shift != RankShifts.rend(); ++shift) {
        std::vector<TSqlValue> parameters { std::int64_t { *shift }, chosen * (RankSiblings + 1),
            chosen * (RankSiblings + 1) + RankSiblings };
        if (!allTime)
            parameters.emplace_back(WeekNumber(query.Now));
        const auto rows = connection.Run(std::string("SELECT bucket, names FROM ")
                + (allTime ? "rank_all" : "rank_week") + " WHERE shift = $1 AND bucket BETWEEN $2 AND $3"
                + (allTime ? "" : " AND week = $4") + " AND names > 0 ORDER BY bucket DESC",
            parameters);
        const auto holding = std::find_if(rows.begin(), rows.end(), [&](const TSqlRow& row) {
            if (above + ToInt(row[1]) > offset)
                return true;
            above += ToInt(row[1]);
            return false;
        });
        if (holding == rows.end())
            return std::nullopt;
        chosen = ToInt((*holding)[0]);
    }
    return TPageStart { chosen * (RankSiblings + 1) + RankSiblings, offset - above };
}

} // namespace

TBestSummary QuerySummary(ISqlConnection& connection, const TBestQuery& query)
{
    // The names at or above each edge, counted on the buckets of ranks
    // (those above the edge's score less one), the first edge giving all.
    std::string edges;
    for (const std::int32_t edge : HistogramEdges)
        edges += (edges.empty() ? "SELECT " : " UNION ALL SELECT ") + std::to_string(edge) + " AS edge";
    std::vector<TSqlValue> parameters;
    if (query.Period == TPeriod::ThisWeek)
        parameters.emplace_back(WeekNumber(query.Now));
    const auto rows = connection.Run("SELECT e.edge, " + AboveSql(query.Period, "(e.edge - 1)", "$1")
            + " FROM (" + edges + ") AS e ORDER BY e.edge",
        parameters);
    std::array<std::int64_t, HistogramEdges.size() + 1> atLeast {};
    for (std::size_t i = 0; i < rows.size() && i < HistogramEdges.size(); ++i)
        atLeast[i] = ToInt(rows[i][1]);
    TBestSummary summary;
    summary.Names = atLeast[0];
    for (std::size_t i = 0; i < HistogramEdges.size(); ++i)
        summary.Histogram[i] = atLeast[i] - atLeast[i + 1];
    return summary;
}

namespace {

constexpr std::string_view RankOrder = " ORDER BY score DESC, achieved_at, name_key";

// The rows of the page of all names of the period that begins after `offset`
// names: its names from the rank index alone, from the band of scores where
// the page begins (which the buckets of ranks tell), then their rows.
std::vector<TSqlRow> ListedRows(ISqlConnection& connection, const TBestQuery& query, std::int64_t offset)
{
    const TScope period = PeriodScope(query);
    std::vector<TSqlValue> parameters = period.Parameters;
    std::string band;
    std::int64_t skip = offset;
    if (offset > 0) {
        const std::optional<TPageStart> start = FindPageStart(connection, query, offset);
        if (!start)
            return {}; // past the last name
        band = " AND score <= " + period.Next();
        parameters.emplace_back(start->HighestScore);
        skip = start->Skip;
    }
    const std::string limit = "$" + std::to_string(parameters.size() + 1);
    const std::string week = query.Period == TPeriod::AllTime ? "" : "r.week = p.week AND ";
    const std::string sql = std::string("SELECT r.shown, r.score, r.achieved_at FROM (SELECT ")
        + (week.empty() ? "" : "week, ") + "name_key" + period.From + band + std::string(RankOrder)
        + " LIMIT " + limit + " OFFSET $" + std::to_string(parameters.size() + 2) + ") AS p JOIN "
        + Table(query.Period) + " AS r ON " + week
        + "r.name_key = p.name_key ORDER BY r.score DESC, r.achieved_at, r.name_key";
    parameters.emplace_back(std::int64_t { RowsPerPage });
    parameters.emplace_back(skip);
    return connection.Run(sql, parameters);
}

// The rows found by `search` (folded), each with its place among all names
// of the period (counted on the buckets of ranks) and the number found, in
// one statement.
std::vector<TSqlRow> FoundRows(
    ISqlConnection& connection, const TBestQuery& query, const std::string& search, std::int64_t offset)
{
    const TScope period = PeriodScope(query);
    std::vector<TSqlValue> parameters = period.Parameters;
    const std::string found = FoundCondition(search, parameters);
    const std::string limit = "$" + std::to_string(parameters.size() + 1);
    const std::string skip = "$" + std::to_string(parameters.size() + 2);
    const std::string sql = "SELECT f.shown, f.score, f.achieved_at, 1 + " + RankAheadSql(query.Period)
        + ", f.found FROM (SELECT *, count(*) OVER () AS found" + period.From + found + std::string(RankOrder)
        + " LIMIT " + limit + " OFFSET " + skip + ") AS f ORDER BY f.score DESC, f.achieved_at, f.name_key";
    parameters.emplace_back(std::int64_t { RowsPerPage });
    parameters.emplace_back(offset);
    return connection.Run(ForDialect(sql, connection.Dialect()), parameters);
}

} // namespace

TBestPage QueryBest(ISqlConnection& connection, const TBestQuery& query, const TBestSummary& summary)
{
    TBestPage page;
    page.Histogram = summary.Histogram;
    page.Total = summary.Names;
    // As the names are searched: valid UTF-8 (which PostgreSQL insists on for text), no control characters.
    const std::string search = FoldedName(ShownName(query.Search));
    const std::int64_t offset = static_cast<std::int64_t>(std::max(query.Page, 1) - 1) * RowsPerPage;
    std::vector<TSqlRow> rows;
    if (!search.empty())
        rows = FoundRows(connection, query, search, offset);
    else if (offset == 0)
        rows = ListedRows(connection, query, offset);
    else // the buckets and the rows read in one state of the tables
        rows = InOneSnapshot(connection, [&] { return ListedRows(connection, query, offset); });
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TSqlRow& row = rows[i];
        const std::int64_t rank = search.empty() ? offset + static_cast<std::int64_t>(i) + 1 : ToInt(row[3]);
        page.Rows.push_back(
            { rank, row[0].value_or(""), static_cast<std::int32_t>(ToInt(row[1])), ToInt(row[2]) });
    }
    // The number found comes with the rows (counted before the page's
    // limit); a page past the last has no rows to bring it.
    if (!search.empty())
        page.Total = rows.empty() ? CountFound(connection, PeriodScope(query), search) : ToInt(rows[0][4]);
    return page;
}

// A connection borrowed from the pool, given back when the work is done.
class TSqlScoreStore::TLease {
public:
    explicit TLease(TSqlScoreStore& store)
        : Store(store)
        , Connection(store.Acquire())
    {
    }
    ~TLease() { Store.Release(std::move(Connection)); }
    TLease(const TLease&) = delete;
    TLease& operator=(const TLease&) = delete;
    ISqlConnection& operator*() { return *Connection; }

private:
    TSqlScoreStore& Store;
    std::unique_ptr<ISqlConnection> Connection;
};

TSqlScoreStore::TSqlScoreStore(TSqlDialect dialect, TOpen open, std::size_t maxIdle, bool background)
    : Dialect(dialect)
    , OpenConnection(std::move(open))
    , MaxIdle(maxIdle)
    , Cache(std::make_unique<TBestCache>())
{
    if (background) {
        Background = std::thread([this] { Applier(); });
        if (dialect == TSqlDialect::Postgres)
            Listener = std::thread([this] { HearChanges(); });
    }
}

TSqlScoreStore::~TSqlScoreStore()
{
    {
        std::lock_guard guard(StopLock);
        Stopping = true;
    }
    StopSignal.notify_all();
    if (Background.joinable())
        Background.join();
    if (Listener.joinable())
        Listener.join();
}

std::unique_ptr<ISqlConnection> TSqlScoreStore::Acquire()
{
    std::unique_ptr<ISqlConnection> connection;
    {
        std::lock_guard guard(PoolLock);
        if (!Idle.empty()) {
            connection = std::move(Idle.back());
            Idle.pop_back();
        }
    }
    if (!connection)
        connection = OpenConnection();
    EnsureSchema(*connection);
    return connection;
}

void TSqlScoreStore::Release(std::unique_ptr<ISqlConnection> connection)
{
    if (!connection)
        return;
    std::vector<std::unique_ptr<ISqlConnection>> dropped;
    {
        std::lock_guard guard(PoolLock);
        if (connection->Healthy()) {
            if (Idle.size() < MaxIdle)
                Idle.push_back(std::move(connection));
            return;
        }
        // A connection that broke most often means the database restarted or
        // ended its sessions, and then the idle ones are broken as well: a
        // request retried on one of them would fail again. They are opened
        // afresh as needed.
        dropped.swap(Idle);
    }
}

void TSqlScoreStore::EnsureSchema(ISqlConnection& connection)
{
    std::lock_guard guard(SchemaLock);
    if (SchemaReady)
        return;
    MigrateSchema(connection);
    SchemaReady = true;
}

TResult TSqlScoreStore::Open()
{
    try {
        TLease lease(*this);
        return TResult::Success();
    } catch (const TSqlError& error) {
        NoteError(error.what());
        return TResult::Failure(error.what());
    }
}

void TSqlScoreStore::NoteError(const std::string& message)
{
    std::lock_guard guard(ErrorLock);
    Error = message;
}

std::string TSqlScoreStore::LastError() const
{
    std::lock_guard guard(ErrorLock);
    return Error;
}

TStoreOutcome TSqlScoreStore::Add(const TUpload& upload, const TUploadMeta& meta)
{
    TPending mine { upload, meta, std::nullopt };
    std::unique_lock lock(BatchLock);
    Waiting.push_back(&mine);
    ++UploadsQueued;
    BatchDone.wait(lock, [&] { return mine.Outcome || !Writing; });
    if (mine.Outcome)
        return *mine.Outcome;
    // No transaction is being written: this thread writes everything waiting,
    // its own upload among it.
    Writing = true;
    std::vector<TPending*> batch;
    batch.swap(Waiting);
    UploadsTaken += batch.size();
    lock.unlock();
    std::vector<TStoreOutcome> outcomes;
    try {
        outcomes = WriteBatch(batch);
    } catch (const std::exception& error) {
        // Nothing the database said (say, memory ran out): the batch is
        // answered as not stored.
        NoteError(error.what());
        outcomes.clear();
    }
    outcomes.resize(batch.size(), TStoreOutcome::Unavailable);
    const auto stored = static_cast<std::uint64_t>(std::count(outcomes.begin(), outcomes.end(), TStoreOutcome::Stored));
    StoredCount += stored;
    // The waiting threads read their outcome under the lock.
    lock.lock();
    for (std::size_t i = 0; i < batch.size(); ++i)
        batch[i]->Outcome = outcomes[i];
    Writing = false;
    BatchDone.notify_all();
    return *mine.Outcome;
}

std::vector<TStoreOutcome> TSqlScoreStore::WriteBatch(const std::vector<TPending*>& batch)
{
    std::vector<TUploadToStore> uploads;
    for (const TPending* pending : batch)
        uploads.push_back({ &pending->Upload, &pending->Meta });
    // A connection may have broken since its last use; the second try takes
    // a fresh one. A statement the database refuses is not tried again.
    bool refused = false;
    for (int attempt = 0; attempt < 2 && !refused; ++attempt) {
        try {
            return WriteBatchOnce(uploads);
        } catch (const TSqlError& error) {
            NoteError(error.what());
            refused = error.Fault() == TSqlFault::Refused;
            if (!refused)
                Writer.reset();
        }
    }
    if (!refused || batch.size() == 1)
        return std::vector<TStoreOutcome>(batch.size(), refused ? TStoreOutcome::Refused : TStoreOutcome::Unavailable);
    // The batch as a whole was refused: each upload alone, so that one the
    // database refuses does not take the others with it.
    std::vector<TStoreOutcome> outcomes;
    for (const TUploadToStore& upload : uploads) {
        try {
            outcomes.push_back(WriteBatchOnce({ upload }).at(0));
        } catch (const TSqlError& error) {
            NoteError(error.what());
            outcomes.push_back(error.Fault() == TSqlFault::Refused ? TStoreOutcome::Refused : TStoreOutcome::Unavailable);
        }
    }
    return outcomes;
}

std::vector<TStoreOutcome> TSqlScoreStore::WriteBatchOnce(const std::vector<TUploadToStore>& batch)
{
    if (!Writer || !Writer->Healthy())
        Writer = OpenConnection();
    EnsureSchema(*Writer);
    std::vector<TStoreOutcome> outcomes;
    const std::int32_t ceiling = ReviewCeiling;
    InTransaction(*Writer, [&] {
        outcomes = InsertUploads(*Writer, batch, ceiling);
        return true;
    });
    return outcomes;
}

void TSqlScoreStore::AsWriter(const std::function<void(ISqlConnection&)>& work)
{
    {
        // Uploads waiting now go first: the work takes the writer after
        // their batch, so an upload waits for one piece of work at most.
        std::unique_lock lock(BatchLock);
        // Every upload queued before this work has been taken into a batch,
        // and no batch is being written: they are all written.
        const std::uint64_t queued = UploadsQueued;
        ++WorkWaiting;
        BatchDone.wait(lock, [&] { return !Writing && UploadsTaken >= queued; });
        --WorkWaiting;
        Writing = true;
    }
    try {
        if (!Writer || !Writer->Healthy())
            Writer = OpenConnection();
        EnsureSchema(*Writer);
        work(*Writer);
    } catch (...) {
        if (Writer && !Writer->Healthy())
            Writer.reset();
        std::lock_guard guard(BatchLock);
        Writing = false;
        BatchDone.notify_all();
        throw;
    }
    std::lock_guard guard(BatchLock);
    Writing = false;
    BatchDone.notify_all();
}

TSqlScoreStore::TWriterQueue TSqlScoreStore::WriterQueue()
{
    std::lock_guard guard(BatchLock);
    return { Waiting.size(), WorkWaiting };
}

void TSqlScoreStore::Modify(const std::function<bool(ISqlConnection&)>& work)
{
    // An operator finds a name's entries by their keys: entries of an older
    // schema get theirs first, in rounds of their own.
    while (KeyRound() == KeyRoundSize) { }
    // What the change left pending (tables to bring in again) follows in
    // rounds of their own.
    if (ModifyOnce(work))
        (void)ApplyAll();
}

std::size_t TSqlScoreStore::KeyRound()
{
    std::size_t done = 0;
    ModifyOnce([&done](ISqlConnection& connection) {
        done = KeyEntries(connection, KeyRoundSize);
        return false;
    });
    return done;
}

bool TSqlScoreStore::ModifyOnce(const std::function<bool(ISqlConnection&)>& work)
{
    std::lock_guard round(ApplyLock);
    bool changed = false;
    std::int64_t generation = 0;
    const auto run = [&](ISqlConnection& connection) {
        changed = InTransaction(connection, [&] {
            // Servers on one PostgreSQL change the best tables one at a time.
            if (connection.Dialect() == TSqlDialect::Postgres)
                connection.Run("SELECT pg_advisory_xact_lock(7243016)");
            const bool done = work(connection);
            // Pages read before this change are not shown again, in any process.
            if (done) {
                const auto raised = connection.Run(
                    "UPDATE best_version SET generation = generation + 1 RETURNING generation");
                generation = raised.empty() ? 0 : ToInt(raised[0][0]);
                if (connection.Dialect() == TSqlDialect::Postgres)
                    connection.Run("SELECT pg_notify($1, $2)",
                        { std::string(ChangeChannel), std::to_string(generation) });
            }
            return done;
        });
    };
    // SQLite has one writer at a time: the change takes its turn with the
    // uploads. PostgreSQL lets uploads go on beside it.
    if (Dialect == TSqlDialect::Sqlite) {
        AsWriter(run);
    } else {
        TLease lease(*this);
        run(*lease);
    }
    // This process's pages show its own change at once, before the notice comes back.
    if (changed && KnownGeneration())
        Hear(generation);
    return changed;
}

bool TSqlScoreStore::ApplyAll()
{
    constexpr std::size_t Round = 2000;
    const std::uint64_t stored = StoredCount;
    try {
        for (std::size_t done = Round; done == Round;)
            ModifyOnce([&done](ISqlConnection& connection) {
                done = ApplyPending(connection, Round);
                return done > 0;
            });
    } catch (const TSqlError& error) {
        NoteError(error.what());
        return false;
    }
    // Everything stored before this round began is in.
    for (std::uint64_t applied = AppliedCount; applied < stored && !AppliedCount.compare_exchange_weak(applied, stored);) {
    }
    return true;
}

void TSqlScoreStore::Applier()
{
    using namespace std::chrono_literals;
    // Entries of an older schema are given their name keys a round at a
    // time, between the rounds of uploads, until none is left.
    bool keyed = false;
    std::unique_lock lock(StopLock);
    while (!Stopping) {
        StopSignal.wait_for(lock, StoredCount > AppliedCount || !keyed ? 100ms : 1000ms);
        if (Stopping)
            break;
        lock.unlock();
        (void)ApplyAll();
        try {
            keyed = keyed || KeyRound() < KeyRoundSize;
        } catch (const TSqlError& error) {
            NoteError(error.what());
        }
        lock.lock();
    }
}

std::optional<TBestPage> TSqlScoreStore::Best(const TBestQuery& query)
{
    // The uploads this process answered are on the page, when they are a
    // few (a player looking for the table just sent); a backlog of a busy
    // moment is left to the store's thread rather than kept in front of a page.
    constexpr std::uint64_t MostToWaitFor = 500;
    if (const std::uint64_t stored = StoredCount, applied = AppliedCount;
        stored > applied && stored - applied <= MostToWaitFor)
        (void)ApplyAll();
    const std::optional<std::int64_t> known = KnownGeneration();
    if (known)
        if (std::optional<TBestPage> page = Cache->Page(*known, query))
            return page;
    for (int attempt = 0;; ++attempt) {
        try {
            std::optional<TLease> lease;
            // The generation first: whatever is read after it is at least as new.
            if (!known)
                lease.emplace(*this);
            const std::int64_t generation = known ? *known : ReadGeneration(**lease);
            // Of the threads asking for one page at once, one reads it and the
            // others wait and take it from memory (with no connection, when
            // the generation was heard).
            if (std::optional<TBestPage> page = Cache->PageOrClaim(generation, query))
                return page;
            if (!lease)
                lease.emplace(*this);
            return ReadPage(**lease, generation, query);
        } catch (const TSqlError& error) {
            NoteError(error.what());
            if (attempt == 1 || error.Fault() == TSqlFault::Refused)
                return std::nullopt;
        }
    }
}

std::optional<std::int64_t> TSqlScoreStore::KnownGeneration() const
{
    const std::int64_t generation = HeardGeneration;
    if (generation < 0 || std::chrono::steady_clock::now().time_since_epoch().count() >= HeardUntil)
        return std::nullopt;
    return generation;
}

void TSqlScoreStore::Hear(std::int64_t generation)
{
    for (std::int64_t heard = HeardGeneration;
         heard < generation && !HeardGeneration.compare_exchange_weak(heard, generation);) { }
}

bool TSqlScoreStore::WaitUnlessStopping(std::chrono::milliseconds time)
{
    std::unique_lock lock(StopLock);
    return !StopSignal.wait_for(lock, time, [this] { return Stopping; });
}

void TSqlScoreStore::HearChanges()
{
    using namespace std::chrono_literals;
    // Checked by asking once a second, so that a notice lost on a connection
    // that broke without a word is trusted for a few seconds at most.
    constexpr auto CheckEvery = 1s;
    constexpr auto TrustFor = 3s;
    do {
        try {
            const std::unique_ptr<ISqlConnection> connection = OpenConnection();
            EnsureSchema(*connection);
            if (!connection->Listen(ChangeChannel))
                return;
            // Listening first, then asking: a change between the two is heard.
            for (auto checked = std::chrono::steady_clock::now() - CheckEvery; WaitUnlessStopping(0ms);) {
                if (std::chrono::steady_clock::now() - checked >= CheckEvery) {
                    checked = std::chrono::steady_clock::now();
                    Hear(ReadGeneration(*connection));
                    HeardUntil = (checked + TrustFor).time_since_epoch().count();
                }
                for (const std::string& payload : connection->WaitForNotices(100ms))
                    Hear(std::stoll(payload));
            }
        } catch (const std::exception&) {
            // A broken connection or a payload of another program: pages ask the database until heard again.
        }
        HeardGeneration = -1;
    } while (WaitUnlessStopping(1s));
}

TBestPage TSqlScoreStore::ReadPage(ISqlConnection& connection, std::int64_t generation, const TBestQuery& query)
{
    // Whatever happens, the claim on the page ends: another thread may read it.
    const std::unique_ptr<TBestCache, std::function<void(TBestCache*)>> claim(
        Cache.get(), [&](TBestCache* cache) { cache->GiveUp(generation, query); });
    std::optional<TBestSummary> summary = Cache->Summary(generation, query);
    if (!summary) {
        summary = QuerySummary(connection, query);
        Cache->KeepSummary(generation, query, *summary);
    }
    TBestPage page = QueryBest(connection, query, *summary);
    Cache->KeepPage(generation, query, page);
    return page;
}
