/*
 * Tests SqliteKeyValueStore on files, and runs the shared key-value contract against it in memory.
 * Most tests write through the store, then look at the same file through an independent
 * RawConnection or a reopened store, so that they see what was committed and not what the store
 * remembers. The raw connection also plays the other program: it holds locks, plants odd rows and
 * adds a trigger that refuses writes. Where Open must refuse, the tests expect a null result, an
 * error text and no log line, and the file left in place.
 */
#include "platform/sqlite/SqliteKeyValueStore.h"

#include "RawConnection.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStoreContract.h"
#include "engine/store/TempFolder.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace
{

using bagcheck_test::KeyValueStoreContract;
using bagcheck_test::RawConnection;
using bagcheck_test::ReadFile;
using bagcheck_test::StoreFactory;
using bagcheck_test::TempFolder;
using platform::SqliteKeyValueStore;

// Applies the contract tests to this store under the name the factory carries.
INSTANTIATE_TEST_SUITE_P(SqliteInMemory, KeyValueStoreContract,
                         testing::Values(StoreFactory{"SqliteInMemory",
                                                      [] {
                                                          // For SQLite ":memory:" is a private database for
                                                          // each connection, so each store made here starts
                                                          // empty and leaves no file. The cast turns the
                                                          // pointer into one to the interface.
                                                          return std::unique_ptr<engine::IKeyValueStore>(
                                                              SqliteKeyValueStore::Open(":memory:"));
                                                      }}),
                         bagcheck_test::StoreFactoryName);

class SqliteKeyValueStoreFile : public testing::Test
{
protected:
    // Returns null when Open fails, after recording the reason as a failure. It returns a value,
    // so it cannot use ASSERT; a test that goes on with the store asserts on the result itself.
    std::unique_ptr<SqliteKeyValueStore> OpenStore()
    {
        std::string error;
        std::unique_ptr<SqliteKeyValueStore> store = SqliteKeyValueStore::Open(m_File, &error);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }

    TempFolder m_Temp;
    // The "save" folder does not exist yet, so the first Open of each test also has to create it.
    // Needs m_Temp, which must stay declared before it.
    std::filesystem::path m_File = m_Temp / "save" / "progress.db";
};

// A scope is one transaction: another process sees none of it until the outermost scope ends, and a
// store closed inside one (the process killed) keeps the values from before it.
TEST_F(SqliteKeyValueStoreFile, AScopeReachesTheFileWholeAtItsOutermostEndOrNotAtAll)
{
    {
        std::unique_ptr<SqliteKeyValueStore> store = OpenStore();
        ASSERT_NE(store, nullptr);
        // Outside any scope, so it is committed at once; 100 is what others must go on seeing
        // until the outer scope ends.
        store->SetInt("Gold", 100);
        store->BeginScope();
        store->SetInt("NEW_LINE", 1);
        store->BeginScope();
        store->SetInt("Gold", 80);
        // Ends the inner scope only. A commit here would let the reader below see 80 and NEW_LINE
        // too early.
        store->EndScope();
        {
            RawConnection other(m_File);
            EXPECT_EQ(other.QueryText("SELECT group_concat(key) FROM kv"), "Gold")
                << "inside the outer scope";
            EXPECT_EQ(other.QueryText("SELECT int_value FROM kv WHERE key = 'Gold'"), "100");
        }
        // Now the outermost scope ends and both writes appear together.
        store->EndScope();
        RawConnection other(m_File);
        EXPECT_EQ(other.QueryText("SELECT int_value FROM kv WHERE key = 'Gold'"), "80");
        EXPECT_EQ(other.QueryText("SELECT int_value FROM kv WHERE key = 'NEW_LINE'"), "1");
    }
    {
        std::unique_ptr<SqliteKeyValueStore> store = OpenStore();
        ASSERT_NE(store, nullptr);
        store->BeginScope();
        store->SetInt("Gold", 20);
        // The store closes here with its scope still open, which must undo both writes: Gold goes
        // back to 80, not 20, and LINE_MULTIPLIER never existed.
        store->SetInt("LINE_MULTIPLIER", 1);
    }
    std::unique_ptr<SqliteKeyValueStore> store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Gold"), 80);
    EXPECT_FALSE(store->HasKey("LINE_MULTIPLIER"));
}

// Every save would wait and fail while another process holds the write lock: Open says so, once,
// and leaves the file where it is.
TEST_F(SqliteKeyValueStoreFile, AFileAnotherProgramHoldsIsRefusedAtOpenAndLeftInPlace)
{
    // Leaves behind a good, closed store, so the lock is the only thing that can make Open fail.
    OpenStore()->SetInt("Gold", 7);
    RawConnection holder(m_File);
    // Takes the write lock without changing anything. In WAL mode others can still read, so a
    // check that only reads the file would not notice it.
    holder.Exec("BEGIN IMMEDIATE");

    engine::LogCapture log;
    std::string error;
    EXPECT_EQ(SqliteKeyValueStore::Open(m_File, &error), nullptr);
    EXPECT_EQ(error, "Cannot open the store " + m_File.string() +
                         ": it is locked by another program (a second copy of the game, or a tool with the "
                         "file open for writing). Close that program, or choose another file.");
    // The caller gets the reason in the error text; logging it as well would tell it twice.
    EXPECT_TRUE(log.Lines().empty());
    holder.Exec("ROLLBACK");
    EXPECT_EQ(OpenStore()->GetInt("Gold"), 7) << "the file was not moved aside";
}

TEST_F(SqliteKeyValueStoreFile, ValuesSurviveClosingAndReopening)
{
    {
        std::unique_ptr<SqliteKeyValueStore> store = OpenStore();
        ASSERT_NE(store, nullptr);
        store->SetInt("Level", 4);
        // The lowest value of the range, to catch a loss of width or sign on the way to the file
        // and back.
        store->SetInt("Gold", std::numeric_limits<int32_t>::min());
        store->SetString("UnlockedCheck", "Chara_Weapon");
        // An empty text is a value: the key must exist afterwards, and reading it must not give
        // the default.
        store->SetString("Tuto_Chara_Size", "");
        store->SetInt("Chara_Chara_Heat", 1);
        // Writing a text over a number has to drop the number, so GetInt gives its default 0 below
        // and not the earlier 1.
        store->SetString("Chara_Chara_Heat", "replaced by a text");
    }
    std::unique_ptr<SqliteKeyValueStore> store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Level"), 4);
    EXPECT_EQ(store->GetInt("Gold"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store->GetString("UnlockedCheck"), "Chara_Weapon");
    EXPECT_TRUE(store->HasKey("Tuto_Chara_Size"));
    EXPECT_EQ(store->GetString("Tuto_Chara_Size", "none"), "");
    EXPECT_EQ(store->GetInt("Chara_Chara_Heat", 0), 0);
    EXPECT_EQ(store->GetString("Chara_Chara_Heat"), "replaced by a text");
    EXPECT_FALSE(store->HasKey("AirportLvl"));
}

TEST_F(SqliteKeyValueStoreFile, EachWriteIsCommittedBeforeItReturns)
{
    std::unique_ptr<SqliteKeyValueStore> store = OpenStore();
    ASSERT_NE(store, nullptr);
    store->SetInt("Gold", 25);
    store->SetString("UnlockedCheck", "none");

    // Another connection sees only committed data, so the store holds no open transaction.
    RawConnection other(m_File);
    EXPECT_EQ(other.QueryText("SELECT int_value FROM kv WHERE key = 'Gold'"), "25");
    EXPECT_EQ(other.QueryText("SELECT text_value FROM kv WHERE key = 'UnlockedCheck'"), "none");
    // WAL mode is recorded in the file itself, so another connection can see that the store chose
    // it.
    EXPECT_EQ(other.QueryText("PRAGMA journal_mode"), "wal");

    // A second copy of the game on the same file sees the first one's writes.
    std::unique_ptr<SqliteKeyValueStore> second = OpenStore();
    ASSERT_NE(second, nullptr);
    // The second store is already open when this is written, so reading 26 from it shows that
    // values are not kept from the time of opening.
    store->SetInt("Gold", 26);
    EXPECT_EQ(second->GetInt("Gold"), 26);
}

TEST_F(SqliteKeyValueStoreFile, SqlLookingTextIsStoredAsData)
{
    // The quote would end a text literal if the string were pasted into a statement. It serves as
    // key and as value, so both ways into the SQL are covered.
    const std::string injection = "a'; DROP TABLE kv; --";
    {
        std::unique_ptr<SqliteKeyValueStore> store = OpenStore();
        ASSERT_NE(store, nullptr);
        store->SetInt("Gold", 9);
        store->SetString(injection, injection);
    }
    RawConnection other(m_File);
    // Gold and the odd key make two rows, which also shows that the table is still there.
    EXPECT_EQ(other.QueryText("SELECT count(*) FROM kv"), "2");
    EXPECT_EQ(other.QueryText("SELECT text_value FROM kv WHERE key = 'a''; DROP TABLE kv; --'"), injection);
}

TEST_F(SqliteKeyValueStoreFile, OddStoredDataReadsAsTheDefault)
{
    // Opened just to create the file and its table; it is closed again before the rows are
    // planted.
    ASSERT_NE(OpenStore(), nullptr);
    RawConnection other(m_File);
    // What a hand-edited or damaged file may hold.
    other.Exec("INSERT INTO kv VALUES"
               "('text_in_int', 'abc', NULL), ('real_in_int', 3.5, NULL), ('too_wide', 4294967296, NULL),"
               "('too_negative', -2147483649, NULL), ('both_null', NULL, NULL), ('blob_text', NULL, x'00ff'),"
               "('both_set', 7, 'seven')");

    std::unique_ptr<SqliteKeyValueStore> store = OpenStore();
    ASSERT_NE(store, nullptr);
    struct Case
    {
        const char* m_Key;
        int32_t m_Int;
        const char* m_Text;
    };
    // GetInt takes only an integer that fits 32 bits. Cut to that width, 4294967296 would become 0
    // and -2147483649 would become 2147483647, both believable but wrong. In both_set each getter
    // reads its own column, so 7 and "seven" both come back.
    const Case cases[] = {{"text_in_int", -7, "dflt"}, {"real_in_int", -7, "dflt"},
                          {"too_wide", -7, "dflt"},    {"too_negative", -7, "dflt"},
                          {"both_null", -7, "dflt"},   {"blob_text", -7, "dflt"},
                          {"both_set", 7, "seven"}};
    engine::LogCapture log;
    for (const Case& odd : cases)
    {
        EXPECT_EQ(store->GetInt(odd.m_Key, -7), odd.m_Int) << odd.m_Key;
        EXPECT_EQ(store->GetString(odd.m_Key, "dflt"), odd.m_Text) << odd.m_Key;
        // The key exists even where neither getter finds a usable value.
        EXPECT_TRUE(store->HasKey(odd.m_Key)) << odd.m_Key;
    }
    EXPECT_TRUE(log.Lines().empty()) << "odd data is not a read failure";
}

TEST_F(SqliteKeyValueStoreFile, AFailedWriteLogsOneErrorAndTheGameGoesOn)
{
    std::unique_ptr<SqliteKeyValueStore> store = OpenStore();
    ASSERT_NE(store, nullptr);
    store->SetInt("Gold", 10);
    RawConnection other(m_File);
    // Added while the store is already open, because Open does not accept a file that has
    // triggers. ABORT makes SQLite undo the statement and report the given text.
    other.Exec("CREATE TRIGGER refuse BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'disk refused'); END");

    {
        engine::LogCapture log;
        store->SetInt("Gold", 11);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].m_Level, engine::LogLevel::ERROR);
        EXPECT_THAT(log.Lines()[0].m_Text,
                    testing::AllOf(testing::HasSubstr("\"Gold\""), testing::HasSubstr(m_File.string()),
                                   testing::HasSubstr("disk refused")));
        // The refused write must leave the old value in place, not remove the row.
        EXPECT_EQ(store->GetInt("Gold"), 10);
    }

    // The same store object goes on being used: one failed write must not stop later ones.
    other.Exec("DROP TRIGGER refuse");
    engine::LogCapture log;
    store->SetString("Gold", "twelve");
    EXPECT_EQ(store->GetString("Gold"), "twelve");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SqliteKeyValueStoreFile, OpenCreatesTheMissingFolder)
{
    // Makes sure that the folder is really missing, or the test would prove nothing.
    ASSERT_FALSE(std::filesystem::exists(m_File.parent_path()));
    ASSERT_NE(OpenStore(), nullptr);
    EXPECT_TRUE(std::filesystem::is_regular_file(m_File));
}

