/*
 * Compares the world transforms an entity reports with ones worked out afresh from the local
 * values of its whole parent chain. The fixture builds a small hierarchy; each parameterised case
 * reads it all, applies one write, and checks every entity again, so a kept result that a write
 * failed to refresh shows up. A second check requires the world version to change wherever the
 * matrix did. The last tests cover orders of reading and writing that the single writes do not
 * reach.
 */
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using engine::Entity;
using engine::Mat4;
using engine::Math;
using engine::Quat;
using engine::Scene;
using engine::Vec3;

namespace
{

// The world transform worked out from the local ones, all the way up, every time.
Mat4 ExpectedMatrix(const Entity& _Entity)
{
    // The recursion ends at the root, whose local matrix is its world matrix. The parent's matrix
    // stands on the left, so a point goes through the local transform first and then through each
    // ancestor.
    const Mat4 local =
        Math::TRS(_Entity.GetLocalPosition(), _Entity.GetLocalRotation(), _Entity.GetLocalScale());
    return _Entity.GetParent() ? ExpectedMatrix(*_Entity.GetParent()) * local : local;
}
Quat ExpectedRotation(const Entity& _Entity)
{
    // Normalised once per level below the root, while a root's rotation is returned as it is.
    // Since results are compared exactly, moving or dropping a normalisation here would change the
    // expected bits.
    return _Entity.GetParent()
               ? glm::normalize(ExpectedRotation(*_Entity.GetParent()) * _Entity.GetLocalRotation())
               : _Entity.GetLocalRotation();
}
Vec3 ExpectedScale(const Entity& _Entity)
{
    // Multiplies axis by axis and ignores rotation, so it is not the true world scale under
    // turned, unevenly scaled parents. Under Root (2, 2, 2), Arm's (1, 0.5, 1) gives (2, 1, 2).
    return _Entity.GetParent() ? ExpectedScale(*_Entity.GetParent()) * _Entity.GetLocalScale()
                               : _Entity.GetLocalScale();
}

// Root > Arm > Hand > Bag, and a Shelf beside them; each turned, scaled and moved.
class WorldTransformTest : public testing::Test
{
public:
    WorldTransformTest()
        : m_Root(Make("Root", nullptr, {1.f, 0.f, -2.f}, {0.f, 30.f, 0.f}, {2.f, 2.f, 2.f})),
          m_Arm(Make("Arm", &m_Root, {0.5f, 1.f, 0.f}, {10.f, 0.f, 5.f}, {1.f, 0.5f, 1.f})),
          m_Hand(Make("Hand", &m_Arm, {0.f, 0.f, 0.7f}, {0.f, -45.f, 0.f}, {1.f, 1.f, 3.f})),
          m_Bag(Make("Bag", &m_Hand, {0.1f, 0.2f, 0.3f}, {0.f, 0.f, 90.f}, {0.5f, 0.5f, 0.5f})),
          m_Shelf(Make("Shelf", nullptr, {-3.f, 0.f, 4.f}, {0.f, 180.f, 0.f}, {1.f, 1.f, 1.f}))
    {
    }
    // The entity is created under its parent first and the values are set afterwards as local
    // ones, so they are not affected by where the parent stands.
    Entity& Make(const std::string& _Name, Entity* _Parent, Vec3 _Position, Vec3 _Euler, Vec3 _Scale)
    {
        Entity& entity = m_Scene.CreateEntity(_Name, _Parent);
        entity.SetLocalPosition(_Position);
        entity.SetLocalEulerAngles(_Euler);
        entity.SetLocalScale(_Scale);
        return entity;
    }
    std::vector<Entity*> All() { return {&m_Root, &m_Arm, &m_Hand, &m_Bag, &m_Shelf}; }
    // The results are thrown away on purpose: the reads only make the entities work out their
    // world values, so that the following write has something to outdate.
    void ReadAll()
    {
        for (Entity* entity : All())
        {
            entity->GetLocalToWorldMatrix();
            entity->GetWorldToLocalMatrix();
            entity->GetRotation();
            entity->GetLossyScale();
        }
    }
    // Exactly what working it out afresh gives, not merely close.
    void ExpectFresh(const std::string& _When)
    {
        // Equality without tolerance holds only while the expected values are computed with the
        // same operations in the same order as the engine's. Rearranging the maths on either side
        // can fail this through rounding alone.
        for (Entity* entity : All())
        {
            const std::string where = entity->GetName() + " after " + _When;
            const Mat4 matrix = ExpectedMatrix(*entity);
            EXPECT_EQ(entity->GetLocalToWorldMatrix(), matrix) << where;
            EXPECT_EQ(entity->GetWorldToLocalMatrix(), glm::inverse(matrix)) << where;
            EXPECT_EQ(entity->GetRotation(), ExpectedRotation(*entity)) << where;
            EXPECT_EQ(entity->GetLossyScale(), ExpectedScale(*entity)) << where;
            // The position is the local one sent through the parent's matrix, not the last column
            // of the entity's own matrix; the two could differ in the last bits.
            const Vec3 position =
                entity->GetParent()
                    ? Math::TransformPoint(ExpectedMatrix(*entity->GetParent()), entity->GetLocalPosition())
                    : entity->GetLocalPosition();
            EXPECT_EQ(entity->GetPosition(), position) << where;
            EXPECT_EQ(entity->TransformPoint(Vec3(1.f, 2.f, 3.f)),
                      Math::TransformPoint(matrix, Vec3(1.f, 2.f, 3.f)))
                << where;
            EXPECT_EQ(entity->InverseTransformPoint(Vec3(1.f, 2.f, 3.f)),
                      Math::TransformPoint(glm::inverse(matrix), Vec3(1.f, 2.f, 3.f)))
                << where;
        }
    }

