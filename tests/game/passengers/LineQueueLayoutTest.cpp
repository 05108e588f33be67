/*
 * Builds a short waiting path in code and checks how PathData turns it into a queue of places.
 * MakePath lays out three nodes and two links and keeps pointers to them in the fixture. A test
 * then calls Init with a bought count and two distances, and inspects the inserted nodes, links,
 * actions and markers. The path must be made before Init, because Init rewires the nodes and links
 * stored in it.
 */
#include "LineWorld.h"

#include "game/CustomPackages/NodePath.h"

namespace bagcheck_test
{
namespace
{

// Path data built in code: entrance A, back node B and front place F on the Z axis, the queue to grow
// between B and F.
class QueueLayout : public LineWorld
{
protected:
    // The lists run from the entrance to the front, so link 0 joins A to B and link 1 joins B to
    // the front. _NbNodeMax counts the front place too: 4 leads to three inserted places. Init is
    // left to the test, which chooses the bought count and the distances.
    PathData& MakePath(int _NbNodeMax, engine::Vec3 _Front = {0.f, 0.f, 10.f})
    {
        engine::Entity& root = m_Scene.CreateEntity("Path");
        PathData& path = root.AddComponent<PathData>();
        path.m_NbNodeMax = _NbNodeMax;
        path.m_SpotMarker = Load("prefabs/lines/QueueSpotMarker");
        path.m_NewLine = Load("prefabs/lines/QueueLink");
        m_A = &MakeNode(root, "A", {0.f, 0.f, 0.f});
        m_B = &MakeNode(root, "B", {0.f, 0.f, 5.f});
        m_F = &MakeNode(root, "EndLine", _Front);
        m_B->GetEntity().AddComponent<NodeAction_Stop>().m_ExecutionOrder = 1;
        m_Waiting = &m_B->GetEntity().AddComponent<NodeAction_WaitingLineBehaviour>();
        m_Waiting->m_ExecutionOrder = 2;
        m_Waiting->m_NextNode = m_F;
        m_B->RefreshActions();
        m_AB = &MakeLink(root, *m_A, *m_B);
        m_BF = &MakeLink(root, *m_B, *m_F);
        path.m_WaitingLinePath = {m_A, m_B, m_F};
        path.m_WaitingLineLinks = {m_AB, m_BF};
        return path;
    }

    Node& MakeNode(engine::Entity& _Parent, const std::string& _Name, engine::Vec3 _Position)
    {
        engine::Entity& entity = m_Scene.CreateEntity(_Name, &_Parent);
        entity.SetPosition(_Position);
        return entity.AddComponent<Node>();
    }
    Link& MakeLink(engine::Entity& _Parent, Node& _From, Node& _To)
    {
        auto& link = m_Scene.CreateEntity("Link", &_Parent).AddComponent<Link_Straight>();
        link.SetNode(&_From, &_To);
        return link;
    }

    // Keeps the order in which Markers returns them, since the tests compare whole lists and
    // expect the marker nearest the front first.
    static std::vector<float> MarkerZ(const PathData& _Path)
    {
        std::vector<float> z;
        for (const SpotMarker* marker : Markers(_Path))
            z.push_back(marker->GetEntity().GetPosition().z);
        return z;
    }

