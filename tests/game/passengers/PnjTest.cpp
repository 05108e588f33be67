#include "PnjTestWorld.h"

#include "engine/graphics/Animator.h"
#include "engine/math/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using bagcheck_test::PnjWorld;
using Result = LuggageManager::LuggageResult;
using State = PNJManager::State;

// Two passengers, one on each line, with their luggage; none of them has moved yet.
class PnjTest : public testing::Test
{
protected:
    PnjTest()
    {
        m_World.Build({1, 1});
        m_World.BuildDay();
    }

    PNJ& First() { return *m_World.Pnj(0); }
    Policeman* PolicemanOfFirst() { return m_World.m_Manager->GetPoliceman(0); }
    // The rightful refusal of the first passenger's luggage: it is arrested and a policeman comes.
    void ArrestFirst()
    {
        m_World.m_Manager->LuggageSended(First().GetLuggageId(), 0, Result::LUGGAGE_NOTOK_NOTSEND);
    }

    PnjWorld m_World;
};

// What a node's name makes the passenger do, by its state.
struct ReachCase
{
    std::string m_Node;
    bool m_Arrested;
    State m_StateAfter;
    bool m_ScoldingReported;
};

std::ostream& operator<<(std::ostream& _Out, const ReachCase& _Case)
{
    return _Out << '"' << _Case.m_Node << '"' << (_Case.m_Arrested ? " arrested" : "");
}

class PnjReachTest : public PnjTest, public testing::WithParamInterface<ReachCase>
{
};

TEST_P(PnjReachTest, ActsOnlyOnTheFrontPlaceAndTheScoldingPoint)
{
    const ReachCase& reach = GetParam();
    if (reach.m_Arrested)
        ArrestFirst();
    const State before = First().GetState();

    First().OnReach(reach.m_Node);

    const State expected = reach.m_StateAfter == State::ARRIVING ? before : reach.m_StateAfter;
    EXPECT_EQ(First().GetState(), expected);
    EXPECT_EQ(First().IsArrested(), reach.m_ScoldingReported);
    EXPECT_EQ(First().IsTurning(), reach.m_ScoldingReported);
    if (Policeman* policeman = PolicemanOfFirst())
    {
        EXPECT_EQ(policeman->IsPNJInPlace(), reach.m_ScoldingReported);
    }
    // The front place shows the luggage on the line's drop zone; an arrested passenger's was judged.
    EXPECT_EQ(m_World.Line(0)->m_DropZone->m_HasLuggage,
              reach.m_StateAfter == State::WAITING && !reach.m_Arrested);
}

// ARRIVING as the state after means "unchanged".
INSTANTIATE_TEST_SUITE_P(Names, PnjReachTest,
                         testing::Values(ReachCase{"Node", false, State::ARRIVING, false},
                                         ReachCase{"Start", true, State::ARRIVING, false},
                                         ReachCase{"EndLine", false, State::WAITING, false},
                                         ReachCase{"Queue_EndLine_0", false, State::WAITING, false},
                                         ReachCase{"endline", false, State::ARRIVING, false},
                                         ReachCase{"Arrested", false, State::ARRIVING, false},
                                         ReachCase{"Arrested", true, State::ARRIVING, true},
                                         ReachCase{"Point_Arrested", true, State::ARRIVING, true},
                                         ReachCase{"arrested", true, State::ARRIVING, false},
                                         // Both words: the front place only.
                                         ReachCase{"EndLine_Arrested", true, State::WAITING, false}));

TEST_F(PnjTest, TheScoldingPointCountsOnlyOnce)
{
    ArrestFirst();
    First().OnReach("Arrested");
    m_World.Tick(0.1f, 10);
    ASSERT_FALSE(First().IsTurning());

    First().OnReach("Arrested");

    EXPECT_FALSE(First().IsTurning());
    EXPECT_TRUE(First().IsArrested());
}

TEST_F(PnjTest, InitDrawsIdleThenWalkAndStartsWalking)
{
    PNJ& pnj = First();
    pnj.m_IdleKey = {"I0", "I1", "I2"};
    pnj.m_WalkKey = {"W0", "W1", "W2"};
    m_World.m_Scene.GetRandom().ScriptRange({2, 1});

    pnj.InitPNJ(7, 1, 5);

    EXPECT_EQ(pnj.GetUsedIdle(), "I2");
    EXPECT_EQ(pnj.GetUsedWalk(), "W1");
    EXPECT_EQ(pnj.GetId(), 7);
    EXPECT_EQ(pnj.GetLine(), 1);
    EXPECT_EQ(pnj.GetRank(), 5);
    EXPECT_EQ(pnj.GetState(), State::ARRIVING);
    EXPECT_EQ(pnj.m_Animator->GetState(), "W1");
}

TEST_F(PnjTest, SingleKeysAreAlwaysTakenYetBothDrawsAreMade)
{
    PNJ& pnj = First();
    pnj.m_IdleKey = {"Idle"};
    pnj.m_WalkKey = {"Walk"};
    m_World.m_Scene.GetRandom().ScriptRange({0, 0, 42});

    pnj.InitPNJ(0, 0, 0);

    EXPECT_EQ(pnj.GetUsedIdle(), "Idle");
    EXPECT_EQ(pnj.GetUsedWalk(), "Walk");
    // The third scripted draw is the next one anybody makes.
    EXPECT_EQ(m_World.m_Scene.GetRandom().Range(0, 100), 42);
}

