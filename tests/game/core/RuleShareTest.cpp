#include "GameSceneRig.h"

#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/economy/AirportManager.h"
#include "game/luggage/LuggageChara.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{

using bagcheck_test::GameSceneRig;

constexpr float c_Frame = 0.02f;
constexpr int c_Days = 400;
// A kind the player paid a machine for must be a rule on at least this share of ordinary days.
constexpr double c_FairShare = 0.25;

// The shipped scene's rule draw, run over the kinds unlocked at each airport level: every kind that a
// level brings (with its machine) is a rule on a fair share of the ordinary days from that level on.
TEST(RuleShareTest, EveryKindALevelUnlocksIsARuleOnAFairShareOfOrdinaryDays)
{
    GameSceneRig rig;
    ASSERT_TRUE(rig.LoadGameNow());
    rig.Tick(c_Frame);
    GameManager* game = GameManager::Instance();
    const AirportManager* airport = AirportManager::Instance();
    SaveManager* save = SaveManager::Instance();
    ASSERT_TRUE(game && airport && save);

    std::vector<std::string> machines;
    for (std::size_t level = 0; level < airport->m_AirportLvls.size(); ++level)
    {
        if (const auto& kind = airport->m_AirportLvls[level].m_UnlockedCurrChara)
        {
            kind->UnlockChara();
            machines.push_back(kind->m_SaveKey);
        }
        std::map<std::string, int> ruled;
        for (int day = 0; day < c_Days; ++day)
        {
            save->UnlockCheck(SaveManager::c_NoUnlockedCheck); // an ordinary day, not a hand-over
            game->GetUnlockedChara();
            game->GenerateRules();
            for (const auto& [key, rule] : game->GetRules())
                ++ruled[key];
        }
        for (const std::string& key : machines)
            EXPECT_GE(ruled[key], c_FairShare * c_Days) << key << " is a rule on " << ruled[key] << " of "
                                                        << c_Days << " days at level " << level + 1;
    }
    EXPECT_EQ(machines.size(), airport->m_AirportLvls.size() - 1)
        << "every level from the second brings a kind";
}

} // namespace
