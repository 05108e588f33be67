#include "platform/sqlite/SqliteKeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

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
// Every SQLite file opens with these 16 bytes, inside a header of 100.
constexpr char c_Magic[] = "SQLite format 3";
constexpr std::size_t c_HeaderSize = 100;
constexpr std::size_t c_ReadVersionOffset = 19;
// 1: rollback journal, 2: WAL.
constexpr unsigned char c_KnownFormat = 2;
// Below this much free space a failed write is put down to the full disk.
constexpr std::uintmax_t c_LowSpace = 1 << 20;
constexpr const char* c_DiskFullReason = "the disk is full";
constexpr const char* c_LockedReason =
    "it is locked by another program (a second copy of the game, or a tool with the file open for "
    "writing). Close that program, or choose another file";

// Made on a fresh file only; SQLite keeps this text as the table's definition, which an opened
// file must match exactly: a column added, a NOT NULL or a CHECK elsewhere would refuse our writes.
constexpr const char* c_CreateTable = "CREATE TABLE kv("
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

// Why a file was not opened. A file that is not a store is moved aside and replaced; any other
// failure (a lock, the disk) leaves it where it is. An empty reason: opened.
struct Refusal
{
    bool m_NotAStore = false;
    std::string m_Reason;
    // SQLite's code for the failure, when it came from SQLite.
    int m_Code = SQLITE_OK;
};

// Whether SQLite's last failure is about the file's content (not a database, damaged, a format it
// does not know) rather than about reaching it (a lock, the disk), which a retry may cure. Running
// out of memory on a file of a few pages is the file's doing: its records claim huge sizes.
bool IsDamage(sqlite3* _Db)
{
    switch (sqlite3_errcode(_Db) & 0xff)
    {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_AUTH:
    case SQLITE_INTERRUPT:
    case SQLITE_PROTOCOL:
        return false;
    default:
        return true;
    }
}

// A full disk shows as SQLITE_FULL, or as a plain I/O error when a journal cannot grow.
bool IsDiskFull(int _Code, const std::filesystem::path& _File)
{
    _Code &= 0xff;
    if (_Code == SQLITE_FULL)
        return true;
    if (_Code != SQLITE_IOERR && _Code != SQLITE_CANTOPEN)
        return false;
    std::error_code ignored;
    const std::filesystem::path folder = _File.has_parent_path() ? _File.parent_path() : ".";
    const std::filesystem::space_info space = std::filesystem::space(folder, ignored);
    return !ignored && space.available < c_LowSpace;
}

