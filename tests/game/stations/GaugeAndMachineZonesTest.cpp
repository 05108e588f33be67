/*
 * Loads each machine by prefab name, walks the phase machine through a day and checks after each
 * change whether the machine's drop zone is shown. Working through DisplayLuggageInfo lets one
 * test body serve all four machines.
 */
#include "MachineWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace bagcheck_test
{
namespace
{

// Every machine's zone is hidden when it is made, shown in GAME and hidden again from UPGRADE on.
class MachineZoneTest : public MachineWorld, public testing::WithParamInterface<const char*>
{
};

TEST_P(MachineZoneTest, ZoneIsThereOnlyInGame)
{
    engine::Entity* machine =
        m_World.Load(std::string("prefabs/stations/") + GetParam()).Instantiate(m_World.m_Scene);
    ASSERT_NE(machine, nullptr);
    DisplayLuggageInfo* station = machine->GetComponent<DisplayLuggageInfo>();
    ASSERT_NE(station, nullptr);
    ASSERT_TRUE(station->m_TutoDropZone);
    const engine::Entity& zone = station->m_TutoDropZone->m_DropZone->GetEntity();
    EXPECT_EQ(zone.GetTag(), "DropZone");
    // No phase has been set yet, so the machine itself must have hidden the zone.
    EXPECT_FALSE(zone.IsActiveSelf());

    // The closing return to GAME shows that hiding the zone can be undone for the next day.
    const struct
    {
        GamePhase m_Phase;
        bool m_Shown;
    } phases[] = {{GamePhase::GAME, true},
                  {GamePhase::UNLOCK, true},
                  {GamePhase::UPGRADE, false},
                  {GamePhase::NEXT_DAY, false},
                  {GamePhase::GAME, true}};
    for (const auto& phase : phases)
    {
        // No tick follows, so the zone has to react within the phase change itself.
        m_Phases->ChangePhase(phase.m_Phase);
        EXPECT_EQ(zone.IsActiveSelf(), phase.m_Shown) << static_cast<int>(phase.m_Phase);
    }
}

INSTANTIATE_TEST_SUITE_P(Machines, MachineZoneTest,
                         testing::Values("GaugeSize", "ScaleWeight", "DogDrug", "DestinationDisplay"),
                         [](const auto& _Info) { return std::string(_Info.param); });

} // namespace
} // namespace bagcheck_test
