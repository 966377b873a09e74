#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The two databases the site runs on. They share one schema and one set of
// statements; the few words that differ are written as tokens that the
// driver replaces: {ID} the key column of uploads, {BLOB} a column of raw
// bytes, {FIND} the function that finds text in text (1-based, 0 for none).
// Parameters are $1, $2, ... in both.
enum class TSqlDialect { Sqlite, Postgres };

// Bytes that go to a {BLOB} column, as opposed to text.
struct TSqlBytes {
    std::string Bytes;
};

using TSqlValue = std::variant<std::nullptr_t, std::int64_t, std::string, TSqlBytes>;

// One row of a result, each column as text (integers in decimal, bytes as
// they are), nothing for NULL.
using TSqlRow = std::vector<std::optional<std::string>>;

// Why the database did not do what was asked. Unavailable: down,
// unreachable, full, busy, out of memory, a lost connection; worth trying
// again later. Refused: the statement itself (a constraint, a value the
// database will not take, a fault in the statement); trying again gives
// the same answer.
enum class TSqlFault { Unavailable, Refused };

// The database did not do what was asked. The message is the driver's.
class TSqlError : public std::runtime_error {
public:
    explicit TSqlError(const std::string& message, TSqlFault fault = TSqlFault::Unavailable)
        : std::runtime_error(message)
        , Fault_(fault)
    {
    }
    [[nodiscard]] TSqlFault Fault() const { return Fault_; }

private:
    TSqlFault Fault_;
};

// One connection to the database. Not shared between threads.
class ISqlConnection {
public:
    virtual ~ISqlConnection() = default;
    [[nodiscard]] virtual TSqlDialect Dialect() const = 0;
    // Runs one statement; throws TSqlError.
    virtual std::vector<TSqlRow> Run(std::string_view sql, const std::vector<TSqlValue>& parameters = {}) = 0;
    // Runs several statements without parameters (a migration); throws TSqlError.
    virtual void RunScript(std::string_view sql) = 0;
    // False once the connection is known to be broken; the owner then drops it.
    [[nodiscard]] virtual bool Healthy() const = 0;
    // Asks the database to tell this connection of every notice sent on
    // `channel` (a plain identifier) by any connection, as its transaction
    // commits; false when the database sends no notices (SQLite).
    virtual bool Listen(std::string_view /*channel*/) { return false; }
    // Waits up to `timeout` for notices: their payloads, in the order of the
    // commits that sent them, none when the time ran out; throws TSqlError
    // when the connection broke (notices may then have been lost).
    virtual std::vector<std::string> WaitForNotices(std::chrono::milliseconds /*timeout*/) { return {}; }
};

// `sql` with the dialect's words in place of the tokens.
[[nodiscard]] std::string ForDialect(std::string_view sql, TSqlDialect dialect);