bool IsLocked(sqlite3* _Db)
{
    const int code = sqlite3_errcode(_Db) & 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

Refusal Damaged(sqlite3* _Db)
{
    return {IsDamage(_Db), sqlite3_errmsg(_Db), sqlite3_extended_errcode(_Db)};
}

// Gives a fresh file the table and the mark in one transaction; an existing file must carry the
// mark. An empty reason when all is well.
Refusal PrepareSchema(sqlite3* _Db)
{
    sqlite3_int64 applicationId = 0;
    sqlite3_int64 objectCount = 0;
    // The first read of the file: a file that is not SQLite fails here.
    if (!QueryInt(_Db, "PRAGMA application_id", applicationId) ||
        !QueryInt(_Db, "SELECT count(*) FROM sqlite_master", objectCount))
        return Damaged(_Db);
    // SQLite opens a file of a newer format read-only (known once the header is read), and every
    // save would then fail.
    const char* file = sqlite3_db_filename(_Db, "main");
    if (sqlite3_db_readonly(_Db, "main") == 1)
        return file && *file && ::access(file, W_OK) != 0
                   ? Refusal{false, "the file is read-only"}
                   : Refusal{true, "it is of a newer format than this game can write"};
    // An empty database marked by another program is still theirs.
    if ((objectCount > 0 || applicationId != 0) && applicationId != c_ApplicationId)
        return {true, "it is a database of another program, not a Bagcheck store"};
    sqlite3_int64 strangers = 0;
    if (!QueryInt(_Db, "SELECT count(*) FROM sqlite_master WHERE type <> 'table' OR name <> 'kv'", strangers))
        return Damaged(_Db);
    // Triggers or views would run on the store's own writes.
    if (strangers > 0)
        return {true, "its tables do not have the store's layout (it holds tables, indexes or triggers the "
                      "store never makes)"};
    if (objectCount > 0)
    {
        std::string definition;
        if (!QueryText(_Db, "SELECT sql FROM sqlite_master WHERE name = 'kv'", definition))
            return Damaged(_Db);
        if (definition != c_CreateTable)
            return {true, "its table does not have the store's layout (other columns or constraints)"};
        return {};
    }

    const std::string markSql = "PRAGMA application_id = " + std::to_string(c_ApplicationId);
    if (Exec(_Db, "BEGIN IMMEDIATE") && Exec(_Db, c_CreateTable) && Exec(_Db, markSql.c_str()) &&
        Exec(_Db, "COMMIT"))
        return {};
    Refusal refusal = Damaged(_Db);
    Exec(_Db, "ROLLBACK");
    return refusal;
}

// A file cut short or with a damaged page opens fine and fails only where the damage is read, so
// every page is looked at once, while the store is small.
Refusal CheckPages(sqlite3* _Db)
{
    std::string verdict;
    // The full check, not quick_check: only it sees keys out of order, which would file new writes
    // where reads never find them.
    if (!QueryText(_Db, "PRAGMA integrity_check", verdict))
        return Damaged(_Db);
    if (verdict == "ok")
        return {};
    // The first problem is enough for a one-line warning; a banner line naming the database may
    // come before it.
    std::string first = verdict;
    if (first.rfind("***", 0) == 0 && first.find('\n') != std::string::npos)
        first.erase(0, first.find('\n') + 1);
    first.erase(std::min(first.find('\n'), first.size()));
    return {true, "its pages are damaged: " + first};
}

// WAL keeps readers and the writer apart; FULL makes each commit reach the disk before it returns.
Refusal SetDurability(sqlite3* _Db, const std::filesystem::path& _File, bool _InMemory)
{
    std::string journalMode;
    if (!QueryText(_Db, "PRAGMA journal_mode = WAL", journalMode))
        return Damaged(_Db);
    sqlite3_int64 synchronous = 0;
    if (!Exec(_Db, "PRAGMA synchronous = FULL") || !QueryInt(_Db, "PRAGMA synchronous", synchronous))
        return Damaged(_Db);
    if (synchronous != c_SynchronousFull)
        return {false, "SQLite refused synchronous=FULL"};
    // Some file systems (network shares) cannot share WAL memory; the rollback journal with
    // synchronous=FULL is still durable, only slower.
    if (!_InMemory && journalMode != "wal")
        engine::Log::Warning("The store " + _File.string() + " runs in journal mode \"" + journalMode +
                             "\" because its file system does not support WAL; saving will be slower.");
    return {};
}

void KeepFilesOnClose(sqlite3* _Db, bool _Keep)
{
    sqlite3_db_config(_Db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, _Keep ? 1 : 0, nullptr);
    int persist = _Keep ? 1 : 0;
    sqlite3_file_control(_Db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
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
    if (_Reason == c_DiskFullReason)
        return "Cannot open the store " + _File.string() + ": " + _Reason +
               ". Free some space on it, or choose a file on another disk.";
    if (_Reason == c_LockedReason)
        return "Cannot open the store " + _File.string() + ": " + _Reason + ".";
    return "Cannot open the store " + _File.string() + ": " + _Reason +
           ". Move the file away or choose another one.";
}

std::filesystem::path WithSuffix(const std::filesystem::path& _File, const std::string& _Suffix)
{
    return std::filesystem::path(_File.string() + _Suffix);
}

bool Exists(const std::filesystem::path& _File)
{
    std::error_code ignored;
    return std::filesystem::symlink_status(_File, ignored).type() != std::filesystem::file_type::not_found;
}

// Files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* c_Companions[] = {"-wal", "-journal", "-shm"};

// A name beside _File that nothing holds yet: "<file>.bad-YYYYMMDD-HHMMSS", then "-2", "-3"...
std::filesystem::path AsideName(const std::filesystem::path& _File)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = _File.string() + ".bad-" + stamp;
    std::filesystem::path candidate(base);
    for (int n = 2;; ++n)
    {
        bool taken = Exists(candidate);
        for (const char* suffix : c_Companions)
            taken = taken || Exists(WithSuffix(candidate, suffix));
        if (!taken)
            return candidate;
        candidate = base + "-" + std::to_string(n);
    }
}

// Moves the file (or whatever holds its name) and its companions to a fresh name beside it; the
// new name, or an empty path with the reason in _Error.
std::filesystem::path MoveAside(const std::filesystem::path& _File, std::string& _Error)
{
    const std::filesystem::path aside = AsideName(_File);
    std::error_code code;
    std::filesystem::rename(_File, aside, code);
    if (code)
    {
        _Error = "it is not a store and cannot be moved aside (" + code.message() + ")";
        return {};
    }
    for (const char* suffix : c_Companions)
        if (Exists(WithSuffix(_File, suffix)))
            std::filesystem::rename(WithSuffix(_File, suffix), WithSuffix(aside, suffix), code);
    return aside;
}

// Why the thing at _File can never be a store, before SQLite is asked: empty when it may be one.
std::string CheckKind(const std::filesystem::path& _File)
{
    std::error_code code;
    const std::filesystem::file_status status = std::filesystem::status(_File, code);
    if (std::filesystem::is_directory(status))
        return "a folder is in its place";
    if (status.type() != std::filesystem::file_type::regular)
        return "it is not a regular file";
    // The store is created whole under another name, so an empty file was never one.
    if (std::filesystem::file_size(_File, code) == 0 && !code)
        return "the file is empty";
    // Looked at before SQLite opens it, because SQLite would clear journals it finds beside a file
    // it cannot read.
    std::ifstream in(_File, std::ios::binary);
    char header[c_HeaderSize] = {};
    in.read(header, c_HeaderSize);
    const auto read = static_cast<std::size_t>(in.gcount());
    const std::size_t compared = std::min(read, sizeof c_Magic);
    if (std::string_view(header, compared) != std::string_view(c_Magic, compared))
        return "it is not an SQLite database";
    if (read < c_HeaderSize)
        return "the file is cut short";
    // Byte 19 is the format version needed to read the file; SQLite would only call a newer one
    // "not a database".
    if (static_cast<unsigned char>(header[c_ReadVersionOffset]) > c_KnownFormat)
        return "it is of a newer format than this game can read";
    return {};
}

// Makes the directory entry of a new file reach the disk, as the file's own content does.
void SyncFolder(const std::filesystem::path& _File)
{
    const std::filesystem::path folder = _File.has_parent_path() ? _File.parent_path() : ".";
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}
void RemoveWithCompanions(const std::filesystem::path& _File)
{
    std::error_code ignored;
    std::filesystem::remove(_File, ignored);
    for (const char* suffix : c_Companions)
        std::filesystem::remove(WithSuffix(_File, suffix), ignored);
}

// The process that made "<file>.new-<pid>" (or one of its companions) when it still runs: it may be
// creating the store right now.
bool MakerRuns(const std::string& _Pid)
{
    pid_t pid = 0;
    for (const char digit : _Pid)
    {
        if (digit < '0' || digit > '9' || pid > 100000000)
            return true;
        pid = pid * 10 + (digit - '0');
    }
    if (pid <= 0 || pid == ::getpid())
        return pid > 0;
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// A kill during the very first start leaves the half-made store under its temporary name for ever;
// those whose maker is gone are removed.
void RemoveAbandonedCreations(const std::filesystem::path& _File)
{
    const std::filesystem::path folder = _File.has_parent_path() ? _File.parent_path() : ".";
    const std::string prefix = _File.filename().string() + ".new-";
    std::error_code code;
    std::vector<std::filesystem::path> abandoned;
    for (std::filesystem::directory_iterator entry(folder, code), end; !code && entry != end;
         entry.increment(code))
    {
        const std::string name = entry->path().filename().string();
        if (name.rfind(prefix, 0) != 0)
            continue;
        std::string pid = name.substr(prefix.size());
        for (const char* suffix : c_Companions)
            if (pid.size() > std::strlen(suffix) && pid.ends_with(suffix))
                pid.erase(pid.size() - std::strlen(suffix));
        if (!MakerRuns(pid))
            abandoned.push_back(entry->path());
    }
    for (const std::filesystem::path& file : abandoned)
        std::filesystem::remove(file, code);
}

// Builds a fresh store under a temporary name and gives it its real name only once it is whole, so
// that a crash during the first start never leaves a half-made file in the store's place. Empty
// when the file exists afterwards, else the reason.
std::string CreateFresh(const std::filesystem::path& _File)
{
    const std::filesystem::path temp = WithSuffix(_File, ".new-" + std::to_string(::getpid()));
    RemoveWithCompanions(temp);
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(temp.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Refusal refusal;
    if (rc != SQLITE_OK)
        refusal = {false, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), rc};
    else if (!Exec(db, "PRAGMA synchronous = FULL"))
        refusal = Damaged(db);
    else
        refusal = PrepareSchema(db);
    std::string reason = refusal.m_Reason;
    if (!reason.empty() && IsDiskFull(refusal.m_Code, _File))
        reason = c_DiskFullReason;
    sqlite3_close_v2(db);
    if (reason.empty())
    {
        // A link never replaces: when another copy of the game made the store first, that one is used.
        std::error_code code;
        std::filesystem::create_hard_link(temp, _File, code);
        if (code && code != std::errc::file_exists && !Exists(_File))
        {
            // File systems without hard links.
            code.clear();
            std::filesystem::rename(temp, _File, code);
        }
        if (code && code != std::errc::file_exists)
            reason = "the store cannot be created (" + code.message() + ")";
        else
            SyncFolder(_File);
    }
    RemoveWithCompanions(temp);
    return reason;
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
    bool notAStore = false;
    std::string reason;
    if (_File == c_MemoryFile)
    {
        std::unique_ptr<SqliteKeyValueStore> store = Connect(_File, true, notAStore, reason);
        error = store ? std::string() : OpenFailure(_File, reason);
        return store;
    }
    error = PrepareLocation(_File);
    if (!error.empty())
        return nullptr;
    RemoveAbandonedCreations(_File);

    bool movedAside = false;
    for (;;)
    {
        std::unique_ptr<SqliteKeyValueStore> store = OpenFile(_File, notAStore, reason);
        if (store)
            return store;
        // A fresh store that still fails is not the user's file's fault: nothing more is moved.
        if (!notAStore || movedAside)
            break;
        const std::filesystem::path aside = MoveAside(_File, reason);
        if (aside.empty())
            break;
        movedAside = true;
        engine::Log::Warning("The progress file " + _File.string() + " is not a Bagcheck store (" + reason +
                             "); it was moved to " + aside.string() + " and a fresh store was started.");
    }
    error = OpenFailure(_File, reason);
    return nullptr;
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::OpenFile(const std::filesystem::path& _File,
                                                                   bool& _NotAStore, std::string& _Reason)
{
    _NotAStore = false;
    if (!Exists(_File))
    {
        _Reason = CreateFresh(_File);
        if (!_Reason.empty())
            return nullptr;
    }
    _Reason = CheckKind(_File);
    if (!_Reason.empty())
    {
        _NotAStore = true;
        return nullptr;
    }
    std::vector<std::filesystem::path> absent;
    for (const char* suffix : c_Companions)
        if (!Exists(WithSuffix(_File, suffix)))
            absent.push_back(WithSuffix(_File, suffix));
    std::unique_ptr<SqliteKeyValueStore> store = Connect(_File, false, _NotAStore, _Reason);
    // The companions the checks made (an empty log, its index) do not go aside with a refused file.
    if (!store && _NotAStore)
        for (const std::filesystem::path& made : absent)
        {
            std::error_code ignored;
            std::filesystem::remove(made, ignored);
        }
    return store;
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Connect(const std::filesystem::path& _File,
                                                                  bool _InMemory, bool& _NotAStore,
                                                                  std::string& _Reason)
{
    sqlite3* db = nullptr;
    // An existing file only: a name that vanished meanwhile must not become a new empty store here.
    const int flags = SQLITE_OPEN_READWRITE | (_InMemory ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(_File.string().c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK)
    {
        _NotAStore = false;
        _Reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return nullptr;
    }
    // From here the store owns the connection and closes it on every early return.
    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(db, _File));
    sqlite3_busy_timeout(db, c_BusyTimeoutMs);
    // Until the file is accepted, closing must leave it and its companions as they were: neither
    // copy a -wal into it (another database's log would overwrite the player's pages) nor delete it.
    KeepFilesOnClose(db, true);

    // Every check before the first write (the journal mode), so that a refused file is left as it was.
    Refusal refusal = PrepareSchema(db);
    if (refusal.m_Reason.empty())
        refusal = CheckPages(db);
    if (refusal.m_Reason.empty() && !store->PrepareStatements(&refusal.m_Reason))
    {
        // A missing table or column: an older or foreign layout.
        refusal.m_NotAStore = IsDamage(db);
        if (refusal.m_NotAStore)
            refusal.m_Reason = "its table does not have the store's layout (" + refusal.m_Reason + ")";
    }
    if (refusal.m_Reason.empty())
        refusal = SetDurability(db, _File, _InMemory);
    // A writer that holds the file would make every save wait and fail: it is found once, here.
    if (refusal.m_Reason.empty() && !(Exec(db, "BEGIN IMMEDIATE") && Exec(db, "ROLLBACK")))
        refusal = Damaged(db);
    if (IsLocked(db) && !refusal.m_Reason.empty())
        refusal = {false, c_LockedReason};
    else if (!refusal.m_Reason.empty() && !refusal.m_NotAStore && IsDiskFull(refusal.m_Code, _File))
        refusal = {false, c_DiskFullReason};
    _NotAStore = refusal.m_NotAStore;
    _Reason = refusal.m_Reason;
    if (!_Reason.empty())
        return nullptr;
    KeepFilesOnClose(db, false);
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

std::string SqliteKeyValueStore::WriteFailure() const
{
    return IsDiskFull(sqlite3_extended_errcode(m_Db), m_File) ? c_DiskFullReason : sqlite3_errmsg(m_Db);
}

void SqliteKeyValueStore::BeginScope()
{
    if (m_ScopeDepth++ > 0)
        return;
    // IMMEDIATE takes the write lock now, so that no write of the scope can meet another writer.
    m_InTransaction = Exec(m_Db, "BEGIN IMMEDIATE");
    if (!m_InTransaction)
        engine::Log::Error("Could not start a transaction on the store " + m_File.string() + ": " +
                           sqlite3_errmsg(m_Db) + ". The next values are saved one by one.");
}

void SqliteKeyValueStore::EndScope()
{
    if (m_ScopeDepth == 0)
    {
        engine::Log::Error("SqliteKeyValueStore: a store scope ended that was never begun.");
        return;
    }
    if (--m_ScopeDepth > 0 || !m_InTransaction)
        return;
    m_InTransaction = false;
    if (Exec(m_Db, "COMMIT"))
        return;
    engine::Log::Error("Could not save the last action to the store " + m_File.string() + ": " +
                       WriteFailure() + ". The game goes on, but this progress may be lost.");
    // A failed COMMIT may leave the transaction open, and with it the lock.
    if (!sqlite3_get_autocommit(m_Db))
        Exec(m_Db, "ROLLBACK");
}

void SqliteKeyValueStore::FinishWrite(sqlite3_stmt* _Statement, int _BindResult, std::string_view _Key)
{
    // Outside an explicit transaction the statement commits, synced, before step returns.
    int rc = _BindResult == SQLITE_OK ? sqlite3_step(_Statement) : _BindResult;
    if (rc != SQLITE_DONE)
        engine::Log::Error("Could not save \"" + std::string(_Key) + "\" to the store " + m_File.string() +
                           ": " + WriteFailure() + ". The game goes on, but this progress may be lost.");
}

} // namespace platform
