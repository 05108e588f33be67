// What the scene keeps between frames (type scans, the walks of others keyed on its tree generation,
// the list of components waiting to start) must never outlive a change it depends on.

#include "Recorder.h"

#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>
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

// A search for Base also finds Derived, so adding or removing a Derived component concerns both
// types, while Other shares nothing with them but Component.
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

    // Members are initialised in this order, not in that of the initialiser list: the scene must
    // come first because the references are made from it, and m_First before m_Child, which is
    // created under it.
    Scene m_Scene;
    Entity& m_First;
    Entity& m_Child;
    Entity& m_Second;
};

// One way of altering the tree. The name becomes the suffix of the generated test's name, so it
// must be unique in the table and hold only letters and digits.
struct TreeChange
{
    const char* m_Name;
    std::function<void(Tree&)> m_Change;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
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
         // The ask in the middle makes the scene scan while the branch is off. Without it,
         // switching off and on would end where the test began, and a scan kept from before the
         // change would still be right.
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
         // The ask comes between queueing and the tick, so a scan made while the destructions are
         // pending has to hold up once the frame has carried them out.
         _T.m_Child.Destroy();
         _T.m_Second.GetComponent<Base>()->Destroy();
         _T.m_Scene.FindObjectsOfType<Base>();
         _T.m_Scene.Tick(0.016f);
     }},
    {"DestroyedAtOnce", [](Tree& _T) { _T.m_Scene.DestroyImmediate(_T.m_First); }},
    {"DestroyedAtOnceThenRemade",
     [](Tree& _T)
     {
         // The remade child holds the same type under the same parent, so the number of Base
         // components is four again. A check by count alone would miss the change, and the new
         // objects might even reuse the old addresses.
         _T.m_Scene.DestroyImmediate(_T.m_Child);
         _T.m_Scene.CreateEntity("Remade", &_T.m_First).AddComponent<Base>();
     }},
    {"Unloaded", [](Tree& _T) { _T.m_Scene.Unload(); }},
    {"Loaded",
     [](Tree& _T)
     {
         // The builder has to be in place before the load, since it supplies the content of the
         // new scene.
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
    // The generation is only compared for inequality, so a change may move it by more than one
    // step.
    const unsigned long long before = tree.m_Scene.GetTreeGeneration();
    GetParam().m_Change(tree);
    EXPECT_NE(tree.m_Scene.GetTreeGeneration(), before);
}

// What a fresh walk of the tree finds: active entities only, scene order, none queued for destruction.
template <class T> std::vector<T*> WalkFor(const Scene& _Scene)
{
    // Starts from the scene's roots rather than from the references in Tree, because some changes
    // destroy the entities those refer to. Roots are visited in index order and the results
    // appended, so the comparisons check order as well as content.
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
    // Base counts four: the Derived on First, the Base on Child, and both components on Second.
    // Two of these are Derived, and the only Other is on First.
    Tree tree;
    Scene& scene = tree.m_Scene;
    // Asked before the change, each type in turn, so that every scan is kept.
    ASSERT_EQ(scene.FindObjectsOfType<Base>().size(), 4u);
    ASSERT_EQ(scene.FindObjectsOfType<Derived>().size(), 2u);
    ASSERT_EQ(scene.FindObjectsOfType<Other>().size(), 1u);
    GetParam().m_Change(tree);
    // Asked in another order than before the change, so that an answer does not depend on Base
    // having been refreshed first.
    EXPECT_EQ(scene.FindObjectsOfType<Derived>(), WalkFor<Derived>(scene));
    EXPECT_EQ(scene.FindObjectsOfType<Base>(), WalkFor<Base>(scene));
    EXPECT_EQ(scene.FindObjectsOfType<Other>(), WalkFor<Other>(scene));
    const std::vector<Base*> bases = WalkFor<Base>(scene);
    // After Unloaded there may be nothing left to find, and the single search must then give null
    // instead of a kept pointer.
    EXPECT_EQ(scene.FindObjectOfType<Base>(), bases.empty() ? nullptr : bases.front());
    // A type first asked after the change is found as well.
    EXPECT_EQ(scene.FindObjectsOfType<Component>(), WalkFor<Component>(scene));
}

INSTANTIATE_TEST_SUITE_P(SceneCache, AfterTreeChange, testing::ValuesIn(c_TreeChanges),
                         [](const testing::TestParamInfo<TreeChange>& _Info)
                         { return std::string(_Info.param.m_Name); });

// Absent from Tree, so adding one is a change that touches none of the three types watched by the
// kept-scan cases.
class Lone : public Component
{
};
// Reached from a component by a cross cast only.
struct Facet
{
    virtual ~Facet() = default;
};
// Facet is not a Component, so a search for it has to test the object's dynamic type; knowing that
// the component is an Other says nothing about it.
class Faceted : public Other, public Facet
{
};

// A change forgets the scans of the types it touches and keeps the others' (their version stays).
struct KeptScan
{
    const char* m_Name;
    std::function<void(Tree&)> m_Change;
    // Whether the version of each type is expected to differ after the change. False is as strict
    // as true: a version that moves without need fails the case.
    bool m_BaseMoves;
    bool m_DerivedMoves;
    bool m_OtherMoves;
};

void PrintTo(const KeptScan& _Case, std::ostream* _Out)
{
    *_Out << _Case.m_Name;
}

// The flags follow from what the touched branch holds. Child has only a Base, so switching it off
// moves Base alone, while switching off First also takes its Derived, its Other and the child, so
// all three move. Reordering Second leaves Other alone because its one instance keeps its place in
// the answer.
const KeptScan c_KeptScans[] = {
    {"EmptyEntityCreated", [](Tree& _T) { _T.m_Scene.CreateEntity("New", &_T.m_First); }, false, false,
     false},
    {"UnrelatedComponentAdded", [](Tree& _T) { _T.m_Child.AddComponent<Lone>(); }, false, false, false},
    {"DerivedAdded", [](Tree& _T) { _T.m_Child.AddComponent<Derived>(); }, true, true, false},
    {"ChildDeactivated", [](Tree& _T) { _T.m_Child.SetActive(false); }, true, false, false},
    {"ParentDeactivated", [](Tree& _T) { _T.m_First.SetActive(false); }, true, true, true},
    {"ChildReparented", [](Tree& _T) { _T.m_Child.SetParent(&_T.m_Second); }, true, false, false},
    {"EmptyEntityMoved",
     [](Tree& _T) { _T.m_Scene.CreateEntity("Empty", &_T.m_Child).SetParent(&_T.m_Second); }, false, false,
     false},
    {"SiblingOrder", [](Tree& _T) { _T.m_Second.SetSiblingIndex(0); }, true, true, false},
    {"OtherQueuedForDestruction", [](Tree& _T) { _T.m_First.GetComponent<Other>()->Destroy(); }, false, false,
     true},
    {"ChildDestroyedAtOnce", [](Tree& _T) { _T.m_Scene.DestroyImmediate(_T.m_Child); }, true, false, false},
};

class KeptScans : public testing::TestWithParam<KeptScan>
{
};

TEST_P(KeptScans, OnlyTheTouchedTypesMove)
{
    Tree tree;
    Scene& scene = tree.m_Scene;
    // Every type is asked before its version is read, so that a scan exists for the change to
    // forget or to keep.
    scene.FindObjectsOfType<Base>();
    scene.FindObjectsOfType<Derived>();
    scene.FindObjectsOfType<Other>();
    const auto base = scene.GetTypeVersion<Base>();
    const auto derived = scene.GetTypeVersion<Derived>();
    const auto other = scene.GetTypeVersion<Other>();
    GetParam().m_Change(tree);
    // The comparison yields a bool that must equal the flag, which checks both directions at once:
    // a needed move and an unwanted one.
    EXPECT_EQ(scene.GetTypeVersion<Base>() != base, GetParam().m_BaseMoves);
    EXPECT_EQ(scene.GetTypeVersion<Derived>() != derived, GetParam().m_DerivedMoves);
    EXPECT_EQ(scene.GetTypeVersion<Other>() != other, GetParam().m_OtherMoves);
    // A version that stayed must still belong to a right answer, so the scans are compared with
    // fresh walks in every case.
    EXPECT_EQ(scene.FindObjectsOfType<Base>(), WalkFor<Base>(scene));
    EXPECT_EQ(scene.FindObjectsOfType<Derived>(), WalkFor<Derived>(scene));
    EXPECT_EQ(scene.FindObjectsOfType<Other>(), WalkFor<Other>(scene));
}

INSTANTIATE_TEST_SUITE_P(SceneCache, KeptScans, testing::ValuesIn(c_KeptScans),
                         [](const testing::TestParamInfo<KeptScan>& _Info)
                         { return std::string(_Info.param.m_Name); });

// Random changes, each followed by asks for some of the types: every answer must be a fresh walk's, and
// a type whose answer changed must show a new version, or a walk kept on it would go stale.
class RandomTree
{
public:
    explicit RandomTree(unsigned _Seed) : m_Random(_Seed)
    {
        for (int i = 0; i < 4; ++i)
            m_Entities.emplace_back(&m_Scene.CreateEntity("Root"));
    }

    void Change()
    {
        // Pick() gives null once no known entity is left alive. A new root then keeps the run
        // going, as the cases below need an entity.
        Entity* entity = Pick();
        if (!entity)
        {
            m_Entities.emplace_back(&m_Scene.CreateEntity("Root"));
            return;
        }
        // Rolls 0 to 10, the default standing for 10. Two of the eleven cases add a component, so
        // additions come up twice as often as any other change.
        switch (Roll(11))
        {
        case 0:
            m_Entities.emplace_back(&m_Scene.CreateEntity("Child", entity));
            break;
        case 1:
            AddSome(*entity);
            break;
        case 2:
            AddSome(*entity);
            break;
        case 3:
            entity->SetActive(!entity->IsActiveSelf());
            break;
        case 4:
            // One time in four the entity becomes a root. Otherwise the pick may be any live
            // entity, including this one or one of its own descendants, so awkward parents are
            // asked for too.
            entity->SetParent(Roll(4) == 0 ? nullptr : Pick());
            break;
        case 5:
            // The index goes up to 3 however many siblings there are, so values past the end
            // occur.
            entity->SetSiblingIndex(Roll(4));
            break;
        case 6:
            entity->Destroy();
            break;
        case 7:
            // Roll() needs a count of at least one, so an entity without components is left alone.
            if (entity->GetComponentCount() > 0)
                entity
                    ->GetComponentAt(
                        static_cast<std::size_t>(Roll(static_cast<int>(entity->GetComponentCount()))))
                    ->Destroy();
            break;
        case 8:
            // Frames come at random moments, so queued destructions can stay pending through
            // several other changes and asks.
            m_Scene.Tick(0.016f);
            break;
        case 9:
            m_Scene.DestroyImmediate(*entity);
            break;
        default:
            m_Entities.emplace_back(&m_Scene.CreateEntity("Root"));
            break;
        }
    }

    // Asks some types in a random order, checking each answer against a fresh walk and the version.
    void AskAndCheck()
    {
        // Three asks spread over six types leave some unasked after each change, so a scan may
        // have to answer for several changes at once.
        for (int ask = 0; ask < 3; ++ask)
            switch (Roll(6))
            {
            case 0:
                Check<Base>(m_Base);
                break;
            case 1:
                Check<Derived>(m_Derived);
                break;
            case 2:
                Check<Other>(m_Other);
                break;
            case 3:
                Check<Lone>(m_Lone);
                break;
            case 4:
                Check<Facet>(m_Facet);
                break;
            default:
                Check<Component>(m_Any);
                break;
            }
    }

private:
    // The last answer given for one type, with its version. m_Asked keeps the first check from
    // comparing with an answer that was never given.
    template <class T> struct Seen
    {
        bool m_Asked = false;
        std::vector<T*> m_Found;
        unsigned long long m_Version = 0;
    };

    template <class T> void Check(Seen<T>& _Seen)
    {
        // The scan is compared with a fresh walk first, then its version is read. The rule runs
        // one way only: a different answer demands a different version, but a new version with the
        // same answer is accepted. A failed ASSERT returns from this function alone, so the
        // caller's loop goes on until the test looks for fatal failures.
        const std::vector<T*> found = m_Scene.FindObjectsOfType<T>();
        ASSERT_EQ(found, WalkFor<T>(m_Scene));
        const unsigned long long version = m_Scene.GetTypeVersion<T>();
        if (_Seen.m_Asked && found != _Seen.m_Found)
        {
            ASSERT_NE(version, _Seen.m_Version) << "a changed answer kept its version";
        }
        _Seen = {true, found, version};
    }

    void AddSome(Entity& _Entity)
    {
        switch (Roll(5))
        {
        case 0:
            _Entity.AddComponent<Base>();
            break;
        case 1:
            _Entity.AddComponent<Derived>();
            break;
        case 2:
            _Entity.AddComponent<Other>();
            break;
        case 3:
            _Entity.AddComponent<Faceted>();
            break;
        default:
            _Entity.AddComponent<Lone>();
            break;
        }
    }

    // Both ends of the distribution are included, hence _Count - 1: Roll(4) gives 0 to 3. _Count
    // must be at least 1. The standard does not fix the distribution's algorithm, so a seed
    // repeats its run only with the same standard library.
    int Roll(int _Count) { return std::uniform_int_distribution<int>(0, _Count - 1)(m_Random); }

    Entity* Pick()
    {
        // Handles whose entity is gone test false and are dropped before the roll, so a result
        // that is not null is a live entity.
        std::erase_if(m_Entities, [](const engine::Handle<Entity>& _Each) { return !_Each; });
        return m_Entities.empty()
                   ? nullptr
                   : m_Entities[static_cast<std::size_t>(Roll(static_cast<int>(m_Entities.size())))].Get();
    }

    Scene m_Scene;
    std::mt19937 m_Random;
    // Handles rather than raw pointers, since an entity can vanish without being named here, for
    // instance along with its parent.
    std::vector<engine::Handle<Entity>> m_Entities;
    Seen<Base> m_Base;
    Seen<Derived> m_Derived;
    Seen<Other> m_Other;
    Seen<Lone> m_Lone;
    Seen<Facet> m_Facet;
    Seen<Component> m_Any;
};

TEST(SceneCacheTest, TypeScansAndVersionsFollowRandomChanges)
{
    // Forty runs of 150 steps, each starting from a new scene. The trace adds the seed to a
    // failure message, which is what is needed to replay that run.
    for (unsigned seed = 1; seed <= 40; ++seed)
    {
        SCOPED_TRACE(seed);
        RandomTree tree(seed);
        for (int step = 0; step < 150; ++step)
        {
            tree.Change();
            tree.AskAndCheck();
            // The asserts in RandomTree end only their own function, so the test has to stop
            // itself here; otherwise one stale scan would be reported over and over.
            if (testing::Test::HasFatalFailure())
                return;
        }
    }
}

TEST(SceneCacheTest, TypeScansGiveEachTypeAtItsOwnAddress)
{
    // A type reached through a second base sits at another address than its Component part.
    struct Interface
    {
        virtual ~Interface() = default;
        int m_Value = 7;
    };
    // Interface is the first base, so the Component part lies further into the object. A scan that
    // kept a Component address and reinterpreted it as an Interface would return the wrong
    // pointer.
    struct Both : Interface, Component
    {
    };
    Scene scene;
    Both& both = scene.CreateEntity("Both").AddComponent<Both>();
    ASSERT_EQ(scene.FindObjectsOfType<Interface>(), (std::vector<Interface*>{&both}));
    // Reading the member through the found pointer shows that it really points at the Interface
    // part.
    EXPECT_EQ(scene.FindObjectOfType<Interface>()->m_Value, 7);
    EXPECT_EQ(scene.FindObjectOfType<Both>(), &both);
}

TEST(SceneCacheTest, AComponentWaitingToStartKeepsItsPlaceBeforeLaterOnes)
{
    CallLog log; // outlives the scene, whose end logs destructions
    Scene scene;
    Entity& early = AddRecorder(scene, log, "early").GetEntity();
    // Switched off before any frame has run, so its Start is still owed.
    early.SetActive(false);
    Entity& doomed = AddRecorder(scene, log, "doomed").GetEntity();
    doomed.SetActive(false);
    // Two frames pass over the waiting components, so one that was dropped after being skipped
    // once would show up below.
    scene.Tick(0.016f);
    scene.Tick(0.016f);
    EXPECT_TRUE(Only(log, "Start").empty());

    AddRecorder(scene, log, "late");
    // Destroyed while still waiting, then its entity is switched on again: the pending Start must
    // be dropped, not run on a component queued for destruction.
    doomed.GetComponent<bagcheck_test::Recorder>()->Destroy();
    doomed.SetActive(true);
    early.SetActive(true);
    scene.Tick(0.016f);
    // "early" was added before "late" and starts first even though it was switched on after "late"
    // had been added.
    EXPECT_EQ(Only(log, "Start"), (CallLog{"early.Start", "late.Start"}));
}

} // namespace
