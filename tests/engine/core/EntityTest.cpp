/*
 * Exercises an entity's transform, its place in the hierarchy, and the lookup of components by
 * type from an entity or from the whole scene. The tests share a fixture holding one scene, build
 * small named trees in it with Make, and compare results as vectors, names or marker ids. Expected
 * positions and angles are fixed numbers that can be worked out by hand from the parent's scale,
 * rotation and position. Search results are compared in order, because sibling order and the order
 * of adding components decide which match comes first.
 */
#include "engine/core/Entity.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Component;
using engine::Entity;
using engine::Math;
using engine::Scene;
using engine::Vec3;

namespace
{

// Compares axis by axis. Angles passed in are treated as plain numbers, so 0 and 360 would count
// as different and expected angles must use the range the getters return.
void ExpectVecNear(Vec3 _Actual, Vec3 _Expected, float _Tolerance = 1e-4f)
{
    EXPECT_NEAR(_Actual.x, _Expected.x, _Tolerance);
    EXPECT_NEAR(_Actual.y, _Expected.y, _Tolerance);
    EXPECT_NEAR(_Actual.z, _Expected.z, _Tolerance);
}

class Marker : public Component
{
public:
    explicit Marker(std::string _Id) : m_Id(std::move(_Id)) {}
    // Tells the tests which of several markers a search returned.
    std::string m_Id;
};

class SpecialMarker : public Marker
{
public:
    using Marker::Marker;
};

class Unrelated : public Component
{
};

// Keeps the order of the search result, so comparing the ids also checks the order. The pointers
// must not be null.
std::vector<std::string> Ids(const std::vector<Marker*>& _Markers)
{
    std::vector<std::string> ids;
    for (const Marker* marker : _Markers)
        ids.push_back(marker->m_Id);
    return ids;
}

std::vector<std::string> ChildNames(const Entity& _Parent)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < _Parent.GetChildCount(); ++i)
        names.push_back(_Parent.GetChild(i)->GetName());
    return names;
}

class EntityTest : public testing::Test
{
protected:
    // Without a parent the new entity becomes a root of the scene.
    Entity& Make(const std::string& _Name, Entity* _Parent = nullptr)
    {
        return m_Scene.CreateEntity(_Name, _Parent);
    }

    // GoogleTest builds a new fixture for each test, so root counts and sibling indices start from
    // an empty scene.
    Scene m_Scene;
};

// ---- transform

// Left-handed, +90 degrees about Y turns +Z to +X and +X to -Z.
TEST_F(EntityTest, WorldTransformGoesThroughTheParentsScaleRotationAndPosition)
{
    Entity& parent = Make("parent");
    parent.SetLocalPosition({1.f, 2.f, 3.f});
    parent.SetLocalEulerAngles({0.f, 90.f, 0.f});
    parent.SetLocalScale({2.f, 1.f, 1.f});
    Entity& child = Make("child", &parent);
    child.SetLocalPosition({1.f, 0.f, 1.f});
    child.SetLocalEulerAngles({0.f, 90.f, 0.f});
    Entity& grandchild = Make("grandchild", &child);
    grandchild.SetLocalPosition({0.f, 0.f, 1.f});

    // (1, 0, 1) scaled to (2, 0, 1), turned to (1, 0, -2), moved.
    ExpectVecNear(child.GetPosition(), {2.f, 2.f, 1.f});
    // The two quarter turns add up to 180 degrees, so the child's +Z points along the world's -Z.
    ExpectVecNear(child.GetForward(), {0.f, 0.f, -1.f});
    ExpectVecNear(child.GetEulerAngles(), {0.f, 180.f, 0.f});
    // The child's +Z is the parent's +X, which the parent stretches by 2.
    ExpectVecNear(grandchild.GetPosition(), {2.f, 2.f, -1.f});
    // Undoes the parent's steps in reverse: (2, 2, -1) less the position is (1, 0, -4), turned
    // back it is (4, 0, 1), and divided by the scale it is (2, 0, 1).
    ExpectVecNear(parent.InverseTransformPoint(grandchild.GetPosition()), {2.f, 0.f, 1.f});
    // A direction is turned but neither moved nor stretched, so the result has length 1 and equals
    // the child's forward.
    ExpectVecNear(child.TransformDirection({0.f, 0.f, 1.f}), {0.f, 0.f, -1.f});
}

