/*
 * Lists and changes stored uploads and names for an operator, on a connection the caller supplies.
 * No transaction is begun here, so the several statements of one change hold together just as far
 * as the caller's transaction does. A change does not work out new best scores itself: it takes
 * names off the best tables and sets pending on uploads, and the store's later rounds fill the
 * gaps. Names are compared by their SameNameKey, never by spelling.
 */
#include "moderation.h"

#include "names.h"
#include "scorestore.h"

#include <set>

namespace {

// A NULL column counts as 0; text that is not a number makes stoll throw.
std::int64_t ToInt(const std::optional<std::string>& text)
{
    return text ? std::stoll(*text) : 0;
}

// Any value other than shown or held reads as "hidden".
const char* StateName(std::int64_t state)
{
    return state == UploadShown ? "shown" : state == UploadHeld ? "held" : "hidden";
}

// The number of stored entries whose name is the same as `key`.
std::int64_t EntriesOf(ISqlConnection& connection, const std::string& key)
{
    // EntriesOfNamesSql is given the placeholder's text, not the name; the key itself travels as a
    // bound parameter.
    const auto rows
        = connection.Run("SELECT count(*) FROM (" + EntriesOfNamesSql("$1") + ") AS found", { key });
    return rows.empty() ? 0 : ToInt(rows[0][0]);
}

// Takes the names of `keys` off the best tables and marks the shown uploads
// that hold them pending again (found through the entries' index of name
// keys): the store's rounds bring back their best from the tables still
// shown, in batches of their own (not one transaction over every table).
void Rederive(ISqlConnection& connection, const std::set<std::string>& keys)
{
    std::vector<TSqlValue> parameters { TSqlValue(UploadShown) };
    std::string list;
    for (const std::string& key : keys) {
        RemoveBest(connection, key);
        // $1 is the state, so the keys start at $2: two keys give "$2, $3". The number is taken
        // before the key is appended, hence the + 1.
        list += (list.empty() ? "$" : ", $") + std::to_string(parameters.size() + 1);
        parameters.emplace_back(key);
    }
    if (!list.empty())
        connection.Run("UPDATE uploads SET pending = 1 WHERE state = $1 AND id IN (SELECT upload_id FROM ("
                + EntriesOfNamesSql(list) + ") AS found)",
            parameters);
}

} // namespace

std::vector<TStoredTable> ListTables(
    ISqlConnection& connection, TTableFilter filter, const std::string& name, std::size_t limit)
{
    // Just the program's own constants are joined into the SQL text; the name and the limit are
    // bound.
    std::string where = filter == TTableFilter::All ? "1 = 1"
        : filter == TTableFilter::Held              ? "state = " + std::to_string(UploadHeld)
                                                    : "state = " + std::to_string(UploadHidden);
    std::vector<TSqlValue> parameters;
    if (!name.empty()) {
        parameters.emplace_back(SameNameKey(name));
        where += " AND id IN (SELECT upload_id FROM (" + EntriesOfNamesSql("$1") + ") AS found)";
    }
    // Added last, so its number is the parameter count: $1 without a name, $2 with one.
    parameters.emplace_back(static_cast<std::int64_t>(limit));
    std::vector<TStoredTable> tables;
    for (const TSqlRow& row :
        connection.Run("SELECT id, received_at, sender, state FROM uploads WHERE " + where + " ORDER BY id DESC LIMIT $"
                + std::to_string(parameters.size()),
            parameters)) {
        TStoredTable table { ToInt(row[0]), ToInt(row[1]), row[2].value_or(""), StateName(ToInt(row[3])), {} };
        // One more query per table, bounded by the limit. Entries scoring 0 are left out, and the
        // rest read like "Ann 1200, Bob 900".
        for (const TSqlRow& entry : connection.Run(
                 "SELECT name, score FROM entries WHERE upload_id = $1 AND score > 0 ORDER BY position", { table.Id }))
            table.Entries += (table.Entries.empty() ? "" : ", ") + ShownName(entry[0].value_or("")) + " "
                + entry[1].value_or("0");
        tables.push_back(std::move(table));
    }
    return tables;
}

