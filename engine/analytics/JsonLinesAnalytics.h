#pragma once

#include "engine/analytics/IAnalytics.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

namespace engine
{

// Appends one JSON object per report to a file, each line flushed as it is written:
//   {"event":"level_started","day":3,"time":"2024-05-01T12:00:00.123Z"}
// The events are "main_menu_loaded", "level_started" (the only one with "day"),
// "gameplay_started" and "level_completed"; "time" is the wall clock in UTC. Analytics never stop
// the game: a file that cannot be opened or written logs one warning and later reports are dropped.
class JsonLinesAnalytics : public IAnalytics
{
public:
    // Opens _File for appending, creating its folder when missing.
    explicit JsonLinesAnalytics(const std::filesystem::path& _File = DefaultFile());
    // DataFolder::Default() / "analytics.jsonl".
    static std::filesystem::path DefaultFile();

    void MainMenuLoaded() override;
    void LevelStarted(int32_t _Day) override;
    void GameplayStarted() override;
    void LevelCompleted() override;

    // False once reports are being dropped.
    bool IsOpen() const { return m_File.is_open(); }
    const std::filesystem::path& File() const { return m_Path; }

private:
    void Report(std::string_view _Event, std::optional<int32_t> _Day = std::nullopt);

    std::filesystem::path m_Path;
    std::ofstream m_File;
};

} // namespace engine
