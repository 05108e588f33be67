/*
 * Checks that the in-memory analytics sink keeps its reports as text in call order, with a started
 * level's day after a colon, and that Clear() empties the list.
 */
#include "engine/analytics/MemoryAnalytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

TEST(MemoryAnalytics, RecordsReportsInOrderWithTheDay)
{
    engine::MemoryAnalytics analytics;
    // Reporting through the interface exercises the overrides.
    engine::IAnalytics& sink = analytics;
    sink.MainMenuLoaded();
    sink.LevelStarted(3);
    sink.GameplayStarted();
    sink.LevelCompleted();
    sink.MainMenuLoaded();
    sink.LevelStarted(-1);

    EXPECT_THAT(analytics.Reports(),
                testing::ElementsAre("main_menu_loaded", "level_started:3", "gameplay_started",
                                     "level_completed", "main_menu_loaded", "level_started:-1"));
    analytics.Clear();
    EXPECT_TRUE(analytics.Reports().empty());
}

} // namespace
