#pragma once

#include "sqldb.h"

#include <cstdint>
#include <string>
#include <vector>

// What an operator does to the stored scores: list tables and names, hide,
// show and remove them, release tables held back for review. Each function
// runs inside the caller's transaction (TSqlScoreStore::Modify) and leaves
// the best tables as the pages are to show them.

struct TStoredTable {
    std::int64_t Id = 0;
    std::int64_t ReceivedAt = 0;
    std::string Sender;
    std::string State; // "shown", "held", "hidden"
    std::string Entries; // "name score, name score, ..." (shown names, empty places left out)
};

enum class TTableFilter { All, Held, Hidden };

// The newest `limit` tables of the filter, newest first; with `name`, only
// tables with an entry of that name (the same after normalisation).
[[nodiscard]] std::vector<TStoredTable> ListTables(
    ISqlConnection& connection, TTableFilter filter, const std::string& name, std::size_t limit);

struct TStoredName {
    std::string Shown;
    std::int32_t Score = 0; // all-time best; 0 for a hidden name
    bool Hidden = false;
};

// The best `limit` names of all time whose shown form contains `text` (any
// case of ASCII letters; empty: all), then the hidden names.
[[nodiscard]] std::vector<TStoredName> ListNames(
    ISqlConnection& connection, const std::string& text, std::size_t limit);

enum class TTableChange { Show, Hide, Remove };

// Shows (releases), hides or removes table `id`; false when there is no such table.
bool ChangeTable(ISqlConnection& connection, std::int64_t id, TTableChange change);
// Releases every held table: the number released.
std::int64_t ReleaseAllHeld(ISqlConnection& connection);

enum class TNameChange { Show, Hide, Remove };

// Hide: the name (every spelling the same after normalisation) leaves the
// pages, now and for later uploads, until shown again. Remove: its entries
// are taken out of every stored table, so it leaves the pages; later
// uploads of it show. The number of stored entries of the name.
std::int64_t ChangeName(ISqlConnection& connection, const std::string& name, TNameChange change);
