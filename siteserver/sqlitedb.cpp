#include "sqlitedb.h"

#include <sqlite3.h>

namespace {

// "$1" as SQLite's numbered parameter "?1", outside quoted text.
std::string NumberedParameters(std::string_view sql)
{
    std::string out;
    out.reserve(sql.size());
    bool quoted = false;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (c == '\'')
            quoted = !quoted;
        const bool parameter = !quoted && c == '$' && i + 1 < sql.size() && sql[i + 1] >= '0' && sql[i + 1] <= '9';
        out += parameter ? '?' : c;
    }
    return out;
}

} // namespace

TSqliteConnection::TSqliteConnection(const std::string& path)
{
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &Database, flags, nullptr) != SQLITE_OK) {
        const std::string message = Database ? sqlite3_errmsg(Database) : "out of memory";
        sqlite3_close(Database);
        Database = nullptr;
        throw TSqlError("cannot open " + path + ": " + message);
    }
    sqlite3_extended_result_codes(Database, 1);
    // Writers take turns in the store; the time-out only covers a checkpoint
    // or another program holding the file for a moment.
    sqlite3_busy_timeout(Database, BusyMilliseconds);
    try {
        // WAL with FULL synchronisation: a commit is on the disk before it
        // returns, so an upload answered as stored survives even a crash of
        // the machine. Uploads are committed in batches, one sync for many.
        // A page cache of 64 MiB and the file mapped into memory: a busy
        // site's indexes stay in memory instead of being read again.
        UseWal();
        RunScript("PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON; "
                  "PRAGMA cache_size = -65536; PRAGMA mmap_size = 268435456;");
    } catch (const TSqlError&) {
        sqlite3_close(Database);
        Database = nullptr;
        throw;
    }
}

// The first connection to a new file switches it to WAL, which needs the
// file to itself. When several open a new file at once, SQLite refuses all
// but one at once instead of letting them wait (waiting there could
// deadlock): those try again until the switch is done, within the same time
// as any other wait for the file.
void TSqliteConnection::UseWal()
{
    constexpr int Step = 5;
    for (int waited = 0;; waited += Step) {
        char* error = nullptr;
        const int result = sqlite3_exec(Database, "PRAGMA journal_mode = WAL", nullptr, nullptr, &error);
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        if (result == SQLITE_OK)
            return;
        if ((result & 0xFF) != SQLITE_BUSY || waited >= BusyMilliseconds)
            throw TSqlError("cannot switch the database to WAL: " + message);
        sqlite3_sleep(Step);
    }
}

TSqliteConnection::~TSqliteConnection()
{
    for (auto& [text, statement] : Statements)
        sqlite3_finalize(statement);
    sqlite3_close(Database);
}

void TSqliteConnection::Fail(const std::string& what) const
{
    // The statement's own faults; the rest (full, busy, out of memory, a
    // read-only or unreadable file) depend on the moment.
    const int code = Database ? sqlite3_errcode(Database) & 0xFF : SQLITE_CANTOPEN;
    const bool refused = code == SQLITE_ERROR || code == SQLITE_CONSTRAINT || code == SQLITE_MISMATCH
        || code == SQLITE_TOOBIG || code == SQLITE_RANGE;
    throw TSqlError(what + ": " + (Database ? sqlite3_errmsg(Database) : "no database"),
        refused ? TSqlFault::Refused : TSqlFault::Unavailable);
}

sqlite3_stmt* TSqliteConnection::Prepare(std::string_view sql)
{
    const std::string text = NumberedParameters(sql);
    if (const auto found = Statements.find(text); found != Statements.end())
        return found->second;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(Database, text.c_str(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT,
            &statement, nullptr)
        != SQLITE_OK)
        Fail("cannot prepare a statement");
    Statements.emplace(text, statement);
    return statement;
}

std::vector<TSqlRow> TSqliteConnection::Run(std::string_view sql, const std::vector<TSqlValue>& parameters)
{
    if (!Database)
        throw TSqlError("the database is closed");
    sqlite3_stmt* statement = Prepare(sql);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const int index = static_cast<int>(i + 1);
        const TSqlValue& value = parameters[i];
        int bound = SQLITE_OK;
        if (const auto* number = std::get_if<std::int64_t>(&value))
            bound = sqlite3_bind_int64(statement, index, *number);
        else if (const auto* text = std::get_if<std::string>(&value))
            bound = sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        else if (const auto* bytes = std::get_if<TSqlBytes>(&value))
            bound = sqlite3_bind_blob64(statement, index, bytes->Bytes.data(), bytes->Bytes.size(), SQLITE_TRANSIENT);
        else
            bound = sqlite3_bind_null(statement, index);
        if (bound != SQLITE_OK)
            Fail("cannot bind parameter " + std::to_string(index));
    }
    std::vector<TSqlRow> rows;
    while (true) {
        const int step = sqlite3_step(statement);
        if (step == SQLITE_DONE)
            break;
        if (step != SQLITE_ROW) {
            sqlite3_reset(statement);
            Fail("a statement failed");
        }
        TSqlRow row;
        const int columns = sqlite3_column_count(statement);
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
                row.emplace_back(std::nullopt);
                continue;
            }
            const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, c));
            row.emplace_back(std::string(data ? data : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, c))));
        }
        rows.push_back(std::move(row));
    }
    sqlite3_reset(statement);
    return rows;
}

void TSqliteConnection::RunScript(std::string_view sql)
{
    if (!Database)
        throw TSqlError("the database is closed");
    const std::string text(sql);
    char* error = nullptr;
    if (sqlite3_exec(Database, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw TSqlError("a script failed: " + message);
    }
}
