/*
 * Steps walkers along small node graphs one frame at a time and checks where they stand, which way
 * they face, which nodes count them and what gets reported. AbcWalk builds a three-node path;
 * Start subscribes to the path's and the walker's arrivals before placing the walker, and the
 * recorder actions write to the same m_Log, so its order is the order of events. Actions are added
 * to a node before Start, and Tick then moves the scene on. Later fixtures add parameters to
 * AbcWalk for pausing, queue places and turning.
 */
#include "NavigationWorld.h"

#include "engine/core/Log.h"
#include "game/CustomPackages/NodeAction_Destroy.h"
#include "game/CustomPackages/NodeAction_Stop.h"
#include "game/CustomPackages/NodeAction_Waiting.h"
#include "game/CustomPackages/NodeAction_WaitingLineBehaviour.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using bagcheck_test::ExpectNear;
using bagcheck_test::NavigationWorld;
using bagcheck_test::YawOf;
using engine::Handle;
using engine::Vec3;
using testing::ElementsAre;
using testing::IsEmpty;

// A (0, 0, 0) -> B (0, 0, 4) -> C (3, 0, 4) with straight links; by default frames of 0.5 s and a
// walker of speed 2, one unit a frame.
class AbcWalk : public NavigationWorld
{
protected:
    static constexpr float c_Frame = 0.5f;

    void SetUp() override
    {
        m_A = &MakeNode("A", {0.f, 0.f, 0.f});
        m_B = &MakeNode("B", {0.f, 0.f, 4.f});
        m_C = &MakeNode("C", {3.f, 0.f, 4.f});
        Straight(*m_A, *m_B);
        Straight(*m_B, *m_C);
        m_Agent = &MakeAgent(2.f);
    }

    // Records each arrival the path reports, then each one the walker reports, in one log.
    void Start(bool _EvaluateCurrent = false)
    {
        m_Agent->m_NodePath.onNodeReached.Subscribe(
            [this](Node& _Node, Node* _Next, float _Distance)
            {
                char distance[16];
                std::snprintf(distance, sizeof distance, "%.4f", static_cast<double>(_Distance));
                m_Log.push_back("node " + _Node.GetEntity().GetName() + " next " +
                                (_Next ? _Next->GetEntity().GetName() : "none") + " at " + distance);
            });
        RecordArrivals(*m_Agent);
        // Comes last because placing the walker can already run the start node's actions. A second
        // Start subscribes both recorders again, so a test that calls it twice can't expect single
        // entries for later arrivals.
        m_Agent->SetNodePath(Path({m_A, m_B, m_C}), m_A, m_B, _EvaluateCurrent);
    }

    Vec3 Position() const { return m_Agent->GetEntity().GetPosition(); }

    Node* m_A = nullptr;
    Node* m_B = nullptr;
    Node* m_C = nullptr;
    NodeAgent* m_Agent = nullptr;
};

// Expected state after one tick. m_NewLog holds that frame's entries only, as the log is cleared
// before each tick.
struct FrameState
{
    float m_Distance;
    Vec3 m_Position;
    int m_AtB;
    int m_AtC;
    std::vector<std::string> m_NewLog;
};

