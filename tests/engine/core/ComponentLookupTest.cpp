/*
 * Checks that components are found by exact type, by base class and by an interface that is not
 * itself a component, and that earlier questions do not change later answers. The fixture puts six
 * components on one entity and describes each lookup as a Query with its expected pointers, which
 * one test asks repeatedly in changing order. Other tests cover casting a component directly,
 * queued destruction and components handed over ready-made. A separate table of on and off flags
 * covers the search through parents.
 */
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using engine::Component;
using engine::Entity;
using engine::Scene;

namespace
{

// Base, Middle and Leaf form one chain, so a question for Base is answered by all three, and a
// question for Leaf by Leaf alone.
class Base : public Component
{
};
class Middle : public Base
{
};
class Leaf : public Middle
{
};
class Other : public Component
{
};
// Never added to an entity, so a question for it must give null and an empty list.
class Absent : public Component
{
};

// An interface that is not a component, as game code asks for them.
class IFace
{
public:
    virtual ~IFace() = default;
    // Read through a found pointer to show that the pointer really leads to the IFace part of the
    // object.
    int m_Face = 7;
};
class WithFace : public Component, public IFace
{
};
// Component is not the first base here, so its address is not the object's.
class FaceFirst : public IFace, public Component
{
};

class ComponentLookupTest : public testing::Test
{
protected:
    // Components are added in the order the members are declared, and the expected lists rely on
    // it: Leaf comes before Middle and Base, so it is the first match for Base.
    ComponentLookupTest()
        : m_Entity(m_Scene.CreateEntity("entity")), m_Other(m_Entity.AddComponent<Other>()),
          m_Leaf(m_Entity.AddComponent<Leaf>()), m_Middle(m_Entity.AddComponent<Middle>()),
          m_WithFace(m_Entity.AddComponent<WithFace>()), m_Base(m_Entity.AddComponent<Base>()),
          m_FaceFirst(m_Entity.AddComponent<FaceFirst>())
    {
    }

    // Turning each T pointer into a plain address keeps the address of the T part, so comparisons
    // notice a pointer to the wrong part of the right object.
    template <class T> std::vector<const void*> All() const
    {
        std::vector<T*> found;
        m_Entity.GetComponents(found);
        return {found.begin(), found.end()};
    }

    // A type this entity is asked for, with the first match and all matches expected.
    struct Query
    {
        const char* m_Name;
        std::function<const void*(const Entity&)> m_First;
        // Captures the fixture, so a Query must not outlive it.
        std::function<std::vector<const void*>()> m_All;
        const void* m_ExpectedFirst;
        std::vector<const void*> m_ExpectedAll;
    };
    template <class T> Query Ask(const char* _Name, std::vector<const void*> _Expected)
    {
        // Taken before _Expected is moved into the Query. An empty list means that the single
        // lookup must give null.
        const void* first = _Expected.empty() ? nullptr : _Expected.front();
        return {_Name, [](const Entity& _Entity) -> const void* { return _Entity.GetComponent<T>(); },
                [this] { return All<T>(); }, first, std::move(_Expected)};
    }
    std::vector<Query> Queries()
    {
        // The conversion to IFace happens here, while the type is still known. The IFace part of
        // WithFace has a different address from its Component part, so the plain object address
        // would be the wrong expectation.
        const IFace* withFace = &m_WithFace;
        const IFace* faceFirst = &m_FaceFirst;
        // Each list is in the order the components were added. FaceFirst needs the explicit cast
        // to Component in the last entry, because a bare conversion to an address would give the
        // start of the object instead.
        return {Ask<Leaf>("exact type", {&m_Leaf}),
                Ask<Middle>("base and derived of it", {&m_Leaf, &m_Middle}),
                Ask<Base>("derived of derived", {&m_Leaf, &m_Middle, &m_Base}),
                Ask<Other>("sibling type", {&m_Other}),
                Ask<Absent>("type not on the entity", {}),
                Ask<IFace>("interface", {withFace, faceFirst}),
                Ask<FaceFirst>("component at an offset", {&m_FaceFirst}),
                Ask<Component>("every component", {&m_Other, &m_Leaf, &m_Middle, &m_WithFace, &m_Base,
                                                   static_cast<const Component*>(&m_FaceFirst)})};
    }

