/*
 * Checks an analytics sink that appends one JSON object per report to a file, using a real file in
 * a temporary folder. The tests call the report methods and read the file back through ReadLines
 * while a sink still holds it open, so a line left in a buffer would fail them. They also bracket
 * the time stamps between two clock readings, reopen a file that already has a line, and aim the
 * sink at paths that cannot be opened.
 */
#include "engine/analytics/JsonLinesAnalytics.h"

#include "engine/core/Log.h"
#include "engine/store/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace
{

using bagcheck_test::TempFolder;

std::vector<std::string> ReadLines(const std::filesystem::path& _File)
{
    std::ifstream in(_File);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Seconds since the epoch of a "YYYY-MM-DDThh:mm:ss.mmmZ" stamp.
std::time_t ParseUtc(const std::string& _Stamp)
{
    // Zeroed first, because sscanf fills just six of the fields.
    std::tm utc{};
    // The last %d stops at the dot, so the milliseconds are dropped: "07.950Z" gives 7.
    std::sscanf(_Stamp.c_str(), "%d-%d-%dT%d:%d:%d", &utc.tm_year, &utc.tm_mon, &utc.tm_mday, &utc.tm_hour,
                &utc.tm_min, &utc.tm_sec);
    // tm counts years from 1900 and months from 0, so 2024-03 becomes 124 and 2.
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    // timegm reads the fields as UTC; mktime would shift them by the local time zone.
    return timegm(&utc);
}

class JsonLinesAnalyticsTest : public testing::Test
{
protected:
    TempFolder m_Temp;
    // Built from m_Temp, so it must stay declared after it. The tests don't create the "data"
    // folder; the sink has to.
    std::filesystem::path m_File = m_Temp / "data" / "analytics.jsonl";
};

TEST_F(JsonLinesAnalyticsTest, WritesOneJsonObjectPerReportInOrder)
{
    // The same clock as the sink's: time() may read a coarser one that lags it across a second.
    const auto wallSeconds = []
    { return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()); };
    const std::time_t before = wallSeconds();
    engine::JsonLinesAnalytics analytics(m_File);
    ASSERT_TRUE(analytics.IsOpen());
    analytics.MainMenuLoaded();
    analytics.LevelStarted(3);
    analytics.GameplayStarted();
    analytics.LevelCompleted();
    const std::time_t after = wallSeconds();

    // Read while the sink is alive: each line must already be on disk.
    const std::vector<std::string> lines = ReadLines(m_File);
    ASSERT_EQ(lines.size(), 4u);
    const char* events[] = {"main_menu_loaded", "level_started", "gameplay_started", "level_completed"};
    const std::regex stamp(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z)");
    std::string previousTime;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        SCOPED_TRACE(lines[i]);
        // With exceptions turned off, a broken line parses to a discarded value, which the
        // is_object() check below rejects.
        const nlohmann::json report = nlohmann::json::parse(lines[i], nullptr, false);
        ASSERT_TRUE(report.is_object());
        EXPECT_EQ(report.value("event", ""), events[i]);
        EXPECT_EQ(report.contains("day"), i == 1);
        const std::string time = report.value("time", "");
        ASSERT_TRUE(std::regex_match(time, stamp));
        EXPECT_GE(ParseUtc(time), before);
        EXPECT_LE(ParseUtc(time), after);
        // The stamps have a fixed width and run from year down to millisecond, so comparing them
        // as text compares them as times.
        EXPECT_GE(time, previousTime);
        previousTime = time;
    }
    EXPECT_EQ(nlohmann::json::parse(lines[1])["day"], 3);
}

TEST_F(JsonLinesAnalyticsTest, AppendsToAnEarlierSession)
{
    {
        // The inner scope destroys the first sink before the second opens the same file.
        engine::JsonLinesAnalytics first(m_File);
        first.LevelStarted(1);
    }
    engine::JsonLinesAnalytics second(m_File);
    second.LevelStarted(2);

    const std::vector<std::string> lines = ReadLines(m_File);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["day"], 1);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["day"], 2);
}

TEST_F(JsonLinesAnalyticsTest, AFileThatCannotBeOpenedWarnsOnceAndDropsReports)
{
    const std::filesystem::path blocker = m_Temp / "blocker";
    std::ofstream(blocker) << "a file where a folder should be";
    // Both a folder in the way of the file and a file in the way of its folder.
    for (const std::filesystem::path& file : {m_Temp.Path(), blocker / "analytics.jsonl"})
    {
        SCOPED_TRACE(file.string());
        engine::LogCapture log;
        engine::JsonLinesAnalytics analytics(file);
        analytics.MainMenuLoaded();
        analytics.LevelStarted(1);
        analytics.GameplayStarted();
        analytics.LevelCompleted();

        EXPECT_FALSE(analytics.IsOpen());
        // Four dropped reports must still give a single warning.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].m_Level, engine::LogLevel::WARNING);
        EXPECT_THAT(log.Lines()[0].m_Text, testing::HasSubstr("dropped"));
    }
    std::ifstream in(blocker);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a file where a folder should be");
}

} // namespace