TEST_F(AbcWalk, WalksEachLinkAndStopsOnEachNodeForOneFrame)
{
    Start();
    // The walk begins 0.01 in, not at zero, so with one unit a frame the distances run 1.01, 2.01
    // and so on.
    EXPECT_FLOAT_EQ(m_Agent->m_Distance, 0.01f);
    // Counted at B from the moment it sets out, never at its start node.
    EXPECT_EQ(m_A->GetOccupiedCount(), 0);
    EXPECT_TRUE(Lists(*m_B, *m_Agent));

    // In frame 4 the distance, 4.01, has passed the 4-unit link, yet the walker is put exactly on
    // B for that frame, and the count moves from B to C in the same tick. Frame 5 continues at
    // 5.01, which is 1.01 along B -> C. At C there is no next node, so no count is left.
    const std::vector<FrameState> frames = {
        {1.01f, {0.f, 0.f, 1.01f}, 1, 0, {}},
        {2.01f, {0.f, 0.f, 2.01f}, 1, 0, {}},
        {3.01f, {0.f, 0.f, 3.01f}, 1, 0, {}},
        {4.01f, {0.f, 0.f, 4.f}, 0, 1, {"node B next C at 4.0100", "reached B"}},
        {5.01f, {1.01f, 0.f, 4.f}, 0, 1, {}},
        {6.01f, {2.01f, 0.f, 4.f}, 0, 1, {}},
        {7.01f, {3.f, 0.f, 4.f}, 0, 0, {"node C next none at 7.0100", "reached C"}},
    };
    for (std::size_t i = 0; i < frames.size(); ++i)
    {
        const std::string where = "frame " + std::to_string(i + 1);
        m_Log.clear();
        Tick(c_Frame);
        EXPECT_FLOAT_EQ(m_Agent->m_Distance, frames[i].m_Distance) << where;
        ExpectNear(Position(), frames[i].m_Position, where);
        EXPECT_EQ(m_B->GetOccupiedCount(), frames[i].m_AtB) << where;
        EXPECT_EQ(m_C->GetOccupiedCount(), frames[i].m_AtC) << where;
        EXPECT_EQ(m_Log, frames[i].m_NewLog) << where;
        if (i == 0)
        {
            EXPECT_NEAR(YawOf(m_Agent->GetEntity().GetRotation()), 0.f, 1e-3f) << "facing +Z";
        }
    }
    EXPECT_EQ(m_Agent->m_CurrentNode.Get(), m_C);
    EXPECT_EQ(m_Agent->m_NextNode.Get(), nullptr);
}

TEST_F(AbcWalk, TheRestOfAStepPastANodeIsDropped)
{
    // Speed 3 gives 1.5 a frame: 0.01, 1.51, 3.01. The next step would reach 4.51 but is cut to
    // 4.01, losing 0.5, and the one after ends at 5.51, so x is 1.51.
    m_Agent->m_Speed = 3.f;
    Start();
    Tick(c_Frame, 2);
    ASSERT_FLOAT_EQ(m_Agent->m_Distance, 3.01f);
    Tick(c_Frame);
    EXPECT_FLOAT_EQ(m_Agent->m_Distance, 4.01f);
    ExpectNear(Position(), {0.f, 0.f, 4.f});
    Tick(c_Frame);
    ExpectNear(Position(), {1.51f, 0.f, 4.f});
}

// Past the end of a path that neither stops nor removes it, the walker stands still for a frame
// instead of jumping to the origin, then starts again from the first node.
TEST_F(AbcWalk, PastTheEndItStartsAgainFromTheFirstNode)
{
    Start();
    Tick(c_Frame, 7);
    ASSERT_FLOAT_EQ(m_Agent->m_Distance, 7.01f);
    Tick(c_Frame);
    // The restart sets the distance to 0, not to the 0.01 of a fresh start, so the next frame ends
    // at z = 1 and not 1.01.
    EXPECT_FLOAT_EQ(m_Agent->m_Distance, 0.f);
    ExpectNear(Position(), {3.f, 0.f, 4.f});
    Tick(c_Frame);
    ExpectNear(Position(), {0.f, 0.f, 1.f});
}

TEST_F(AbcWalk, AWalkerPutOnAnotherPathHandlesEachArrivalOnce)
{
    AddRecorder(*m_B, 0, "action at B");
    Start();
    // The walker is already on an equal path here. If its hold on the first one stayed, B's action
    // and arrival would appear twice.
    m_Agent->SetNodePath(Path({m_A, m_B, m_C}), m_A, m_B, false);
    Tick(c_Frame, 4);
    EXPECT_THAT(m_Log, ElementsAre("node B next C at 4.0100", "action at B", "reached B"));
}

