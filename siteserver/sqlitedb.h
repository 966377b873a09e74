#pragma once

#include "sqldb.h"

#include <memory>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

// A connection to an SQLite file, created when missing. The file runs in
// write-ahead-log mode, so pages are read while an upload is written.
class TSqliteConnection final : public ISqlConnection {
public:
    explicit TSqliteConnection(const std::string& path); // throws TSqlError
    ~TSqliteConnection() override;
    TSqliteConnection(const TSqliteConnection&) = delete;
    TSqliteConnection& operator=(const TSqliteConnection&) = delete;

    [[nodiscard]] TSqlDialect Dialect() const override { return TSqlDialect::Sqlite; }
    std::vector<TSqlRow> Run(std::string_view sql, const std::vector<TSqlValue>& parameters = {}) override;
    void RunScript(std::string_view sql) override;
    [[nodiscard]] bool Healthy() const override { return Database != nullptr; }

private:
    static constexpr int BusyMilliseconds = 5000;

    void UseWal();
    sqlite3_stmt* Prepare(std::string_view sql);
    [[noreturn]] void Fail(const std::string& what) const;

    sqlite3* Database = nullptr;
    // Prepared once per text; statements are reset after each run.
    std::unordered_map<std::string, sqlite3_stmt*> Statements;
};
