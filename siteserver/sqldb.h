#pragma once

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

// The database could not do what was asked: down, unreachable, full, or a
// statement it refused. The message is the driver's.
class TSqlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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
};

// `sql` with the dialect's words in place of the tokens.
[[nodiscard]] std::string ForDialect(std::string_view sql, TSqlDialect dialect);