TEST_F(AbcWalk, WithoutAPathItStandsStill)
{
    m_Agent->GetEntity().SetPosition({5.f, 0.f, 5.f});
    Tick(c_Frame, 3);
    ExpectNear(Position(), {5.f, 0.f, 5.f});
}

TEST_F(AbcWalk, OnAPathThatCannotBeMeasuredItStandsStill)
{
    m_Agent->GetEntity().SetPosition({5.f, 0.f, 5.f});
    m_Agent->SetNodePath(Path({m_A, m_C}), m_A, m_C, false);
    Tick(c_Frame, 3);
    ExpectNear(Position(), {5.f, 0.f, 5.f});
}

// ---- Pause and resume ----

class AbcPause : public AbcWalk, public testing::WithParamInterface<int>
{
};

// Stopped at B with offset k (heading +Z, so k units towards -X), it stands just past B; it keeps B
// occupied and its orientation untouched until resumed.
TEST_P(AbcPause, AStopPutsTheWalkerJustPastTheNodeWithItsOffset)
{
    const float offset = static_cast<float>(GetParam());
    m_Agent->SetPathOffset(GetParam());
    AddAction<NodeAction_Stop>(*m_B, 1);
    Start();
    Tick(c_Frame, 4);
    ASSERT_TRUE(m_Agent->IsPaused());
    EXPECT_FLOAT_EQ(m_Agent->m_Distance, 4.01f);
    // Distance 4.01 is 0.01 along B -> C, which gives the x of 0.01, while the offset is still
    // applied for the heading +Z: with offset 2 the walker stands at x = -1.99.
    ExpectNear(Position(), {0.01f - offset, 0.f, 4.f});
    EXPECT_THAT(m_Log, ElementsAre("node B next C at 4.0100", "reached B"));

    const engine::Quat turned = engine::Math::Euler(0.f, 180.f, 0.f);
    m_Agent->GetEntity().SetRotation(turned);
    Tick(c_Frame, 3);
    ExpectNear(Position(), {0.01f - offset, 0.f, 4.f}, "still paused");
    EXPECT_LT(engine::Math::Angle(m_Agent->GetEntity().GetRotation(), turned), 0.01f);
    EXPECT_TRUE(Lists(*m_B, *m_Agent));
    EXPECT_EQ(m_C->GetOccupiedCount(), 0);

    // Resuming itself moves the count from B to C, before any tick.
    m_Agent->ResumePath();
    EXPECT_EQ(m_B->GetOccupiedCount(), 0);
    EXPECT_TRUE(Lists(*m_C, *m_Agent));
    Tick(c_Frame);
    // Now heading +X: the offset lies towards +Z.
    ExpectNear(Position(), {1.01f, 0.f, 4.f + offset});
}

INSTANTIATE_TEST_SUITE_P(NodeAgent, AbcPause, testing::Values(0, 2));

TEST_F(AbcWalk, StoppedAtTheLastNodeItStaysShortOfIt)
{
    AddAction<NodeAction_Stop>(*m_C, 1);
    Start();
    Tick(c_Frame, 7);
    ASSERT_TRUE(m_Agent->IsPaused());
    // Frame 7 brings the distance past the path's end, where there is no point just beyond the
    // node to stand on, so the position of frame 6 remains. The stop also keeps C's count, which
    // an unstopped walker gives up on arrival.
    ExpectNear(Position(), {2.01f, 0.f, 4.f});
    Tick(c_Frame, 2);
    ExpectNear(Position(), {2.01f, 0.f, 4.f});
    EXPECT_TRUE(Lists(*m_C, *m_Agent));
}

