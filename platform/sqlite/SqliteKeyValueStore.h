#pragma once

#include "engine/store/IKeyValueStore.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform
{

// The desktop store: one SQLite file holding one table,
//   kv(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT)
// where an integer entry has text_value NULL and a text entry has int_value NULL. The file is
// marked with its own application_id so that a database of another program is never written to.
// It runs in WAL mode with synchronous=FULL. A write outside a scope is its own committed
// transaction, so a value survives a crash or power cut once Set returns; a scope is one
// transaction, committed when the outermost scope ends. A failed write logs one error line and
// the game goes on; a failed or odd read (a hand-edited file) yields the default.
//
// A file in the store's place that is not a store (cut short, damaged, empty, another program's
// database, an older layout, a folder) is never written to: Open renames it beside itself to
// "<file>.bad-YYYYMMDD-HHMMSS" with its SQLite companions, logs one warning naming the new name,
// and starts a fresh store. A file it cannot read for other reasons (locked, the disk) is left
// alone and Open fails.
class SqliteKeyValueStore : public engine::IKeyValueStore
{
public:
    // Opens or creates the store, creating its folder when missing; ":memory:" opens a private
    // store that vanishes with the object. Null, with the reason in _Error, when the file cannot be
    // opened and was not moved aside.
    static std::unique_ptr<SqliteKeyValueStore> Open(const std::filesystem::path& _File,
                                                     std::string* _Error = nullptr);
    // DataFolder::Default() / "progress.db".
    static std::filesystem::path DefaultFile();

    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    bool HasKey(std::string_view _Key) const override;
    int32_t GetInt(std::string_view _Key, int32_t _Default = 0) const override;
    void SetInt(std::string_view _Key, int32_t _Value) override;
    std::string GetString(std::string_view _Key, std::string_view _Default = "") const override;
    void SetString(std::string_view _Key, std::string_view _Value) override;
    void BeginScope() override;
    void EndScope() override;

    const std::filesystem::path& File() const { return m_File; }

private:
    struct StatementDeleter
    {
        void operator()(sqlite3_stmt* _Statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    SqliteKeyValueStore(sqlite3* _Db, std::filesystem::path _File);

    // Creates the file when missing, then connects; _NotAStore tells a failure whose file may be
    // moved aside.
    static std::unique_ptr<SqliteKeyValueStore> OpenFile(const std::filesystem::path& _File, bool& _NotAStore,
                                                         std::string& _Reason);
    static std::unique_ptr<SqliteKeyValueStore> Connect(const std::filesystem::path& _File, bool _InMemory,
                                                        bool& _NotAStore, std::string& _Reason);

    bool PrepareStatements(std::string* _Error);
    // Steps the lookup of _Key; true with m_Select on the key's row. The caller resets m_Select.
    bool FindRow(std::string_view _Key) const;
    // Steps a write whose parameters are bound (when _BindResult is SQLITE_OK) and logs a failure.
    void FinishWrite(sqlite3_stmt* _Statement, int _BindResult, std::string_view _Key);
    // Why the last write failed, in the player's words where the cause is known.
    std::string WriteFailure() const;

    sqlite3* m_Db = nullptr;
    std::filesystem::path m_File;
    Statement m_Select;
    Statement m_WriteInt;
    Statement m_WriteText;
    int m_ScopeDepth = 0;
    // Whether the outermost scope holds an open transaction; when BEGIN failed its writes commit
    // one by one.
    bool m_InTransaction = false;
};

} // namespace platform
