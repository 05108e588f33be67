#include "EventLog.h"
#include "ObservedStore.h"

#include "engine/core/Scene.h"
#include "engine/store/MemoryKeyValueStore.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

// The log on an empty scene: what the store's writes become.
class EventLogTest : public testing::Test
{
protected:
    EventLogTest() : m_Observed(m_Store), m_Log(m_Scene, m_Observed, {"NEW_LINE"})
    {
        m_Log.AddListener([this](const nlohmann::json& _Event) { m_Events.push_back(_Event); });
    }

    std::vector<nlohmann::json> Of(const std::string& _Kind) const
    {
        std::vector<nlohmann::json> found;
        for (const nlohmann::json& event : m_Events)
            if (event["event"] == _Kind)
                found.push_back(event);
        return found;
    }

    // Declaration order is construction order: m_Log is built from m_Scene and m_Observed, and
    // m_Observed from m_Store, so each must come after what it is built from.
    engine::Scene m_Scene{false};
    engine::MemoryKeyValueStore m_Store;
    ObservedStore m_Observed;
    EventLog m_Log;
    std::vector<nlohmann::json> m_Events;
};

// The write before "Gold" in the same frame names the change's cause.
TEST_F(EventLogTest, GoldChangesTakeTheirCauseFromTheWriteBefore)
{
    m_Observed.SetInt("Gold", 100); // earning
    m_Scene.Tick(0.02f);
    m_Observed.SetInt("GoldSpent_Airport", 30);
    m_Observed.SetInt("Gold", 70); // payment into the airport
    m_Scene.Tick(0.02f);
    m_Observed.SetInt("NEW_LINE", 1);
    m_Observed.SetInt("Gold", 10); // purchase
    m_Log.AfterFrame();
    m_Scene.Tick(0.02f);
    // The Tick after this write ends its frame, so the rise from 10 to 25 must not be put down to
    // the airport.
    m_Observed.SetInt("GoldSpent_Airport", 40);
    m_Scene.Tick(0.02f);
    m_Observed.SetInt("Gold", 25); // a frame later: an earning, not the payment

    const auto gold = Of("gold");
    ASSERT_EQ(gold.size(), 4u);
    // Differences between successive Gold writes, from an empty store: 0 to 100, 100 to 70, 70 to
    // 10, 10 to 25.
    const std::vector<std::pair<long long, std::string>> expected = {
        {100, "earning"}, {-30, "airport"}, {-60, "purchase"}, {15, "earning"}};
    for (std::size_t i = 0; i < gold.size(); ++i)
    {
        EXPECT_EQ(gold[i]["change"], expected[i].first) << i;
        EXPECT_EQ(gold[i]["cause"], expected[i].second) << i;
    }
    const auto purchases = Of("purchase");
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0]["upgrade"], "NEW_LINE");
    EXPECT_EQ(purchases[0]["step"], 1);
    EXPECT_EQ(purchases[0]["price"], 60);
    // Seven SetInt calls give seven raw events, whatever other events were derived from them.
    EXPECT_EQ(Of("store").size(), 7u);
}

TEST_F(EventLogTest, LevelsAndUnlocksAreLoggedWhenTheyChange)
{
    m_Observed.SetInt("AirportLvl", 1);
    m_Observed.SetInt("AirportLvl", 1);
    // The unlock's kind is the key without its first "Chara_", so this key must give "Chara_Dest".
    // The repeated write of 1 must not log a second unlock.
    m_Observed.SetInt("Chara_Chara_Dest", 1);
    m_Observed.SetInt("Chara_Chara_Dest", 1);
    m_Observed.SetString("UnlockedCheck", "Chara_Dest");
    const auto airport = Of("airport");
    ASSERT_EQ(airport.size(), 1u);
    EXPECT_EQ(airport[0]["level"], 1);
    const auto unlock = Of("unlock");
    ASSERT_EQ(unlock.size(), 1u);
    EXPECT_EQ(unlock[0]["kind"], "Chara_Dest");
    const auto store = Of("store");
    // Repeated writes still count here: the raw store events keep all five, while the airport and
    // unlock events come once each.
    ASSERT_EQ(store.size(), 5u);
    EXPECT_EQ(store.back()["value"], "Chara_Dest");
    for (const nlohmann::json& event : m_Events)
        EXPECT_TRUE(event.contains("frame") && event.contains("t"));
}

// A run that is killed keeps its log up to the last event: every line is on disk once it is logged,
// not when a block fills or the log closes.
TEST_F(EventLogTest, EachLineReachesTheFileAsItIsLogged)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("bagcheck-events-" + std::to_string(::getpid()) + ".jsonl");
    std::string error;
    ASSERT_TRUE(m_Log.OpenFile(file.string(), error)) << error;
    m_Observed.SetInt("Gold", 10);
    m_Observed.SetInt("AirportLvl", 1);
    std::ifstream read(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(read, line);)
        lines.push_back(line);
    std::filesystem::remove(file);
    ASSERT_EQ(lines.size(), m_Events.size());
    EXPECT_EQ(nlohmann::json::parse(lines.back()), m_Events.back());
}

} // namespace
