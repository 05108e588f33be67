#pragma once

#include <gtest/gtest.h>
// The tests look at the file with SQLite itself, beside the store, to see what really reached it.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace bagcheck_test
{

// A second, independent connection to a store's file.
class RawConnection
{
public:
    explicit RawConnection(const std::filesystem::path& _File)
    {
        EXPECT_EQ(sqlite3_open_v2(_File.string().c_str(), &m_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                  nullptr),
                  SQLITE_OK);
        sqlite3_busy_timeout(m_Db, 1000);
    }
    ~RawConnection() { sqlite3_close_v2(m_Db); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    void Exec(const std::string& _Sql)
    {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(m_Db, _Sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << _Sql << ": " << (error ? error : "");
        sqlite3_free(error);
    }

    // The first column of the first row as text; empty when there is none.
    std::string QueryText(const std::string& _Sql)
    {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_Db, _Sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << _Sql;
        std::string result;
        if (statement && sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* m_Db = nullptr;
};

// The bytes of a file; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& _File)
{
    std::ifstream in(_File, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace bagcheck_test