    // Declared before the references because Make() uses the scene while they are being
    // initialised. Each parent also has to be declared before its child.
    Scene m_Scene;
    Entity& m_Root;
    Entity& m_Arm;
    Entity& m_Hand;
    Entity& m_Bag;
    Entity& m_Shelf;
};

struct Write
{
    const char* m_Name;
    // The fixture is passed as well as the entities, so that a write can reach what has no
    // parameter of its own, such as m_Bag.
    std::function<void(WorldTransformTest&, Entity& _Root, Entity& _Arm, Entity& _Hand, Entity& _Shelf)>
        m_Apply;
};
// GoogleTest prints parameters with this operator, so failures show the name of the write.
std::ostream& operator<<(std::ostream& _Out, const Write& _Write)
{
    return _Out << _Write.m_Name;
}

// Adds the parameter to the plain fixture, which stays usable with TEST_F for the tests that need
// none.
class AfterAWrite : public WorldTransformTest, public testing::WithParamInterface<Write>
{
public:
    void Apply() { GetParam().m_Apply(*this, m_Root, m_Arm, m_Hand, m_Shelf); }
};

TEST_P(AfterAWrite, EveryWorldReadIsFreshWhetherReadBeforeOrNot)
{
    ReadAll();
    Apply();
    ExpectFresh(GetParam().m_Name);
    // Once more with the results already read: the write lands on up-to-date values this time.
    Apply();
    ExpectFresh(std::string(GetParam().m_Name) + ", twice");
}

TEST_P(AfterAWrite, TheWorldVersionOfWhatMovedChanges)
{
    ReadAll();
    std::vector<unsigned> before;
    std::vector<Mat4> matrices;
    for (Entity* entity : All())
    {
        // The version is taken together with the matrix it belongs to, before the write, so that
        // the two can be compared as pairs afterwards.
        before.push_back(entity->GetWorldVersion());
        matrices.push_back(entity->GetLocalToWorldMatrix());
    }
    Apply();
    const std::vector<Entity*> all = All();
    for (std::size_t i = 0; i < all.size(); ++i)
    {
        // Only entities whose matrix differs are held to a new version. One that did not move may
        // keep its version or change it.
        if (all[i]->GetLocalToWorldMatrix() != matrices[i])
        {
            EXPECT_NE(all[i]->GetWorldVersion(), before[i])
                << all[i]->GetName() << " after " << GetParam().m_Name;
        }
    }
}

// One test applies its write twice, so each must still do something the second time. The SetParent
// writes therefore switch back and forth: the hand goes to the shelf, then returns to the arm. The
// names become test suffixes and must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Writes, AfterAWrite,
    testing::Values(Write{"SetLocalPositionOfTheRoot", [](auto&, Entity& _Root, Entity&, Entity&, Entity&)
                          { _Root.SetLocalPosition(_Root.GetLocalPosition() + Vec3(0.5f, 0.f, 0.25f)); }},
                    Write{"SetLocalRotationOfTheArm", [](auto&, Entity&, Entity& _Arm, Entity&, Entity&)
                          { _Arm.SetLocalRotation(_Arm.GetLocalRotation() * Math::Euler(0.f, 20.f, 0.f)); }},
                    Write{"SetLocalScaleOfTheRoot", [](auto&, Entity& _Root, Entity&, Entity&, Entity&)
                          { _Root.SetLocalScale(_Root.GetLocalScale() * 1.5f); }},
                    Write{"SetLocalEulerAnglesOfTheHand", [](auto&, Entity&, Entity&, Entity& _Hand, Entity&)
                          { _Hand.SetLocalEulerAngles(_Hand.GetLocalEulerAngles() + Vec3(0.f, 15.f, 0.f)); }},
                    Write{"SetPositionOfTheArm", [](auto&, Entity&, Entity& _Arm, Entity&, Entity&)
                          { _Arm.SetPosition(_Arm.GetPosition() + Vec3(0.f, 0.f, 1.f)); }},
                    Write{"SetRotationOfTheHand", [](auto&, Entity&, Entity&, Entity& _Hand, Entity&)
                          { _Hand.SetRotation(Math::Euler(5.f, 200.f, 0.f) * _Hand.GetRotation()); }},
                    Write{"SetEulerAnglesOfTheArm", [](auto&, Entity&, Entity& _Arm, Entity&, Entity&)
                          { _Arm.SetEulerAngles(_Arm.GetEulerAngles() + Vec3(0.f, 0.f, 10.f)); }},
                    Write{"SetPositionAndRotationOfTheRoot",
                          [](auto&, Entity& _Root, Entity&, Entity&, Entity&)
                          {
                              _Root.SetPositionAndRotation(_Root.GetPosition() + Vec3(1.f),
                                                           Math::Euler(0.f, 10.f, 0.f) * _Root.GetRotation());
                          }},
                    Write{"TranslateTheHand", [](auto&, Entity&, Entity&, Entity& _Hand, Entity&)
                          { _Hand.Translate(Vec3(0.f, -0.5f, 0.f)); }},
                    Write{"SetParentOfTheHandToTheShelfKeepingTheWorld",
                          [](auto&, Entity&, Entity& _Arm, Entity& _Hand, Entity& _Shelf)
                          { _Hand.SetParent(_Hand.GetParent() == &_Shelf ? &_Arm : &_Shelf); }},
                    Write{"SetParentOfTheHandToTheShelfKeepingTheLocal",
                          [](auto&, Entity&, Entity& _Arm, Entity& _Hand, Entity& _Shelf)
                          { _Hand.SetParent(_Hand.GetParent() == &_Shelf ? &_Arm : &_Shelf, false); }},
                    Write{"SetParentOfTheArmToTheRootsKeepingTheLocal",
                          [](auto&, Entity& _Root, Entity& _Arm, Entity&, Entity&)
                          { _Arm.SetParent(_Arm.GetParent() ? nullptr : &_Root, false); }},
                    Write{"SetParentOfTheShelfUnderTheBag",
                          [](auto& _Test, Entity&, Entity&, Entity&, Entity& _Shelf)
                          { _Shelf.SetParent(_Shelf.GetParent() ? nullptr : &_Test.m_Bag, false); }}),
    [](const testing::TestParamInfo<Write>& _Info) { return std::string(_Info.param.m_Name); });