    // Declared first because the entity reference is initialised from it.
    Scene m_Scene;
    Entity& m_Entity;
    Other& m_Other;
    Leaf& m_Leaf;
    Middle& m_Middle;
    WithFace& m_WithFace;
    Base& m_Base;
    FaceFirst& m_FaceFirst;
};

// More types than a component keeps answers for, asked round after round in both orders: every round
// must give the first round's answers.
TEST_F(ComponentLookupTest, EveryTypeIsFoundWhateverWasAskedBefore)
{
    std::vector<Query> queries = Queries();
    for (int round = 0; round < 4; ++round)
    {
        for (const Query& query : queries)
        {
            EXPECT_EQ(query.m_First(m_Entity), query.m_ExpectedFirst) << query.m_Name << ", round " << round;
            EXPECT_EQ(query.m_All(), query.m_ExpectedAll) << query.m_Name << ", round " << round;
        }
        // Rounds 0 and 2 ask in the listed order, rounds 1 and 3 in reverse, so every type is
        // asked after different neighbours.
        std::reverse(queries.begin(), queries.end());
    }
    // Gives the IFace part of WithFace, which was added before FaceFirst. The assertion stops the
    // test before a null pointer could be read.
    const IFace* face = m_Entity.GetComponent<IFace>();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->m_Face, 7);
}

TEST_F(ComponentLookupTest, AskingAComponentDirectlyAgreesWithItsType)
{
    for (int round = 0; round < 3; ++round)
    {
        // The object's real type decides: a Leaf is a Base, but a Middle is no Leaf and a Base is
        // no Middle. Repeating the round also asks each question after it has been answered once.
        EXPECT_EQ(m_Leaf.As<Base>(), &m_Leaf);
        EXPECT_EQ(m_Middle.As<Leaf>(), nullptr);
        EXPECT_EQ(m_Base.As<Middle>(), nullptr);
        EXPECT_EQ(m_Other.As<IFace>(), nullptr);
        EXPECT_EQ(m_WithFace.As<IFace>(), static_cast<IFace*>(&m_WithFace));
        // Seen through a const Component reference, the static type says nothing about FaceFirst
        // or IFace, and both casts must adjust the address.
        const Component& component = m_FaceFirst;
        EXPECT_EQ(component.As<FaceFirst>(), &m_FaceFirst);
        EXPECT_EQ(component.As<const IFace>(), static_cast<const IFace*>(&m_FaceFirst));
    }
}

TEST_F(ComponentLookupTest, AComponentQueuedForDestructionIsNoLongerFound)
{
    // Asked first, so that any kept answer would still point at it.
    ASSERT_EQ(m_Entity.GetComponent<Base>(), &m_Leaf);
    ASSERT_EQ(m_Entity.GetComponent<Leaf>(), &m_Leaf);
    // Hides the component from lookups at once, before any frame has run. Middle was added next
    // among the Base types, so it becomes the first match.
    m_Leaf.Destroy();
    EXPECT_EQ(m_Entity.GetComponent<Leaf>(), nullptr);
    EXPECT_EQ(m_Entity.GetComponent<Base>(), &m_Middle);
    EXPECT_EQ(All<Middle>(), (std::vector<const void*>{&m_Middle}));
    // Lets the frame finish the destruction. The answers must stay the same, and m_Leaf must not
    // be touched from here on.
    m_Scene.Tick(0.01f);
    EXPECT_EQ(m_Entity.GetComponent<Base>(), &m_Middle);
    EXPECT_EQ(All<Base>(), (std::vector<const void*>{&m_Middle, &m_Base}));
}