TEST_F(EntityTest, SettingTheWorldTransformSolvesTheLocalOne)
{
    Entity& parent = Make("parent");
    // Position, a turn about all three axes and uneven scale are combined, so a step left out or
    // taken in the wrong order while solving the local position would show.
    parent.SetLocalPosition({-4.f, 1.f, 0.f});
    parent.SetLocalEulerAngles({30.f, 45.f, 10.f});
    parent.SetLocalScale({2.f, 3.f, 0.5f});
    Entity& child = Make("child", &parent);

    child.SetPosition({5.f, -2.f, 7.f});
    // Set after the position, which must still hold once the rotation has changed.
    child.SetEulerAngles({0.f, 270.f, 0.f});
    ExpectVecNear(child.GetPosition(), {5.f, -2.f, 7.f});
    ExpectVecNear(child.GetEulerAngles(), {0.f, 270.f, 0.f}, 1e-3f);
    // Sends the solved local position back through the parent, which checks the stored local value
    // and not just the world getter.
    ExpectVecNear(parent.TransformPoint(child.GetLocalPosition()), {5.f, -2.f, 7.f});

    // The step is along the world axes, although the child is turned by 270 degrees: (5, -2, 7)
    // becomes (6, -1, 8).
    child.Translate({1.f, 1.f, 1.f});
    ExpectVecNear(child.GetPosition(), {6.f, -1.f, 8.f});
}

TEST_F(EntityTest, LossyScaleMultipliesDownTheHierarchy)
{
    Entity& parent = Make("parent");
    parent.SetLocalScale({2.f, 3.f, 4.f});
    Entity& child = Make("child", &parent);
    child.SetLocalScale({0.5f, 1.f, 2.f});
    // Nothing is rotated, so each axis is a plain product: 2 * 0.5, 3 * 1 and 4 * 2.
    ExpectVecNear(child.GetLossyScale(), {1.f, 3.f, 8.f});
}

struct Reparenting
{
    const char* m_Name;
    // Passed on to SetParent; the fields after it hold what the mover must report once it is below
    // the parent.
    bool m_WorldPositionStays;
    Vec3 m_LocalPosition;
    Vec3 m_WorldPosition;
    Vec3 m_WorldEuler;
    Vec3 m_LocalScale;
};

// Takes the scene and Make from EntityTest and adds the parameter, so the suite does not have to
// repeat the fixture.
class SetParentKeeps : public EntityTest, public testing::WithParamInterface<Reparenting>
{
};

TEST_P(SetParentKeeps, TheWorldOrTheLocalTransform)
{
    const Reparenting& c = GetParam();
    Entity& parent = Make("parent");
    parent.SetLocalPosition({10.f, 0.f, 0.f});
    parent.SetLocalEulerAngles({0.f, 90.f, 0.f});
    parent.SetLocalScale({2.f, 2.f, 2.f});
    Entity& mover = Make("mover");
    mover.SetLocalPosition({1.f, 2.f, 3.f});

    mover.SetParent(&parent, c.m_WorldPositionStays);
    EXPECT_EQ(mover.GetParent(), &parent);
    ExpectVecNear(mover.GetLocalPosition(), c.m_LocalPosition);
    ExpectVecNear(mover.GetPosition(), c.m_WorldPosition);
    ExpectVecNear(mover.GetEulerAngles(), c.m_WorldEuler, 1e-3f);
    ExpectVecNear(mover.GetLocalScale(), c.m_LocalScale);

    // Back to the roots keeping the world: the local transform is the world one.
    const Vec3 world = mover.GetPosition();
    // The second argument is left at its default, which must keep the world transform. The
    // position was copied beforehand, since the local one is about to be rewritten.
    mover.SetParent(nullptr);
    EXPECT_EQ(mover.GetParent(), nullptr);
    ExpectVecNear(mover.GetLocalPosition(), world);
    // An entity that returns to the roots is placed last among them.
    EXPECT_EQ(m_Scene.GetRoot(m_Scene.GetRootCount() - 1), &mover);
}

