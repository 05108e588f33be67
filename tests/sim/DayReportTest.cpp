/*
 * Loads a simulated day whose luggage includes pieces with and without drugs, prints the day
 * report and checks how those values are worded. Printed() takes no rig, so a day has to be loaded
 * and ticked before it is called.
 */
#include "DayReport.h"
#include "SimDayRig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{

using bagcheck_sim_test::SimDayRig;

std::string Printed()
{
    std::FILE* file = std::tmpfile();
    PrintDayReport(file);
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

// The drugs tutorial day deals a piece with drugs and one without: each reads as what it holds.
TEST(DayReportTest, AYesOrNoCharacteristicReadsWhatThePieceHolds)
{
    SimDayRig rig;
    // Written before Load, so that the game starts from these values; the report is then expected
    // to name Chara_Drugs as the tutorial.
    rig.Store().SetInt("Level", 12);
    rig.Store().SetInt("AirportLvl", 4);
    rig.Store().SetInt("Tuto_Chara_Shape", 1);
    rig.Store().SetInt("Tuto_Chara_Weight", 1);
    for (const char* key : {"Chara_Chara_Dest", "Chara_Chara_Size", "Chara_Chara_Weight"})
        rig.Store().SetInt(key, 1);
    ASSERT_TRUE(rig.Load(1.0, 1));
    rig.Scene().Tick(SimDayRig::c_Frame);

    const std::string report = Printed();
    EXPECT_THAT(report, testing::HasSubstr("(tutorial Chara_Drugs)"));
    EXPECT_THAT(report, testing::HasSubstr("Chara_Drugs=Yes (1)"));
    EXPECT_THAT(report, testing::HasSubstr("Chara_Drugs=No (0)"));
    // Catches a label paired with the opposite value, which the two checks above could miss.
    EXPECT_THAT(report, testing::Not(testing::HasSubstr("=No (1)")));
}

} // namespace
