#include "NavigationWorld.h"

#include "game/CustomPackages/NodeAction_Destroy.h"
#include "game/CustomPackages/NodeAction_Stop.h"
#include "game/CustomPackages/NodeAction_WaitingLineBehaviour.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using bagcheck_test::NavigationWorld;
using engine::Handle;
using testing::ElementsAre;

// A queue laid out as a check line lays it out: all walkers start together at S, which holds each one
// until the place behind the queue is free; places P1 and P0 hold a walker until the place in front of
// it is free; F is the front place. The exit leads from F to X, which removes the walker.
//   S (z 0) -> P1 (z 2) -> P0 (z 4) -> F (z 6)        F -> X (z 8)
// Frames of 0.25 s at speed 4: one unit a frame.
class Queue : public NavigationWorld
{
protected:
    static constexpr float c_Frame = 0.25f;

    void SetUp() override
    {
        m_S = &MakeNode("S", {0.f, 0.f, 0.f});
        m_P1 = &MakeNode("Node", {0.f, 0.f, 2.f});
        m_P0 = &MakeNode("Node", {0.f, 0.f, 4.f});
        m_F = &MakeNode("EndLine", {0.f, 0.f, 6.f});
        m_X = &MakeNode("Exit", {0.f, 0.f, 8.f});
        Straight(*m_S, *m_P1);
        Straight(*m_P1, *m_P0);
        Straight(*m_P0, *m_F);
        Straight(*m_F, *m_X);
        HoldUntilFree(*m_S, *m_P1);
        HoldUntilFree(*m_P1, *m_P0);
        HoldUntilFree(*m_P0, *m_F);
        AddAction<NodeAction_Stop>(*m_F, 1);
        AddAction<NodeAction_Destroy>(*m_X, 1);

        for (const char* name : {"First", "Second", "Third"})
        {
            NodeAgent& walker = MakeAgent(4.f, name);
            walker.SetNodePath(Path({m_S, m_P1, m_P0, m_F}), m_S, m_P1, true);
            m_Walkers.emplace_back(&walker);
        }
        m_Walkers[1]->onReached.Subscribe([this](const std::string& _Name) { m_Log.push_back(_Name); });
    }

    void HoldUntilFree(Node& _Place, Node& _Ahead)
    {
        AddAction<NodeAction_Stop>(_Place, 1);
        AddAction<NodeAction_WaitingLineBehaviour>(_Place, 2).m_NextNode = &_Ahead;
    }

    float Z(std::size_t _Walker) const { return m_Walkers[_Walker]->GetEntity().GetPosition().z; }

    Node* m_S = nullptr;
    Node* m_P1 = nullptr;
    Node* m_P0 = nullptr;
    Node* m_F = nullptr;
    Node* m_X = nullptr;
    std::vector<Handle<NodeAgent>> m_Walkers;
};

TEST_F(Queue, WalkersStandOnePlaceApartAndMoveUpWhenTheFrontOneLeaves)
{
    // Only the first sets out at once; the others test S's place ahead every half second.
    EXPECT_FALSE(m_Walkers[0]->IsPaused());
    EXPECT_TRUE(m_Walkers[1]->IsPaused());
    EXPECT_TRUE(m_Walkers[2]->IsPaused());
    EXPECT_EQ(m_P1->GetOccupiedCount(), 1);

    Tick(c_Frame, 8);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(m_Walkers[i]->IsPaused()) << m_Walkers[i]->GetEntity().GetName();
    // The front one stops a frame short of the last node; the others just past their places.
    EXPECT_FLOAT_EQ(Z(0), 5.01f);
    EXPECT_FLOAT_EQ(Z(1), 4.01f);
    EXPECT_FLOAT_EQ(Z(2), 2.01f);
    EXPECT_EQ(m_F->GetOccupiedCount(), 1);
    EXPECT_EQ(m_P0->GetOccupiedCount(), 1);
    EXPECT_EQ(m_P1->GetOccupiedCount(), 1);
    EXPECT_THAT(m_Log, ElementsAre("Node", "Node"));

    // The front walker is sent out, as after a verdict.
    m_Walkers[0]->SetNodePath(Path({m_F, m_X}), m_F, m_X, false);
    m_Walkers[0]->ResumePath();
    EXPECT_EQ(m_F->GetOccupiedCount(), 0);

    Tick(c_Frame, 4);
    EXPECT_FALSE(m_Walkers[0]);
    EXPECT_TRUE(m_Walkers[1]->IsPaused());
    EXPECT_TRUE(m_Walkers[2]->IsPaused());
    EXPECT_FLOAT_EQ(Z(1), 5.01f);
    EXPECT_FLOAT_EQ(Z(2), 4.01f);
    EXPECT_EQ(m_F->GetOccupiedCount(), 1);
    EXPECT_EQ(m_P0->GetOccupiedCount(), 1);
    EXPECT_EQ(m_P1->GetOccupiedCount(), 0);
    EXPECT_EQ(m_X->GetOccupiedCount(), 0);
    EXPECT_THAT(m_Log, ElementsAre("Node", "Node", "EndLine"));
}

} // namespace