TEST_F(ComponentLookupTest, ComponentsAddedByContentAreFoundByTheirTypeAndBases)
{
    // Static, so the name outlives the component that is given it.
    static const std::string c_Name = "Leaf";
    Entity& built = m_Scene.CreateEntity("built");
    // Ownership passes to the entity, and the result is a plain Component reference. Lookups by
    // Leaf and Base must still find it.
    Component& added = built.AddComponent(std::make_unique<Leaf>(), engine::TICK_NONE, c_Name);
    EXPECT_EQ(built.GetComponent<Leaf>(), &added);
    EXPECT_EQ(built.GetComponent<Base>(), &added);
    EXPECT_EQ(built.GetComponent<Other>(), nullptr);
    EXPECT_EQ(added.GetTypeName(), "Leaf");
}

// Which entities of grandparent > parent > leaf are switched off, and whose marker is found from the leaf.
struct InParentCase
{
    const char* m_Name;
    bool m_GrandparentOn;
    bool m_ParentOn;
    bool m_LeafOn;
    // Holds "none" when the search should find nothing, matching the text the test uses in place
    // of a null result.
    const char* m_Found;
    const char* m_FoundIncludingInactive;
};
// GoogleTest uses this to print a failing case by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& _Out, const InParentCase& _Case)
{
    return _Out << _Case.m_Name;
}

class Marked : public Component
{
public:
    explicit Marked(std::string _Id) : m_Id(std::move(_Id)) {}
    std::string m_Id;
};

class GetComponentInParentWhen : public testing::TestWithParam<InParentCase>
{
};

TEST_P(GetComponentInParentWhen, OnlyActiveEntitiesAnswerUnlessAsked)
{
    const InParentCase& c = GetParam();
    Scene scene;
    Entity& grandparent = scene.CreateEntity("grandparent");
    grandparent.AddComponent<Marked>("grandparent");
    Entity& parent = scene.CreateEntity("parent", &grandparent);
    parent.AddComponent<Marked>("parent");
    Entity& leaf = scene.CreateEntity("leaf", &parent);
    // The leaf carries no Marked, so the search for one has to go on to the entities above it.
    leaf.AddComponent<Other>();
    grandparent.SetActive(c.m_GrandparentOn);
    parent.SetActive(c.m_ParentOn);
    leaf.SetActive(c.m_LeafOn);

    const Marked* found = leaf.GetComponentInParent<Marked>();
    EXPECT_EQ(found ? found->m_Id : "none", c.m_Found);
    // Read without a null check: with inactive entities included, the parent's marker is found
    // whatever the flags are.
    EXPECT_EQ(leaf.GetComponentInParent<Marked>(true)->m_Id, c.m_FoundIncludingInactive);
    // Other sits on the leaf alone, so it is found only if all three flags are on.
    EXPECT_EQ(leaf.GetComponentInParent<Other>() != nullptr, c.m_GrandparentOn && c.m_ParentOn && c.m_LeafOn);
}

// In ParentOff the leaf and parent are both inactive and are passed over, but the search climbs on
// to the active grandparent. In GrandparentOff nothing in the chain is active, so the result is
// "none".
INSTANTIATE_TEST_SUITE_P(
    Cases, GetComponentInParentWhen,
    testing::Values(InParentCase{"AllOn", true, true, true, "parent", "parent"},
                    InParentCase{"LeafOff", true, true, false, "parent", "parent"},
                    // An entity switched off hides itself and what is below it, not what is above.
                    InParentCase{"ParentOff", true, false, true, "grandparent", "parent"},
                    InParentCase{"GrandparentOff", false, true, true, "none", "parent"},
                    InParentCase{"ParentAndLeafOff", true, false, false, "grandparent", "parent"}),
    [](const testing::TestParamInfo<InParentCase>& _Info) { return std::string(_Info.param.m_Name); });

} // namespace
