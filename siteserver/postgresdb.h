#pragma once

#include "result.h"
#include "sqldb.h"

#include <optional>
#include <string>
#include <unordered_map>

struct pg_conn;

// A connection to PostgreSQL through libpq, opened from a connection string
// ("postgresql://user@host:port/database" or "key=value" pairs).
// Whether a connection string given on the command line may be used: not a
// malformed one, nor one that carries a password (which `ps` would show to
// every user; libpq reads it from PGPASSWORD, PGPASSFILE or ~/.pgpass, or a
// service file, instead).
[[nodiscard]] TResult CheckConnectionString(const std::string& connectionString);

class TPostgresConnection final : public ISqlConnection {
public:
    explicit TPostgresConnection(const std::string& connectionString); // throws TSqlError
    ~TPostgresConnection() override;
    TPostgresConnection(const TPostgresConnection&) = delete;
    TPostgresConnection& operator=(const TPostgresConnection&) = delete;

    [[nodiscard]] TSqlDialect Dialect() const override { return TSqlDialect::Postgres; }
    std::vector<TSqlRow> Run(std::string_view sql, const std::vector<TSqlValue>& parameters = {}) override;
    void RunScript(std::string_view sql) override;
    [[nodiscard]] bool Healthy() const override;
    bool Listen(std::string_view channel) override;
    std::vector<std::string> WaitForNotices(std::chrono::milliseconds timeout) override;

private:
    const std::string& Prepared(const std::string& sql);

    pg_conn* Connection = nullptr;
    // Statement text -> the name it is prepared under on this connection.
    std::unordered_map<std::string, std::string> Statements;
};
