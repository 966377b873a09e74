/*
 * Runs SQL on PostgreSQL over one libpq connection, which the object opens when constructed and
 * closes when destroyed. Statements with parameters are prepared once, remembered by their text
 * and then executed by name, while scripts go to the server as plain text. A failed statement
 * becomes a TSqlError whose fault, taken from the SQLSTATE, tells callers whether another try can
 * help. No lock guards the connection or the statement map, so one thread at a time may use an
 * object.
 */
#include "postgresdb.h"

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string_view>

namespace {

using TPgResult = std::unique_ptr<PGresult, decltype(&PQclear)>;

// The result's own message comes first; without a result, or when that message is empty, the
// connection's last error is used.
std::string ErrorText(const PGconn* connection, const PGresult* result)
{
    std::string text = result ? PQresultErrorMessage(result) : "";
    if (text.empty())
        text = PQerrorMessage(connection);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text.empty() ? "unknown error" : text;
}

// A statement the server answered with an error of the statement itself;
// errors of the connection, of resources, of the server's state, and lost
// transaction races depend on the moment.
TSqlFault FaultOf(const PGconn* connection, const PGresult* result)
{
    if (!result || PQstatus(connection) != CONNECTION_OK)
        return TSqlFault::Unavailable;
    const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    if (!state)
        return TSqlFault::Unavailable;
    // The first two characters of an SQLSTATE are its class: "23505" (a duplicate key) gives "23",
    // which is not listed below, so Refused; "40001" (a serialization failure) gives "40", so
    // Unavailable.
    const std::string_view category(state, std::min<std::size_t>(2, std::char_traits<char>::length(state)));
    for (const std::string_view moment : { "08", "40", "53", "55", "57", "58", "XX" })
        if (category == moment)
            return TSqlFault::Unavailable;
    return TSqlFault::Refused;
}

bool Succeeded(const PGresult* result)
{
    const ExecStatusType status = PQresultStatus(result);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

} // namespace

TResult CheckConnectionString(const std::string& connectionString)
{
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(connectionString.c_str(), &error);
    if (!options) {
        std::string message = error ? error : "out of memory";
        PQfreemem(error);
        while (!message.empty() && message.back() == '\n')
            message.pop_back();
        return TResult::Failure("not a PostgreSQL connection string: " + message);
    }
    bool password = false;
    for (const PQconninfoOption* option = options; option->keyword; ++option)
        if (std::string_view(option->keyword) == "password" && option->val && *option->val)
            password = true;
    PQconninfoFree(options);
    if (password)
        return TResult::Failure(
            "the connection string carries a password, which every user of this machine could read; "
            "give it in PGPASSWORD, in a password file (PGPASSFILE, ~/.pgpass) or in a service file "
            "(PGSERVICEFILE, service=NAME)");
    return TResult::Success();
}

TPostgresConnection::TPostgresConnection(const std::string& connectionString)
    : Connection(PQconnectdb(connectionString.c_str()))
{
    if (!Connection || PQstatus(Connection) != CONNECTION_OK) {
        // The text is copied before PQfinish frees the connection that holds it; libpq wants
        // PQfinish even after a failed connect.
        const std::string message = Connection ? ErrorText(Connection, nullptr) : "out of memory";
        PQfinish(Connection);
        Connection = nullptr;
        throw TSqlError("cannot connect to PostgreSQL: " + message);
    }
    // Notices (such as "relation already exists, skipping") are not the log's business.
    PQsetNoticeProcessor(
        Connection, [](void*, const char*) {}, nullptr);
    // The site's tables and indexes are read from memory far more than from
    // the disk: random reads priced as such let the planner walk the rank
    // index for a count of the names ahead of one, rather than read the table.
    RunScript("SET client_min_messages = warning; SET random_page_cost = 1.1");
}

TPostgresConnection::~TPostgresConnection()
{
    PQfinish(Connection);
}

bool TPostgresConnection::Healthy() const
{
    return Connection && PQstatus(Connection) == CONNECTION_OK;
}

// Names count up from "s0" by the map's size, which gives no name twice because entries are not
// erased. A statement is entered only after the server accepted it, so a failed one is prepared
// afresh next time. The returned reference stays valid while the map grows.
const std::string& TPostgresConnection::Prepared(const std::string& sql)
{
    if (const auto found = Statements.find(sql); found != Statements.end())
        return found->second;
    const std::string name = "s" + std::to_string(Statements.size());
    TPgResult result(PQprepare(Connection, name.c_str(), sql.c_str(), 0, nullptr), &PQclear);
    if (!result || !Succeeded(result.get()))
        throw TSqlError(ErrorText(Connection, result.get()), FaultOf(Connection, result.get()));
    return Statements.emplace(sql, name).first->second;
}

std::vector<TSqlRow> TPostgresConnection::Run(std::string_view sql, const std::vector<TSqlValue>& parameters)
{
    if (!Healthy())
        throw TSqlError("the connection to PostgreSQL is lost");
    // libpq is handed bare pointers into these strings, so the vector has its full size from the
    // start and must not change until the statement has run.
    std::vector<std::string> texts(parameters.size());
    std::vector<const char*> values(parameters.size(), nullptr);
    std::vector<int> lengths(parameters.size(), 0);
    std::vector<int> formats(parameters.size(), 0);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const TSqlValue& value = parameters[i];
        // The pointer stays null, which libpq sends as SQL NULL; an empty string has a non-null
        // pointer and arrives as an empty string.
        if (std::holds_alternative<std::nullptr_t>(value))
            continue;
        if (const auto* number = std::get_if<std::int64_t>(&value))
            texts[i] = std::to_string(*number);
        else if (const auto* text = std::get_if<std::string>(&value))
            texts[i] = *text;
        else {
            // Bytes go in binary form, so any byte (NUL included) arrives as it is.
            texts[i] = std::get<TSqlBytes>(value).Bytes;
            formats[i] = 1;
        }
        values[i] = texts[i].data();
        lengths[i] = static_cast<int>(texts[i].size());
    }
    const std::string& name = Prepared(std::string(sql));
    TPgResult result(PQexecPrepared(Connection, name.c_str(), static_cast<int>(parameters.size()),
                       values.data(), lengths.data(), formats.data(), 0),
        &PQclear);
    if (!result || !Succeeded(result.get()))
        throw TSqlError(ErrorText(Connection, result.get()), FaultOf(Connection, result.get()));
    std::vector<TSqlRow> rows;
    const int count = PQntuples(result.get());
    const int columns = PQnfields(result.get());
    for (int r = 0; r < count; ++r) {
        TSqlRow row;
        for (int c = 0; c < columns; ++c) {
            if (PQgetisnull(result.get(), r, c)) {
                row.emplace_back(std::nullopt);
                continue;
            }
            const char* text = PQgetvalue(result.get(), r, c);
            if (PQftype(result.get(), c) == 17) { // bytea comes back as "\x" and hex digits
                std::size_t length = 0;
                std::unique_ptr<unsigned char, decltype(&PQfreemem)> bytes(
                    PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &length), &PQfreemem);
                if (!bytes)
                    throw TSqlError("out of memory");
                row.emplace_back(std::string(reinterpret_cast<const char*>(bytes.get()), length));
            } else {
                row.emplace_back(
                    std::string(text, static_cast<std::size_t>(PQgetlength(result.get(), r, c))));
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// PQexec takes several statements in one string, which a prepared statement cannot, so schema
// steps can run through here. Rows they return are dropped, and an error in one statement stops
// those after it.
void TPostgresConnection::RunScript(std::string_view sql)
{
    if (!Healthy())
        throw TSqlError("the connection to PostgreSQL is lost");
    TPgResult result(PQexec(Connection, std::string(sql).c_str()), &PQclear);
    if (!result || !Succeeded(result.get()))
        throw TSqlError(ErrorText(Connection, result.get()), FaultOf(Connection, result.get()));
}

// LISTEN takes no parameters, so the channel becomes part of the SQL and must be a plain
// identifier. Unquoted, it is folded to lower case, whereas pg_notify takes its channel as given:
// only a lower-case name matches on both sides.
bool TPostgresConnection::Listen(std::string_view channel)
{
    RunScript("LISTEN " + std::string(channel));
    return true;
}

std::vector<std::string> TPostgresConnection::WaitForNotices(std::chrono::milliseconds timeout)
{
    // Notices that came with the answer to an earlier statement are already read.
    std::vector<std::string> payloads;
    const auto take = [&] {
        while (PGnotify* notice = PQnotifies(Connection)) {
            payloads.emplace_back(notice->extra);
            PQfreemem(notice);
        }
    };
    if (!Healthy())
        throw TSqlError("the connection to PostgreSQL is lost");
    take();
    if (!payloads.empty())
        return payloads;
    // Polling waits for new bytes on the socket, so notices libpq already holds had to be taken
    // first. A timeout or an interrupting signal is no error and normally gives an empty list.
    pollfd socket { PQsocket(Connection), POLLIN, 0 };
    const int ready = ::poll(&socket, 1, static_cast<int>(timeout.count()));
    if (ready < 0 && errno != EINTR)
        throw TSqlError("cannot wait for PostgreSQL's notices");
    // PQnotifies does not read the socket, so PQconsumeInput must fetch the bytes before the
    // second take. A connection closed by the server also makes the socket readable and is noticed
    // here.
    if (ready > 0 && (PQconsumeInput(Connection) == 0 || !Healthy()))
        throw TSqlError(ErrorText(Connection, nullptr));
    take();
    return payloads;
}
