#include "GameSceneRig.h"

#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/economy/AirportManager.h"
#include "game/tutorial/TutoData.h"
#include "game/tutorial/TutoManager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{

using bagcheck_test::GameSceneRig;

constexpr float c_Frame = 1.f / 60.f;

struct Entry
{
    const char* m_Key;
    int m_Value;
};

// A stored state a restart or a content update may leave, and what the day built from it holds.
struct RepairCase
{
    const char* m_Name;
    std::vector<Entry> m_Stored;
    const char* m_HandOver; // stored "UnlockedCheck", or null
    int m_Level;            // the airport level played
    std::vector<Entry> m_After;
    const char* m_Tutorial;  // the tutorial day's kind, or "" for an ordinary day
    const char* m_Warning;   // a part of the one warning expected, or "" for none
    const char* m_Rule = ""; // a kind the day must hold among its rules (a hand-over), or ""
};

void PrintTo(const RepairCase& _Case, std::ostream* _Out)
{
    *_Out << _Case.m_Name;
}

class StoredProgressRepair : public testing::TestWithParam<RepairCase>
{
protected:
    // The opening day done: any later tutorial a stored unlock brings shows.
    void Load()
    {
        engine::MemoryKeyValueStore& store = m_Rig.Store();
        for (const Entry& entry : GetParam().m_Stored)
            store.SetInt(entry.m_Key, entry.m_Value);
        if (GetParam().m_HandOver)
            store.SetString("UnlockedCheck", GetParam().m_HandOver);
        store.SetInt("Tuto_Chara_Shape", 1);
        ASSERT_TRUE(m_Rig.LoadGameNow());
        m_Rig.Tick(c_Frame, 2);
    }

    std::string Tutorial() const
    {
        const TutoManager* tuto = TutoManager::Instance();
        return tuto && tuto->IsTutoOnGoing() ? tuto->GetCurrentTuto()->m_CharaKey : "";
    }

    int Warnings(const engine::LogCapture& _Log) const
    {
        int count = 0;
        for (const std::string& text : _Log.Texts(engine::LogLevel::WARNING))
            count += text.find(GetParam().m_Warning) != std::string::npos ? 1 : 0;
        return count;
    }

    GameSceneRig m_Rig;
};

TEST_P(StoredProgressRepair, TheDayIsBuiltFromWhatTheContentAllows)
{
    engine::LogCapture log;
    Load();

    EXPECT_EQ(AirportManager::Instance()->GetCurrAirportLvl(), GetParam().m_Level);
    for (const Entry& entry : GetParam().m_After)
        EXPECT_EQ(m_Rig.Store().GetInt(entry.m_Key, -1), entry.m_Value) << entry.m_Key;
    EXPECT_EQ(Tutorial(), GetParam().m_Tutorial);
    EXPECT_FALSE(GameManager::Instance()->GetRules().Contains("Chara_Heat")) << "no kind ahead is a rule";
    if (*GetParam().m_Rule)
    {
        EXPECT_TRUE(GameManager::Instance()->GetRules().Contains(GetParam().m_Rule))
            << "handed over to the day";
    }
    EXPECT_EQ(Warnings(log), *GetParam().m_Warning ? 1 : 0);

    // Repaired once: the next start finds nothing more to put right.
    log.Clear();
    ASSERT_TRUE(m_Rig.LoadGameNow());
    m_Rig.Tick(c_Frame, 2);
    EXPECT_EQ(AirportManager::Instance()->GetCurrAirportLvl(), GetParam().m_Level) << "after a second start";
    if (*GetParam().m_Warning)
    {
        EXPECT_EQ(Warnings(log), 0) << "after a second start";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stores, StoredProgressRepair,
    testing::Values(
        // Killed between the coin that completed the price and the level being stored.
        RepairCase{"ALevelPaidInFullButNotReached",
                   {{"GoldSpent_Airport", 45}},
                   nullptr,
                   1,
                   {{"AirportLvl", 1}, {"GoldSpent_Airport", 0}, {"Chara_Chara_Dest", 1}},
                   "",
                   "paid in full",
                   "Chara_Dest"},
        RepairCase{"APartPaidLevelStays",
                   {{"GoldSpent_Airport", 44}},
                   nullptr,
                   0,
                   {{"GoldSpent_Airport", 44}},
                   "",
                   ""},
        // Killed between the level being stored and its kind being marked.
        RepairCase{"ALevelWhoseKindWasNeverMarked",
                   {{"AirportLvl", 1}},
                   nullptr,
                   1,
                   {{"Chara_Chara_Dest", 1}},
                   "",
                   "",
                   "Chara_Dest"},
        RepairCase{
            "AKindUnlockedAheadOfTheLevel",
            {{"AirportLvl", 2}, {"Chara_Chara_Dest", 1}, {"Chara_Chara_Size", 1}, {"Chara_Chara_Weapon", 1}},
            nullptr,
            2,
            {{"Chara_Chara_Weapon", 0}, {"Chara_Chara_Size", 1}, {"Chara_Chara_Dest", 1}},
            "",
            "Chara_Weapon"},
        RepairCase{"AClampedLevelBelowAnUnlock",
                   {{"AirportLvl", -3}, {"Chara_Chara_Dest", 1}},
                   nullptr,
                   0,
                   {{"Chara_Chara_Dest", 0}},
                   "",
                   "Chara_Dest"},
        RepairCase{"AHandOverOfAKindAheadOfTheLevel",
                   {{"AirportLvl", 1}, {"Chara_Chara_Dest", 1}, {"Chara_Chara_Heat", 1}},
                   "Chara_Heat",
                   1,
                   {{"Chara_Chara_Heat", 0}},
                   "",
                   "Chara_Heat"},
        RepairCase{
            "KindsUpToTheLevelStay",
            {{"AirportLvl", 3}, {"Chara_Chara_Dest", 1}, {"Chara_Chara_Size", 1}, {"Chara_Chara_Weight", 1}},
            nullptr,
            3,
            {{"Chara_Chara_Dest", 1}, {"Chara_Chara_Size", 1}, {"Chara_Chara_Weight", 1}},
            "Chara_Weight",
            ""}),
    [](const testing::TestParamInfo<RepairCase>& _Info) { return std::string(_Info.param.m_Name); });

} // namespace
