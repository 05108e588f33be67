/*
 * Checks how saved integers outside their allowed range are brought back into it, and that each
 * such repair is logged exactly once. A test writes a key into the store, loads the real game
 * scene and reads the value in use back through the managers. The small reader functions give both
 * that value and its limit, so the expected results follow the scene's data and not numbers
 * repeated here. The order matters: store, start the log capture, load, run one frame, then read,
 * because the readers use the managers without null checks.
 */
#include "GameSceneRig.h"

#include "engine/core/Log.h"
#include "game/core/SaveManager.h"
#include "game/economy/AirportManager.h"
#include "game/economy/GoldManager.h"
#include "game/passengers/LineManager.h"
#include "game/passengers/PNJLine.h"
#include "game/passengers/PathData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using bagcheck_test::GameSceneRig;

// Takes the first entry in the container's own order, or null when there is no manager or no line.
// Tests assert on the result before they call the line readers, which dereference it unchecked.
PNJLine* FirstLine()
{
    const LineManager* lines = LineManager::Instance();
    if (!lines || lines->GetLines().empty())
        return nullptr;
    return lines->GetLines().begin()->second.Get();
}

int DeskLevel()
{
    return LineManager::Instance()->m_DeskLvl;
}
int TopDeskLevel()
{
    // The cast comes before the subtraction, so an empty list gives -1 and not a huge unsigned
    // number. A list of four sets gives 3, the last valid index.
    return static_cast<int>(LineManager::Instance()->m_Desks.size()) - 1;
}
int LineStep()
{
    return FirstLine()->GetStep();
}
int TopLineStep()
{
    return static_cast<int>(FirstLine()->m_DeskSteps.size()) - 1;
}
int Places()
{
    return FirstLine()->GetSlotNb();
}
int MostPlaces()
{
    // This limit is a count and not an index, so nothing is subtracted from it.
    return FirstLine()->m_Path->m_NbNodeMax;
}
int AirportLevel()
{
    return AirportManager::Instance()->GetCurrAirportLvl();
}
int TopAirportLevel()
{
    return static_cast<int>(AirportManager::Instance()->m_AirportLvls.size()) - 1;
}
int Gold()
{
    return GoldManager::Instance()->GetGoldAmount();
}
int Zero()
{
    return 0;
}
// The lowest number of places is 1, not 0 as for the other keys: stored values of 0 and -7 both
// read as 1.
int One()
{
    return 1;
}

// A stored value and the one the game reads it as; the expected value comes from the scene's own data.
struct StoredCase
{
    const char* m_Name;
    std::string m_Key;
    int m_Stored;
    // Functions and not numbers, because the table is built before any scene exists to read from.
    std::function<int()> m_Read;
    std::function<int()> m_Expected;
};

class StoredValuesTest : public testing::TestWithParam<StoredCase>
{
};

TEST_P(StoredValuesTest, OutOfRangeIsClampedWithOneWarning)
{
    const StoredCase& stored = GetParam();
    GameSceneRig rig;
    rig.Store().SetInt(stored.m_Key, stored.m_Stored);
    // Starts before the load so that warnings raised while the managers read the store are
    // captured.
    engine::LogCapture log;
    ASSERT_TRUE(rig.LoadGameNow());
    // The airport takes its level when the first frame opens the main menu.
    rig.Tick(0.02f);
    ASSERT_NE(FirstLine(), nullptr);
    const int expected = stored.m_Expected();
    EXPECT_EQ(stored.m_Read(), expected);
    const std::string warning = "The stored value " + stored.m_Key + " = " + std::to_string(stored.m_Stored) +
                                " is out of range; " + std::to_string(expected) + " is used instead.";
    EXPECT_EQ(log.Count(engine::LogLevel::WARNING, warning), 1);
    // Counts every warning about this key, whatever numbers it holds, so a second clamp with
    // another result would show. The space after the key keeps Gold from matching a longer key
    // that begins the same way.
    int aboutTheKey = 0;
    for (const std::string& text : log.Texts(engine::LogLevel::WARNING))
        aboutTheKey += text.find("stored value " + stored.m_Key + " ") != std::string::npos;
    EXPECT_EQ(aboutTheKey, 1);
}

const StoredCase c_StoredCases[] = {
    {"DeskSetBeyondTheLast", "NEW_LINE", 40, DeskLevel, TopDeskLevel},
    {"DeskSetNegative", "NEW_LINE", -3, DeskLevel, Zero},
    {"DeskStepBeyondTheList", "LineStep_0", 25, LineStep, TopLineStep},
    {"DeskStepNegative", "LineStep_0", -1, LineStep, Zero},
    {"PlacesAboveTheMaximum", "NbRankInLine_0", 99, Places, MostPlaces},
    {"NoPlace", "NbRankInLine_0", 0, Places, One},
    {"PlacesNegative", "NbRankInLine_0", -7, Places, One},
    {"AirportLevelBeyondTheList", "AirportLvl", 1000, AirportLevel, TopAirportLevel},
    {"AirportLevelNegative", "AirportLvl", -2, AirportLevel, Zero},
    {"NegativeGold", "Gold", -150, Gold, Zero},
};

INSTANTIATE_TEST_SUITE_P(Keys, StoredValuesTest, testing::ValuesIn(c_StoredCases),
                         [](const testing::TestParamInfo<StoredCase>& _Info)
                         { return std::string(_Info.param.m_Name); });

TEST(StoredValuesTest, ValuesInRangeAreReadAsStoredWithoutWarning)
{
    GameSceneRig rig;
    rig.Store().SetInt("NEW_LINE", 1);
    rig.Store().SetInt("LineStep_0", 1);
    rig.Store().SetInt("NbRankInLine_0", 3);
    rig.Store().SetInt("AirportLvl", 2);
    // Zero is the lower limit itself, so it must pass without a warning.
    rig.Store().SetInt("Gold", 0);
    engine::LogCapture log;
    ASSERT_TRUE(rig.LoadGameNow());
    // The airport takes its level when the first frame opens the main menu.
    rig.Tick(0.02f);
    ASSERT_NE(FirstLine(), nullptr);
    EXPECT_EQ(DeskLevel(), 1);
    EXPECT_EQ(LineStep(), 1);
    EXPECT_EQ(Places(), 3);
    EXPECT_EQ(AirportLevel(), 2);
    EXPECT_EQ(Gold(), 0);
    for (const std::string& text : log.Texts(engine::LogLevel::WARNING))
        EXPECT_EQ(text.find("The stored value"), std::string::npos) << text;
}

TEST(StoredValuesTest, ClampStoredKeepsTheBoundsOfTheIntRange)
{
    engine::LogCapture log;
    // The smallest int is written as a subtraction because 2147483648 does not fit in an int
    // before the minus is applied.
    EXPECT_EQ(SaveManager::ClampStored("Gold", -2147483647 - 1, 0, 2147483647), 0);
    EXPECT_EQ(SaveManager::ClampStored("Gold", 2147483647, 0, 2147483647), 2147483647);
    EXPECT_EQ(SaveManager::ClampStored("AirportLvl", 3, 0, 0), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::WARNING,
                        "The stored value Gold = -2147483648 is out of range; 0 is used instead."),
              1);
    // The smallest int and the 3 against a range of 0 to 0 each warn; 2147483647 equals its upper
    // limit and stays silent.
    EXPECT_EQ(log.Texts(engine::LogLevel::WARNING).size(), 2u);
}

} // namespace
