/*
 * Parses a small JSON lane of nodes, links, actions and a walker, and spawns it through the
 * engine's prefab path to check what the content loader makes of it. The fixture registers the
 * component types by name, and Instantiate wraps the JSON in template data and places a copy in
 * the scene. The tests then look children up by name and compare the resolved references, sorted
 * actions and field values. No frame is ticked, so everything checked is the state right after
 * spawning.
 */
#include "engine/content/ContentLibrary.h"
#include "engine/content/TemplateData.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "game/CustomPackages/CustomPackagesTypes.h"
#include "game/CustomPackages/Link_Bezier.h"
#include "game/CustomPackages/Link_Straight.h"
#include "game/CustomPackages/Node.h"
#include "game/CustomPackages/NodeAction_Destroy.h"
#include "game/CustomPackages/NodeAction_Stop.h"
#include "game/CustomPackages/NodeAction_Waiting.h"
#include "game/CustomPackages/NodeAction_WaitingLineBehaviour.h"
#include "game/CustomPackages/NodeAgent.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>

namespace
{

// The links come before the nodes they join, so they awake first.
constexpr const char* c_Lane = R"({
    "name": "Lane",
    "children": [
        {"name": "AB", "components": [{"type": "Link_Straight", "m_FromNode": {"ref": "a"}, "m_ToNode": {"ref": "b"}}]},
        {"name": "BC", "components": [{"type": "Link_Bezier", "m_FromNode": {"ref": "b"}, "m_ToNode": {"ref": "c"},
                                       "m_ControlTr": {"ref": "bend"}}]},
        {"id": "a", "name": "A", "components": [{"type": "Node"}]},
        {"id": "b", "name": "B", "transform": {"position": [0, 0, 4]}, "components": [
            {"type": "Node"},
            {"type": "NodeAction_WaitingLineBehaviour", "m_ExecutionOrder": 2, "m_NextNode": {"ref": "c"}},
            {"type": "NodeAction_Stop", "m_ExecutionOrder": 1}]},
        {"id": "c", "name": "C", "transform": {"position": [3, 0, 4]}, "components": [
            {"type": "Node"},
            {"type": "NodeAction_Destroy", "m_ExecutionOrder": 3},
            {"type": "NodeAction_Waiting", "m_ExecutionOrder": 0, "m_WaitingTime": 1.5}]},
        {"id": "bend", "name": "Bend", "transform": {"position": [0, 0, 8]}},
        {"name": "Walker", "components": [
            {"type": "NodeAgent", "m_Speed": 3.5, "m_RotLerpFactor": 6, "m_MinMaxPathOffset": [-1, 2]}]}
    ]})";

class NavigationContent : public testing::Test
{
protected:
    // The registry is filled in the body, after the library has been given it but before a test
    // can spawn the lane, whose "type" names are looked up there.
    NavigationContent() : m_Library(BAGCHECK_CONTENT_DIR, m_Types) { RegisterCustomPackagesTypes(m_Types); }

    // Parses the JSON anew on each call and spawns one copy at _Position. The lane has to go
    // through a library-backed template because its "ref" entries name other objects of the same
    // template.
    engine::Entity& Instantiate(engine::Vec3 _Position)
    {
        auto data = std::make_shared<engine::TemplateData>();
        data->m_Path = "tests/Lane";
        data->m_Root = nlohmann::json::parse(c_Lane);
        data->m_Library = &m_Library;
        engine::Entity* lane =
            engine::Prefab(data).Instantiate(m_Scene, _Position, engine::Quat(1.f, 0.f, 0.f, 0.f));
        EXPECT_NE(lane, nullptr);
        return *lane;
    }
    // _Name must be a direct child of the lane that carries a Node: A, B or C.
    static Node& NodeOf(engine::Entity& _Lane, const char* _Name)
    {
        return *_Lane.FindChild(_Name)->GetComponent<Node>();
    }

