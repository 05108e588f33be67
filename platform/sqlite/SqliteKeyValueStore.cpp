#include "platform/sqlite/SqliteKeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"

#include <sqlite3.h>

#include <limits>
#include <utility>

namespace platform
{

namespace
{
// "BAGC": marks a file as ours, so that a database of another program is refused, not written to.
constexpr int32_t c_ApplicationId = 0x42414743;
// Only another process on the same file (a second copy of the game, a tool) ever holds the lock.
constexpr int c_BusyTimeoutMs = 1000;
constexpr int c_SynchronousFull = 2;
constexpr const char* c_MemoryFile = ":memory:";

constexpr const char* c_CreateTable = "CREATE TABLE IF NOT EXISTS kv("
                                      "key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT"
                                      ") WITHOUT ROWID";
constexpr const char* c_SelectRow = "SELECT int_value, text_value FROM kv WHERE key = ?1";
constexpr const char* c_WriteInt =
    "INSERT OR REPLACE INTO kv(key, int_value, text_value) VALUES(?1, ?2, NULL)";
constexpr const char* c_WriteText =
    "INSERT OR REPLACE INTO kv(key, int_value, text_value) VALUES(?1, NULL, ?2)";

// Resets a statement when the call that used it ends, so that no read keeps a snapshot open and
// no bound view outlives its text.
class StatementReset
{
public:
    explicit StatementReset(sqlite3_stmt* _Statement) : m_Statement(_Statement) {}
    ~StatementReset()
    {
        sqlite3_reset(m_Statement);
        sqlite3_clear_bindings(m_Statement);
    }
    StatementReset(const StatementReset&) = delete;
    StatementReset& operator=(const StatementReset&) = delete;

private:
    sqlite3_stmt* m_Statement;
};

// Bound without a copy: the statement is stepped and reset before the call returns. A null
// pointer would bind SQL NULL, so an empty view is bound as an empty text.
int BindText(sqlite3_stmt* _Statement, int _Index, std::string_view _Text)
{
    const char* data = _Text.data() ? _Text.data() : "";
    return sqlite3_bind_text64(_Statement, _Index, data, _Text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Runs a statement of fixed text that yields at most one integer; false on any error.
bool QueryInt(sqlite3* _Db, const char* _Sql, sqlite3_int64& _Result)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(_Db, _Sql, -1, &statement, nullptr) != SQLITE_OK)
        return false;
    int rc = sqlite3_step(statement);
    _Result = rc == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
    sqlite3_finalize(statement);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

bool QueryText(sqlite3* _Db, const char* _Sql, std::string& _Result)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(_Db, _Sql, -1, &statement, nullptr) != SQLITE_OK)
        return false;
    int rc = sqlite3_step(statement);
    const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(statement, 0) : nullptr;
    _Result = text ? reinterpret_cast<const char*>(text) : "";
    sqlite3_finalize(statement);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

bool Exec(sqlite3* _Db, const char* _Sql)
{
    return sqlite3_exec(_Db, _Sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Gives a fresh file the table and the mark in one transaction; an existing file must carry the
// mark. An empty string when all is well, else the reason.
std::string PrepareSchema(sqlite3* _Db)
{
    sqlite3_int64 applicationId = 0;
    sqlite3_int64 objectCount = 0;
    // The first read of the file: a file that is not SQLite fails here.
    if (!QueryInt(_Db, "PRAGMA application_id", applicationId) ||
        !QueryInt(_Db, "SELECT count(*) FROM sqlite_master", objectCount))
        return sqlite3_errmsg(_Db);
    if (objectCount > 0 && applicationId != c_ApplicationId)
        return "it is a database of another program, not a Bagcheck store";
    if (objectCount > 0)
        return {};

    const std::string markSql = "PRAGMA application_id = " + std::to_string(c_ApplicationId);
    if (Exec(_Db, "BEGIN IMMEDIATE") && Exec(_Db, c_CreateTable) && Exec(_Db, markSql.c_str()) &&
        Exec(_Db, "COMMIT"))
        return {};
    std::string reason = sqlite3_errmsg(_Db);
    Exec(_Db, "ROLLBACK");
    return reason;
}

// WAL keeps readers and the writer apart; FULL makes each commit reach the disk before it returns.
std::string SetDurability(sqlite3* _Db, const std::filesystem::path& _File, bool _InMemory)
{
    std::string journalMode;
    if (!QueryText(_Db, "PRAGMA journal_mode = WAL", journalMode))
        return sqlite3_errmsg(_Db);
    sqlite3_int64 synchronous = 0;
    if (!Exec(_Db, "PRAGMA synchronous = FULL") || !QueryInt(_Db, "PRAGMA synchronous", synchronous))
        return sqlite3_errmsg(_Db);
    if (synchronous != c_SynchronousFull)
        return "SQLite refused synchronous=FULL";
    // Some file systems (network shares) cannot share WAL memory; the rollback journal with
    // synchronous=FULL is still durable, only slower.
    if (!_InMemory && journalMode != "wal")
        engine::Log::Warning("The store " + _File.string() + " runs in journal mode \"" + journalMode +
                             "\" because its file system does not support WAL; saving will be slower.");
    return {};
}

// Refuses the empty path (SQLite would quietly open a throw-away database) and makes the folder.
std::string PrepareLocation(const std::filesystem::path& _File)
{
    if (_File.empty())
        return "Cannot open the store: no file was given. Pass a file, or \":memory:\" for a store kept in "
               "memory.";
    std::string folderError;
    if (_File.has_parent_path() && !engine::DataFolder::EnsureExists(_File.parent_path(), &folderError))
        return "Cannot open the store " + _File.string() + ": " + folderError;
    return {};
}

std::string OpenFailure(const std::filesystem::path& _File, const std::string& _Reason)
{
    return "Cannot open the store " + _File.string() + ": " + _Reason +
           ". Move the file away or choose another one.";
}
} // namespace

void SqliteKeyValueStore::StatementDeleter::operator()(sqlite3_stmt* _Statement) const
{
    sqlite3_finalize(_Statement);
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::filesystem::path& _File,
                                                               std::string* _Error)
{
    std::string ignored;
    std::string& error = _Error ? *_Error : ignored;
    const bool inMemory = _File == c_MemoryFile;
    error = inMemory ? std::string() : PrepareLocation(_File);
    if (!error.empty())
        return nullptr;

    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(_File.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
    {
        error = OpenFailure(_File, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        return nullptr;
    }
    // From here the store owns the connection and closes it on every early return.
    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(db, _File));
    sqlite3_busy_timeout(db, c_BusyTimeoutMs);

    std::string reason = PrepareSchema(db);
    if (reason.empty())
        reason = SetDurability(db, _File, inMemory);
    if (reason.empty() && !store->PrepareStatements(&reason))
        reason = "its table does not have the store's layout (" + reason + ")";
    if (!reason.empty())
    {
        error = OpenFailure(_File, reason);
        return nullptr;
    }
    return store;
}

std::filesystem::path SqliteKeyValueStore::DefaultFile()
{
    return engine::DataFolder::Default() / "progress.db";
}

SqliteKeyValueStore::SqliteKeyValueStore(sqlite3* _Db, std::filesystem::path _File)
    : m_Db(_Db), m_File(std::move(_File))
{
}

SqliteKeyValueStore::~SqliteKeyValueStore()
{
    m_Select.reset();
    m_WriteInt.reset();
    m_WriteText.reset();
    sqlite3_close_v2(m_Db);
}

bool SqliteKeyValueStore::PrepareStatements(std::string* _Error)
{
    const std::pair<Statement*, const char*> statements[] = {
        {&m_Select, c_SelectRow}, {&m_WriteInt, c_WriteInt}, {&m_WriteText, c_WriteText}};
    for (const auto& [statement, sql] : statements)
    {
        sqlite3_stmt* prepared = nullptr;
        if (sqlite3_prepare_v3(m_Db, sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr) != SQLITE_OK)
        {
            *_Error = sqlite3_errmsg(m_Db);
            return false;
        }
        statement->reset(prepared);
    }
    return true;
}

bool SqliteKeyValueStore::FindRow(std::string_view _Key) const
{
    int rc = BindText(m_Select.get(), 1, _Key);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(m_Select.get());
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        engine::Log::Error("Could not read \"" + std::string(_Key) + "\" from the store " + m_File.string() +
                           ": " + sqlite3_errmsg(m_Db) + ". Using its default value.");
    return false;
}

bool SqliteKeyValueStore::HasKey(std::string_view _Key) const
{
    StatementReset reset(m_Select.get());
    return FindRow(_Key);
}

int32_t SqliteKeyValueStore::GetInt(std::string_view _Key, int32_t _Default) const
{
    StatementReset reset(m_Select.get());
    if (!FindRow(_Key) || sqlite3_column_type(m_Select.get(), 0) != SQLITE_INTEGER)
        return _Default;
    sqlite3_int64 value = sqlite3_column_int64(m_Select.get(), 0);
    // Only a hand-edited file holds a wider integer; it is not a value the game wrote.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return _Default;
    return static_cast<int32_t>(value);
}

std::string SqliteKeyValueStore::GetString(std::string_view _Key, std::string_view _Default) const
{
    StatementReset reset(m_Select.get());
    if (!FindRow(_Key) || sqlite3_column_type(m_Select.get(), 1) != SQLITE_TEXT)
        return std::string(_Default);
    const unsigned char* text = sqlite3_column_text(m_Select.get(), 1);
    if (!text)
        return std::string(_Default);
    int size = sqlite3_column_bytes(m_Select.get(), 1);
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
}

void SqliteKeyValueStore::SetInt(std::string_view _Key, int32_t _Value)
{
    sqlite3_stmt* statement = m_WriteInt.get();
    StatementReset reset(statement);
    int rc = BindText(statement, 1, _Key);
    if (rc == SQLITE_OK)
        rc = sqlite3_bind_int(statement, 2, _Value);
    FinishWrite(statement, rc, _Key);
}

void SqliteKeyValueStore::SetString(std::string_view _Key, std::string_view _Value)
{
    sqlite3_stmt* statement = m_WriteText.get();
    StatementReset reset(statement);
    int rc = BindText(statement, 1, _Key);
    if (rc == SQLITE_OK)
        rc = BindText(statement, 2, _Value);
    FinishWrite(statement, rc, _Key);
}

void SqliteKeyValueStore::FinishWrite(sqlite3_stmt* _Statement, int _BindResult, std::string_view _Key)
{
    // Outside an explicit transaction the statement commits, synced, before step returns.
    int rc = _BindResult == SQLITE_OK ? sqlite3_step(_Statement) : _BindResult;
    if (rc != SQLITE_DONE)
        engine::Log::Error("Could not save \"" + std::string(_Key) + "\" to the store " + m_File.string() +
                           ": " + sqlite3_errmsg(m_Db) +
                           ". The game goes on, but this progress may be lost.");
}

} // namespace platform
