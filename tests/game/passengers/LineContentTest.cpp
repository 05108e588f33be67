/*
 * Checks the authored line and desk set templates rather than the code that runs them. It
 * instantiates each template, follows its references and walks its node paths, so a missing link,
 * a misnamed node or a wrong action is reported here by name. The Line template is checked on its
 * own in detail, and the desk sets are then checked for their number of lines, their upgrade area
 * and a policeman's path in each line.
 */
#include "LineWorld.h"

#include "game/CustomPackages/NodeAction_Destroy.h"
#include "game/passengers/Desk.h"
#include "game/stations/DropZone.h"
#include "game/tutorial/TutoDropZone.h"

namespace bagcheck_test
{
namespace
{

using Nodes = std::vector<engine::Handle<Node>>;

bool Has(const std::string& _Name, const char* _Part)
{
    return _Name.find(_Part) != std::string::npos;
}
// Returns the first action of type T in list order, or null when the node has none. An empty
// handle in the list is passed over, since casting null gives null.
template <class T> const T* ActionOf(const Node& _Node)
{
    for (const auto& action : _Node.m_Actions)
        if (const auto* typed = dynamic_cast<const T*>(action.Get()))
            return typed;
    return nullptr;
}
const std::string& NameOf(const engine::Handle<Node>& _Node)
{
    return _Node->GetEntity().GetName();
}

// What the walkers need of every authored path: linked forwards, ending at a node that removes them.
void ExpectWalkable(const Nodes& _Path, const std::string& _What)
{
    // A failed ASSERT leaves only this helper, not the test that called it, so the checks after
    // the call still run.
    ASSERT_GE(_Path.size(), 2u) << _What;
    for (std::size_t i = 0; i + 1 < _Path.size(); ++i)
    {
        ASSERT_TRUE(_Path[i] && _Path[i + 1]) << _What << " node " << i;
        EXPECT_TRUE(_Path[i]->GetLink(_Path[i + 1].Get()).has_value())
            << _What << ": " << NameOf(_Path[i]) << " -> " << NameOf(_Path[i + 1]);
    }
    EXPECT_NE(ActionOf<NodeAction_Destroy>(*_Path.back()), nullptr)
        << _What << " ends at " << NameOf(_Path.back());
}

// The one node of _Path whose name holds _Part; it must stop the walker.
void ExpectOneStopNamed(const Nodes& _Path, const char* _Part, const std::string& _What)
{
    // Counting instead of stopping at the first match catches a duplicate name as well as a
    // missing one.
    int found = 0;
    for (const auto& node : _Path)
        if (Has(NameOf(node), _Part))
        {
            ++found;
            EXPECT_NE(ActionOf<NodeAction_Stop>(*node), nullptr) << _What << ": " << NameOf(node);
        }
    EXPECT_EQ(found, 1) << _What << " has one node named with " << _Part;
}

class LineContent : public LineWorld
{
};

// Starts with the references, since the later checks dereference them, then takes the desk steps,
// the waiting line and the three walking paths in turn.
TEST_F(LineContent, TheLineTemplateHoldsWhatTheQueueNeeds)
{
    engine::Entity* entity = Load("prefabs/lines/Line").Instantiate(m_Scene);
    ASSERT_NE(entity, nullptr);
    const PNJLine& line = *entity->GetComponent<PNJLine>();
    ASSERT_TRUE(line.m_Path && line.m_DropZone && line.m_TutoDropZone && line.m_LuggageSpot &&
                line.m_DeskSpot);
    ASSERT_TRUE(line.m_Animator && line.m_DeskFX && line.m_DropZone->m_GiveSpot);
    EXPECT_TRUE(line.m_DropZone->GetEntity().CompareTag("DropZone"));
    EXPECT_EQ(line.m_DropZone->m_DropTarget.Get(), entity);
    EXPECT_EQ(line.m_TutoDropZone->m_DropZone.Get(), line.m_DropZone.Get());
    EXPECT_GT(line.m_DistBetweenNode, 0.f);
    EXPECT_GT(line.m_DistToFirstNode, 0.f);

    // Multipliers must rise strictly from step to step: 1, 2, 2 would fail at index 2.
    ASSERT_GE(line.m_DeskSteps.size(), 3u);
    for (std::size_t i = 0; i < line.m_DeskSteps.size(); ++i)
    {
        EXPECT_TRUE(line.m_DeskSteps[i].m_DeskPrefab) << i;
        if (i > 0)
        {
            EXPECT_GT(line.m_DeskSteps[i].m_Multiplier, line.m_DeskSteps[i - 1].m_Multiplier) << i;
        }
    }

    const PathData& path = *line.m_Path;
    EXPECT_GE(path.m_NbNodeMax, 5);
    EXPECT_TRUE(path.m_SpotMarker && path.m_NewLine);
    const Nodes& waiting = path.m_WaitingLinePath;
    // Two places are the least the checks below can work with: the front one at the end of the
    // list and the one just before it.
    ASSERT_GE(waiting.size(), 2u);
    const engine::Handle<Node>& front = waiting.back();
    const engine::Handle<Node>& before = waiting[waiting.size() - 2];
    EXPECT_TRUE(Has(NameOf(front), "EndLine"));
    EXPECT_NE(ActionOf<NodeAction_Stop>(*front), nullptr);
    // Only the front node may carry "EndLine" in its name, so the name alone is enough to tell it
    // apart.
    for (std::size_t i = 0; i + 1 < waiting.size(); ++i)
        EXPECT_FALSE(Has(NameOf(waiting[i]), "EndLine")) << NameOf(waiting[i]);
    const auto* hold = ActionOf<NodeAction_WaitingLineBehaviour>(*before);
    const auto* stop = ActionOf<NodeAction_Stop>(*before);
    ASSERT_TRUE(hold && stop);
    // The node before the front has both actions, and the stop must have the lower execution order
    // of the two.
    EXPECT_LT(stop->m_ExecutionOrder, hold->m_ExecutionOrder);
    // Links lie between neighbouring nodes, so there is one fewer than nodes: three nodes need two
    // links, the last of them leading from the second node to the front.
    ASSERT_EQ(path.m_WaitingLineLinks.size(), waiting.size() - 1);
    EXPECT_EQ(path.m_WaitingLineLinks.back()->m_FromNode.Get(), before.Get());
    EXPECT_EQ(path.m_WaitingLineLinks.back()->m_ToNode.Get(), front.Get());
    // The queue grows along -Z from the front place: the back node must lie behind it.
    EXPECT_LT(before->GetEntity().GetPosition().z, front->GetEntity().GetPosition().z);
    for (std::size_t i = 0; i + 1 < waiting.size(); ++i)
        EXPECT_TRUE(waiting[i]->GetLink(waiting[i + 1].Get()).has_value()) << NameOf(waiting[i]);

    ASSERT_FALSE(path.m_ValidatePath.empty());
    ASSERT_FALSE(path.m_ArrestPath.empty());
    // Both ways out begin at the very node where the queue ends, so a passenger at the front is
    // already standing on the first node of either path.
    EXPECT_EQ(path.m_ValidatePath.front(), front);
    EXPECT_EQ(path.m_ArrestPath.front(), front);
    ExpectWalkable(path.m_ValidatePath, "exit path");
    ExpectWalkable(path.m_ArrestPath, "arrest path");
    ExpectOneStopNamed(path.m_ArrestPath, "Arrested", "arrest path");
    ExpectWalkable(path.m_PolicemanPath, "policeman's path");
    ExpectOneStopNamed(path.m_PolicemanPath, "Node_Arresting", "policeman's path");
}

class DeskSetContent : public LineContent, public testing::WithParamInterface<int>
{
};

// The number in the template's name is also the number of lines it must hold, so DeskSet_3 has to
// contain three PNJLine components.
TEST_P(DeskSetContent, EveryLineHasAPolicemansPathAndTheDeskItsUpgradeArea)
{
    const int lines = GetParam();
    engine::Entity* set = Load("prefabs/lines/DeskSet_" + std::to_string(lines)).Instantiate(m_Scene);
    ASSERT_NE(set, nullptr);
    const Desk* desk = set->GetComponent<Desk>();
    ASSERT_NE(desk, nullptr);
    ASSERT_TRUE(desk->m_UpgradeTrigger);
    EXPECT_TRUE(desk->m_UpgradeTrigger->CompareTag("UpgradeLine"));
    const std::vector<PNJLine*> found = set->GetComponentsInChildren<PNJLine>(true);
    EXPECT_EQ(found.size(), static_cast<std::size_t>(lines));
    // Each line sends its policeman along its own path, so the desk set needs none.
    for (const PNJLine* line : found)
    {
        ASSERT_TRUE(line->m_Path);
        ExpectWalkable(line->m_Path->m_PolicemanPath, "policeman's path of " + line->GetEntity().GetName());
    }
}

// The end of Range is exclusive, so this covers DeskSet_1 to DeskSet_4.
INSTANTIATE_TEST_SUITE_P(Lines, DeskSetContent, testing::Range(1, 5));

} // namespace
} // namespace bagcheck_test