    // Declared before m_Library, whose constructor takes it, since members are built in
    // declaration order.
    engine::TypeRegistry m_Types;
    engine::ContentLibrary m_Library;
    engine::Scene m_Scene;
};

// Each copy of a template links its own nodes, as the copies of a line's path data must.
TEST_F(NavigationContent, EachCopyLinksItsOwnNodes)
{
    engine::Entity& first = Instantiate({0.f, 0.f, 0.f});
    engine::Entity& second = Instantiate({10.f, 0.f, 0.f});
    for (engine::Entity* lane : {&first, &second})
    {
        Node& a = NodeOf(*lane, "A");
        Node& b = NodeOf(*lane, "B");
        Node& c = NodeOf(*lane, "C");
        // Only AB leaves A, so a second entry would mean a link had registered twice or joined the
        // other copy's node.
        ASSERT_EQ(a.m_ReachableNodes.size(), 1u);
        ASSERT_TRUE(a.GetLink(&b).has_value());
        EXPECT_EQ(a.GetLink(&b)->m_Link.Get(), lane->FindChild("AB")->GetComponent<Link_Straight>());
        ASSERT_TRUE(b.GetLink(&c).has_value());
        // The link is held by its base type; the cast proves that BC was built as the curved kind.
        auto* curve = dynamic_cast<Link_Bezier*>(b.GetLink(&c)->m_Link.Get());
        ASSERT_NE(curve, nullptr);
        EXPECT_EQ(curve->m_ControlTr.Get(), lane->FindChild("Bend"));
        // A sits at z 0 and B at z 4. Moving a copy by 10 in x shifts both ends alike, so the
        // length stays 4.
        EXPECT_FLOAT_EQ(a.GetLink(&b)->m_Link->GetLength(), 4.f);
    }
    EXPECT_FLOAT_EQ(NodeOf(second, "A").GetEntity().GetPosition().x, 10.f);
}

// B and C list their actions in the reverse of their execution order, so reading them in authored
// order would fail: B has 2 then 1, C has 3 then 0.
TEST_F(NavigationContent, AuthoredActionsAreSortedAndWalkerFieldsRead)
{
    engine::Entity& lane = Instantiate({0.f, 0.f, 0.f});
    Node& b = NodeOf(lane, "B");
    Node& c = NodeOf(lane, "C");
    ASSERT_EQ(b.m_Actions.size(), 2u);
    EXPECT_NE(dynamic_cast<NodeAction_Stop*>(b.m_Actions[0].Get()), nullptr);
    auto* waitingLine = dynamic_cast<NodeAction_WaitingLineBehaviour*>(b.m_Actions[1].Get());
    ASSERT_NE(waitingLine, nullptr);
    // The JSON reference names the object "c", while the field holds that object's Node component.
    EXPECT_EQ(waitingLine->m_NextNode.Get(), &c);

    ASSERT_EQ(c.m_Actions.size(), 2u);
    auto* waiting = dynamic_cast<NodeAction_Waiting*>(c.m_Actions[0].Get());
    ASSERT_NE(waiting, nullptr);
    EXPECT_FLOAT_EQ(waiting->m_WaitingTime, 1.5f);
    EXPECT_NE(dynamic_cast<NodeAction_Destroy*>(c.m_Actions[1].Get()), nullptr);

    const NodeAgent* walker = lane.FindChild("Walker")->GetComponent<NodeAgent>();
    ASSERT_NE(walker, nullptr);
    EXPECT_FLOAT_EQ(walker->m_Speed, 3.5f);
    EXPECT_FLOAT_EQ(walker->m_RotLerpFactor, 6.f);
    EXPECT_EQ(walker->m_MinMaxPathOffset, engine::Vec2(-1.f, 2.f));
    // The walker has been given no path yet, so it is not paused and its offset is 0 despite the
    // authored range of -1 to 2.
    EXPECT_FALSE(walker->IsPaused());
    EXPECT_EQ(walker->GetPathOffset(), 0);
}

} // namespace