TEST_F(WorldTransformTest, AParentMovedAfterItsChildWasReadMovesTheChild)
{
    // Root has no parent, so its local z is world z, and moving it by 10 moves everything below by
    // 10 whatever the rotations and scales. The tolerance covers the rounding of the longer sum.
    const Vec3 bag = m_Bag.GetPosition();
    m_Root.SetLocalPosition(m_Root.GetLocalPosition() + Vec3(0.f, 0.f, 10.f));
    EXPECT_NEAR(m_Bag.GetPosition().z, bag.z + 10.f, 1e-4f);
    ExpectFresh("the root moved");

    // Part of the chain read between two writes above it.
    m_Root.SetLocalEulerAngles(Vec3(0.f, 90.f, 0.f));
    // Only the arm is read, so the hand and the bag are still outdated from the turn when the
    // scale is written. A write that told its descendants nothing because it found some already
    // outdated, or some not, would fail the check after it.
    m_Arm.GetPosition();
    m_Arm.SetLocalScale(Vec3(3.f));
    ExpectFresh("the root turned, the arm read, then scaled");

    // A write below, then above, with nothing read between.
    m_Hand.SetLocalPosition(Vec3(0.f));
    // The hand is already outdated by its own write when the root changes above it; the bag, below
    // both, must take in the two writes.
    m_Root.SetLocalScale(Vec3(1.f));
    ExpectFresh("the hand then the root written");
}

TEST_F(WorldTransformTest, AChildMadeUnderAnEntityAlreadyReadFollowsIt)
{
    ReadAll();
    // Not part of All(), so ExpectFresh() would pass over it and the comparisons are written out
    // here.
    Entity& tag = Make("Tag", &m_Bag, {0.f, 1.f, 0.f}, {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
    EXPECT_EQ(tag.GetLocalToWorldMatrix(), ExpectedMatrix(tag));
    // The write is four levels above the tag, which was just read, so it has to reach an entity
    // added after the rest of the chain had been worked out.
    m_Root.SetLocalPosition(Vec3(7.f, 0.f, 0.f));
    EXPECT_EQ(tag.GetLocalToWorldMatrix(), ExpectedMatrix(tag));
    EXPECT_EQ(tag.GetPosition(), Math::TransformPoint(ExpectedMatrix(m_Bag), tag.GetLocalPosition()));
}

} // namespace