// Files that are not a store are moved aside (see BadProgressFileTest); these places cannot hold
// one at all, and nothing is moved or created.
TEST_F(SqliteKeyValueStoreFile, RefusesPlacesThatCannotHoldAStore)
{
    const std::filesystem::path blocker = m_Temp / "blocker";
    std::ofstream(blocker) << "a file where a folder should be";

    struct Case
    {
        std::filesystem::path m_File;
        std::string m_Reason;
    };
    // A regular file cannot be the parent folder, and "Not a directory" is the system's own
    // wording for that.
    const Case cases[] = {{blocker / "progress.db", "Not a directory"},
                          {std::filesystem::path(), "no file was given"}};
    for (const Case& refused : cases)
    {
        SCOPED_TRACE(refused.m_File.string());
        engine::LogCapture log;
        std::string error;
        EXPECT_EQ(SqliteKeyValueStore::Open(refused.m_File, &error), nullptr);
        EXPECT_THAT(error, testing::AllOf(testing::HasSubstr(refused.m_File.string()),
                                          testing::HasSubstr(refused.m_Reason)));
        EXPECT_EQ(SqliteKeyValueStore::Open(refused.m_File), nullptr) << "the error text is optional";
        EXPECT_TRUE(log.Lines().empty());
    }
    EXPECT_EQ(ReadFile(blocker), "a file where a folder should be");
}

