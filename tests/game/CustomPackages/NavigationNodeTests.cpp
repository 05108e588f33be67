/*
 * Checks the two lists a node keeps: the actions it runs for a walker and the walkers that occupy
 * it. Actions join the first list through RefreshActions and run by ascending order, writing to
 * the fixture's shared log, so the log shows which ran and when. Occupancy changes through
 * GoingToNode and LeaveNode, and repeating either for the same walker changes nothing.
 */
#include "NavigationWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using bagcheck_test::NavigationWorld;
using bagcheck_test::RecordingAction;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

class NodeActions : public NavigationWorld
{
protected:
    void SetUp() override { m_Node = &MakeNode("Node", {0.f, 0.f, 0.f}); }

    Node* m_Node = nullptr;
};

TEST_F(NodeActions, RunLowestOrderFirst)
{
    // Attached out of order on purpose, so that running them as attached would fail.
    AddRecorder(*m_Node, 3, "three");
    AddRecorder(*m_Node, -1, "minus one");
    AddRecorder(*m_Node, 2, "two");
    m_Node->ExecuteActions(MakeAgent(1.f));
    EXPECT_THAT(m_Log, ElementsAre("minus one", "two", "three"));
}

TEST_F(NodeActions, EqualOrdersEachRunOnceBetweenTheirNeighbours)
{
    AddRecorder(*m_Node, 2, "last");
    AddRecorder(*m_Node, 1, "tie a");
    AddRecorder(*m_Node, 0, "first");
    AddRecorder(*m_Node, 1, "tie b");
    m_Node->ExecuteActions(MakeAgent(1.f));
    // Has to be an ASSERT: the iterators below reach three entries into the log.
    ASSERT_EQ(m_Log.size(), 4u);
    EXPECT_EQ(m_Log.front(), "first");
    // The order between equal actions is left open; only their place between the neighbours is
    // fixed.
    EXPECT_THAT(std::vector<std::string>(m_Log.begin() + 1, m_Log.begin() + 3),
                UnorderedElementsAre("tie a", "tie b"));
    EXPECT_EQ(m_Log.back(), "last");
}

TEST_F(NodeActions, OnlyRefreshedActionsRun)
{
    // Bypasses AddRecorder, which would refresh the node's list by itself.
    m_Node->GetEntity().AddComponent<RecordingAction>().m_Log = &m_Log; // attached, never refreshed
    NodeAgent& agent = MakeAgent(1.f);
    m_Node->ExecuteActions(agent);
    EXPECT_TRUE(m_Log.empty());
    m_Node->RefreshActions();
    m_Node->ExecuteActions(agent);
    EXPECT_EQ(m_Log.size(), 1u);
}

// An action that attaches another one and refreshes the list while the node runs it: the list is read
// afresh at each step, so the new action runs in the same pass.
TEST_F(NodeActions, ActionsAddedDuringARunJoinIt)
{
    bool added = false;
    // The flag keeps a repeated run of this action from attaching one more recorder.
    AddRecorder(*m_Node, 1, "first").m_OnExecute = [this, &added]
    {
        if (!added)
            AddRecorder(*m_Node, 5, "added");
        added = true;
    };
    m_Node->ExecuteActions(MakeAgent(1.f));
    EXPECT_THAT(m_Log, ElementsAre("first", "added"));
}

class NodeOccupancy : public NavigationWorld
{
};

TEST_F(NodeOccupancy, CountsEachWalkerOnceUntilItLeaves)
{
    Node& node = MakeNode("Node", {0.f, 0.f, 0.f});
    NodeAgent& one = MakeAgent(1.f, "One");
    NodeAgent& two = MakeAgent(1.f, "Two");
    EXPECT_EQ(node.GetOccupiedCount(), 0);
    node.GoingToNode(one);
    node.GoingToNode(one);
    node.GoingToNode(two);
    EXPECT_EQ(node.GetOccupiedCount(), 2);
    node.LeaveNode(one);
    // The repeated leave must not take away the place that the second walker holds.
    node.LeaveNode(one);
    EXPECT_EQ(node.GetOccupiedCount(), 1);
    EXPECT_TRUE(Lists(node, two));
}

// A walker removed from the world while listed still holds its place.
TEST_F(NodeOccupancy, ARemovedWalkerStaysCounted)
{
    Node& node = MakeNode("Node", {0.f, 0.f, 0.f});
    NodeAgent& agent = MakeAgent(1.f);
    node.GoingToNode(agent);
    agent.GetEntity().Destroy();
    // Gives the scene a frame to act on the removal before counting.
    Tick(0.25f);
    EXPECT_EQ(node.GetOccupiedCount(), 1);
}

} // namespace
