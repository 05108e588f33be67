// The scene keeps its type scans between frames for the simulator's speed: after every kind of tree
// change a scan must give what a fresh walk of the tree gives, in the same order.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

class Tagged : public engine::Component
{
public:
    explicit Tagged(std::string _Id) : m_Id(std::move(_Id)) {}
    std::string m_Id;
};

// Adds nothing of its own: it is there so that a scan for Tagged has to find a derived type too,
// while a scan for SpecialTagged must leave the plain ones out.
class SpecialTagged : public Tagged
{
public:
    using Tagged::Tagged;
};

// Two roots, a and d, with b under a and c under b. Entity c carries two components of one type,
// so their order within an entity is tested as well.
struct Tree
{
    engine::Scene m_Scene{false};
    engine::Entity* m_A = nullptr;
    engine::Entity* m_B = nullptr;
    engine::Entity* m_C = nullptr;
    engine::Entity* m_D = nullptr;

    Tree()
    {
        m_A = &m_Scene.CreateEntity("a");
        m_B = &m_Scene.CreateEntity("b", m_A);
        m_C = &m_Scene.CreateEntity("c", m_B);
        m_D = &m_Scene.CreateEntity("d");
        m_A->AddComponent<Tagged>("a");
        m_B->AddComponent<SpecialTagged>("b");
        m_C->AddComponent<Tagged>("c1");
        m_C->AddComponent<Tagged>("c2");
        m_D->AddComponent<SpecialTagged>("d");
    }

    // The uncached answer: every root walked now.
    template <class T> std::vector<std::string> Walked() const
    {
        // Inactive branches are left out (false), as the scene's own scan is expected to do. The
        // roots are taken in their present order, so a change of sibling order shows in the
        // result.
        std::vector<std::string> ids;
        for (std::size_t i = 0; i < m_Scene.GetRootCount(); ++i)
            for (const T* each : m_Scene.GetRoot(i)->GetComponentsInChildren<T>(false))
                ids.push_back(each->m_Id);
        return ids;
    }
    template <class T> std::vector<std::string> Scanned() const
    {
        std::vector<std::string> ids;
        for (const T* each : m_Scene.FindObjectsOfType<T>())
            ids.push_back(each->m_Id);
        return ids;
    }
    template <class T> std::string First() const
    {
        const T* first = m_Scene.FindObjectOfType<T>();
        return first ? first->m_Id : "none";
    }
};

// One way to alter the tree; m_Name becomes the test's name, so it must be unique and made of
// characters GoogleTest accepts.
struct Change
{
    const char* m_Name;
    std::function<void(Tree&)> m_Apply;
};

class SceneScanTest : public testing::TestWithParam<Change>
{
};

TEST_P(SceneScanTest, ScanAfterChangeMatchesAFreshWalk)
{
    Tree tree;
    // Warm the scans so that a stale one would show.
    const std::vector<std::string> before = tree.Scanned<Tagged>();
    ASSERT_EQ(before, tree.Walked<Tagged>());
    // Both types are scanned before the change, since a result kept for one says nothing about the
    // other.
    ASSERT_EQ(tree.Scanned<SpecialTagged>(), tree.Walked<SpecialTagged>());

    GetParam().m_Apply(tree);

    const std::vector<std::string> walked = tree.Walked<Tagged>();
    // Guards the test itself: if the change left the walk as it was, a stale scan would pass
    // unnoticed.
    EXPECT_NE(walked, before) << "the change must change what is found";
    EXPECT_EQ(tree.Scanned<Tagged>(), walked);
    EXPECT_EQ(tree.Scanned<SpecialTagged>(), tree.Walked<SpecialTagged>());
    // The search for a single object must agree with the first of the full scan, and find nothing
    // when the walk is empty.
    EXPECT_EQ(tree.First<Tagged>(), walked.empty() ? "none" : walked.front());
}

// The queued component is destroyed with no Tick after it, so the change has to show before the
// frame ends. The entity in DestroyEntityAtFrameEnd gets a Tick first.
INSTANTIATE_TEST_SUITE_P(
    TreeChanges, SceneScanTest,
    testing::Values(
        Change{"DeactivateBranch", [](Tree& _Tree) { _Tree.m_B->SetActive(false); }},
        Change{"DeactivateRoot", [](Tree& _Tree) { _Tree.m_A->SetActive(false); }},
        Change{"ReactivateBranch",
               [](Tree& _Tree)
               {
                   _Tree.m_B->SetActive(false);
                   // Scans while the branch is off, so that the shorter result is the one being
                   // kept when the branch comes back.
                   _Tree.Scanned<Tagged>();
                   _Tree.m_B->SetActive(true);
                   // Turning b off and on again restores the first result; switching d off makes
                   // the end state differ from it, as the test demands.
                   _Tree.m_D->SetActive(false);
               }},
        Change{"AddComponentDeep", [](Tree& _Tree) { _Tree.m_C->AddComponent<SpecialTagged>("c3"); }},
        Change{"NewEntityWithComponent",
               [](Tree& _Tree) { _Tree.m_Scene.CreateEntity("e", _Tree.m_B).AddComponent<Tagged>("e"); }},
        Change{"DestroyComponentQueued",
               [](Tree& _Tree) { _Tree.m_Scene.Destroy(*_Tree.m_C->GetComponent<Tagged>()); }},
        Change{"DestroyEntityAtFrameEnd",
               [](Tree& _Tree)
               {
                   _Tree.m_B->Destroy();
                   // Destroy on an entity takes effect at the end of the frame, so one frame has
                   // to run before the comparison.
                   _Tree.m_Scene.Tick(1.f / 60.f);
               }},
        Change{"DestroyImmediate", [](Tree& _Tree) { _Tree.m_Scene.DestroyImmediate(*_Tree.m_D); }},
        Change{"Reparent", [](Tree& _Tree) { _Tree.m_C->SetParent(_Tree.m_D, true); }},
        Change{"SiblingOrder", [](Tree& _Tree) { _Tree.m_D->SetSiblingIndex(0); }},
        Change{"Unload", [](Tree& _Tree) { _Tree.m_Scene.Unload(); }}),
    [](const testing::TestParamInfo<Change>& _Info) { return std::string(_Info.param.m_Name); });

} // namespace
