#include "MachineWorld.h"

#include "game/stations/DisplayDrug.h"
#include "game/stations/DisplayWeight.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace bagcheck_test
{
namespace
{

using Step = TutoData::Step;

// The two machines that answer tutorial steps, each with a piece that passes its rule and one that
// breaks it: the step is done by the drop whatever the piece holds.
struct TutoMachineCase
{
    const char* m_Template;
    bool m_IsDog;
    bool m_BreaksRule;
};

class MachineTutoTest : public MachineWorld, public testing::WithParamInterface<TutoMachineCase>
{
protected:
    MachineTutoTest()
    {
        engine::Entity* entity = m_World.Load(std::string("prefabs/stations/") + GetParam().m_Template)
                                     .Instantiate(m_World.m_Scene);
        m_Machine = entity ? entity->GetComponent<DisplayLuggageInfo>() : nullptr;
        EXPECT_NE(m_Machine, nullptr);
        m_Phases->ChangePhase(GamePhase::GAME);
        Tick();
    }

    std::shared_ptr<LuggageChara> OwnKind() const
    {
        return GetParam().m_IsDog ? std::shared_ptr<LuggageChara>(m_Drugs) : m_Weight;
    }
    std::shared_ptr<LuggageChara> OtherKind() const
    {
        return GetParam().m_IsDog ? std::shared_ptr<LuggageChara>(m_Weight) : m_Drugs;
    }
    // The day's rules are no drugs and no weight above 30.
    int Piece()
    {
        const bool breaks = GetParam().m_BreaksRule;
        return GetParam().m_IsDog ? MakePiece(30, 20, breaks, 0) : MakePiece(30, breaks ? 35 : 12, false, 0);
    }

    DropZone& Zone() const { return *m_Machine->m_TutoDropZone->m_DropZone; }
    bool Highlighted() const { return m_Machine->m_TutoDropZone->m_Shadow->IsActiveSelf(); }
    const std::string& AnimatorState() const { return m_Machine->m_Animator->GetState(); }

    DisplayLuggageInfo* m_Machine = nullptr;
};

TEST_P(MachineTutoTest, ItsCheckStepHighlightsItAndTheDropReportsTheCheck)
{
    StartTuto({MachineStep(Step::CHECK_CHARA, OwnKind()), MachineStep(Step::LUGGAGE_OK)});
    EXPECT_TRUE(Highlighted());
    EXPECT_TRUE(Zone().m_CanDropLuggage);
    EXPECT_TRUE(Zone().m_CanTakeLuggage);
    EXPECT_EQ(AnimatorState(), "Pulse");

    const int id = Piece();
    ASSERT_TRUE(Zone().CanDropLuggage(id));
    Arrive(Zone(), id);
    EXPECT_EQ(m_Tuto->GetCurrentStep(), 1);
    EXPECT_EQ(AnimatorState(), "Stop");
    // The belt's step is announced now: no more drops here, but the piece can be fetched once back.
    EXPECT_FALSE(Highlighted());
    EXPECT_FALSE(Zone().m_CanDropLuggage);
    EXPECT_TRUE(Zone().m_CanTakeLuggage);
}

TEST_P(MachineTutoTest, AnotherMachinesStepClosesItsZoneToDrops)
{
    StartTuto({MachineStep(Step::CHECK_CHARA, OtherKind()), MachineStep(Step::LUGGAGE_OK)});
    EXPECT_FALSE(Highlighted());
    EXPECT_FALSE(Zone().m_CanDropLuggage);
    EXPECT_TRUE(Zone().m_CanTakeLuggage);
    EXPECT_NE(AnimatorState(), "Pulse");

    const int id = Piece();
    EXPECT_FALSE(Zone().CanDropLuggage(id));
    // Even a piece that got there reports this machine's check, not the one the step waits for.
    Arrive(Zone(), id);
    EXPECT_EQ(m_Tuto->GetCurrentStep(), 0);
}

TEST_P(MachineTutoTest, OutsideATutorialTheDropLeavesTheHighlightAlone)
{
    Arrive(Zone(), Piece());
    EXPECT_TRUE(m_Machine->m_Animator->GetHistory().empty());
    EXPECT_TRUE(Zone().m_CanDropLuggage);
}

INSTANTIATE_TEST_SUITE_P(Machines, MachineTutoTest,
                         testing::Values(TutoMachineCase{"DogDrug", true, false},
                                         TutoMachineCase{"DogDrug", true, true},
                                         TutoMachineCase{"ScaleWeight", false, false},
                                         TutoMachineCase{"ScaleWeight", false, true}),
                         [](const auto& _Info) {
                             return std::string(_Info.param.m_Template) +
                                    (_Info.param.m_BreaksRule ? "_BreaksRule" : "_PassesRule");
                         });

} // namespace
} // namespace bagcheck_test
