#pragma once

#include "scorestore.h"

#include <memory>
#include <string>

// A fresh, empty database of either kind for one test: an SQLite file in a
// folder of its own, or a database of its own on the test PostgreSQL cluster
// (started by the CTest fixture "postgres", which writes its connection
// string to BRIKAVO_PG_URL_FILE). Removed again when the object goes.
class TTestDatabase {
public:
    explicit TTestDatabase(TSqlDialect dialect);
    ~TTestDatabase();
    TTestDatabase(const TTestDatabase&) = delete;
    TTestDatabase& operator=(const TTestDatabase&) = delete;

    [[nodiscard]] TSqlDialect Dialect() const { return Dialect_; }
    // Opens a new connection to the database.
    [[nodiscard]] std::unique_ptr<ISqlConnection> Connect() const;
    [[nodiscard]] TSqlScoreStore::TOpen Opener() const;
    // The server's arguments for it: "--db URL" or "--data FOLDER".
    [[nodiscard]] std::vector<std::string> ServerArguments() const;
    [[nodiscard]] const std::string& Folder() const { return Folder_; }

private:
    TSqlDialect Dialect_;
    std::string Folder_; // the SQLite file's folder; also the scratch folder for both
    std::string Url; // PostgreSQL: the test database's connection string
    std::string ClusterUrl; // PostgreSQL: the cluster's maintenance database
    std::string Name;
};

// A connection string's database name replaced: ".../postgres" -> ".../name".
[[nodiscard]] std::string WithDatabase(const std::string& url, const std::string& name);

// "sqlite" or "postgres", for test names.
[[nodiscard]] std::string DialectName(TSqlDialect dialect);