// A store held by another process is the user's progress, not damage: it must stay where it is.
TEST_F(SqliteKeyValueStoreFile, AStoreLockedByAnotherProcessIsRefusedAndLeftInPlace)
{
    {
        std::unique_ptr<SqliteKeyValueStore> store = OpenStore();
        ASSERT_NE(store, nullptr);
        store->SetInt("Gold", 40);
    }
    {
        RawConnection holder(m_File);
        // Stronger than the write lock tested above: with exclusive locking others cannot even
        // read a WAL database. The change to 41 is never committed, so 40 must come back at the
        // end.
        holder.Exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE kv SET int_value = 41");
        engine::LogCapture log;
        std::string error;
        EXPECT_EQ(SqliteKeyValueStore::Open(m_File, &error), nullptr);
        EXPECT_THAT(error, testing::AllOf(testing::HasSubstr(m_File.string()), testing::HasSubstr("locked")));
        EXPECT_TRUE(log.Lines().empty());
        // In exclusive locking mode the locks stay after the transaction ends. They go when the
        // holder closes at the end of this block, before the store is opened again.
        holder.Exec("ROLLBACK");
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_File.parent_path()))
        if (entry.path().filename().string().find(".bad-") != std::string::npos)
            names.push_back(entry.path().filename().string());
    EXPECT_THAT(names, testing::IsEmpty());
    std::unique_ptr<SqliteKeyValueStore> store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Gold"), 40);
}

// The store is made whole under a temporary name; none of it is left behind.
TEST_F(SqliteKeyValueStoreFile, AFreshStoreLeavesOnlyItsOwnFiles)
{
    std::unique_ptr<SqliteKeyValueStore> store = OpenStore();
    ASSERT_NE(store, nullptr);
    // The write makes sure that the log is in use. The folder is listed with the store still open,
    // as SQLite removes the -wal and -shm files when the last connection closes.
    store->SetInt("Gold", 1);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_File.parent_path()))
        names.push_back(entry.path().filename().string());
    EXPECT_THAT(names, testing::UnorderedElementsAre("progress.db", "progress.db-wal", "progress.db-shm"));
    RawConnection other(m_File);
    // QueryText returns text, so the number is compared in decimal, as "1111574339".
    EXPECT_EQ(other.QueryText("PRAGMA application_id"), std::to_string(0x42414743));
}

} // namespace
