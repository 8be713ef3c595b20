#pragma once

// A thin RAII layer over SQLite: a connection, prepared statements with bound parameters
// (outside text never becomes part of SQL) and a transaction that rolls back unless committed.
// Database failures are not caused by requests, so they throw std::runtime_error.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class SqliteConnection {
public:
    explicit SqliteConnection(const std::filesystem::path& file);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Runs SQL text without parameters (schema, pragmas, transaction control).
    void Execute(const char* sql);

    std::int64_t LastInsertRowId() const;
    int Changes() const;
    sqlite3* Handle() const { return _db; }

private:
    sqlite3* _db = nullptr;
};

class SqliteStatement {
public:
    SqliteStatement(SqliteConnection& connection, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters are numbered from 1.
    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, double value);
    SqliteStatement& Bind(int index, std::string_view value);
    SqliteStatement& Bind(int index, const std::optional<std::string>& value);
    SqliteStatement& BindNull(int index);
    // Ready to run again: no row in progress, no values bound.
    void Reset();

    // Advances to the next row; false when there is none. A constraint violation throws
    // SqliteConstraintError so that callers can retry with new random values.
    bool Step();

    // Columns are numbered from 0.
    std::int64_t Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    std::optional<std::string> OptionalText(int column) const;
    std::optional<std::int64_t> OptionalInt(int column) const;

private:
    SqliteConnection& _connection;
    sqlite3_stmt* _statement = nullptr;
};

class SqliteConstraintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// BEGIN IMMEDIATE on construction; ROLLBACK on destruction unless Commit was called.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteConnection& connection);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void Commit();

private:
    SqliteConnection& _connection;
    bool _done = false;
};

}  // namespace server
