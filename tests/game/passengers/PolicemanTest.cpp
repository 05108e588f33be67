/*
 * Checks how a policeman and the passenger he was sent for meet, how long the scolding lasts and
 * how both are let go. Arrivals are mostly injected through OnReach on walkers the fixture has
 * paused, so a test decides who gets there first. Once both have reported, the clock runs from the
 * next tick, and when it reaches the duration both walkers resume. The last test lets the
 * policeman walk the desk set's path instead.
 */
#include "PnjTestWorld.h"

#include "engine/graphics/Animator.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{

using bagcheck_test::PnjWorld;
using Result = LuggageManager::LuggageResult;

// A passenger whose luggage was rightly refused and the policeman sent for it, both held where they
// stand so that only the scolding moves them on.
class PolicemanTest : public testing::Test
{
protected:
    // The order matters: Build makes the managers, BuildDay the passengers, and the refusal brings
    // the policeman that GetPoliceman then returns. Pausing both walkers keeps them from reaching
    // a node during a test's ticks.
    PolicemanTest()
    {
        m_World.Build({1, 1});
        m_World.BuildDay();
        m_World.m_Manager->LuggageSended(m_World.Pnj(0)->GetLuggageId(), 0, Result::LUGGAGE_NOTOK_NOTSEND);
        m_Policeman = m_World.m_Manager->GetPoliceman(0);
        Walker().PausePath();
        PassengerWalker().PausePath();
    }

    Policeman& Cop() { return *m_Policeman; }
    NodeAgent& Walker() { return *m_Policeman->GetNodeAgent(); }
    NodeAgent& PassengerWalker() { return *m_World.Pnj(0)->GetNodeAgent(); }
    engine::Animator& Animator() { return *m_Policeman->m_Animator; }
    // The passenger reports its scolding point, as on arrival there (once per passenger).
    void PassengerInPlace() { m_World.Pnj(0)->OnReach("Arrested"); }

    PnjWorld m_World;
    Policeman* m_Policeman = nullptr;
};

TEST_F(PolicemanTest, IsMadeForItsPassengerAndStartsWaiting)
{
    ASSERT_NE(m_Policeman, nullptr);
    EXPECT_EQ(Cop().GetRelatedPNJId(), 0);
    EXPECT_FALSE(Cop().IsInPlace());
    EXPECT_FALSE(Cop().IsPNJInPlace());
    EXPECT_FALSE(Cop().MustScold());
    EXPECT_EQ(Cop().GetTime(), 0.f);
}

// Frame length, scolding duration, and the frame (counted from 1) on which the scolding ends.
struct ScoldingCase
{
    float m_Frame;
    float m_Duration;
    int m_EndFrame;
};

std::ostream& operator<<(std::ostream& _Out, const ScoldingCase& _Case)
{
    return _Out << _Case.m_Frame << " s frames, " << _Case.m_Duration << " s";
}

class PolicemanScoldingTest : public PolicemanTest, public testing::WithParamInterface<ScoldingCase>
{
};

TEST_P(PolicemanScoldingTest, EndsAfterItsDurationCountingTheFrameItStarts)
{
    const ScoldingCase& scolding = GetParam();
    Cop().m_ScoldingAnimationDuration = scolding.m_Duration;
    Cop().OnReach("Node_Arresting");
    PassengerInPlace();
    // Counted after both arrivals but before a tick, so the later + 2 covers exactly the angry and
    // the walk trigger.
    const int before = Animator().GetTriggerCount();

    int frame = 0;
    std::vector<float> times;
    // At least one tick must run before MustScold is asked, as the arrivals alone have not
    // advanced the scolding. The cap of 100 frames ends the loop if the scolding never does.
    do
    {
        m_World.Tick(scolding.m_Frame);
        ++frame;
        times.push_back(Cop().GetTime());
        EXPECT_EQ(Walker().m_Speed, Policeman::c_LeavingSpeed);
        // Held until the last frame, then both walk on.
        EXPECT_EQ(Walker().IsPaused(), Cop().MustScold()) << frame;
        EXPECT_EQ(PassengerWalker().IsPaused(), Cop().MustScold()) << frame;
        // Angry for the scolding only, walking away after it.
        EXPECT_EQ(Animator().GetState(), Cop().MustScold() ? Cop().m_AngryTrigger : Cop().m_WalkTrigger)
            << frame;
    } while (Cop().MustScold() && frame < 100);

    // The clock gains the whole frame before it is compared with the duration: 0.1 s frames
    // against 0.25 s give 0.1, 0.2, 0.3 and end on frame 3, with no clamping back to 0.25. A
    // duration of 0 still takes one frame.
    EXPECT_EQ(frame, scolding.m_EndFrame);
    for (int i = 0; i < frame; ++i)
        EXPECT_FLOAT_EQ(times[static_cast<std::size_t>(i)], scolding.m_Frame * static_cast<float>(i + 1));
    // Reading end()[-2] needs two entries. Even a zero duration fires the angry trigger before the
    // walk trigger, although the loop above then sees the walk state alone.
    ASSERT_GE(Animator().GetHistory().size(), 2u);
    EXPECT_EQ(Animator().GetHistory().end()[-2], Cop().m_AngryTrigger);
    EXPECT_EQ(Animator().GetTriggerCount(), before + 2);
    EXPECT_FALSE(Cop().IsPNJInPlace());

    // It scolds once: the clock stops and nothing more is fired.
    m_World.Tick(scolding.m_Frame, 3);
    EXPECT_FALSE(Cop().MustScold());
    EXPECT_FLOAT_EQ(Cop().GetTime(), times.back());
    EXPECT_EQ(Animator().GetTriggerCount(), before + 2);
    EXPECT_EQ(Animator().GetState(), Cop().m_WalkTrigger);
}

