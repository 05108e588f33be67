#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using engine::Vec3;

// Writes "<entity> enters/exits <other>" for every trigger call-back it receives.
class ContactLog : public engine::Component
{
public:
    explicit ContactLog(std::vector<std::string>& _Log) : m_Log(_Log) {}
    void OnTriggerEnter(engine::Collider& _Other) override { Write("enters", _Other); }
    void OnTriggerExit(engine::Collider& _Other) override { Write("exits", _Other); }

private:
    void Write(const char* _What, engine::Collider& _Other)
    {
        m_Log.push_back(GetEntity().GetName() + " " + _What + " " + _Other.GetEntity().GetName());
    }
    std::vector<std::string>& m_Log;
};

class PhysicsTest : public ::testing::Test
{
protected:
    engine::Entity& Body(Vec3 _Position, Vec3 _Velocity)
    {
        engine::Entity& entity = m_Scene.CreateEntity("Avatar");
        entity.SetPosition(_Position);
        entity.AddComponent<engine::Rigidbody>().m_Velocity = _Velocity;
        entity.AddComponent<engine::SphereCollider>().m_Radius = 0.5f;
        entity.AddComponent<ContactLog>(m_Log);
        return entity;
    }
    engine::Entity& Box(const std::string& _Name, Vec3 _Position, Vec3 _Size, bool _Trigger)
    {
        engine::Entity& entity = m_Scene.CreateEntity(_Name);
        entity.SetPosition(_Position);
        auto& box = entity.AddComponent<engine::BoxCollider>();
        box.m_Size = _Size;
        box.m_IsTrigger = _Trigger;
        entity.AddComponent<ContactLog>(m_Log);
        return entity;
    }
    // Frames of exactly one fixed step.
    void Steps(int _Count)
    {
        for (int i = 0; i < _Count; ++i)
            m_Scene.Tick(engine::Time::c_FixedDeltaTime);
    }

    engine::Scene m_Scene;
    std::vector<std::string> m_Log;
};

TEST_F(PhysicsTest, ABodyMovesByItsVelocityEachFixedStep)
{
    engine::Entity& avatar = Body(Vec3(0.f), Vec3(2.f, 0.f, 1.f));
    Steps(50);
    EXPECT_NEAR(avatar.GetPosition().x, 2.f, 1e-4f);
    EXPECT_NEAR(avatar.GetPosition().z, 1.f, 1e-4f);
}

TEST_F(PhysicsTest, ABodySlidesAlongASolidInsteadOfPassingThrough)
{
    // A wall across +X: the body pushes diagonally into it and keeps only its motion along Z.
    Box("Wall", Vec3(2.f, 0.f, 0.f), Vec3(1.f, 2.f, 20.f), false);
    engine::Entity& avatar = Body(Vec3(0.f), Vec3(3.f, 0.f, 3.f));
    Steps(100);
    EXPECT_LT(avatar.GetPosition().x, 1.f);
    EXPECT_GT(avatar.GetPosition().x, 0.9f);
    EXPECT_NEAR(avatar.GetPosition().z, 6.f, 1e-3f);
    EXPECT_THAT(m_Log, ::testing::IsEmpty()) << "a solid is not a trigger";
}

TEST_F(PhysicsTest, TriggersReportEnterOnceAndExitWhenLeft)
{
    Box("Zone", Vec3(2.f, 0.f, 0.f), Vec3(1.f, 1.f, 1.f), true);
    engine::Entity& avatar = Body(Vec3(0.f), Vec3(2.f, 0.f, 0.f));
    Steps(20); // x = 0.8: the sphere's edge at 1.3 is short of the zone's face at 1.5
    EXPECT_THAT(m_Log, ::testing::IsEmpty());
    Steps(10);
    EXPECT_THAT(m_Log, ::testing::ElementsAre("Avatar enters Zone", "Zone enters Avatar"));
    m_Log.clear();
    Steps(30); // x = 2.6, still inside
    EXPECT_THAT(m_Log, ::testing::IsEmpty()) << "staying inside reports nothing";
    Steps(30); // x = 3.8, past the far face at 2.5
    EXPECT_THAT(m_Log, ::testing::ElementsAre("Avatar exits Zone", "Zone exits Avatar"));
    EXPECT_GT(avatar.GetPosition().x, 3.f) << "a trigger does not block";
}

