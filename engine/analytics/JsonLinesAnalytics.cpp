/*
 * Appends each reported moment of play as one JSON object per line to a file. The public methods
 * all go through Report, which stamps the time, writes and flushes. An open m_File is the on/off
 * switch: if the folder or file cannot be had, or a write fails, it stays or becomes closed and
 * reports are dropped after a warning, so play goes on.
 */
#include "engine/analytics/JsonLinesAnalytics.h"

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace engine
{

namespace
{
// ISO-8601 in UTC with milliseconds; fixed width, so the lines of one file sort by time as text.
std::string UtcTimestamp()
{
    using namespace std::chrono;
    const system_clock::time_point now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // The part below a second: 1700000000123 ms gives 123, printed as ".123Z".
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}
} // namespace

JsonLinesAnalytics::JsonLinesAnalytics(const std::filesystem::path& _File) : m_Path(_File)
{
    std::string error;
    // A bare file name has no parent path, so there is no folder to make.
    if (m_Path.has_parent_path() && !DataFolder::EnsureExists(m_Path.parent_path(), &error))
    {
        Log::Warning(error + " Analytics reports will be dropped.");
        return;
    }
    m_File.open(m_Path, std::ios::out | std::ios::app);
    if (!m_File.is_open())
        Log::Warning("Cannot open the analytics file " + m_Path.string() +
                     " for appending; analytics reports will be dropped.");
}

std::filesystem::path JsonLinesAnalytics::DefaultFile()
{
    return DataFolder::Default() / "analytics.jsonl";
}

void JsonLinesAnalytics::MainMenuLoaded()
{
    Report("main_menu_loaded");
}

void JsonLinesAnalytics::LevelStarted(int32_t _Day)
{
    Report("level_started", _Day);
}

void JsonLinesAnalytics::GameplayStarted()
{
    Report("gameplay_started");
}

void JsonLinesAnalytics::LevelCompleted()
{
    Report("level_completed");
}

void JsonLinesAnalytics::Report(std::string_view _Event, std::optional<int32_t> _Day)
{
    if (!m_File.is_open())
        return;
    nlohmann::ordered_json line;
    line["event"] = _Event;
    // Tests for presence, not value, so day 0 is still written.
    if (_Day)
        line["day"] = *_Day;
    line["time"] = UtcTimestamp();
    m_File << line.dump() << '\n';
    // Flushing per line brings a write error out in the check below, at the report that met it.
    m_File.flush();
    if (!m_File)
    {
        Log::Warning("Cannot write to the analytics file " + m_Path.string() +
                     "; later analytics reports will be dropped.");
        // Makes is_open() false, so later calls return early and this warning is not repeated.
        m_File.close();
    }
}

} // namespace engine