INSTANTIATE_TEST_SUITE_P(Durations, PolicemanScoldingTest,
                         testing::Values(ScoldingCase{0.25f, 1.f, 4}, ScoldingCase{0.25f, 0.f, 1},
                                         ScoldingCase{0.5f, 1.f, 2}, ScoldingCase{0.1f, 0.25f, 3}));

TEST_F(PolicemanTest, APassengerInPlaceFirstWaitsForThePoliceman)
{
    PassengerInPlace();
    const float speed = Walker().m_Speed;
    m_World.Tick(0.25f, 5);

    EXPECT_FALSE(Cop().MustScold());
    EXPECT_EQ(Cop().GetTime(), 0.f);
    EXPECT_EQ(Walker().m_Speed, speed);
    EXPECT_TRUE(PassengerWalker().IsPaused());

    Cop().OnReach("Node_Arresting");
    m_World.Tick(0.25f);

    EXPECT_TRUE(Cop().MustScold());
    // The five earlier frames, 1.25 s without the policeman, add nothing: the clock shows the
    // single frame since he arrived.
    EXPECT_FLOAT_EQ(Cop().GetTime(), 0.25f);
}

TEST_F(PolicemanTest, APolicemanInPlaceFirstWaitsForThePassenger)
{
    Cop().OnReach("Node_Arresting");
    m_World.Tick(0.25f, 5);
    EXPECT_FALSE(Cop().MustScold());
    EXPECT_TRUE(Walker().IsPaused());

    PassengerInPlace();
    m_World.Tick(0.25f);

    EXPECT_TRUE(Cop().MustScold());
}

// Which node names are its waiting point (ordinal, case-sensitive substring).
struct WaitingPointCase
{
    std::string m_Node;
    bool m_InPlace;
};

std::ostream& operator<<(std::ostream& _Out, const WaitingPointCase& _Case)
{
    return _Out << '"' << _Case.m_Node << '"';
}

class PolicemanWaitingPointTest : public PolicemanTest, public testing::WithParamInterface<WaitingPointCase>
{
};

TEST_P(PolicemanWaitingPointTest, KnowsItsWaitingPointByName)
{
    Cop().OnReach(GetParam().m_Node);

    EXPECT_EQ(Cop().IsInPlace(), GetParam().m_InPlace);
}

// Containment runs one way: text around Node_Arresting is accepted, while Node, a mere fragment of
// it, is not. Arrested is the passenger's scolding point and must not count for the policeman.
INSTANTIATE_TEST_SUITE_P(Names, PolicemanWaitingPointTest,
                         testing::Values(WaitingPointCase{"Node_Arresting", true},
                                         WaitingPointCase{"Desk2_Node_Arresting_b", true},
                                         WaitingPointCase{"node_arresting", false},
                                         WaitingPointCase{"Node", false}, WaitingPointCase{"Arrested", false},
                                         WaitingPointCase{"Gate", false}));

TEST_F(PolicemanTest, ReachesItsWaitingPointOnTheDesksPath)
{
    Walker().ResumePath();

    ASSERT_TRUE(m_World.RunUntil([this] { return Cop().IsInPlace(); }));

    // ResumePath lifted the fixture's pause, so this one comes from the arrival itself.
    EXPECT_TRUE(Walker().IsPaused());
    EXPECT_EQ(PnjWorld::NodeName(Walker().m_CurrentNode), "Node_Arresting");
}

} // namespace