// World: (1, 2, 3) less (10, 0, 0) is (-9, 2, 3), turned back it is (-3, 2, -9), halved it is
// (-1.5, 1, -4.5), and the local scale halves to cancel the parent's 2. Local: (1, 2, 3) doubled
// is (2, 4, 6), turned it is (6, 4, -2), and moved it is (16, 4, -2).
INSTANTIATE_TEST_SUITE_P(
    EntityTest, SetParentKeeps,
    testing::Values(
        Reparenting{"World", true, {-1.5f, 1.f, -4.5f}, {1.f, 2.f, 3.f}, {0.f, 0.f, 0.f}, {0.5f, 0.5f, 0.5f}},
        Reparenting{"Local", false, {1.f, 2.f, 3.f}, {16.f, 4.f, -2.f}, {0.f, 90.f, 0.f}, {1.f, 1.f, 1.f}}),
    [](const testing::TestParamInfo<Reparenting>& _Info) { return std::string(_Info.param.m_Name); });

// ---- hierarchy

TEST_F(EntityTest, ChildrenKeepTheirOrderAndSiblingIndexMovesThem)
{
    Entity& parent = Make("parent");
    Entity& a = Make("a", &parent);
    Entity& b = Make("b", &parent);
    Entity& c = Make("c", &parent);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(b.GetSiblingIndex(), 1);

    // Moving c to the front shifts a and b back by one without changing their order.
    c.SetSiblingIndex(0);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"c", "a", "b"}));
    a.SetSiblingIndex(99); // clamped to the last place
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"c", "b", "a"}));
    // A negative index is clamped to the first place.
    b.SetSiblingIndex(-5);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(a.GetSiblingIndex(), 2);
    // With three children the last index is 2; one past the end gives null.
    EXPECT_EQ(parent.GetChild(3), nullptr);

    // A new parent puts the entity last; the old parent closes the gap.
    Entity& other = Make("other");
    // Gives the new parent a child already, so that c arriving last can be told from c arriving
    // first.
    Make("o1", &other);
    c.SetParent(&other);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(ChildNames(other), (std::vector<std::string>{"o1", "c"}));
    EXPECT_TRUE(c.IsChildOf(&other));
    EXPECT_FALSE(c.IsChildOf(&parent));

    // Roots are siblings too.
    EXPECT_EQ(other.GetSiblingIndex(), 1);
    other.SetSiblingIndex(0);
    EXPECT_EQ(m_Scene.GetRoot(0), &other);
}

TEST_F(EntityTest, SetParentRefusesToMakeACycle)
{
    Entity& root = Make("root");
    Entity& child = Make("child", &root);
    Entity& grandchild = Make("grandchild", &child);
    // The grandchild is below root, so accepting it as root's parent would close a loop. The next
    // call tries the shortest loop, an entity below itself.
    root.SetParent(&grandchild);
    root.SetParent(&root);
    EXPECT_EQ(root.GetParent(), nullptr);
    EXPECT_EQ(grandchild.GetParent(), &child);
    // A refused call must leave everything as it was: one root, and all three entities still
    // reachable from it.
    EXPECT_EQ(m_Scene.GetRootCount(), 1u);
    EXPECT_EQ(m_Scene.CountEntities(), 3u);
}

struct PathCase
{
    const char* m_Path;
    const char* m_Expected; // the found entity's name path from the root, or nullptr
};

