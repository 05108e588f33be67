// What the scene keeps between frames (type scans, the walks of others keyed on its tree generation,
// the list of components waiting to start) must never outlive a change it depends on.

#include "Recorder.h"

#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using bagcheck_test::AddRecorder;
using bagcheck_test::CallLog;
using bagcheck_test::Only;
using engine::Component;
using engine::Entity;
using engine::Scene;

namespace
{

class Base : public Component
{
};
class Derived : public Base
{
};
class Other : public Component
{
};

// Two roots; the first holds a derived and a plain component, and a child with a base one.
struct Tree
{
    Tree()
        : m_First(m_Scene.CreateEntity("First")), m_Child(m_Scene.CreateEntity("Child", &m_First)),
          m_Second(m_Scene.CreateEntity("Second"))
    {
        m_First.AddComponent<Derived>();
        m_First.AddComponent<Other>();
        m_Child.AddComponent<Base>();
        m_Second.AddComponent<Base>();
        m_Second.AddComponent<Derived>();
    }

    Scene m_Scene;
    Entity& m_First;
    Entity& m_Child;
    Entity& m_Second;
};

struct TreeChange
{
    const char* m_Name;
    std::function<void(Tree&)> m_Change;
};

void PrintTo(const TreeChange& _Change, std::ostream* _Out)
{
    *_Out << _Change.m_Name;
}

const TreeChange c_TreeChanges[] = {
    {"EntityCreated", [](Tree& _T) { _T.m_Scene.CreateEntity("New", &_T.m_Child); }},
    {"ComponentAdded", [](Tree& _T) { _T.m_Child.AddComponent<Derived>(); }},
    {"Deactivated", [](Tree& _T) { _T.m_Child.SetActive(false); }},
    {"Reactivated",
     [](Tree& _T)
     {
         _T.m_First.SetActive(false);
         _T.m_Scene.FindObjectsOfType<Base>();
         _T.m_First.SetActive(true);
     }},
    {"Reparented", [](Tree& _T) { _T.m_Child.SetParent(&_T.m_Second); }},
    {"SiblingOrder", [](Tree& _T) { _T.m_Second.SetSiblingIndex(0); }},
    {"EntityQueuedForDestruction", [](Tree& _T) { _T.m_Child.Destroy(); }},
    {"ComponentQueuedForDestruction", [](Tree& _T) { _T.m_Second.GetComponent<Derived>()->Destroy(); }},
    {"QueuedDestructionsDone",
     [](Tree& _T)
     {
         _T.m_Child.Destroy();
         _T.m_Second.GetComponent<Base>()->Destroy();
         _T.m_Scene.FindObjectsOfType<Base>();
         _T.m_Scene.Tick(0.016f);
     }},
    {"DestroyedAtOnce", [](Tree& _T) { _T.m_Scene.DestroyImmediate(_T.m_First); }},
    {"DestroyedAtOnceThenRemade",
     [](Tree& _T)
     {
         _T.m_Scene.DestroyImmediate(_T.m_Child);
         _T.m_Scene.CreateEntity("Remade", &_T.m_First).AddComponent<Base>();
     }},
    {"Unloaded", [](Tree& _T) { _T.m_Scene.Unload(); }},
    {"Loaded",
     [](Tree& _T)
     {
         _T.m_Scene.SetBuilder(
             [](Scene& _Scene, const std::string&)
             {
                 _Scene.CreateEntity("Built").AddComponent<Derived>();
                 return true;
             });
         _T.m_Scene.LoadSceneNow("Other");
     }},
};

class AfterTreeChange : public testing::TestWithParam<TreeChange>
{
};

TEST_P(AfterTreeChange, TheGenerationMoves)
{
    Tree tree;
    const unsigned long long before = tree.m_Scene.GetTreeGeneration();
    GetParam().m_Change(tree);
    EXPECT_NE(tree.m_Scene.GetTreeGeneration(), before);
}

// What a fresh walk of the tree finds: active entities only, scene order, none queued for destruction.
template <class T> std::vector<T*> WalkFor(const Scene& _Scene)
{
    std::vector<T*> found;
    for (std::size_t i = 0; i < _Scene.GetRootCount(); ++i)
    {
        const std::vector<T*> under = _Scene.GetRoot(i)->GetComponentsInChildren<T>();
        found.insert(found.end(), under.begin(), under.end());
    }
    return found;
}

TEST_P(AfterTreeChange, TypeScansFindWhatAFreshWalkFinds)
{
    Tree tree;
    Scene& scene = tree.m_Scene;
    // Asked before the change, each type in turn, so that every scan is kept.
    ASSERT_EQ(scene.FindObjectsOfType<Base>().size(), 4u);
    ASSERT_EQ(scene.FindObjectsOfType<Derived>().size(), 2u);
    ASSERT_EQ(scene.FindObjectsOfType<Other>().size(), 1u);
    GetParam().m_Change(tree);
    EXPECT_EQ(scene.FindObjectsOfType<Derived>(), WalkFor<Derived>(scene));
    EXPECT_EQ(scene.FindObjectsOfType<Base>(), WalkFor<Base>(scene));
    EXPECT_EQ(scene.FindObjectsOfType<Other>(), WalkFor<Other>(scene));
    const std::vector<Base*> bases = WalkFor<Base>(scene);
    EXPECT_EQ(scene.FindObjectOfType<Base>(), bases.empty() ? nullptr : bases.front());
    // A type first asked after the change is found as well.
    EXPECT_EQ(scene.FindObjectsOfType<Component>(), WalkFor<Component>(scene));
}

INSTANTIATE_TEST_SUITE_P(SceneCache, AfterTreeChange, testing::ValuesIn(c_TreeChanges),
                         [](const testing::TestParamInfo<TreeChange>& _Info)
                         { return std::string(_Info.param.m_Name); });

TEST(SceneCacheTest, TypeScansGiveEachTypeAtItsOwnAddress)
{
    // A type reached through a second base sits at another address than its Component part.
    struct Interface
    {
        virtual ~Interface() = default;
        int m_Value = 7;
    };
    struct Both : Interface, Component
    {
    };
    Scene scene;
    Both& both = scene.CreateEntity("Both").AddComponent<Both>();
    ASSERT_EQ(scene.FindObjectsOfType<Interface>(), (std::vector<Interface*>{&both}));
    EXPECT_EQ(scene.FindObjectOfType<Interface>()->m_Value, 7);
    EXPECT_EQ(scene.FindObjectOfType<Both>(), &both);
}

TEST(SceneCacheTest, AComponentWaitingToStartKeepsItsPlaceBeforeLaterOnes)
{
    CallLog log; // outlives the scene, whose end logs destructions
    Scene scene;
    Entity& early = AddRecorder(scene, log, "early").GetEntity();
    early.SetActive(false);
    Entity& doomed = AddRecorder(scene, log, "doomed").GetEntity();
    doomed.SetActive(false);
    scene.Tick(0.016f);
    scene.Tick(0.016f);
    EXPECT_TRUE(Only(log, "Start").empty());

    AddRecorder(scene, log, "late");
    doomed.GetComponent<bagcheck_test::Recorder>()->Destroy();
    doomed.SetActive(true);
    early.SetActive(true);
    scene.Tick(0.016f);
    EXPECT_EQ(Only(log, "Start"), (CallLog{"early.Start", "late.Start"}));
}

} // namespace