std::vector<TStoredName> ListNames(ISqlConnection& connection, const std::string& text, std::size_t limit)
{
    std::vector<TStoredName> names;
    // The search text gets the same folding as the stored column, so the substring test compares
    // like with like.
    const std::string folded = FoldedName(ShownName(text));
    for (const TSqlRow& row : connection.Run(
             ForDialect("SELECT shown, score FROM best_all WHERE {FIND}(folded, $1) > 0 ORDER BY score DESC, "
                        "achieved_at, name_key LIMIT $2",
                 connection.Dialect()),
             { folded, static_cast<std::int64_t>(limit) }))
        names.push_back({ row[0].value_or(""), static_cast<std::int32_t>(ToInt(row[1])), false });
    // Neither the text nor the limit applies to the hidden names, and what is shown for them is
    // the key, not a spelling someone uploaded.
    for (const TSqlRow& row : connection.Run("SELECT name_key FROM hidden_names ORDER BY name_key"))
        names.push_back({ row[0].value_or(""), 0, true });
    return names;
}

// False just when the id does not exist; showing a table already shown changes nothing and still
// gives true.
bool ChangeTable(ISqlConnection& connection, std::int64_t id, TTableChange change)
{
    const auto rows = connection.Run("SELECT state FROM uploads WHERE id = $1", { id });
    if (rows.empty())
        return false;
    const bool wasShown = ToInt(rows[0][0]) == UploadShown;
    // A table that was shown may hold the best score of its names: theirs
    // are made again from the tables still shown.
    std::set<std::string> keys;
    // The names have to be read before Remove deletes the entries. A held or hidden table is
    // skipped, as its scores are not among the shown ones.
    if (wasShown && change != TTableChange::Show)
        for (const TSqlRow& row :
            connection.Run("SELECT name FROM entries WHERE upload_id = $1 AND score > 0", { id }))
            keys.insert(SameNameKey(row[0].value_or("")));
    if (change == TTableChange::Remove) {
        connection.Run("DELETE FROM entries WHERE upload_id = $1", { id });
        connection.Run("DELETE FROM uploads WHERE id = $1", { id });
    } else if (change == TTableChange::Hide) {
        connection.Run("UPDATE uploads SET state = $1, pending = 0 WHERE id = $2", { UploadHidden, id });
    } else if (!wasShown) {
        // Shown from now on: brought into the best tables like a new upload.
        connection.Run("UPDATE uploads SET state = $1, pending = 1 WHERE id = $2", { UploadShown, id });
    }
    // Comes after the state change, so that Rederive's test for shown uploads passes over this
    // table and does not mark it pending again.
    if (!keys.empty())
        Rederive(connection, keys);
    return true;
}

std::int64_t ReleaseAllHeld(ISqlConnection& connection)
{
    // Counted first, since after the update no row is left in the held state.
    const auto rows = connection.Run("SELECT count(*) FROM uploads WHERE state = $1", { UploadHeld });
    connection.Run(
        "UPDATE uploads SET state = $1, pending = 1 WHERE state = $2", { UploadShown, UploadHeld });
    return rows.empty() ? 0 : ToInt(rows[0][0]);
}

std::int64_t ChangeName(ISqlConnection& connection, const std::string& name, TNameChange change)
{
    const std::string key = SameNameKey(name);
    // Counted before the switch, because Remove deletes the very rows being counted.
    const std::int64_t entries = EntriesOf(connection, key);
    switch (change) {
    case TNameChange::Hide:
        // Hiding a name twice is harmless: the conflict clause keeps the row that is there.
        connection.Run("INSERT INTO hidden_names (name_key, hidden_at) VALUES ($1, 0) ON CONFLICT (name_key) DO NOTHING",
            { key });
        RemoveBest(connection, key);
        break;
    case TNameChange::Show:
        connection.Run("DELETE FROM hidden_names WHERE name_key = $1", { key });
        // Hide took the name off the best tables but kept its entries, and from these its best is
        // made again.
        Rederive(connection, { key });
        break;
    case TNameChange::Remove:
        connection.Run("DELETE FROM entries WHERE name_key = $1 AND upload_id IN (SELECT upload_id FROM ("
                + EntriesOfNamesSql("$1") + ") AS found)",
            { key });
        RemoveBest(connection, key);
        break;
    }
    return entries;
}
