/*
 * Checks how a chain of nodes becomes a measured path and how a walker's distance along it turns
 * into a position, a rotation and the distance for its next frame. The links must exist before
 * ComputeCache runs, since the measure is built from them and one missing link leaves the path
 * empty. MoveByDistance also needs a scene tick first, because the step is the speed times the
 * frame's length. Each frame either advances inside a link or stops at the node it passes and
 * reports it.
 */
#include "NavigationWorld.h"

#include "game/CustomPackages/NodePath.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

namespace
{

using bagcheck_test::ExpectNear;
using bagcheck_test::NavigationWorld;
using engine::Quat;
using engine::Vec3;

// A (0, 0, 0) -> B (0, 0, 4) -> C (3, 0, 4), and D off the path.
class AbcPath : public NavigationWorld
{
protected:
    // Gives the distances 0 for A, 4 for B and 7 for C. D gets no link, so it can serve as a node
    // that cannot be reached.
    void SetUp() override
    {
        m_A = &MakeNode("A", {0.f, 0.f, 0.f});
        m_B = &MakeNode("B", {0.f, 0.f, 4.f});
        m_C = &MakeNode("C", {3.f, 0.f, 4.f});
        m_D = &MakeNode("D", {9.f, 9.f, 9.f});
        Straight(*m_A, *m_B);
        Straight(*m_B, *m_C);
        m_Path.m_Path = Path({m_A, m_B, m_C});
        m_Path.ComputeCache();
    }