TEST_F(AbcWalk, StoppedByItsStartNodeItHeadsNowhereUntilResumed)
{
    AddAction<NodeAction_Stop>(*m_A, 1);
    // With true the start node's actions run during placement, so the stop takes effect before the
    // walker is counted at B.
    Start(true);
    ASSERT_TRUE(m_Agent->IsPaused());
    EXPECT_EQ(m_A->GetOccupiedCount(), 0);
    EXPECT_EQ(m_B->GetOccupiedCount(), 0);
    ExpectNear(Position(), {0.f, 0.f, 0.01f});
    Tick(c_Frame, 2);
    ExpectNear(Position(), {0.f, 0.f, 0.01f});

    m_Agent->ResumePath();
    EXPECT_TRUE(Lists(*m_B, *m_Agent));
    EXPECT_EQ(m_A->GetOccupiedCount(), 0);
    Tick(c_Frame);
    EXPECT_FLOAT_EQ(m_Agent->m_Distance, 1.01f);
}

TEST_F(AbcWalk, StartNodeActionsRunOnlyWhenAsked)
{
    AddRecorder(*m_A, 0, "action at A");
    Start(false);
    EXPECT_THAT(m_Log, IsEmpty());
    Start(true);
    // Only the action is logged: evaluating the start node is not reported as an arrival.
    EXPECT_THAT(m_Log, ElementsAre("action at A"));
    EXPECT_TRUE(Lists(*m_B, *m_Agent));
}

TEST_F(AbcWalk, APausedWalkerPutOnANewPathStaysPaused)
{
    AddAction<NodeAction_Stop>(*m_B, 1);
    Start();
    Tick(c_Frame, 4);
    ASSERT_TRUE(m_Agent->IsPaused());
    // The new path starts at B, so its first 0.01 units put the walker on the same spot as before,
    // x = 0.01.
    m_Agent->SetNodePath(Path({m_B, m_C}), m_B, m_C, false);
    EXPECT_TRUE(m_Agent->IsPaused());
    // It heads to C at once, and still stands at B until resumed.
    EXPECT_TRUE(Lists(*m_C, *m_Agent));
    EXPECT_TRUE(Lists(*m_B, *m_Agent));
    Tick(c_Frame, 2);
    ExpectNear(Position(), {0.01f, 0.f, 4.f});
}

// ---- Queue places ----

TEST_F(AbcWalk, AFreePlaceIsPassedWithinTheSameArrival)
{
    AddAction<NodeAction_Stop>(*m_B, 1);
    // Order 1 pauses, and order 2 finds C free and resumes, all within one arrival. The walker
    // therefore shows the plain arrival position, exactly on B, and not the 0.01 past it of a real
    // stop.
    AddAction<NodeAction_WaitingLineBehaviour>(*m_B, 2).m_NextNode = m_C;
    Start();
    Tick(c_Frame, 4);
    EXPECT_FALSE(m_Agent->IsPaused());
    ExpectNear(Position(), {0.f, 0.f, 4.f});
    EXPECT_THAT(m_Log, ElementsAre("node B next C at 4.0100", "reached B"));
    EXPECT_EQ(m_B->GetOccupiedCount(), 0);
    EXPECT_TRUE(Lists(*m_C, *m_Agent));
    Tick(c_Frame);
    ExpectNear(Position(), {1.01f, 0.f, 4.f});
}

struct HeldCase
{
    // C is freed after this frame's tick, so a test made during that tick still finds it taken.
    int m_FreedAfterFrame;
    int m_ResumedAtFrame;
};

void PrintTo(const HeldCase& _Case, std::ostream* _Out)
{
    *_Out << "freed after frame " << _Case.m_FreedAfterFrame;
}

class AbcHeld : public AbcWalk, public testing::WithParamInterface<HeldCase>
{
};