TEST_F(EntityTest, FindChildFollowsAPathOfNames)
{
    Entity& root = Make("root");
    Entity& a = Make("a", &root);
    Entity& b = Make("b", &a);
    Make("c", &b);
    Make("dup", &root); // first "dup" has no "x"
    Make("x", &Make("dup", &root)).SetTag("second");
    b.SetActive(false); // FindChild does not care whether they are active

    // The expected text is compared with the found entity's own name, so "a/b/c" expects "c". A
    // path starts at a direct child, so "b" alone finds nothing, and an empty part matches
    // nothing. "dup/x" succeeds only if the search goes on to the second "dup" after the first has
    // no "x".
    const PathCase cases[] = {{"a", "a"},       {"a/b", "b"},  {"a/b/c", "c"},  {"b", nullptr},
                              {"a/x", nullptr}, {"", nullptr}, {"a/", nullptr}, {"dup/x", "x"}};
    for (const PathCase& c : cases)
    {
        const Entity* found = root.FindChild(c.m_Path);
        // Null marks a path that must find nothing; the loop moves on before the result would be
        // read.
        if (!c.m_Expected)
        {
            EXPECT_EQ(found, nullptr) << c.m_Path;
            continue;
        }
        ASSERT_NE(found, nullptr) << c.m_Path;
        EXPECT_EQ(found->GetName(), c.m_Expected) << c.m_Path;
    }
    EXPECT_EQ(root.FindChild("dup/x")->GetTag(), "second");

    // The scene's search starts at the roots and sees active entities only.
    EXPECT_EQ(m_Scene.Find("root/a"), &a);
    // The path is right, but b is still switched off; the same call succeeds once b is on.
    EXPECT_EQ(m_Scene.Find("root/a/b"), nullptr);
    b.SetActive(true);
    EXPECT_EQ(m_Scene.Find("root/a/b"), &b);
    // Here a path has to begin with a root's name, and a is not a root.
    EXPECT_EQ(m_Scene.Find("a/b"), nullptr);
    root.SetActive(false);
    EXPECT_EQ(m_Scene.Find("root"), nullptr);
}

TEST_F(EntityTest, ActiveInHierarchyNeedsEveryParentActive)
{
    Entity& grandparent = Make("grandparent");
    Entity& parent = Make("parent", &grandparent);
    Entity& child = Make("child", &parent);
    Entity* const chain[] = {&grandparent, &parent, &child};
    // Bit i of flags is the own flag of chain[i], so 0 to 7 covers every combination. The chain is
    // kept between rounds, so each round also tests the change from the previous one.
    for (int flags = 0; flags < 8; ++flags)
    {
        for (int i = 0; i < 3; ++i)
            chain[i]->SetActive((flags >> i) & 1);
        for (int i = 0; i < 3; ++i)
        {
            // The mask (2 << i) - 1 has bits 0 to i set, meaning this level and all above it. With
            // flags 5, level 0 uses mask 1 and is active, while level 1 uses mask 3, gets 5 & 3 =
            // 1 and is inactive.
            const bool selfAndAbove = ((flags & ((2 << i) - 1)) == ((2 << i) - 1));
            EXPECT_EQ(chain[i]->IsActiveInHierarchy(), selfAndAbove) << "flags " << flags << " level " << i;
            EXPECT_EQ(chain[i]->IsActiveSelf(), ((flags >> i) & 1) != 0);
        }
    }
}

TEST_F(EntityTest, TagsAreUntaggedUntilSet)
{
    Entity& entity = Make("player");
    EXPECT_EQ(entity.GetTag(), "Untagged");
    EXPECT_TRUE(entity.CompareTag("Untagged"));
    entity.SetTag("Player");
    EXPECT_TRUE(entity.CompareTag("Player"));
    // Tags are compared with regard to case, and the entity's name "player" plays no part.
    EXPECT_FALSE(entity.CompareTag("player"));
}

// ---- components by type

TEST_F(EntityTest, GetComponentFindsTheFirstOfATypeOrItsDerivedTypes)
{
    Entity& entity = Make("entity");
    // Added first so that the search for a Marker has to pass over a component of another type.
    entity.AddComponent<Unrelated>();
    Marker& plain = entity.AddComponent<Marker>("plain");
    SpecialMarker& special = entity.AddComponent<SpecialMarker>("special");

    // Both markers fit, and the one added first wins. Asking for SpecialMarker skips the plain
    // one.
    EXPECT_EQ(entity.GetComponent<Marker>(), &plain);
    EXPECT_EQ(entity.GetComponent<SpecialMarker>(), &special);
    EXPECT_EQ(Make("empty").GetComponent<Marker>(), nullptr);
    std::vector<Marker*> all;
    entity.GetComponents(all);
    EXPECT_EQ(Ids(all), (std::vector<std::string>{"plain", "special"}));
}

