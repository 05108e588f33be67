/*
 * Compares the engine's IsActiveInHierarchy answer with one worked out afresh from every own flag
 * up to the root, after many kinds of change to the hierarchy. ClimbActive supplies the reference
 * answer, and ExpectAllAgree applies it to each entity in a scene and to that entity's components.
 * A table of named changes runs on the two small trees that Trees builds, a second test counts
 * updates to show that ticking follows the same answer, and a third feeds random changes through
 * the same check.
 */
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <random>
#include <string>
#include <vector>

using engine::Component;
using engine::Entity;
using engine::Scene;

namespace
{

// The answer worked out the long way, from every own flag up to the root.
bool ClimbActive(const Entity& _Entity)
{
    // The climb starts at the entity itself, so its own flag counts too, and it ends when a root's
    // GetParent gives null.
    for (const Entity* entity = &_Entity; entity; entity = entity->GetParent())
        if (!entity->IsActiveSelf())
            return false;
    return true;
}

class Counter : public Component
{
public:
    void Update() override { ++m_Updates; }
    int m_Updates = 0;
};

// Every entity's kept answer against the climb; returns how many entities were checked.
std::size_t ExpectAllAgree(const Scene& _Scene, const std::string& _Context)
{
    // The count goes back to the caller so that the random test can compare it with the number of
    // entities it believes are alive.
    std::size_t checked = 0;
    _Scene.ForEachEntity(
        [&](Entity& _Entity)
        {
            ++checked;
            EXPECT_EQ(_Entity.IsActiveInHierarchy(), ClimbActive(_Entity))
                << _Entity.GetName() << " after " << _Context;
            for (std::size_t i = 0; i < _Entity.GetComponentCount(); ++i)
            {
                // A component must answer for two things at once: its own enabled flag and the
                // active state of the entity that holds it.
                const Component* component = _Entity.GetComponentAt(i);
                EXPECT_EQ(component->IsActiveAndEnabled(), component->IsEnabled() && ClimbActive(_Entity))
                    << _Entity.GetName() << " after " << _Context;
            }
        });
    return checked;
}

// Two trees: a (on) > b (on) > c (on) > d (on), and off (switched off) > e (on).
struct Trees
{
    // Members are initialised in the order they are declared below, not in the order written here.
    // Each parent must therefore be declared before its children, because a child's initialiser
    // takes the parent's address.
    explicit Trees(Scene& _Scene)
        : a(_Scene.CreateEntity("a")), b(_Scene.CreateEntity("b", &a)), c(_Scene.CreateEntity("c", &b)),
          d(_Scene.CreateEntity("d", &c)), off(_Scene.CreateEntity("off")), e(_Scene.CreateEntity("e", &off))
    {
        // Switched off only after e exists, so the change has to reach a child that is already
        // there.
        off.SetActive(false);
        // Gives the component half of ExpectAllAgree something to check in both trees; the ticking
        // test also reads the counter on d.
        d.AddComponent<Counter>();
        e.AddComponent<Counter>();
    }
    Entity& a;
    Entity& b;
    Entity& c;
    Entity& d;
    Entity& off;
    Entity& e;
};

struct ChangeCase
{
    std::string m_Name;
    // Receives the scene as well as the trees because some changes create or destroy entities or
    // run a frame. It must leave d and e alive, since the test reads both afterwards.
    std::function<void(Scene&, Trees&)> m_Change;
    // What d and e answer after the change.
    bool m_DActive;
    bool m_EActive;
};

class ActiveAfterChange : public testing::TestWithParam<ChangeCase>
{
};

TEST_P(ActiveAfterChange, EveryEntityAgreesWithItsParents)
{
    const ChangeCase& c = GetParam();
    Scene scene;
    Trees trees(scene);
    c.m_Change(scene, trees);
    // The climb relies on IsActiveSelf, so a SetActive that did nothing would still agree with it.
    // The fixed answers for d and e below catch that.
    ExpectAllAgree(scene, c.m_Name);
    EXPECT_EQ(trees.d.IsActiveInHierarchy(), c.m_DActive);
    EXPECT_EQ(trees.e.IsActiveInHierarchy(), c.m_EActive);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ActiveAfterChange,
    testing::Values(
        ChangeCase{"nothing", [](Scene&, Trees&) {}, true, false},
        ChangeCase{"root off", [](Scene&, Trees& _T) { _T.a.SetActive(false); }, false, false},
        ChangeCase{"middle off", [](Scene&, Trees& _T) { _T.b.SetActive(false); }, false, false},
        ChangeCase{"leaf off", [](Scene&, Trees& _T) { _T.d.SetActive(false); }, false, false},
        ChangeCase{"off parent on", [](Scene&, Trees& _T) { _T.off.SetActive(true); }, true, true},
        ChangeCase{"middle off, root off, middle on: still under an inactive root",
                   [](Scene&, Trees& _T)
                   {
                       // Leaves a off and b on. Switching b back on must look at its parent rather
                       // than just wake everything below it, so d stays inactive.
                       _T.b.SetActive(false);
                       _T.a.SetActive(false);
                       _T.b.SetActive(true);
                   },
                   false, false},
        ChangeCase{"middle off, root off, root on: the middle still holds it",
                   [](Scene&, Trees& _T)
                   {
                       // The mirror of the case before: a is on again, but b's own flag is still
                       // off and keeps c and d inactive.
                       _T.b.SetActive(false);
                       _T.a.SetActive(false);
                       _T.a.SetActive(true);
                   },
                   false, false},
        ChangeCase{"moved under an inactive parent", [](Scene&, Trees& _T) { _T.c.SetParent(&_T.off); },
                   false, false},
        ChangeCase{"moved under an inactive parent and back",
                   [](Scene&, Trees& _T)
                   {
                       // Only c is moved, yet d must follow it both ways: inactive below off,
                       // active again below b.
                       _T.c.SetParent(&_T.off);
                       _T.c.SetParent(&_T.b);
                   },
                   true, false},
        ChangeCase{"moved under an inactive parent, then to the roots",
                   [](Scene&, Trees& _T)
                   {
                       // As a root, c has no parent left to hold it back, so its own flag decides
                       // and d becomes active.
                       _T.c.SetParent(&_T.off);
                       _T.c.SetParent(nullptr);
                   },
                   true, false},
        ChangeCase{"child of an inactive parent moved under an active one",
                   [](Scene&, Trees& _T) { _T.e.SetParent(&_T.d); }, true, true},
        ChangeCase{"child of an inactive parent moved to the roots",
                   [](Scene&, Trees& _T) { _T.e.SetParent(nullptr); }, true, true},
        ChangeCase{"switched-off entity moved under an active parent keeps its own flag",
                   [](Scene&, Trees& _T) { _T.off.SetParent(&_T.d); }, true, false},
        ChangeCase{"whole active tree moved under an inactive root",
                   [](Scene&, Trees& _T) { _T.a.SetParent(&_T.e); }, false, false},
        ChangeCase{"created under an inactive parent",
                   [](Scene& _Scene, Trees& _T)
                   { _Scene.CreateEntity("new", &_T.e).AddComponent<Counter>(); },
                   true, false},
        ChangeCase{"created under an inactive parent, which then wakes",
                   [](Scene& _Scene, Trees& _T)
                   {
                       // The new entity is born inactive although its own flag and that of e are
                       // on. Waking off must then reach two levels down, which ExpectAllAgree
                       // verifies for the new entity.
                       _Scene.CreateEntity("new", &_T.e);
                       _T.off.SetActive(true);
                   },
                   true, true},
        ChangeCase{"sibling order changed", [](Scene&, Trees& _T) { _T.a.SetSiblingIndex(1); }, true, false},
        ChangeCase{"inactive parent destroyed at the end of a frame",
                   [](Scene& _Scene, Trees& _T)
                   {
                       // Moves e out from under off first, so that e is still there to be read
                       // when off has gone.
                       _T.e.SetParent(&_T.c);
                       _T.off.Destroy();
                       _Scene.Tick(1.f / 60.f);
                   },
                   true, true},
        ChangeCase{"inactive parent destroyed at once, then the root switched off and on",
                   [](Scene& _Scene, Trees& _T)
                   {
                       // With e moved to safety below a, switching a off and on walks the children
                       // again after the destruction, and both trees' leaves must end up active.
                       _T.e.SetParent(&_T.a);
                       _Scene.DestroyImmediate(_T.off);
                       _T.a.SetActive(false);
                       _T.a.SetActive(true);
                   },
                   true, true},
        ChangeCase{"component disabled",
                   [](Scene&, Trees& _T) { _T.d.GetComponent<Counter>()->SetEnabled(false); }, true, false}),
    [](const testing::TestParamInfo<ChangeCase>& _Info)
    {
        std::string name;
        // GoogleTest accepts only letters, digits and underscores in a case name, so "root off"
        // becomes "root_off". The cast is needed because isalnum is undefined for negative char
        // values. Two names must not become equal after the replacement.
        for (char each : _Info.param.m_Name)
            name += std::isalnum(static_cast<unsigned char>(each)) ? each : '_';
        return name;
    });

// A child moved under an inactive parent stops ticking and ticks again once moved back.
TEST(ActiveInHierarchy, AReparentedChildTicksOnlyUnderAnActiveParent)
{
    Scene scene;
    Trees trees(scene);
    // Held across both moves, so the same component must survive being reparented with its entity.
    Counter& counter = *trees.d.GetComponent<Counter>();
    scene.Tick(1.f / 60.f);
    EXPECT_EQ(counter.m_Updates, 1);
    // Moves d along with c, so the second tick must leave the count at 1.
    trees.c.SetParent(&trees.off);
    scene.Tick(1.f / 60.f);
    EXPECT_EQ(counter.m_Updates, 1);
    // Goes below a instead of its former parent b; an active parent is enough for the third tick
    // to raise the count to 2.
    trees.c.SetParent(&trees.a);
    scene.Tick(1.f / 60.f);
    EXPECT_EQ(counter.m_Updates, 2);
}

// Random sequences of every kind of change, checked against the climb after each one.
TEST(ActiveInHierarchy, RandomChangeSequencesAgreeWithTheClimb)
{
    // The fixed seed makes a failing round and step come back when the same build is run again.
    std::mt19937 random(7);
    // Gives an index from 0 to _Count - 1. _Count must be at least 1, since 0 - 1 would wrap round
    // to the largest std::size_t.
    const auto pick = [&random](std::size_t _Count)
    { return std::uniform_int_distribution<std::size_t>(0, _Count - 1)(random); };
    for (int round = 0; round < 40; ++round)
    {
        Scene scene;
        std::vector<Entity*> entities;
        // The first entity is a root, because the empty test comes before any pick. Later ones
        // become roots one time in four and otherwise hang below an earlier entity.
        for (int i = 0; i < 12; ++i)
            entities.push_back(&scene.CreateEntity(
                "e" + std::to_string(i),
                entities.empty() || pick(4) == 0 ? nullptr : entities[pick(entities.size())]));
        // A destroy leaves pointers in the list that must not be followed, so the list is rebuilt
        // from what the scene still holds.
        const auto refill = [&]()
        {
            entities.clear();
            scene.ForEachEntity([&](Entity& _Entity) { entities.push_back(&_Entity); });
        };
        for (int step = 0; step < 60; ++step)
        {
            // Destruction can empty the scene before the 60 steps are over, and pick must not be
            // called with 0.
            if (entities.empty())
                break;
            Entity& target = *entities[pick(entities.size())];
            std::string context = "round " + std::to_string(round) + " step " + std::to_string(step) + ": ";
            // The pick gives 0 to 6: two values toggle a flag, and each other change has one
            // value, with 6 reaching the default branch.
            switch (pick(7))
            {
            case 0:
            case 1:
                context += "SetActive";
                target.SetActive(!target.IsActiveSelf());
                break;
            case 2:
            {
                context += "SetParent";
                // May pick the target itself or one of its descendants. Whatever SetParent makes
                // of that, the kept answers must still match the climb.
                Entity& parent = *entities[pick(entities.size())];
                target.SetParent(pick(5) == 0 ? nullptr : &parent, pick(2) == 0);
                break;
            }
            case 3:
                context += "CreateEntity";
                // Nothing is destroyed here, so the list is extended by hand. The target refers to
                // the entity and not to a slot in the vector, so growth of the vector does not
                // disturb it.
                entities.push_back(&scene.CreateEntity("new", &target));
                entities.back()->AddComponent<Counter>();
                break;
            case 4:
                context += "Destroy";
                target.Destroy();
                // Runs the frame at whose end the queued entity goes, before the list is rebuilt.
                // The target must not be used after this.
                scene.Tick(1.f / 60.f);
                refill();
                break;
            case 5:
                context += "DestroyImmediate";
                scene.DestroyImmediate(target);
                refill();
                break;
            default:
                context += "SetSiblingIndex";
                // The index runs from 0 to 2 and can lie past the end of a short row of siblings.
                target.SetSiblingIndex(static_cast<int>(pick(3)));
                break;
            }
            // After changes that destroy nothing, the list was not rebuilt from the scene, so
            // equal counts show that the walk neither lost an entity nor visited one twice.
            EXPECT_EQ(ExpectAllAgree(scene, context), entities.size()) << context;
        }
    }
}

} // namespace