// Frames of 0.25 s at speed 4: the walker reaches B in frame 4 (t = 1) while C is taken, and tests C
// again at t = 1.5, 2, ...: only then does a freed C let it go.
TEST_P(AbcHeld, AnOccupiedPlaceHoldsTheWalkerAndIsTestedEveryHalfSecond)
{
    constexpr float c_Quarter = 0.25f;
    m_Agent->m_Speed = 4.f;
    AddAction<NodeAction_Stop>(*m_B, 1);
    AddAction<NodeAction_WaitingLineBehaviour>(*m_B, 2).m_NextNode = m_C;
    // Speed 0 and no path keep this one in place; GoingToNode is what makes C count as taken.
    NodeAgent& ahead = MakeAgent(0.f, "Ahead");
    m_C->GoingToNode(ahead);
    Start();

    for (int frame = 1; frame <= GetParam().m_ResumedAtFrame; ++frame)
    {
        Tick(c_Quarter);
        if (frame == GetParam().m_FreedAfterFrame)
            m_C->LeaveNode(ahead);
        if (frame >= 4)
        {
            EXPECT_EQ(m_Agent->IsPaused(), frame < GetParam().m_ResumedAtFrame) << "frame " << frame;
            // Holds for the resuming frame as well: the walker is let go in it but moves on only
            // in the next tick.
            ExpectNear(Position(), {0.01f, 0.f, 4.f}, "frame " + std::to_string(frame));
        }
    }
    EXPECT_TRUE(Lists(*m_C, *m_Agent));
    EXPECT_EQ(m_B->GetOccupiedCount(), 0);
    Tick(c_Quarter);
    ExpectNear(Position(), {1.01f, 0.f, 4.f});
}

// Two frames of 0.25 s pass between tests, so C is tested in frames 6, 8 and 10. Freed after frame
// 5 it is seen in 6; freed after 6 it has just missed that test and the walker waits until 8.
INSTANTIATE_TEST_SUITE_P(NodeAction_WaitingLineBehaviour, AbcHeld,
                         testing::Values(HeldCase{4, 6}, HeldCase{5, 6}, HeldCase{6, 8}, HeldCase{7, 8},
                                         HeldCase{9, 10}));

