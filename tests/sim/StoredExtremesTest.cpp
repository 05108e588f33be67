/*
 * Plays whole days from stores preset with extreme or mistyped progress. Each case writes its
 * values to a SQLite file in its own folder, closes it, then lets a SimRunner play from that file
 * with the report and the plot switched on. The run must succeed, finish its days and print no
 * wrapped number.
 */
#include "SimRunner.h"

#include "platform/sqlite/SqliteKeyValueStore.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace
{

// Progress the game reads as something sane (a balance clamped into range, a day held at the last
// one): the simulator's own checks and tables must play on with it, not stop the run.
struct StoredCase
{
    const char* m_Name;
    std::function<void(platform::SqliteKeyValueStore&)> m_Preset;
    // The days that must finish. The case at the largest day number asks for two, so a further day
    // has to start where adding one would overflow an int.
    int m_Days;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of StoredCase; without
// it a failure would print the struct as raw bytes.
void PrintTo(const StoredCase& _Case, std::ostream* _Out)
{
    *_Out << _Case.m_Name;
}

constexpr int c_Largest = 2147483647;

// Names become part of the test name and of the folder, so they must be unique and use only
// letters and digits.
const StoredCase c_Cases[] = {
    {"NegativeGold", [](platform::SqliteKeyValueStore& _S) { _S.SetInt("Gold", -5); }, 1},
    {"GoldAtTheLargestInt", [](platform::SqliteKeyValueStore& _S) { _S.SetInt("Gold", c_Largest); }, 1},
    {"GoldAsText", [](platform::SqliteKeyValueStore& _S) { _S.SetString("Gold", "plenty"); }, 1},
    {"DayAtTheLargestInt", [](platform::SqliteKeyValueStore& _S) { _S.SetInt("Level", c_Largest); }, 2},
    // Past the opening tutorial, whose airport step has no level left to pay for up there.
    {"AirportAtTheLargestInt",
     [](platform::SqliteKeyValueStore& _S)
     {
         _S.SetInt("AirportLvl", c_Largest);
         _S.SetInt("Tuto_Chara_Shape", 1);
     },
     1},
};

class StoredExtremesTest : public testing::TestWithParam<StoredCase>
{
protected:
    StoredExtremesTest()
        : m_Folder(std::filesystem::temp_directory_path() /
                   ("bagcheck-extremes-" + std::to_string(::getpid()) + "-" + GetParam().m_Name))
    {
        std::filesystem::remove_all(m_Folder);
        std::filesystem::create_directories(m_Folder);
    }
    ~StoredExtremesTest() override
    {
        // The overload with an error code does not throw on a file system error, which would end
        // the program from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }

    std::filesystem::path m_Folder;
};

TEST_P(StoredExtremesTest, TheRunPlaysOnAndReportsIt)
{
    const std::string store = (m_Folder / "progress.db").string();
    {
        // The inner scope closes the store before the runner opens the same file.
        auto preset = platform::SqliteKeyValueStore::Open(store);
        ASSERT_TRUE(preset);
        GetParam().m_Preset(*preset);
    }
    SimOptions options;
    options.m_Content = BAGCHECK_CONTENT_DIR;
    options.m_Store = store;
    options.m_Days = GetParam().m_Days;
    options.m_Report = true;
    options.m_Plot = (m_Folder / "days.svg").string();
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    SimRunner runner(options, out, nullptr);
    EXPECT_EQ(runner.Run(), SimRunner::c_Success) << runner.GetError();
    // Back to the start, since the run left the position at the end of what it wrote.
    std::rewind(out);
    std::string report;
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out))
        report += static_cast<char>(c);
    std::fclose(out);
    EXPECT_EQ(runner.GetTable().GetFinishedDays(), GetParam().m_Days) << report;
    // This is what 2147483647 + 1 becomes when a 32-bit int wraps.
    EXPECT_EQ(report.find("-2147483648"), std::string::npos) << "a number wrapped round:\n" << report;
}

INSTANTIATE_TEST_SUITE_P(Stores, StoredExtremesTest, testing::ValuesIn(c_Cases),
                         [](const testing::TestParamInfo<StoredCase>& _Info)
                         { return std::string(_Info.param.m_Name); });

} // namespace