TEST_F(PnjTest, TheAnimationFollowsTheWalkerOncePerChange)
{
    PNJ& pnj = First();
    engine::Animator& animator = *pnj.m_Animator;
    NodeAgent& walker = *pnj.GetNodeAgent();
    const int fired = animator.GetTriggerCount();
    const bool wasPaused = walker.IsPaused();

    // A pause and resume within one frame shows nothing.
    walker.PausePath();
    walker.ResumePath();
    walker.m_Speed = 0.f;
    m_World.Tick(0.05f);
    EXPECT_EQ(animator.GetTriggerCount(), fired + (wasPaused ? 1 : 0));

    walker.PausePath();
    m_World.Tick(0.05f, 3);
    EXPECT_EQ(animator.GetState(), pnj.GetUsedIdle());
    EXPECT_TRUE(pnj.IsIdlePlaying());
    walker.ResumePath();
    m_World.Tick(0.05f, 3);
    EXPECT_EQ(animator.GetState(), pnj.GetUsedWalk());
    EXPECT_FALSE(pnj.IsIdlePlaying());
    const std::vector<std::string>& history = animator.GetHistory();
    ASSERT_GE(history.size(), 2u);
    EXPECT_EQ(history[history.size() - 2], pnj.GetUsedIdle());
}

// The turn at the scolding point, reached on the real arrest path with frames of 0.1 s: t runs 0.2, 0.4,
// 0.6, 0.8 and 1.0 on five consecutive frames, the first being the frame of arrival.
TEST_F(PnjTest, TurnsHalfAboutInFiveFramesAtTheScoldingPoint)
{
    ASSERT_TRUE(m_World.RunUntil([this] { return m_World.IsAtFront(0); }, 0.1f));
    ArrestFirst();
    engine::Quat before = First().GetEntity().GetRotation();
    while (!First().IsArrested())
    {
        before = First().GetEntity().GetRotation();
        m_World.Tick(0.1f);
        ASSERT_LT(m_World.m_Scene.GetTime().GetFrameCount(), 2000);
    }

    std::vector<float> angles;
    for (int frame = 0; frame < 5; ++frame)
    {
        if (frame > 0)
            m_World.Tick(0.1f);
        EXPECT_TRUE(First().IsTurning()) << frame;
        angles.push_back(engine::Math::Angle(before, First().GetEntity().GetRotation()));
    }
    m_World.Tick(0.1f);

    EXPECT_FALSE(First().IsTurning());
    for (int frame = 0; frame < 5; ++frame)
    {
        const float t = 0.2f * static_cast<float>(frame + 1);
        // The normalised blend of an orientation with its half-turned self turns by 2 atan(t / (1 - t)).
        const float expected = 2.f * engine::Math::c_Rad2Deg * std::atan2(t, 1.f - t);
        EXPECT_NEAR(angles[static_cast<std::size_t>(frame)], expected, 0.05f) << "t = " << t;
    }
    const engine::Vec3 forwardBefore = engine::Math::Forward(before);
    const engine::Vec3 forwardAfter = engine::Math::Forward(First().GetEntity().GetRotation());
    EXPECT_NEAR(forwardAfter.x, -forwardBefore.x, 1e-4f);
    EXPECT_NEAR(forwardAfter.z, -forwardBefore.z, 1e-4f);
    EXPECT_NEAR(forwardAfter.y, forwardBefore.y, 1e-4f);
    // Standing at the scolding point, the walker leaves the turn alone.
    EXPECT_TRUE(First().GetNodeAgent()->IsPaused());
}

// Validate: onto the exit or the arrest path of its own line, from the front place, and walking.
struct ValidateCase
{
    bool m_IsSadEnd;
    const char* m_Second;
};

class PnjValidateTest : public PnjTest, public testing::WithParamInterface<ValidateCase>
{
};

TEST_P(PnjValidateTest, SwitchesToTheLinesPathAndResumes)
{
    PNJ& pnj = *m_World.Pnj(1);
    pnj.GetNodeAgent()->PausePath();

    pnj.ValidatePNJ(GetParam().m_IsSadEnd);

    const NodeAgent& walker = *pnj.GetNodeAgent();
    EXPECT_FALSE(walker.IsPaused());
    const PathData& path = *m_World.Line(1)->m_Path;
    EXPECT_EQ(walker.m_NodePath.m_Path, GetParam().m_IsSadEnd ? path.m_ArrestPath : path.m_ValidatePath);
    EXPECT_EQ(PnjWorld::NodeName(walker.m_NextNode), GetParam().m_Second);
}

INSTANTIATE_TEST_SUITE_P(Ends, PnjValidateTest,
                         testing::Values(ValidateCase{false, "Exit"}, ValidateCase{true, "Arrested"}));

TEST_F(PnjTest, ResumeIgnoresItsFlag)
{
    for (bool sad : {false, true})
    {
        First().GetNodeAgent()->PausePath();
        First().ResumePNJ(sad);
        EXPECT_FALSE(First().GetNodeAgent()->IsPaused()) << sad;
    }
}

TEST_F(PnjTest, ALeavingPassengerIsRemovedAtTheEndOfItsPathAndItsEntryStays)
{
    ASSERT_TRUE(m_World.RunUntil([this] { return m_World.IsAtFront(0); }));
    m_World.m_Manager->LuggageSended(First().GetLuggageId(), 0, Result::LUGGAGE_OK_SEND);

    EXPECT_TRUE(m_World.RunUntil([this] { return m_World.Pnj(0) == nullptr; }));
    EXPECT_EQ(m_World.m_Manager->GetPNJCount(), 2u);
    EXPECT_EQ(m_World.Counter(), "1");
}

} // namespace
