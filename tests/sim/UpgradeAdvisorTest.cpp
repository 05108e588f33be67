/*
 * Checks how UpgradeAdvisor values upgrades in expected gold per day, and how it chooses or saves
 * for one on that basis. Expected amounts are worked out from the loaded game's own prices and
 * multipliers, so the tests follow the content when it is retuned. The advisor is given only an
 * accuracy, so the scene must be loaded before it is asked anything.
 */
#include "UpgradeAdvisor.h"
#include "SimDayRig.h"

#include "game/economy/AirportManager.h"
#include "game/passengers/LineManager.h"
#include "game/passengers/PNJLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using bagcheck_sim_test::SimDayRig;

// The keys that name an offer: one more place, the next desk step, and a new line.
const std::string c_Slot = LineManager::c_BuySlotKey;
const std::string c_Desk = LineManager::c_LineMultiplierKey;
const std::string c_Line = LineManager::c_NewLineKey;

// The game scene past its opening tutorial, with line 0 at the places given.
class UpgradeAdvisorTest : public testing::Test
{
protected:
    void Load(int _Places)
    {
        // The store is filled before the rig loads, so that the scene is built from these values.
        m_Rig.Store().SetInt("Tuto_Chara_Shape", 1);
        m_Rig.Store().SetInt("NbRankInLine_0", _Places);
        ASSERT_TRUE(m_Rig.Load(0.5, 1));
        ASSERT_NE(LineManager::Instance(), nullptr);
        m_Line = LineManager::Instance()->GetLine(0);
        ASSERT_NE(m_Line, nullptr);
        // The tests read desk steps 0 and 1 to work out what a step adds.
        ASSERT_GE(m_Line->m_DeskSteps.size(), 2u);
    }

    // One passenger's expected gold at line 0's first desk, as the content sets it.
    static double Value(double _Accuracy)
    {
        // The line's own multiplier is left out; the tests apply it where it belongs.
        const AirportManager* airport = AirportManager::Instance();
        return airport->GetLuggageBasePrice() * airport->GetCurrentMultiplier() * _Accuracy;
    }

    SimDayRig m_Rig;
    // Not owned: it points to a line of the loaded scene and stays null until Load sets it.
    PNJLine* m_Line = nullptr;
};

TEST_F(UpgradeAdvisorTest, APlaceAddsOnePassengerAndADeskStepRaisesEveryPlaceOfItsLine)
{
    Load(3);
    const UpgradeAdvisor advisor(0.5);
    const double value = Value(0.5);
    ASSERT_GT(value, 0.0);
    EXPECT_DOUBLE_EQ(advisor.PassengerValue(), value);
    EXPECT_DOUBLE_EQ(advisor.DailyGain(c_Slot), value * m_Line->GetMultiplier());
    // A step is worth only the difference between multipliers, for the passenger at each place.
    // With multipliers 1.0 and 1.5, a value of 10 and three places, that is 3 x 0.5 x 10 = 15 a
    // day.
    const double step = m_Line->m_DeskSteps[1].m_Multiplier - m_Line->m_DeskSteps[0].m_Multiplier;
    EXPECT_NEAR(advisor.DailyGain(c_Desk), 3 * step * value, 1e-9);
    EXPECT_NEAR(advisor.DailyGain(c_Line), value * m_Line->m_DeskSteps[0].m_Multiplier, 1e-9);
    EXPECT_NEAR(advisor.DailyIncome(), 3 * value * m_Line->GetMultiplier(), 1e-9);
    EXPECT_EQ(advisor.DailyGain("UNKNOWN"), 0.0);
    EXPECT_EQ(UpgradeAdvisor(0.0).DailyGain(c_Slot), 0.0) << "a bot that is always wrong earns nothing more";
}

TEST_F(UpgradeAdvisorTest, AFullLineGainsNothingFromAPlace)
{
    Load(100);
    ASSERT_TRUE(m_Line->IsMaxNode());
    EXPECT_EQ(UpgradeAdvisor(1.0).DailyGain(c_Slot), 0.0);
    // A desk step still pays on a full line, because it raises the places already there.
    EXPECT_GT(UpgradeAdvisor(1.0).DailyGain(c_Desk), 0.0);
}

// The choice between offers, at one place on line 0 and a perfect bot: a place earns one passenger's
// gold a day.
TEST_F(UpgradeAdvisorTest, ChoosesWhatPaysBackSoonestWithinTheBudgetAndTheHorizon)
{
    Load(1);
    const UpgradeAdvisor advisor(1.0);
    // Prices are whole numbers, so the gain is rounded down; a price of one "day" then pays back
    // in a day at most.
    const int day = static_cast<int>(advisor.DailyGain(c_Slot));
    ASSERT_GT(day, 0);
    const int withinHorizon = static_cast<int>(day * UpgradeAdvisor::c_PaybackDays);
    struct Case
    {
        const char* m_Name;
        std::vector<UpgradeAdvisor::Offer> m_Offers;
        int m_Budget;
        int m_Expected;
    };
    // The expected value is an index into the offers, or -1 for none. In the first case the place
    // wins at 2 * day, paying back in about two days, although the desk step costs half as much.
    const std::vector<Case> cases = {
        {"the quicker payback wins", {{c_Desk, day}, {c_Slot, 2 * day}}, 1000000, 1},
        {"the cheaper of two equal gains wins", {{c_Slot, 2 * day}, {c_Slot, day}}, 1000000, 1},
        {"beyond the budget", {{c_Slot, day}}, day - 1, -1},
        {"at the horizon", {{c_Slot, withinHorizon}}, 1000000, 0},
        {"beyond the horizon", {{c_Slot, withinHorizon + day}}, 1000000, -1},
        {"a price that cannot be read", {{c_Slot, -1}}, 1000000, -1},
        {"nothing on offer", {}, 1000000, -1},
    };
    for (const Case& each : cases)
        EXPECT_EQ(advisor.Choose(each.m_Offers, each.m_Budget), each.m_Expected) << each.m_Name;
    // The third argument replaces the default horizon, so the price refused just above is now
    // accepted.
    EXPECT_EQ(advisor.Choose({{c_Slot, withinHorizon + day}}, 1000000, 1e9), 0) << "no horizon at the top";
}

TEST_F(UpgradeAdvisorTest, SavesOnlyForWhatAFewDaysOfIncomeReach)
{
    Load(1);
    const UpgradeAdvisor advisor(1.0);
    const double day = advisor.DailyIncome();
    ASSERT_GT(day, 0.0);
    const int price = static_cast<int>(day * 2);
    // The price must lie within the payback horizon, so that the refusal below can only come from
    // the saving limit.
    ASSERT_GE(UpgradeAdvisor::c_PaybackDays * advisor.DailyGain(c_Slot), price);
    EXPECT_TRUE(advisor.IsWorthSaving({{c_Slot, price}}, price - static_cast<int>(day)));
    // One gold more than c_SavingDays of income is missing, just past the limit; the case before
    // lacks about one day's income.
    EXPECT_FALSE(advisor.IsWorthSaving({{c_Slot, price}},
                                       price - static_cast<int>(UpgradeAdvisor::c_SavingDays * day) - 1));
    EXPECT_FALSE(advisor.IsWorthSaving({{c_Slot, 1000000}}, 0))
        << "not worth buying, so not worth saving for";
}

} // namespace
