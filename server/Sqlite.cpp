/*
 * Wraps SQLite's C calls so that handles are released by destructors and error codes become
 * exceptions. A statement borrows its connection: it is prepared on construction, bound, then
 * stepped, and its columns are read while Step has returned true. Statements and transactions must
 * be destroyed before their connection.
 */
#include "server/Sqlite.hpp"

#include <sqlite3.h>

#include <stdexcept>

namespace server {

namespace {

[[noreturn]] void Fail(sqlite3* db, const std::string& what)
{
    throw std::runtime_error("database: " + what + ": " + (db != nullptr ? sqlite3_errmsg(db) : "out of memory"));
}

}  // namespace

SqliteConnection::SqliteConnection(const std::filesystem::path& file)
{
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(file.c_str(), &_db, flags, nullptr) != SQLITE_OK) {
        // The message is copied first because it belongs to the handle. SQLite usually hands out a
        // handle even when opening fails, and the destructor does not run after a throwing
        // constructor, so it is closed here.
        const std::string message = _db != nullptr ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        throw std::runtime_error("database: cannot open " + file.string() + ": " + message);
    }
    sqlite3_extended_result_codes(_db, 1);
}

SqliteConnection::~SqliteConnection()
{
    sqlite3_close(_db);
}

void SqliteConnection::Execute(const char* sql)
{
    if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(_db, sql);
}

std::int64_t SqliteConnection::LastInsertRowId() const
{
    return sqlite3_last_insert_rowid(_db);
}

int SqliteConnection::Changes() const
{
    return sqlite3_changes(_db);
}

SqliteStatement::SqliteStatement(SqliteConnection& connection, const char* sql) : _connection(connection)
{
    if (sqlite3_prepare_v2(connection.Handle(), sql, -1, &_statement, nullptr) != SQLITE_OK) {
        Fail(connection.Handle(), std::string("prepare ") + sql);
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(_statement);
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value)
{
    if (sqlite3_bind_int64(_statement, index, value) != SQLITE_OK) Fail(_connection.Handle(), "bind");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double value)
{
    if (sqlite3_bind_double(_statement, index, value) != SQLITE_OK) Fail(_connection.Handle(), "bind");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view value)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may end before Step.
    if (sqlite3_bind_text64(_statement, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8) !=
        SQLITE_OK) {
        Fail(_connection.Handle(), "bind");
    }
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, const std::optional<std::string>& value)
{
    return value ? Bind(index, std::string_view(*value)) : BindNull(index);
}

SqliteStatement& SqliteStatement::BindNull(int index)
{
    if (sqlite3_bind_null(_statement, index) != SQLITE_OK) Fail(_connection.Handle(), "bind");
    return *this;
}

void SqliteStatement::Reset()
{
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
}

// A statement that changes data does its work here and returns false.
bool SqliteStatement::Step()
{
    const int rc = sqlite3_step(_statement);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Copied before the reset, which may change the connection's error state.
    const std::string message = sqlite3_errmsg(_connection.Handle());
    sqlite3_reset(_statement);
    // Extended codes keep the basic code in the low byte: a unique violation is 2067, and 2067 &
    // 0xFF is 19, SQLITE_CONSTRAINT.
    if ((rc & 0xFF) == SQLITE_CONSTRAINT) throw SqliteConstraintError("database: constraint: " + message);
    throw std::runtime_error("database: step: " + message);
}

std::int64_t SqliteStatement::Int(int column) const
{
    return sqlite3_column_int64(_statement, column);
}

double SqliteStatement::Real(int column) const
{
    return sqlite3_column_double(_statement, column);
}

std::string SqliteStatement::Text(int column) const
{
    // The text is fetched before its length, since fetching may convert the value and change its
    // byte count. NULL becomes an empty string; OptionalText keeps the two apart.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
    return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_statement, column)))
                           : std::string();
}

std::optional<std::string> SqliteStatement::OptionalText(int column) const
{
    if (sqlite3_column_type(_statement, column) == SQLITE_NULL) return std::nullopt;
    return Text(column);
}

std::optional<std::int64_t> SqliteStatement::OptionalInt(int column) const
{
    if (sqlite3_column_type(_statement, column) == SQLITE_NULL) return std::nullopt;
    return Int(column);
}

SqliteTransaction::SqliteTransaction(SqliteConnection& connection) : _connection(connection)
{
    // Takes the write lock at once, so what the transaction reads cannot be changed by another
    // connection before it writes. Transactions do not nest: a second BEGIN throws.
    _connection.Execute("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction()
{
    // Calls SQLite directly and ignores the result, because Execute could throw out of a
    // destructor.
    if (!_done) sqlite3_exec(_connection.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteTransaction::Commit()
{
    _connection.Execute("COMMIT");
    // Set only after COMMIT succeeded; if it throws, the destructor still rolls back.
    _done = true;
}

}  // namespace server