    Node* m_A = nullptr;
    Node* m_B = nullptr;
    Node* m_F = nullptr;
    Link* m_AB = nullptr;
    Link* m_BF = nullptr;
    NodeAction_WaitingLineBehaviour* m_Waiting = nullptr;
};

TEST_F(QueueLayout, PlacesStandBehindTheFrontAtTheTwoDistances)
{
    PathData& path = MakePath(4);
    path.Init(2, 1.f, 1.5f);

    ASSERT_EQ(path.m_InsertedNodes.size(), 3u);
    // Counted back from the front at 10: the first place is at 10 - 1.5 = 8.5, and the next ones
    // follow 1 apart, at 7.5 and 6.5.
    const float expectedZ[] = {8.5f, 7.5f, 6.5f};
    for (std::size_t i = 0; i < 3; ++i)
    {
        const Node& place = *path.m_InsertedNodes[i];
        ExpectAt(place.GetEntity().GetPosition(), {0.f, 0.f, expectedZ[i]}, "place " + std::to_string(i));
        EXPECT_EQ(place.GetEntity().GetName(), "Node");
        EXPECT_EQ(place.GetEntity().GetParent(), &path.GetEntity());
    }
    EXPECT_EQ(path.GetNbNode(), 2);
    EXPECT_FALSE(path.IsMaxNode());
    // Only the bought places behind the front carry a marker: here the one nearest to it.
    EXPECT_EQ(MarkerZ(path), std::vector<float>({8.5f}));
}

TEST_F(QueueLayout, WaitingPathRunsThroughThePlacesFromTheBackMostOne)
{
    PathData& path = MakePath(4);
    path.Init(2, 1.f, 1.5f);
    const auto& places = path.m_InsertedNodes;

    // m_InsertedNodes starts at the front while the walking path starts at the entrance, so the
    // places appear here in reverse: 6.5, 7.5, 8.5, then the front at 10.
    const std::vector<engine::Handle<Node>> expected = {m_A, m_B, places[2], places[1], places[0], m_F};
    EXPECT_EQ(path.m_WaitingLinePath, expected);
    EXPECT_EQ(m_Waiting->m_NextNode.Get(), places[2].Get());
    // The template's last link now leads from the nearest place to the front; each new link from B.
    EXPECT_EQ(m_BF->m_FromNode.Get(), places[0].Get());
    EXPECT_EQ(m_BF->m_ToNode.Get(), m_F);
    // Six nodes in a row need five links, the two from MakePath and three new ones. m_BF keeps
    // index 1 although it now joins the last pair, so an index in this list does not give the
    // position along the path.
    ASSERT_EQ(path.m_WaitingLineLinks.size(), 5u);
    EXPECT_EQ(path.m_WaitingLineLinks[1].Get(), m_BF);

    // Every neighbour pair is linked forwards, so the path measures: 5 + 1.5 + 1 + 1 + 1.5.
    NodePath walk;
    walk.m_Path = path.m_WaitingLinePath;
    walk.ComputeCache();
    EXPECT_NEAR(walk.GetLength(), 10.f, 1e-4f);
}

TEST_F(QueueLayout, EachPlaceHoldsUntilThePlaceInFrontIsFree)
{
    PathData& path = MakePath(4);
    path.Init(2, 1.f, 1.5f);
    const auto& places = path.m_InsertedNodes;
    for (std::size_t i = 0; i < places.size(); ++i)
    {
        const Node& place = *places[i];
        ASSERT_EQ(place.m_Actions.size(), 2u) << i;
        const auto* stop = dynamic_cast<const NodeAction_Stop*>(place.m_Actions[0].Get());
        const auto* waiting = dynamic_cast<const NodeAction_WaitingLineBehaviour*>(place.m_Actions[1].Get());
        ASSERT_NE(stop, nullptr) << i;
        ASSERT_NE(waiting, nullptr) << i;
        EXPECT_EQ(stop->m_ExecutionOrder, 1);
        EXPECT_EQ(waiting->m_ExecutionOrder, 2);
        // Place 0 waits for the front, and place 2 at 6.5 waits for place 1 at 7.5.
        EXPECT_EQ(waiting->m_NextNode.Get(), i == 0 ? m_F : places[i - 1].Get()) << i;
    }
}

TEST_F(QueueLayout, BuyingAPlaceMarksTheNextOneWithAPulseUpToTheMaximum)
{
    PathData& path = MakePath(4);
    path.Init(2, 1.f, 1.5f);

    path.BuyNewNode();
    EXPECT_EQ(path.GetNbNode(), 3);
    EXPECT_EQ(MarkerZ(path), std::vector<float>({8.5f, 7.5f}));
    const SpotMarker& bought = *Markers(path).back();
    // Copied before the tick, because bought refers to the live marker whose scale the pulse
    // changes.
    const engine::Vec3 size = bought.GetEntity().GetLocalScale();
    Tick();
    EXPECT_NE(bought.GetEntity().GetLocalScale(), size) << "the new marker pulses";
    EXPECT_FALSE(path.IsMaxNode());

    path.BuyNewNode();
    EXPECT_EQ(path.GetNbNode(), 4);
    EXPECT_TRUE(path.IsMaxNode());
    EXPECT_EQ(MarkerZ(path), std::vector<float>({8.5f, 7.5f, 6.5f}));
}

TEST_F(QueueLayout, AQueueOfOnePlaceKeepsTheEditorTarget)
{
    // With a maximum of 1 the front is the whole queue, so Init inserts nothing and B still waits
    // for the front node.
    PathData& path = MakePath(1);
    path.Init(1, 1.f, 1.5f);
    EXPECT_TRUE(path.m_InsertedNodes.empty());
    EXPECT_EQ(path.m_WaitingLinePath.size(), 3u);
    EXPECT_EQ(m_Waiting->m_NextNode.Get(), m_F);
    EXPECT_TRUE(Markers(path).empty());
    EXPECT_TRUE(path.IsMaxNode());
}

struct MarkerCase
{
    int m_NbNodeMax;
    int m_Stored;
    int m_ExpectedNbNode;
    // One less than m_ExpectedNbNode, as the front place has no marker.
    std::size_t m_ExpectedMarkers;
    bool m_ExpectedMax;
};

class QueueMarkers : public QueueLayout, public testing::WithParamInterface<MarkerCase>
{
};

// Every place the queue can have is made; only the bought ones behind the front are marked. A stored
// count beyond the queue (altered data) counts as a full queue.
TEST_P(QueueMarkers, BoughtPlacesAreMarked)
{
    const MarkerCase& test = GetParam();
    PathData& path = MakePath(test.m_NbNodeMax);
    path.Init(test.m_Stored, 1.f, 1.5f);
    EXPECT_EQ(path.m_InsertedNodes.size(), static_cast<std::size_t>(test.m_NbNodeMax - 1));
    EXPECT_EQ(path.GetNbNode(), test.m_ExpectedNbNode);
    EXPECT_EQ(Markers(path).size(), test.m_ExpectedMarkers);
    EXPECT_EQ(path.IsMaxNode(), test.m_ExpectedMax);
}

// Stored 9 of 5 is cut to 5 and gives 4 markers; stored 0 is raised to 1, the front alone, and
// gives none.
INSTANTIATE_TEST_SUITE_P(Counts, QueueMarkers,
                         testing::Values(MarkerCase{5, 1, 1, 0, false}, MarkerCase{5, 3, 3, 2, false},
                                         MarkerCase{5, 5, 5, 4, true}, MarkerCase{5, 9, 5, 4, true},
                                         MarkerCase{5, 0, 1, 0, false}, MarkerCase{2, 2, 2, 1, true}));

TEST_F(QueueLayout, BuyingAtTheMaximumChangesNothing)
{
    // All three places are bought at Init, so the count must stay 3 and the markers 2, one for
    // each place behind the front.
    PathData& path = MakePath(3);
    path.Init(3, 1.f, 1.5f);
    path.BuyNewNode();
    EXPECT_EQ(path.GetNbNode(), 3);
    EXPECT_EQ(Markers(path).size(), 2u);
}

} // namespace
} // namespace bagcheck_test