TEST_F(PhysicsTest, ADeactivatedZoneLeavesWithoutAnExitAndReentersWhenActivatedAgain)
{
    engine::Entity& zone = Box("Zone", Vec3(0.f), Vec3(2.f, 2.f, 2.f), true);
    Body(Vec3(0.f), Vec3(0.f));
    Steps(1);
    EXPECT_EQ(m_Log.size(), 2u);
    m_Log.clear();

    zone.SetActive(false);
    Steps(3);
    EXPECT_THAT(m_Log, ::testing::IsEmpty());
    zone.SetActive(true);
    Steps(1);
    EXPECT_THAT(m_Log, ::testing::ElementsAre("Avatar enters Zone", "Zone enters Avatar"));
}

TEST_F(PhysicsTest, ADestroyedZoneIsForgotten)
{
    engine::Entity& zone = Box("Zone", Vec3(0.f), Vec3(2.f, 2.f, 2.f), true);
    Body(Vec3(0.f), Vec3(0.f));
    Steps(1);
    zone.Destroy();
    m_Log.clear();
    Steps(3);
    EXPECT_THAT(m_Log, ::testing::IsEmpty());
    EXPECT_EQ(m_Scene.GetPhysics().GetContactCount(), 0u);
}

TEST_F(PhysicsTest, TwoStillVolumesWithoutABodyNeverMeet)
{
    Box("A", Vec3(0.f), Vec3(2.f), true);
    Box("B", Vec3(0.5f, 0.f, 0.f), Vec3(2.f), true);
    Steps(3);
    EXPECT_THAT(m_Log, ::testing::IsEmpty());
}

struct SphereBoxCase
{
    Vec3 m_SphereCenter;
    bool m_Overlaps;
};

class SphereAgainstBox : public ::testing::TestWithParam<SphereBoxCase>
{
};

TEST_P(SphereAgainstBox, UsesTheNearestPointOfTheBox)
{
    engine::Scene scene;
    auto& box = scene.CreateEntity("Box").AddComponent<engine::BoxCollider>();
    box.m_Size = Vec3(2.f);
    engine::Entity& ball = scene.CreateEntity("Ball");
    ball.SetPosition(GetParam().m_SphereCenter);
    auto& sphere = ball.AddComponent<engine::SphereCollider>();
    sphere.m_Radius = 1.f;
    EXPECT_EQ(sphere.Overlaps(box), GetParam().m_Overlaps);
}

INSTANTIATE_TEST_SUITE_P(Cases, SphereAgainstBox,
                         ::testing::Values(SphereBoxCase{Vec3(1.9f, 0.f, 0.f), true},
                                           SphereBoxCase{Vec3(2.1f, 0.f, 0.f), false},
                                           // Off the corner the bounds would overlap, the sphere does not.
                                           SphereBoxCase{Vec3(1.8f, 1.8f, 0.f), false},
                                           SphereBoxCase{Vec3(1.6f, 1.6f, 0.f), true}));

TEST(BoxColliderBounds, FollowTheEntitysScaleAndQuarterTurns)
{
    engine::Scene scene;
    engine::Entity& entity = scene.CreateEntity("Desk");
    entity.SetLocalScale(Vec3(2.f, 1.f, 1.f));
    entity.SetLocalEulerAngles(Vec3(0.f, 90.f, 0.f));
    auto& box = entity.AddComponent<engine::BoxCollider>();
    box.m_Size = Vec3(1.f, 1.f, 3.f);
    const engine::Bounds bounds = box.GetBounds();
    // Scaled to 2 x 1 x 3, then turned a quarter: 3 along X, 2 along Z.
    EXPECT_NEAR(bounds.m_Max.x - bounds.m_Min.x, 3.f, 1e-4f);
    EXPECT_NEAR(bounds.m_Max.z - bounds.m_Min.z, 2.f, 1e-4f);
}

} // namespace