TEST_F(AbcWalk, AWaitingStopResumesAfterItsTimeAndSaysSo)
{
    constexpr float c_Quarter = 0.25f;
    m_Agent->m_Speed = 4.f;
    AddAction<NodeAction_Stop>(*m_B, 1);
    AddAction<NodeAction_Waiting>(*m_B, 2).m_WaitingTime = 1.f;
    Start();
    engine::LogCapture log;

    // Reaches B at t = 1, goes on at t = 2.
    Tick(c_Quarter, 7);
    EXPECT_TRUE(m_Agent->IsPaused());
    EXPECT_EQ(log.Count(engine::LogLevel::INFO, "resume path from waiting"), 0);
    Tick(c_Quarter);
    EXPECT_FALSE(m_Agent->IsPaused());
    EXPECT_EQ(log.Count(engine::LogLevel::INFO, "resume path from waiting"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(Lists(*m_C, *m_Agent));
    Tick(c_Quarter);
    ExpectNear(Position(), {1.01f, 0.f, 4.f});
}

// Without a stop before them, the waiting actions do not hold the walker.
TEST_F(AbcWalk, WaitingActionsAloneDoNotHoldTheWalker)
{
    AddAction<NodeAction_Waiting>(*m_B, 1).m_WaitingTime = 1.f;
    AddAction<NodeAction_WaitingLineBehaviour>(*m_B, 2).m_NextNode = m_C;
    NodeAgent& ahead = MakeAgent(0.f, "Ahead");
    m_C->GoingToNode(ahead);
    Start();
    Tick(c_Frame, 5);
    EXPECT_FALSE(m_Agent->IsPaused());
    ExpectNear(Position(), {1.01f, 0.f, 4.f});
}

// ---- Removal ----

TEST_F(AbcWalk, ADestroyActionRemovesTheWalkerAtTheEndOfTheFrame)
{
    AddAction<NodeAction_Destroy>(*m_C, 1);
    // Order 2 shows that actions after the destroy still run, since removal is only queued.
    AddRecorder(*m_C, 2, "after destroy");
    bool aliveWhenReported = false;
    Start();
    m_Agent->onReached.Subscribe(
        [this, &aliveWhenReported](const std::string&)
        { aliveWhenReported = m_Agent->GetEntity().IsDestroyQueued() && !m_Agent->IsDestroyed(); });
    // Made before the ticks, because m_Agent points to a removed object once the last frame ends;
    // the handle turns false instead.
    const Handle<engine::Entity> walker(&m_Agent->GetEntity());

    Tick(c_Frame, 7);
    EXPECT_THAT(m_Log, ElementsAre("node B next C at 4.0100", "reached B", "node C next none at 7.0100",
                                   "after destroy", "reached C"));
    EXPECT_TRUE(aliveWhenReported);
    EXPECT_FALSE(walker);
    EXPECT_EQ(m_C->GetOccupiedCount(), 0);
}

// ---- Offset and turning ----

struct OffsetCase
{
    const char* m_Name;
    Vec3 m_Direction; // of the one link, unit length
    int m_Offset;
    Vec3 m_Side; // where the offset puts the walker, from the centre line
};

void PrintTo(const OffsetCase& _Case, std::ostream* _Out)
{
    *_Out << _Case.m_Name;
}

class SidewaysOffset : public NavigationWorld, public testing::WithParamInterface<OffsetCase>
{
};

// Positive offsets lie to the left of the direction of travel; the side is not normalised, so it
// shrinks on a slope.
TEST_P(SidewaysOffset, LiesToTheLeftOfTravel)
{
    const OffsetCase& c = GetParam();
    Node& from = MakeNode("From", {0.f, 0.f, 0.f});
    Node& to = MakeNode("To", c.m_Direction * 10.f);
    Straight(from, to);
    NodeAgent& agent = MakeAgent(2.f);
    agent.SetPathOffset(c.m_Offset);
    agent.SetNodePath(Path({&from, &to}), &from, &to, false);
    Tick(0.5f);
    ExpectNear(agent.GetEntity().GetPosition(), c.m_Direction * 1.01f + c.m_Side);
}

const float c_Diagonal = 0.70710678f;

// On the climb the heading's level part is 0.707 long, so an offset of 2 moves the walker only
// 1.414 sideways.
INSTANTIATE_TEST_SUITE_P(
    NodeAgent, SidewaysOffset,
    testing::Values(
        OffsetCase{"HeadingPlusZ", {0.f, 0.f, 1.f}, 2, {-2.f, 0.f, 0.f}},
        OffsetCase{"HeadingPlusX", {1.f, 0.f, 0.f}, 2, {0.f, 0.f, 2.f}},
        OffsetCase{"HeadingMinusZ", {0.f, 0.f, -1.f}, 1, {1.f, 0.f, 0.f}},
        OffsetCase{"NegativeIsToTheRight", {0.f, 0.f, 1.f}, -3, {3.f, 0.f, 0.f}},
        OffsetCase{"ClimbingShrinksIt", {0.f, c_Diagonal, c_Diagonal}, 2, {-2.f * c_Diagonal, 0.f, 0.f}}));

struct TurnCase
{
    float m_RotLerpFactor;
    float m_YawAfterFrame5;
    float m_YawAfterFrame6;
};

void PrintTo(const TurnCase& _Case, std::ostream* _Out)
{
    *_Out << "factor " << _Case.m_RotLerpFactor;
}

class AbcTurn : public AbcWalk, public testing::WithParamInterface<TurnCase>
{
};

// The first frame snaps to the heading; afterwards each frame goes dt x factor (at most all) of the
// way. Frames 5 and 6 are the first two on B -> C, heading +X (yaw 90).
TEST_P(AbcTurn, TurnsTowardsTheHeading)
{
    m_Agent->m_RotLerpFactor = GetParam().m_RotLerpFactor;
    // Facing backwards at first makes the snap visible: with factor 0 or 1 a gradual turn would
    // not reach yaw 0 in one frame.
    m_Agent->GetEntity().SetRotation(engine::Math::Euler(0.f, 180.f, 0.f));
    Start();
    Tick(c_Frame);
    EXPECT_NEAR(YawOf(m_Agent->GetEntity().GetRotation()), 0.f, 1e-3f);
    Tick(c_Frame, 4);
    EXPECT_NEAR(YawOf(m_Agent->GetEntity().GetRotation()), GetParam().m_YawAfterFrame5, 1e-2f);
    Tick(c_Frame);
    EXPECT_NEAR(YawOf(m_Agent->GetEntity().GetRotation()), GetParam().m_YawAfterFrame6, 1e-2f);
}

// With factor 1 and frames of 0.5 s the walker covers half of what remains: 0 to 45, then 45 to
// 67.5. Factor 4 gives 2, capped at the full turn, so 90 at once; factor 0 keeps the first
// heading.
INSTANTIATE_TEST_SUITE_P(NodeAgent, AbcTurn,
                         testing::Values(TurnCase{0.f, 0.f, 0.f}, TurnCase{1.f, 45.f, 67.5f},
                                         TurnCase{4.f, 90.f, 90.f}));

// ---- Drawn offsets ----

struct DrawCase
{
    engine::Vec2 m_Range;
    int m_Scripted;
    int m_Expected;
};

void PrintTo(const DrawCase& _Case, std::ostream* _Out)
{
    *_Out << "[" << _Case.m_Range.x << ", " << _Case.m_Range.y << ") scripted " << _Case.m_Scripted;
}

class DrawnOffset : public NavigationWorld, public testing::WithParamInterface<DrawCase>
{
};

// Bounds are truncated towards zero and the high one is excluded; scripted draws are clamped into
// the range asked for, so they show its ends.
TEST_P(DrawnOffset, ComesFromTheTruncatedRange)
{
    NodeAgent& agent = MakeAgent(1.f);
    agent.m_MinMaxPathOffset = GetParam().m_Range;
    m_Scene.GetRandom().ScriptRange({GetParam().m_Scripted});
    agent.GenerateOffset();
    EXPECT_EQ(agent.GetPathOffset(), GetParam().m_Expected);
}

// From -2.7 and 3.9 come -2 and 3, so 99 is clamped to 2 and -99 to -2. For 1.5 and 1.9 both ends
// become 1, and that empty range gives 1.
INSTANTIATE_TEST_SUITE_P(NodeAgent, DrawnOffset,
                         testing::Values(DrawCase{{-2.7f, 3.9f}, 99, 2}, DrawCase{{-2.7f, 3.9f}, -99, -2},
                                         DrawCase{{-2.7f, 3.9f}, 1, 1}, DrawCase{{1.5f, 1.9f}, 7, 1},
                                         DrawCase{{0.f, 1.f}, 5, 0}));

TEST_F(AbcWalk, DrawnOffsetsStayInTheirRange)
{
    // Truncated to -1 and 2, which leaves -1, 0 and 1 as results; adding 1 turns them into indexes
    // of seen.
    m_Agent->m_MinMaxPathOffset = {-1.5f, 2.5f};
    std::vector<int> seen(3, 0);
    for (int i = 0; i < 200; ++i)
    {
        m_Agent->GenerateOffset();
        // ASSERT leaves the test before an out-of-range value could be used as an index.
        ASSERT_GE(m_Agent->GetPathOffset(), -1);
        ASSERT_LE(m_Agent->GetPathOffset(), 1);
        ++seen[static_cast<std::size_t>(m_Agent->GetPathOffset() + 1)];
    }
    EXPECT_THAT(seen, testing::Each(testing::Gt(0)));
}

} // namespace
