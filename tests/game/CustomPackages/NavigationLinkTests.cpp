/*
 * Pins down how straight and Bezier links turn a time or a distance into a position, when they
 * measure their length, and how they enter themselves on their start node. Position cases arrive
 * as test parameters, go through Ask, which picks the query, and are compared by ExpectNear within
 * a tolerance. The fixture's helpers create a link and then call SetNode; one test assigns the
 * nodes during a scene build instead, so that registration happens on awake. Tests that move
 * points ask for the length at a chosen moment, because that first query decides what the link
 * remembers.
 */
#include "NavigationWorld.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace
{

using bagcheck_test::ExpectNear;
using bagcheck_test::NavigationWorld;
using engine::Vec3;

enum class Query
{
    BY_TIME,
    BY_DISTANCE
};

struct PositionCase
{
    const char* m_Name;
    Query m_Query;
    float m_Value;
    Vec3 m_Expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of PositionCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const PositionCase& _Case, std::ostream* _Out)
{
    *_Out << _Case.m_Name;
}

// Takes the base class, so straight and curved links can share the same kind of case.
Vec3 Ask(Link& _Link, const PositionCase& _Case)
{
    return _Case.m_Query == Query::BY_TIME ? _Link.GetPositionByTime(_Case.m_Value)
                                           : _Link.GetPositionByDistance(_Case.m_Value);
}

// ---- Straight links ----

class StraightLinkPosition : public NavigationWorld, public testing::WithParamInterface<PositionCase>
{
};

TEST_P(StraightLinkPosition, LiesOnTheSegmentOrItsExtension)
{
    Link_Straight& link = Straight(MakeNode("A", {0.f, 0.f, 0.f}), MakeNode("B", {3.f, 0.f, 4.f}));
    EXPECT_FLOAT_EQ(link.GetLength(), 5.f);
    ExpectNear(Ask(link, GetParam()), GetParam().m_Expected);
}

// The link is 5 long and points along (0.6, 0, 0.8), so distance 7 gives (4.2, 0, 5.6). Time is a
// fraction of the length and is not clamped either: 2 means 10 units, which is (6, 0, 8).
INSTANTIATE_TEST_SUITE_P(
    Link, StraightLinkPosition,
    testing::Values(PositionCase{"DistanceBeyondTheEnd", Query::BY_DISTANCE, 7.f, {4.2f, 0.f, 5.6f}},
                    PositionCase{"DistanceBeforeTheStart", Query::BY_DISTANCE, -5.f, {-3.f, 0.f, -4.f}},
                    PositionCase{"DistanceInside", Query::BY_DISTANCE, 2.5f, {1.5f, 0.f, 2.f}},
                    PositionCase{"HalfTime", Query::BY_TIME, 0.5f, {1.5f, 0.f, 2.f}},
                    PositionCase{"TimeBeyondTheEnd", Query::BY_TIME, 2.f, {6.f, 0.f, 8.f}}));

class LinkMeasures : public NavigationWorld
{
};

TEST_F(LinkMeasures, StraightIsMeasuredOnFirstUseAndNeverAgain)
{
    Node& a = MakeNode("A", {0.f, 0.f, 0.f});
    Node& b = MakeNode("B", {0.f, 0.f, 1.f});
    Link_Straight& link = Straight(a, b);
    // Moved before any use: measured where it stands now.
    b.GetEntity().SetPosition({3.f, 0.f, 4.f});
    // This query does the measuring, so it has to stay between the two sets of moves.
    ASSERT_FLOAT_EQ(link.GetLength(), 5.f);

    // Moved after: length and direction stay, the start is read afresh.
    b.GetEntity().SetPosition({0.f, 0.f, 100.f});
    a.GetEntity().SetPosition({1.f, 0.f, 0.f});
    EXPECT_FLOAT_EQ(link.GetLength(), 5.f);
    // The new start (1, 0, 0) plus 5 times the remembered direction (0.6, 0, 0.8) gives (4, 0, 4),
    // although B now stands elsewhere.
    ExpectNear(link.GetPositionByDistance(5.f), {4.f, 0.f, 4.f});
    ExpectNear(link.GetPositionByTime(1.f), {4.f, 0.f, 4.f});
}

// ---- Bezier links ----

TEST_F(LinkMeasures, BezierLeavesOutTheFirstHundredthOfTheCurve)
{
    // With the control point midway the curve runs evenly, x = 10t. The stretch up to t = 0.01 is
    // 0.1 long, which leaves 9.9.
    Link_Bezier& link =
        Bezier(MakeNode("A", {0.f, 0.f, 0.f}), MakeNode("B", {10.f, 0.f, 0.f}), {5.f, 0.f, 0.f});
    EXPECT_FLOAT_EQ(link.GetLength(), 9.9f);
}

class BezierLinkPosition : public NavigationWorld, public testing::WithParamInterface<PositionCase>
{
};

// From (0, 0, 0) to (10, 0, 0) bowing towards +Z: the curve's parameter follows the distance as a
// fraction of the length, clamped at the ends.
TEST_P(BezierLinkPosition, FollowsTheParameterInProportionToDistance)
{
    Link_Bezier& link =
        Bezier(MakeNode("A", {0.f, 0.f, 0.f}), MakeNode("B", {10.f, 0.f, 0.f}), {0.f, 0.f, 10.f});
    // A copy, because the parameter is const and the distance is scaled below.
    PositionCase c = GetParam();
    if (c.m_Query == Query::BY_DISTANCE)
        c.m_Value *= link.GetLength(); // cases give distances as fractions of the length
    ExpectNear(Ask(link, c), c.m_Expected);
}

// At a quarter of the length the weights of start, control and end are 0.5625, 0.375 and 0.0625,
// so x = 0.625 and z = 3.75.
INSTANTIATE_TEST_SUITE_P(
    Link, BezierLinkPosition,
    testing::Values(PositionCase{"Start", Query::BY_TIME, 0.f, {0.f, 0.f, 0.f}},
                    PositionCase{"HalfTime", Query::BY_TIME, 0.5f, {2.5f, 0.f, 5.f}},
                    PositionCase{"End", Query::BY_TIME, 1.f, {10.f, 0.f, 0.f}},
                    PositionCase{"HalfTheLengthIsHalfTime", Query::BY_DISTANCE, 0.5f, {2.5f, 0.f, 5.f}},
                    PositionCase{"QuarterOfTheLength", Query::BY_DISTANCE, 0.25f, {0.625f, 0.f, 3.75f}},
                    PositionCase{"BeyondTheEndClamps", Query::BY_DISTANCE, 2.f, {10.f, 0.f, 0.f}},
                    PositionCase{"BeforeTheStartClamps", Query::BY_DISTANCE, -1.f, {0.f, 0.f, 0.f}}));

TEST_F(LinkMeasures, BezierAtDistanceTwentyIsItsEndNode)
{
    Link_Bezier& link =
        Bezier(MakeNode("A", {0.f, 0.f, 0.f}), MakeNode("B", {10.f, 0.f, 0.f}), {5.f, 0.f, 0.f});
    // 20 / 9.9 is above 1, so the parameter is held at 1.
    ExpectNear(link.GetPositionByDistance(20.f), {10.f, 0.f, 0.f});
}

TEST_F(LinkMeasures, BezierKeepsItsLengthButFollowsMovedPoints)
{
    Node& b = MakeNode("B", {10.f, 0.f, 0.f});
    Link_Bezier& link = Bezier(MakeNode("A", {0.f, 0.f, 0.f}), b, {5.f, 0.f, 0.f});
    ASSERT_FLOAT_EQ(link.GetLength(), 9.9f);
    b.GetEntity().SetPosition({20.f, 0.f, 0.f});
    link.m_ControlTr->SetPosition({10.f, 0.f, 0.f});
    EXPECT_FLOAT_EQ(link.GetLength(), 9.9f);
    ExpectNear(link.GetPositionByTime(1.f), {20.f, 0.f, 0.f});
    // The middle comes from the points as they stand now: half of the control's 10 plus a quarter
    // of the end's 20 is 10.
    ExpectNear(link.GetPositionByTime(0.5f), {10.f, 0.f, 0.f});
}

// ---- Registration ----

class LinkRegistration : public NavigationWorld
{
};

TEST_F(LinkRegistration, TheFirstOfTwoLinksToOneTargetIsTheOneFound)
{
    Node& a = MakeNode("A", {0.f, 0.f, 0.f});
    Node& b = MakeNode("B", {0.f, 0.f, 4.f});
    Link_Straight& first = Straight(a, b);
    Straight(a, b);

    // The second link is listed too, not dropped as a duplicate; only the lookup prefers the
    // first.
    ASSERT_EQ(a.m_ReachableNodes.size(), 2u);
    ASSERT_TRUE(a.GetLink(&b).has_value());
    EXPECT_EQ(a.GetLink(&b)->m_Link.Get(), &first);
    EXPECT_TRUE(a.IsNodeReachable(&b));
}

TEST_F(LinkRegistration, LinksAreOneWay)
{
    Node& a = MakeNode("A", {0.f, 0.f, 0.f});
    Node& b = MakeNode("B", {0.f, 0.f, 4.f});
    Node& c = MakeNode("C", {3.f, 0.f, 4.f});
    Straight(a, b);

    EXPECT_FALSE(b.IsNodeReachable(&a));
    EXPECT_FALSE(b.GetLink(&a).has_value());
    EXPECT_FALSE(a.GetLink(&c).has_value());
    EXPECT_FALSE(a.GetLink(nullptr).has_value());
}

// Built like content: references are set before the creation call-backs run, and a link may awake
// before the nodes it names.
TEST_F(LinkRegistration, AwakeRegistersOnTheStartNodeEvenBeforeThatNodeAwakes)
{
    m_Scene.BeginBuild();
    auto& both = m_Scene.CreateEntity("Link").AddComponent<Link_Straight>();
    auto& onlyStart = m_Scene.CreateEntity("Dangling").AddComponent<Link_Straight>();
    Node& a = MakeNode("A", {0.f, 0.f, 0.f});
    Node& b = MakeNode("B", {0.f, 0.f, 4.f});
    both.m_FromNode = &a;
    both.m_ToNode = &b;
    // Without a target this link adds no entry, which is why B's list is expected to be empty
    // below.
    onlyStart.m_FromNode = &b;
    m_Scene.EndBuild();

    ASSERT_TRUE(a.GetLink(&b).has_value());
    EXPECT_EQ(a.GetLink(&b)->m_Link.Get(), &both);
    EXPECT_TRUE(b.m_ReachableNodes.empty());
}

TEST_F(LinkRegistration, SetNodeRegistersOnTheNewStartAndLeavesTheOldRegistration)
{
    Node& a = MakeNode("A", {0.f, 0.f, 0.f});
    Node& b = MakeNode("B", {0.f, 0.f, 4.f});
    Node& c = MakeNode("C", {3.f, 0.f, 4.f});
    Link_Straight& link = Straight(a, b);
    // SetNode adds an entry on C but takes none away from A. A therefore still lists B through a
    // link that now runs from C to A.
    link.SetNode(&c, &a);

    EXPECT_EQ(link.m_FromNode.Get(), &c);
    EXPECT_EQ(link.m_ToNode.Get(), &a);
    ASSERT_TRUE(c.GetLink(&a).has_value());
    EXPECT_EQ(c.GetLink(&a)->m_Link.Get(), &link);
    ASSERT_TRUE(a.GetLink(&b).has_value());
    EXPECT_EQ(a.GetLink(&b)->m_Link.Get(), &link);
}

} // namespace
