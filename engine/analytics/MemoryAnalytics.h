#pragma once

#include "engine/analytics/IAnalytics.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{

// Keeps the reports, in order, as "main_menu_loaded", "level_started:3", "gameplay_started" and
// "level_completed", so that tests compare a whole session in one line.
class MemoryAnalytics : public IAnalytics
{
public:
    void MainMenuLoaded() override { m_Reports.emplace_back("main_menu_loaded"); }
    void LevelStarted(int32_t _Day) override { m_Reports.push_back("level_started:" + std::to_string(_Day)); }
    void GameplayStarted() override { m_Reports.emplace_back("gameplay_started"); }
    void LevelCompleted() override { m_Reports.emplace_back("level_completed"); }

    const std::vector<std::string>& Reports() const { return m_Reports; }
    void Clear() { m_Reports.clear(); }

private:
    std::vector<std::string> m_Reports;
};

} // namespace engine
