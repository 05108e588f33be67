#include "SimDayRig.h"

#include "engine/core/Entity.h"
#include "game/core/SaveManager.h"
#include "game/economy/AirportLvl.h"
#include "game/economy/AirportManager.h"
#include "game/luggage/LuggageChara.h"
#include "game/player/Player.h"
#include "game/stations/DropZone.h"
#include "game/tutorial/TutoData.h"
#include "game/tutorial/TutoManager.h"

#include <gtest/gtest.h>

#include <set>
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

std::string OwnerName(const engine::Entity& _Owner)
{
    return _Owner.GetParent() ? _Owner.GetParent()->GetName() + "/" + _Owner.GetName() : _Owner.GetName();
}

std::string CurrentTutoKey()
{
    const TutoManager* tuto = TutoManager::Instance();
    return tuto && tuto->GetCurrentTuto() ? tuto->GetCurrentTuto()->m_CharaKey : std::string();
}

// Sets the store up for the tutorial at _Index of ShippedTutorials: the first on a fresh start, any
// other at the airport level that brings its machine, the first one done.
void SetUpTutorialDay(SimDayRig& _Rig, const std::vector<TutoDay>& _Days, std::size_t _Index,
                      const std::string& _Opening)
{
    if (_Index == 0)
        return;
    _Rig.Store().SetInt(SaveManager::c_TutoSaveKey + _Opening, 1);
    if (_Days[_Index].m_Level >= 0)
        _Rig.Store().SetInt(SaveManager::c_AirportLvlSaveKey, _Days[_Index].m_Level);
    _Rig.Store().SetInt(SaveManager::c_LuggageCharaUnlockedState + _Days[_Index].m_Key, 1);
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
        SetUpTutorialDay(rig, days, i, opening);
        ASSERT_TRUE(rig.Load(0.9, 11 + i, GetParam().m_Habits));
        const int load = rig.Scene().GetLoadCount();
        ASSERT_TRUE(rig.PlayUntil([] { return SimDayRig::InPhase(GamePhase::GAME); }, 10.0));
        ASSERT_EQ(CurrentTutoKey(), days[i].m_Key);

        // The zones the avatar stood in during play, against those shown as the day began, by the names
        // of the lines, machines and belts that own them (the day's objects go with it).
        std::set<std::string> shown;
        for (const DropZone* zone : rig.Scene().FindObjectsOfType<DropZone>())
            if (zone->GetEntity().IsActiveInHierarchy() && zone->m_DropTarget)
                shown.insert(OwnerName(*zone->m_DropTarget));
        std::set<std::string> entered;
        const auto look = [&]
        {
            const Player* player = Player::Instance();
            if (rig.Scene().GetLoadCount() == load && SimDayRig::InPhase(GamePhase::GAME) && player &&
                player->GetCurrentDropZone())
                entered.insert(OwnerName(*player->GetCurrentDropZone()));
        };

        const bool next = rig.PlayUntil(
            [&] { return rig.Scene().GetLoadCount() > load && SimDayRig::InPhase(GamePhase::GAME); }, 400.0,
            look);

        ASSERT_TRUE(next) << "the day never ended; the bot was " << rig.GetBot().GetActivity();
        if (GetParam().m_Habits.m_Wander)
        {
            for (const std::string& owner : shown)
                EXPECT_EQ(entered.count(owner), 1u) << "the avatar never stood in the zone of " << owner;
        }
        EXPECT_EQ(rig.Store().GetInt(SaveManager::c_TutoSaveKey + days[i].m_Key, 0), 1);
        EXPECT_NE(CurrentTutoKey(), days[i].m_Key) << "the same tutorial again";
    }
}

INSTANTIATE_TEST_SUITE_P(Players, TutorialDaysTest,
                         testing::Values(CarelessCase{"SpendsAllItsGoldFirst", {true, false}},
                                         CarelessCase{"WalksIntoEveryZoneFirst", {false, true}},
                                         CarelessCase{"Careless", BotHabits::Careless()}),
                         [](const testing::TestParamInfo<CarelessCase>& _Info)
                         { return _Info.param.m_Name; });

// Wherever the tutorial's arrow shows, it points at something the player can use at that moment: a
// zone that is there, not one hidden for the upgrade phase.
TEST(TutorialArrowTest, PointsOnlyAtWhatIsThereNow)
{
    std::string opening;
    const std::vector<TutoDay> days = ShippedTutorials(opening);
    ASSERT_FALSE(days.empty());
    for (std::size_t i = 0; i < days.size(); ++i)
    {
        SCOPED_TRACE("the tutorial of " + days[i].m_Key);
        SimDayRig rig;
        SetUpTutorialDay(rig, days, i, opening);
        ASSERT_TRUE(rig.Load(1.0, 5 + i));
        const int load = rig.Scene().GetLoadCount();
        int shown = 0;
        int wrong = 0;
        std::string first;
        const auto look = [&]
        {
            const Player* player = Player::Instance();
            const engine::Entity* pivot = player ? player->m_TutoArrowPivotTr.Get() : nullptr;
            if (rig.Scene().GetLoadCount() != load || !pivot || !pivot->IsActiveSelf())
                return;
            ++shown;
            const engine::Entity* target = player->GetArrowTutoTarget();
            if (target && target->IsActiveInHierarchy())
                return;
            if (wrong++ == 0)
                first = (target ? target->GetName() : std::string("nothing")) + " in phase " +
                        std::to_string(static_cast<int>(FSMManager::Instance()->CurrentPhase()));
        };
        ASSERT_TRUE(rig.PlayUntil([&] { return rig.Scene().GetLoadCount() > load; }, 400.0, look));
        EXPECT_GT(shown, 0) << "the arrow never showed";
        EXPECT_EQ(wrong, 0) << "frames with the arrow on something hidden, first " << first;
    }
}

} // namespace
