#include "SimDayRig.h"

#include "game/core/SaveManager.h"
#include "game/economy/AirportLvl.h"
#include "game/economy/AirportManager.h"
#include "game/luggage/LuggageChara.h"
#include "game/tutorial/TutoData.h"
#include "game/tutorial/TutoManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using bagcheck_sim_test::SimDayRig;

// A tutorial of the shipped content and the airport level that unlocks its kind (-1: none does).
struct TutoDay
{
    std::string m_Key;
    int m_Level = -1;
};

std::vector<TutoDay> ShippedTutorials(std::string& _Opening)
{
    SimDayRig probe;
    std::vector<TutoDay> days;
    if (!probe.Load(1.0, 1))
        return days;
    const TutoManager* tuto = TutoManager::Instance();
    const AirportManager* airport = AirportManager::Instance();
    if (!tuto || !airport || tuto->m_TutoList.empty())
        return days;
    _Opening = tuto->m_TutoList.front()->m_CharaKey;
    for (const auto& data : tuto->m_TutoList)
    {
        TutoDay day{data->m_CharaKey, -1};
        for (std::size_t level = 0; level < airport->m_AirportLvls.size(); ++level)
        {
            const auto& chara = airport->m_AirportLvls[level].m_UnlockedCurrChara;
            if (chara && chara->m_SaveKey == data->m_CharaKey)
                day.m_Level = static_cast<int>(level);
        }
        days.push_back(day);
    }
    return days;
}

std::string CurrentTutoKey()
{
    const TutoManager* tuto = TutoManager::Instance();
    return tuto && tuto->GetCurrentTuto() ? tuto->GetCurrentTuto()->m_CharaKey : std::string();
}

// A player who does first what a new player might: buys whatever it can before paying the airport,
// or walks into every zone before doing what the tutorial asks.
struct CarelessCase
{
    const char* m_Name;
    BotHabits m_Habits;
};

class TutorialDaysTest : public testing::TestWithParam<CarelessCase>
{
};

TEST_P(TutorialDaysTest, EveryTutorialDayEndsAndTheNextBegins)
{
    std::string opening;
    const std::vector<TutoDay> days = ShippedTutorials(opening);
    ASSERT_FALSE(days.empty());
    for (std::size_t i = 0; i < days.size(); ++i)
    {
        SCOPED_TRACE("the tutorial of " + days[i].m_Key);
        SimDayRig rig;
        // The tutorial's own airport level, with its machines; past the opening one, which is done.
        if (i > 0)
        {
            rig.Store().SetInt(SaveManager::c_TutoSaveKey + opening, 1);
            if (days[i].m_Level >= 0)
                rig.Store().SetInt(SaveManager::c_AirportLvlSaveKey, days[i].m_Level);
            rig.Store().SetInt(SaveManager::c_LuggageCharaUnlockedState + days[i].m_Key, 1);
        }
        ASSERT_TRUE(rig.Load(0.9, 11 + i, GetParam().m_Habits));
        const int load = rig.Scene().GetLoadCount();
        ASSERT_TRUE(rig.PlayUntil([] { return SimDayRig::InPhase(GamePhase::GAME); }, 10.0));
        ASSERT_EQ(CurrentTutoKey(), days[i].m_Key);

        const bool next = rig.PlayUntil(
            [&] { return rig.Scene().GetLoadCount() > load && SimDayRig::InPhase(GamePhase::GAME); }, 400.0);

        ASSERT_TRUE(next) << "the day never ended; the bot was " << rig.GetBot().GetActivity();
        EXPECT_EQ(rig.Store().GetInt(SaveManager::c_TutoSaveKey + days[i].m_Key, 0), 1);
        EXPECT_NE(CurrentTutoKey(), days[i].m_Key) << "the same tutorial again";
    }
}

INSTANTIATE_TEST_SUITE_P(Players, TutorialDaysTest,
                         testing::Values(CarelessCase{"SpendsAllItsGoldFirst", {true, false}},
                                         CarelessCase{"WalksIntoEveryZoneFirst", {false, true}},
                                         CarelessCase{"Careless", BotHabits::Careless()}),
                         [](const testing::TestParamInfo<CarelessCase>& _Info) { return _Info.param.m_Name; });

} // namespace