TEST_F(EntityTest, GetComponentInChildrenSearchesDepthFirstAndSkipsInactiveUnlessAsked)
{
    Entity& root = Make("root");
    Entity& a = Make("a", &root);
    // Made before a1 so that it comes first in the depth-first order; the result then shows
    // whether inactive entities were skipped.
    Entity& hidden = Make("hidden", &a);
    hidden.AddComponent<Marker>("hidden");
    hidden.SetActive(false);
    Make("a1", &a).AddComponent<Marker>("a1");
    Make("b", &root).AddComponent<Marker>("b");

    EXPECT_EQ(root.GetComponentInChildren<Marker>()->m_Id, "a1");
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true)->m_Id, "hidden");
    EXPECT_EQ(Ids(root.GetComponentsInChildren<Marker>()), (std::vector<std::string>{"a1", "b"}));
    EXPECT_EQ(Ids(root.GetComponentsInChildren<Marker>(true)),
              (std::vector<std::string>{"hidden", "a1", "b"}));

    root.AddComponent<Marker>("root");
    EXPECT_EQ(root.GetComponentInChildren<Marker>()->m_Id, "root"); // its own first
    // Switching the root off makes everything below it inactive as well, so the plain search finds
    // nothing even though a1 and b keep their own flags.
    root.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true)->m_Id, "root");
}

TEST_F(EntityTest, GetComponentInParentFindsTheNearest)
{
    Entity& grandparent = Make("grandparent");
    grandparent.AddComponent<Marker>("grandparent");
    Entity& parent = Make("parent", &grandparent);
    // The derived type must answer a search for Marker, which makes this the nearest match from
    // the leaf.
    parent.AddComponent<SpecialMarker>("parent");
    Entity& leaf = Make("leaf", &parent);

    EXPECT_EQ(leaf.GetComponentInParent<Marker>()->m_Id, "parent");
    // The search goes upwards only, so the SpecialMarker on the child below is not found.
    EXPECT_EQ(grandparent.GetComponentInParent<SpecialMarker>(), nullptr);
    // The search begins at the entity itself, so its own marker now comes before the parent's.
    leaf.AddComponent<Marker>("leaf");
    EXPECT_EQ(leaf.GetComponentInParent<Marker>()->m_Id, "leaf");

    // One inactive grandparent makes the whole chain inactive, so nothing answers unless inactive
    // entities are included.
    grandparent.SetActive(false);
    EXPECT_EQ(leaf.GetComponentInParent<Marker>(), nullptr);
    EXPECT_EQ(leaf.GetComponentInParent<Marker>(true)->m_Id, "leaf");
    EXPECT_EQ(parent.GetComponentInParent<SpecialMarker>(true)->m_Id, "parent");
}

TEST_F(EntityTest, TheSceneFindsActiveObjectsInSceneOrder)
{
    // Puts the marker on a child of the first root, so the scene must look below r1 before it goes
    // on to r2 and r3.
    Make("r1a", &Make("r1")).AddComponent<Marker>("r1a");
    Entity& r2 = Make("r2");
    r2.AddComponent<Marker>("r2");
    r2.SetActive(false);
    Entity& r3 = Make("r3");
    r3.AddComponent<SpecialMarker>("r3");

    EXPECT_EQ(m_Scene.FindObjectOfType<Marker>()->m_Id, "r1a");
    EXPECT_EQ(m_Scene.FindObjectOfType<SpecialMarker>()->m_Id, "r3");
    EXPECT_EQ(m_Scene.FindObjectOfType<Unrelated>(), nullptr);
    // The inactive r2 is left out, and r3 is included because SpecialMarker derives from Marker.
    EXPECT_EQ(Ids(m_Scene.FindObjectsOfType<Marker>()), (std::vector<std::string>{"r1a", "r3"}));

    r2.SetActive(true);
    // Scene order follows the present order of the roots, not the order of creation, so r3 now
    // leads and the reactivated r2 comes last.
    r3.SetSiblingIndex(0);
    EXPECT_EQ(Ids(m_Scene.FindObjectsOfType<Marker>()), (std::vector<std::string>{"r3", "r1a", "r2"}));
    EXPECT_EQ(m_Scene.FindObjectOfType<Marker>()->m_Id, "r3");
}

} // namespace