    Node* m_A = nullptr;
    Node* m_B = nullptr;
    Node* m_C = nullptr;
    Node* m_D = nullptr;
    NodePath m_Path;
};

TEST_F(AbcPath, NodeDistancesAreTheirFirstMention)
{
    EXPECT_FLOAT_EQ(m_Path.GetLength(), 7.f);
    EXPECT_FLOAT_EQ(m_Path.GetNodeDistance(m_A), 0.f);
    EXPECT_FLOAT_EQ(m_Path.GetNodeDistance(m_B), 4.f);
    EXPECT_FLOAT_EQ(m_Path.GetNodeDistance(m_C), 7.f);
    // Off the path: the whole length.
    EXPECT_FLOAT_EQ(m_Path.GetNodeDistance(m_D), 7.f);
    // A null node is treated like one off the path.
    EXPECT_FLOAT_EQ(m_Path.GetNodeDistance(nullptr), 7.f);
}

struct DistanceCase
{
    float m_Distance;
    Vec3 m_Expected;
};

void PrintTo(const DistanceCase& _Case, std::ostream* _Out)
{
    *_Out << "distance " << _Case.m_Distance;
}

class AbcPathPosition : public AbcPath, public testing::WithParamInterface<DistanceCase>
{
};

// The path is a loop; the remainder keeps the sign of the distance, so a negative one lies on the
// extension of the first link rather than wrapping round to the end.
TEST_P(AbcPathPosition, TakesTheDistanceAsALoop)
{
    ExpectNear(m_Path.GetPosByDistance(GetParam().m_Distance), GetParam().m_Expected);
}

// With a length of 7, distance 8 leaves 1 and 14 leaves 0. 5.5 lies 1.5 into the second link,
// which starts at B.
INSTANTIATE_TEST_SUITE_P(
    NodePath, AbcPathPosition,
    testing::Values(DistanceCase{0.f, {0.f, 0.f, 0.f}}, DistanceCase{1.f, {0.f, 0.f, 1.f}},
                    DistanceCase{4.f, {0.f, 0.f, 4.f}}, DistanceCase{5.5f, {1.5f, 0.f, 4.f}},
                    DistanceCase{8.f, {0.f, 0.f, 1.f}}, DistanceCase{14.f, {0.f, 0.f, 0.f}},
                    DistanceCase{-1.f, {0.f, 0.f, -1.f}}));

// ---- One frame of travel ----

struct MoveCase
{
    const char* m_Name;
    // The distance the frame starts from.
    float m_From;
    // The distance to start the next frame from; 0 when there was nothing left to walk.
    float m_Returned;
    // When false, the caller's position must come back untouched and m_Position is ignored.
    bool m_WritesPosition;
    Vec3 m_Position;
    bool m_WritesRotation;
    std::string m_Reached; // "node>next@distance", empty when no node is passed
};

void PrintTo(const MoveCase& _Case, std::ostream* _Out)
{
    *_Out << _Case.m_Name;
}

class AbcPathMove : public AbcPath, public testing::WithParamInterface<MoveCase>
{
};

// Frames of 0.5 s at speed 2: one unit a frame.
TEST_P(AbcPathMove, AdvancesOrStopsAtTheNodePassed)
{
    const MoveCase& c = GetParam();
    std::string reached;
    // Each call overwrites the text, so it holds the last node reported. Four decimals hide float
    // noise in the distance.
    m_Path.onNodeReached.Subscribe(
        [&reached](Node& _Node, Node* _Next, float _Distance)
        {
            char distance[16];
            std::snprintf(distance, sizeof distance, "%.4f", static_cast<double>(_Distance));
            reached = _Node.GetEntity().GetName() + ">" + (_Next ? _Next->GetEntity().GetName() : "none") +
                      "@" + distance;
        });
    Tick(0.5f);
    // Values no case produces, so an output left alone can be told from one that was written.
    const Vec3 unwritten(-50.f, -50.f, -50.f);
    const Quat unturned = engine::Math::Euler(0.f, 123.f, 0.f);
    Vec3 position = unwritten;
    Quat rotation = unturned;

    EXPECT_FLOAT_EQ(m_Path.MoveByDistance(c.m_From, 2.f, position, rotation), c.m_Returned);
    ExpectNear(position, c.m_WritesPosition ? c.m_Position : unwritten);
    // A walker inside a link faces from where the frame began to where it ended. Stopping at a
    // node leaves the rotation as it was.
    if (c.m_WritesRotation)
        EXPECT_LT(engine::Math::Angle(
                      rotation, engine::Math::LookRotation(c.m_Position - m_Path.GetPosByDistance(c.m_From))),
                  0.01f);
    else
        EXPECT_EQ(rotation, unturned);
    EXPECT_EQ(reached, c.m_Reached);
}

// From 3.5 one unit would lead to 4.5, past B at 4. The walker is put on B instead and the rest of
// the step is dropped; the next frame starts at 4.01, just inside the second link.
INSTANTIATE_TEST_SUITE_P(
    NodePath, AbcPathMove,
    testing::Values(MoveCase{"WithinTheFirstLink", 0.01f, 1.01f, true, {0.f, 0.f, 1.01f}, true, ""},
                    // Not left on the link's end: the next frame would start past the node.
                    MoveCase{"EndingExactlyOnANode", 3.f, 4.01f, true, {0.f, 0.f, 4.f}, false, "B>C@4.0100"},
                    MoveCase{"PassingAMiddleNode", 3.5f, 4.01f, true, {0.f, 0.f, 4.f}, false, "B>C@4.0100"},
                    MoveCase{"WithinTheLastLink", 4.01f, 5.01f, true, {1.01f, 0.f, 4.f}, true, ""},
                    MoveCase{
                        "PassingTheLastNode", 6.5f, 7.01f, true, {3.f, 0.f, 4.f}, false, "C>none@7.0100"},
                    MoveCase{"AtTheEnd", 7.f, 0.f, false, {}, false, ""},
                    MoveCase{"BeyondTheEnd", 7.01f, 0.f, false, {}, false, ""}));

// ---- Measuring ----

TEST_F(AbcPath, MeasuringAgainReplacesTheOldMeasure)
{
    m_Path.m_Path = Path({m_B, m_C});
    // The fixture has measured the longer path already. Had any of that remained, the length would
    // exceed 3 and B would still be at 4.
    m_Path.RefreshCache();
    EXPECT_FLOAT_EQ(m_Path.GetLength(), 3.f);
    EXPECT_EQ(m_Path.m_NodeLinks.size(), 1u);
    EXPECT_FLOAT_EQ(m_Path.GetNodeDistance(m_B), 0.f);
}

TEST_F(AbcPath, AMissingLinkLeavesAPathWithNothingToWalk)
{
    NodePath broken;
    // A to B is linked but B to D is not. The good first link is given up as well, so the walker
    // does not set out on half a path.
    broken.m_Path = Path({m_A, m_B, m_D});
    broken.ComputeCache();
    Tick(0.5f);
    Vec3 position(-50.f, -50.f, -50.f);
    Quat rotation = engine::Math::Euler(0.f, 123.f, 0.f);

    EXPECT_FALSE(broken.HasLinks());
    EXPECT_FLOAT_EQ(broken.GetLength(), 0.f);
    EXPECT_FLOAT_EQ(broken.MoveByDistance(0.01f, 2.f, position, rotation), 0.f);
    ExpectNear(position, {-50.f, -50.f, -50.f});
    ExpectNear(broken.GetPosByDistance(1.f), {0.f, 0.f, 0.f});
}

TEST_F(AbcPath, AnUnmeasuredPathMeasuresOnFirstQuery)
{
    NodePath fresh;
    fresh.m_Path = Path({m_A, m_B, m_C});
    // ComputeCache was not called; the query does the measuring and sets m_HasCache.
    EXPECT_FLOAT_EQ(fresh.GetNodeDistance(m_C), 7.f);
    EXPECT_TRUE(fresh.m_HasCache);
}

} // namespace
