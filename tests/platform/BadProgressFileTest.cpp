/*
 * Checks what SqliteKeyValueStore::Open does when the place of the progress file holds something
 * other than a usable store. A table of cases makes the bad thing, and one parameterised test
 * expects it to be moved aside unchanged, one warning to be logged and a fresh store to start in
 * its place. Separate tests then cover companion files, name clashes, a log from another database
 * and half-made files of an earlier start. The helpers make their files through streams, a real
 * store or a raw SQLite connection, and each of these must be closed before Open looks at the
 * file.
 */
#include "platform/sqlite/SqliteKeyValueStore.h"

#include "RawConnection.h"
#include "engine/core/Log.h"
#include "engine/store/TempFolder.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace
{

using bagcheck_test::RawConnection;
using bagcheck_test::ReadFile;
using bagcheck_test::TempFolder;
using platform::SqliteKeyValueStore;
using testing::HasSubstr;

// Decimal form of 0x42414743, the id that the fresh-store test in SqliteKeyValueStoreTest reads
// back. The cases below use it to pass as a store of this game, so that the layout decides and not
// the mark.
constexpr const char* c_OurApplicationId = "1111574339";

void WriteFile(const std::filesystem::path& _File, const std::string& _Bytes)
{
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // bytes are in the file before a caller opens it. An existing file is replaced whole.
    std::ofstream(_File, std::ios::binary) << _Bytes;
}

// A real store of several pages, closed (so checkpointed into the main file).
void WriteRealStore(const std::filesystem::path& _File)
{
    // The store closes when this pointer goes out of scope. Cases that cut or patch the file rely
    // on that: with a connection still open, part of the rows could be in the log and not in the
    // main file.
    std::unique_ptr<SqliteKeyValueStore> store = SqliteKeyValueStore::Open(_File);
    ASSERT_NE(store, nullptr);
    // 300 values of 200 characters are 60000 bytes before the keys are counted, so the file needs
    // at least 15 pages of 4096 bytes. The damage cases need that many to have something past the
    // first pages to hit.
    for (int i = 0; i < 300; ++i)
        store->SetString("Key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
}

// Overwrites _Size bytes at _Offset, keeping the file's length.
void Scribble(const std::filesystem::path& _File, std::streamoff _Offset, std::size_t _Size)
{
    // Opening with both in and out keeps the old contents; out alone would empty the file first.
    // The range must lie inside the file, or the write would lengthen it.
    std::fstream file(_File, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(_Offset);
    file << std::string(_Size, '\xA5');
}

// One way to spoil the store's place, with the text that the warning must then contain.
struct BadFileCase
{
    // Also becomes the last part of the test's name, so it must be unique in the table and hold
    // only letters, digits or underscores, as GoogleTest demands.
    const char* m_Name;
    // Puts the bad thing at the store's place.
    std::function<void(const std::filesystem::path&)> m_Make;
    // A part of the reason the warning gives.
    std::string m_Reason;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadFileCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const BadFileCase& _Case, std::ostream* _Out)
{
    *_Out << _Case.m_Name;
}

// Builds the table for the parameterised test. The lambdas return void, which the ASSERT macros
// need; a failed ASSERT in one ends that lambda only.
std::vector<BadFileCase> BadFileCases()
{
    using Path = const std::filesystem::path&;
    // The reason texts tell apart cases that look alike. "SQLite" is the beginning of the magic
    // string of a real database, so those 6 bytes count as cut short, while the 20 bytes of the
    // settings file differ from the first byte on and count as no database. A file of no bytes is
    // also expected to be moved, although SQLite itself would take it as a new database.
    return {
        {"TruncatedToHalf",
         [](Path _File)
         {
             WriteRealStore(_File);
             // The header is intact and still gives the full page count, so the loss shows only
             // when that count is held against the file's real size.
             std::filesystem::resize_file(_File, std::filesystem::file_size(_File) / 2);
         },
         "malformed"},
        {"TruncatedInsideTheHeader",
         [](Path _File)
         {
             WriteRealStore(_File);
             // An SQLite header takes 100 bytes. With 60 left the magic string is still right, but
             // the fields after it are incomplete.
             std::filesystem::resize_file(_File, 60);
         },
         "the file is cut short"},
        {"DamagedPage",
         [](Path _File)
         {
             WriteRealStore(_File);
             // With pages of 4096 bytes this starts 8 bytes into the fourth page, at 12296, and
             // ends at 15296, before the fifth begins at 16384. The header of the file and the
             // other pages stay good, so only a check of the pages themselves finds it.
             Scribble(_File, 4096 * 3 + 8, 3000);
         },
         "its pages are damaged: On tree page"},
        {"KeysOutOfOrder",
         [](Path _File)
         {
             WriteRealStore(_File);
             // Every page stays well formed; only the order of the keys is broken.
             const std::string bytes = ReadFile(_File);
             const std::size_t at = bytes.rfind("Key150");
             ASSERT_NE(at, std::string::npos);
             std::fstream file(_File, std::ios::binary | std::ios::in | std::ios::out);
             // Two bytes on from the "K" is the "y", so "Key150" becomes "Kez150". That sorts
             // after each of the other keys but still stands among them. The length is the same,
             // so no cell or page size changes.
             file.seekp(static_cast<std::streamoff>(at) + 2);
             file.put('z');
         },
         "PRIMARY KEY order"},
        {"NewerWriteFormat",
         [](Path _File)
         {
             WriteRealStore(_File);
             // Byte 18 is the format version needed to write the file.
             std::fstream file(_File, std::ios::binary | std::ios::in | std::ios::out);
             file.seekp(18);
             // SQLite knows the values 1 for a rollback journal and 2 for a write-ahead log. With
             // 3 here and a lower read version it would still open the file, but for reading only,
             // and no progress could be saved.
             file.put('\x03');
         },
         "newer format"},
        {"NewerReadFormat",
         [](Path _File)
         {
             WriteRealStore(_File);
             // Byte 19 is the format version needed to read the file.
             std::fstream file(_File, std::ios::binary | std::ios::in | std::ios::out);
             file.seekp(19);
             // A read version above 2 means SQLite must not read the file at all, hence a
             // different reason from the write version above.
             file.put('\x03');
         },
         "it is of a newer format than this game can read"},
        {"NewerWriteFormatWithoutTables",
         [](Path _File)
         {
             // Setting user_version makes SQLite write a first page, so there is a valid header to
             // patch but no table. The connection is a temporary and is closed before the stream
             // below opens the file.
             RawConnection(_File).Exec("PRAGMA user_version = 1");
             std::fstream file(_File, std::ios::binary | std::ios::in | std::ios::out);
             file.seekp(18);
             file.put('\x03');
         },
         "newer format"},
        {"Garbage", [](Path _File) { WriteFile(_File, std::string(4096, 'G') + "never a database"); },
         "it is not an SQLite database"},
        {"ShorterThanTheMagic", [](Path _File) { WriteFile(_File, "SQLite"); }, "the file is cut short"},
        {"TextFileOfAnotherProgram", [](Path _File) { WriteFile(_File, "[settings]\nvolume=7\n"); },
         "it is not an SQLite database"},
        {"DatabaseOfAnotherProgram",
         [](Path _File)
         { RawConnection(_File).Exec("CREATE TABLE users(name TEXT); INSERT INTO users VALUES ('ann')"); },
         "another program"},
        {"EmptyDatabaseMarkedByAnotherProgram",
         [](Path _File) { RawConnection(_File).Exec("PRAGMA application_id = 7; VACUUM"); },
         "another program"},
        {"OlderLayoutOfOurOwn",
         [](Path _File)
         {
             // The mark is ours, but kv has one untyped value column where the store's queries use
             // int_value and text_value.
             RawConnection(_File).Exec(std::string("PRAGMA application_id = ") + c_OurApplicationId +
                                       "; CREATE TABLE kv(key TEXT PRIMARY KEY, value)");
         },
         "layout"},
        // Its writes would fail: the extra column is a NOT NULL key, and the CHECK refuses most values.
        {"OurTableWithAnExtraRequiredColumn",
         [](Path _File)
         {
             RawConnection(_File).Exec(std::string("PRAGMA application_id = ") + c_OurApplicationId +
                                       "; CREATE TABLE kv(key, EXT PRIMARY KEY NOT NULL, int_value INTEGER, "
                                       "text_value TEXT) WITHOUT ROWID");
         },
         "layout"},
        {"OurTableWithACheck",
         [](Path _File)
         {
             // Column names and types are the same as in the TriggerBesideOurTable case, whose
             // table itself is not the complaint. Only the CHECK differs, and a list of the
             // columns does not show it. An int_value of 3 or more would be refused on writing.
             RawConnection(_File).Exec(std::string("PRAGMA application_id = ") + c_OurApplicationId +
                                       "; CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER "
                                       "CHECK(int_value < 3), text_value TEXT) WITHOUT ROWID");
         },
         "layout"},
        {"OurMarkWithoutTheTable",
         [](Path _File)
         {
             RawConnection(_File).Exec(std::string("PRAGMA application_id = ") + c_OurApplicationId +
                                       "; CREATE TABLE other(x)");
         },
         "layout"},
        {"TriggerBesideOurTable",
         [](Path _File)
         {
             // The trigger would empty kv after each insert: writes would report success and the
             // values would be gone.
             RawConnection(_File).Exec(std::string("PRAGMA application_id = ") + c_OurApplicationId +
                                       "; CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, "
                                       "text_value TEXT) WITHOUT ROWID;"
                                       " CREATE TRIGGER spy AFTER INSERT ON kv BEGIN DELETE FROM kv; END");
         },
         "triggers the store never makes"},
        {"EmptyFile", [](Path _File) { WriteFile(_File, ""); }, "empty"},
        {"FolderInThePlace",
         [](Path _File)
         {
             // The note inside lets Snapshot prove that the folder moved with its contents.
             std::filesystem::create_directory(_File);
             WriteFile(_File / "note.txt", "kept");
         },
         "folder"},
        {"DanglingLink", [](Path _File) { std::filesystem::create_symlink(_File.string() + ".gone", _File); },
         "not a regular file"},
    };
}

// Everything under a path, as "relative/name=bytes", so that a move can be checked to keep it all.
std::vector<std::string> Snapshot(const std::filesystem::path& _Path)
{
    // The link test comes first because the folder test follows links. A dangling link would
    // otherwise reach ReadFile and look the same as an empty file.
    std::vector<std::string> entries;
    if (std::filesystem::is_symlink(_Path))
        return {"link to " + std::filesystem::read_symlink(_Path).string()};
    if (!std::filesystem::is_directory(_Path))
        return {ReadFile(_Path)};
    // For the folder case this gives the single entry "note.txt=kept".
    for (const auto& entry : std::filesystem::recursive_directory_iterator(_Path))
        entries.push_back(entry.path().lexically_relative(_Path).string() + "=" + ReadFile(entry.path()));
    return entries;
}

// The names in the store's folder that a move aside made.
std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& _Folder)
{
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(_Folder))
        if (entry.path().filename().string().find(".bad-") != std::string::npos)
            found.push_back(entry.path());
    // Directory order is unspecified, and the tests index into the result. After sorting, a moved
    // file comes before its companions, because its name is the beginning of theirs, and those
    // follow as -journal, -shm, -wal.
    std::sort(found.begin(), found.end());
    return found;
}

class BadProgressFile : public testing::TestWithParam<BadFileCase>
{
protected:
    TempFolder m_Temp;
    // Initialised from m_Temp, so it must stay declared after it. The file lies directly in the
    // temporary folder, which is where AsideFiles looks.
    std::filesystem::path m_File = m_Temp / "progress.db";
};

TEST_P(BadProgressFile, IsMovedAsideWithOneWarningAndAFreshStoreStarts)
{
    GetParam().m_Make(m_File);
    // Taken before Open, since afterwards a fresh store stands at this path.
    const std::vector<std::string> before = Snapshot(m_File);

    // Starts after the bad file was made, so that lines logged while making it are not counted.
    engine::LogCapture log;
    std::string error;
    std::unique_ptr<SqliteKeyValueStore> store = SqliteKeyValueStore::Open(m_File, &error);
    ASSERT_NE(store, nullptr) << error;
    // Moving a file aside counts as success: the user hears of it through the log, not through the
    // error text.
    EXPECT_TRUE(error.empty()) << error;

    const std::vector<std::filesystem::path> aside = AsideFiles(m_Temp.Path());
    ASSERT_EQ(aside.size(), 1u);
    // The whole name must match: a date of 8 digits, a dash and a time of 6, with nothing after
    // it.
    EXPECT_TRUE(
        std::regex_match(aside[0].filename().string(), std::regex(R"(progress\.db\.bad-[0-9]{8}-[0-9]{6})")))
        << aside[0];
    // Compared as a whole: a store's bytes make an unreadable failure message.
    EXPECT_TRUE(Snapshot(aside[0]) == before) << "the user's file is kept as it was";

    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].m_Level, engine::LogLevel::WARNING);
    // Reasons can come from SQLite's own report, and the warning must stay one line whatever they
    // contain.
    EXPECT_EQ(log.Lines()[0].m_Text.find('\n'), std::string::npos);
    EXPECT_THAT(
        log.Lines()[0].m_Text,
        testing::AllOf(HasSubstr("The progress file " + m_File.string() + " is not a Bagcheck store ("),
                       HasSubstr(GetParam().m_Reason),
                       HasSubstr("it was moved to " + aside[0].string() + " and a fresh store was started")));

    // The fresh store is empty and keeps what is written to it.
    EXPECT_FALSE(store->HasKey("Key1"));
    store->SetInt("Gold", 3);
    // Closing first makes the next Open read the file from the start. That shows that a fresh
    // store passes the same checks: no new log line, and still just one file aside.
    store.reset();
    log.Clear();
    store = SqliteKeyValueStore::Open(m_File, &error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_EQ(store->GetInt("Gold"), 3);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(AsideFiles(m_Temp.Path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Store, BadProgressFile, testing::ValuesIn(BadFileCases()),
                         [](const testing::TestParamInfo<BadFileCase>& _Info) { return _Info.param.m_Name; });

TEST(BadProgressFileMove, TakesTheDatabasesCompanionFilesAlong)
{
    TempFolder temp;
    const std::filesystem::path file = temp / "progress.db";
    WriteFile(file, std::string(4096, 'G'));
    // A journal left beside a foreign file must not be replayed into the fresh store.
    WriteFile(file.string() + "-wal", "stale journal");
    WriteFile(file.string() + "-journal", "stale rollback journal");

    engine::LogCapture log;
    ASSERT_NE(SqliteKeyValueStore::Open(file), nullptr);
    const std::vector<std::filesystem::path> aside = AsideFiles(temp.Path());
    // The main file and its two companions, and nothing else. All three share one stamped name, so
    // that SQLite would still see them as belonging together.
    ASSERT_EQ(aside.size(), 3u);
    EXPECT_EQ(ReadFile(aside[0]), std::string(4096, 'G'));
    EXPECT_EQ(aside[1].string(), aside[0].string() + "-journal");
    EXPECT_EQ(ReadFile(aside[1]), "stale rollback journal");
    EXPECT_EQ(aside[2].string(), aside[0].string() + "-wal");
    EXPECT_EQ(ReadFile(aside[2]), "stale journal");
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(BadProgressFileMove, NeverOverwritesAFileMovedAsideBefore)
{
    TempFolder temp;
    const std::filesystem::path file = temp / "progress.db";
    // Within one second the time-stamped names are the same.
    const std::vector<std::string> contents = {"first garbage", "second garbage", "third garbage"};
    for (const std::string& content : contents)
    {
        // Clears away the fresh store of the round before, so that the next garbage does not lie
        // beside that store's log. Some of these files may not exist, so the result is ignored.
        std::error_code ignored;
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(file.string() + suffix, ignored);
        WriteFile(file, content);
        engine::LogCapture log;
        // The returned store is a temporary and closes within this statement, before the next
        // round deletes its files.
        ASSERT_NE(SqliteKeyValueStore::Open(file), nullptr) << content;
    }
    std::vector<std::string> kept;
    for (const std::filesystem::path& aside : AsideFiles(temp.Path()))
        kept.push_back(ReadFile(aside));
    // All three contents must be there, each once. The order is left open because the suffix that
    // separates equal time stamps is not part of this test.
    EXPECT_THAT(kept, testing::UnorderedElementsAreArray(contents));
}

// Another database's log beside a good store: the refused pair is moved aside byte for byte, so
// that the player's rows are still in the file moved aside (removing the stray log gets them back).
TEST(BadProgressFileMove, AStrayLogOfAnotherDatabaseIsMovedAsideWithTheFileBothAsTheyWere)
{
    TempFolder temp;
    const std::filesystem::path file = temp / "progress.db";
    WriteRealStore(file);
    ASSERT_FALSE(std::filesystem::exists(file.string() + "-wal")) << "a closed store keeps no log";
    {
        const std::filesystem::path other = temp / "other.db";
        // Closing the last connection to a database in WAL mode deletes its log, so this one has
        // to stay open until the copy below is made.
        RawConnection raw(other);
        raw.Exec("PRAGMA journal_mode = WAL");
        raw.Exec("CREATE TABLE notes(text TEXT)");
        for (int i = 0; i < 50; ++i)
            raw.Exec("INSERT INTO notes VALUES('" + std::string(300, 'n') + "')");
        // Copied while its database is open, before a checkpoint empties it.
        std::filesystem::copy_file(other.string() + "-wal", file.string() + "-wal");
    }
    const std::string store = ReadFile(file);
    const std::string log = ReadFile(file.string() + "-wal");
    ASSERT_FALSE(log.empty());

    engine::LogCapture capture;
    ASSERT_NE(SqliteKeyValueStore::Open(file), nullptr);
    const std::vector<std::filesystem::path> aside = AsideFiles(temp.Path());
    // A -shm file may have been moved along as well, so two is the least. It sorts before -wal,
    // which therefore stays last.
    ASSERT_GE(aside.size(), 2u);
    EXPECT_TRUE(ReadFile(aside[0]) == store) << "the player's file moved aside as it was";
    ASSERT_EQ(aside.back().string(), aside[0].string() + "-wal");
    EXPECT_TRUE(ReadFile(aside.back()) == log) << "the stray log moved aside as it was";
    EXPECT_EQ(capture.Texts(engine::LogLevel::WARNING).size(), 1u);

    // Without the stray log the file moved aside is the player's store again.
    std::filesystem::remove(aside.back());
    // May be absent, in which case remove just returns false. If present it is an index of the log
    // removed above and must not outlive it.
    std::filesystem::remove(aside[0].string() + "-shm");
    std::unique_ptr<SqliteKeyValueStore> recovered = SqliteKeyValueStore::Open(aside[0]);
    ASSERT_NE(recovered, nullptr);
    EXPECT_TRUE(recovered->HasKey("Key299"));
}

// A kill during the very first start leaves the half-made store under a temporary name; the next
// start removes what a process no longer running left, and keeps what a running one is making.
TEST(BadProgressFileMove, TheHalfMadeFilesOfAnEndedFirstStartAreRemoved)
{
    TempFolder temp;
    const std::filesystem::path file = temp / "progress.db";
    // A child that ends at once supplies a process id that surely belonged to a real process and
    // is no longer running. It has to be waited for, because an ended child keeps its id until
    // then.
    const pid_t child = ::fork();
    // Leaves without running destructors or exit handlers, so the child does not delete the
    // temporary folder or report test results.
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const std::string ended = file.string() + ".new-" + std::to_string(child);
    // The parent of the test process stands for another copy that is still running.
    const std::string running = file.string() + ".new-" + std::to_string(::getppid());
    for (const std::string& name : {ended, ended + "-journal", ended + "-wal", running, running + "-journal"})
        WriteFile(name, "half made");
    // Begins like a half-made store, but what follows ".new-" is no process id, so it must be left
    // alone.
    WriteFile(temp / "progress.db.new-notes.txt", "not ours");

    ASSERT_NE(SqliteKeyValueStore::Open(file), nullptr);
    for (const std::string& name : {ended, ended + "-journal", ended + "-wal"})
        EXPECT_FALSE(std::filesystem::exists(name)) << name;
    for (const std::string& name : {running, running + "-journal"})
        EXPECT_TRUE(std::filesystem::exists(name)) << name;
    EXPECT_TRUE(std::filesystem::exists(temp / "progress.db.new-notes.txt"));
}

} // namespace
