#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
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
        entity.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        entity.AddComponent<ContactLog>(m_Log);
        return entity;
    }
    engine::Entity& Box(const std::string& _Name, Vec3 _Position, Vec3 _Size, bool _Trigger)
    {
        engine::Entity& entity = m_Scene.CreateEntity(_Name);
        entity.SetPosition(_Position);
        auto& box = entity.AddComponent<engine::BoxCollider>();
        box.SetSize(_Size);
        box.SetIsTrigger(_Trigger);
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

// Switched off and on by its enabled flag alone, with nothing else in the scene changing.
TEST_F(PhysicsTest, ADisabledZoneLeavesWithoutAnExitAndReentersWhenEnabledAgain)
{
    engine::Entity& zone = Box("Zone", Vec3(0.f), Vec3(2.f, 2.f, 2.f), true);
    Body(Vec3(0.f), Vec3(0.f));
    Steps(1);
    m_Log.clear();
    auto* volume = zone.GetComponent<engine::BoxCollider>();
    volume->SetEnabled(false);
    Steps(3);
    EXPECT_THAT(m_Log, ::testing::IsEmpty());
    EXPECT_EQ(m_Scene.GetPhysics().GetContactCount(), 0u);
    volume->SetEnabled(true);
    Steps(1);
    EXPECT_THAT(m_Log, ::testing::ElementsAre("Avatar enters Zone", "Zone enters Avatar"));
}

// A wall turned into a trigger between steps lets the body in and reports it; turned back, it blocks.
TEST_F(PhysicsTest, AVolumeThatChangesKindActsAsItsNewKind)
{
    engine::Entity& wall = Box("Wall", Vec3(1.f, 0.f, 0.f), Vec3(1.f, 2.f, 4.f), false);
    engine::Entity& avatar = Body(Vec3(-1.f, 0.f, 0.f), Vec3(5.f, 0.f, 0.f));
    Steps(20);
    EXPECT_LT(avatar.GetPosition().x, 0.f) << "stopped at the wall";
    EXPECT_THAT(m_Log, ::testing::IsEmpty());

    wall.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    Steps(1);
    EXPECT_THAT(m_Log, ::testing::ElementsAre("Avatar enters Wall", "Wall enters Avatar"));
    wall.GetComponent<engine::BoxCollider>()->SetIsTrigger(false);
    m_Log.clear();
    Steps(1);
    EXPECT_THAT(m_Log, ::testing::ElementsAre("Avatar exits Wall", "Wall exits Avatar"));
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
    box.SetSize(Vec3(2.f));
    engine::Entity& ball = scene.CreateEntity("Ball");
    ball.SetPosition(GetParam().m_SphereCenter);
    auto& sphere = ball.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(1.f);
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
    box.SetSize(Vec3(1.f, 1.f, 3.f));
    const engine::Bounds bounds = box.GetBounds();
    // Scaled to 2 x 1 x 3, then turned a quarter: 3 along X, 2 along Z.
    EXPECT_NEAR(bounds.m_Max.x - bounds.m_Min.x, 3.f, 1e-4f);
    EXPECT_NEAR(bounds.m_Max.z - bounds.m_Min.z, 2.f, 1e-4f);
}

// ---- what a step sees: where everything is now, and the order things were made in

class PhysicsOrderTest : public PhysicsTest
{
protected:
    // A body carrying a solid box, which blocks other bodies.
    engine::Entity& Cart(Vec3 _Position, Vec3 _Velocity)
    {
        engine::Entity& entity = m_Scene.CreateEntity("Cart");
        entity.SetPosition(_Position);
        entity.AddComponent<engine::Rigidbody>().m_Velocity = _Velocity;
        entity.AddComponent<engine::BoxCollider>();
        return entity;
    }
};

struct MovedEarlierCase
{
    const char* m_Name;
    float m_CartZ;
    bool m_CartFirst;
    bool m_AvatarBlocked;
    bool m_CartBlocked;
};
std::ostream& operator<<(std::ostream& _Out, const MovedEarlierCase& _Case)
{
    return _Out << _Case.m_Name;
}

class SolidsMovedEarlierInTheStep : public PhysicsOrderTest,
                                    public ::testing::WithParamInterface<MovedEarlierCase>
{
};

// The cart crosses the avatar's path by one unit a step while the avatar steps half a unit towards it.
// Bodies move in the order they came to be, each against where the others are by then.
TEST_P(SolidsMovedEarlierInTheStep, BlockWhereTheyAreWhenTheBodyMoves)
{
    const MovedEarlierCase& c = GetParam();
    const Vec3 cartStart(1.f, 0.f, c.m_CartZ);
    const Vec3 cartVelocity(0.f, 0.f, 50.f);
    engine::Entity* cart = c.m_CartFirst ? &Cart(cartStart, cartVelocity) : nullptr;
    engine::Entity& avatar = Body(Vec3(0.f), Vec3(25.f, 0.f, 0.f));
    avatar.GetComponent<engine::SphereCollider>()->SetRadius(0.4f);
    if (!cart)
        cart = &Cart(cartStart, cartVelocity);
    Steps(1);
    EXPECT_NEAR(cart->GetPosition().z, c.m_CartBlocked ? c.m_CartZ : c.m_CartZ + 1.f, 1e-4f);
    EXPECT_NEAR(avatar.GetPosition().x, c.m_AvatarBlocked ? 0.f : 0.5f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SolidsMovedEarlierInTheStep,
                         ::testing::Values(MovedEarlierCase{"OutOfTheWayFirst", 0.f, true, false, false},
                                           MovedEarlierCase{"IntoTheWayFirst", -1.f, true, true, false},
                                           MovedEarlierCase{"OutOfTheWayAfter", 0.f, false, true, false},
                                           // The avatar got there first and stops the cart in turn.
                                           MovedEarlierCase{"IntoTheWayAfter", -1.f, false, false, true}),
                         [](const ::testing::TestParamInfo<MovedEarlierCase>& _Info)
                         { return std::string(_Info.param.m_Name); });

TEST_F(PhysicsOrderTest, VolumesMetInOneStepReportInTheOrderTheyCameToBe)
{
    for (const char* name : {"C", "A", "B"})
        Box(name, Vec3(0.f), Vec3(1.f), true);
    engine::Entity& avatar = Body(Vec3(0.f), Vec3(0.f));
    engine::Entity& second = Body(Vec3(0.f, 0.f, 0.2f), Vec3(0.f));
    second.SetName("Second");
    Steps(1);
    EXPECT_THAT(m_Log, ::testing::ElementsAre("Avatar enters C", "C enters Avatar", "Avatar enters A",
                                              "A enters Avatar", "Avatar enters B", "B enters Avatar",
                                              "Second enters C", "C enters Second", "Second enters A",
                                              "A enters Second", "Second enters B", "B enters Second"));
    m_Log.clear();
    avatar.SetPosition(Vec3(10.f, 0.f, 0.f));
    Steps(1);
    EXPECT_THAT(m_Log, ::testing::ElementsAre("Avatar exits C", "C exits Avatar", "Avatar exits A",
                                              "A exits Avatar", "Avatar exits B", "B exits Avatar"));
}

// A body that only senses (no solid to stop it) meets zones where its move ends, in the same step.
TEST_F(PhysicsOrderTest, ABodysTriggerMeetsZonesWhereItsMoveEnds)
{
    Box("Zone", Vec3(2.f, 0.f, 0.f), Vec3(1.f), true);
    engine::Entity& sensor = m_Scene.CreateEntity("Sensor");
    sensor.SetPosition(Vec3(0.25f, 0.f, 0.f));
    sensor.AddComponent<engine::Rigidbody>().m_Velocity = Vec3(25.f, 0.f, 0.f);
    auto& sphere = sensor.AddComponent<engine::SphereCollider>();
    sphere.SetIsTrigger(true);
    sensor.AddComponent<ContactLog>(m_Log);
    Steps(1); // x = 0.75: its edge at 1.25 is short of the zone's face at 1.5
    EXPECT_THAT(m_Log, ::testing::IsEmpty());
    Steps(1); // x = 1.25
    EXPECT_THAT(m_Log, ::testing::ElementsAre("Sensor enters Zone", "Zone enters Sensor"));
}

// Between steps the game moves and resizes volumes itself; each step meets them as they are then.
TEST_F(PhysicsOrderTest, VolumesChangedBetweenStepsAreMetAsTheyAreNow)
{
    engine::Entity& group = m_Scene.CreateEntity("Group");
    group.SetLocalPosition(Vec3(5.f, 0.f, 0.f));
    engine::Entity& zone = Box("Zone", Vec3(0.f), Vec3(1.f), true);
    zone.SetParent(&group, false);
    Body(Vec3(0.f), Vec3(0.f));
    Steps(1);
    EXPECT_THAT(m_Log, ::testing::IsEmpty());

    group.SetLocalPosition(Vec3(0.5f, 0.f, 0.f)); // its parent brings the zone over the avatar
    Steps(1);
    EXPECT_THAT(m_Log, ::testing::ElementsAre("Avatar enters Zone", "Zone enters Avatar"));
    m_Log.clear();

    group.SetLocalPosition(Vec3(2.f, 0.f, 0.f)); // out of reach
    Steps(1);
    EXPECT_THAT(m_Log, ::testing::ElementsAre("Avatar exits Zone", "Zone exits Avatar"));
    m_Log.clear();

    zone.GetComponent<engine::BoxCollider>()->SetSize(Vec3(5.f)); // grown back over it, nothing moved
    Steps(1);
    EXPECT_THAT(m_Log, ::testing::ElementsAre("Avatar enters Zone", "Zone enters Avatar"));
}

// A shape changed while its volume is switched off counts once it is back, as it is then.
TEST_F(PhysicsOrderTest, AShapeChangedWhileSwitchedOffIsMetAsItIsWhenBack)
{
    struct Case
    {
        const char* m_Name;
        bool m_ByActivity; // else by its enabled flag
        std::function<engine::Collider&(engine::Entity&)> m_Make;
        std::function<void(engine::Collider&)> m_Reshape;
    };
    const auto box = [](engine::Entity& _Zone) -> engine::Collider&
    { return _Zone.AddComponent<engine::BoxCollider>(); };
    const auto sphere = [](engine::Entity& _Zone) -> engine::Collider&
    {
        auto& made = _Zone.AddComponent<engine::SphereCollider>();
        made.SetRadius(0.1f);
        return made;
    };
    const auto grow = [](engine::Collider& _Volume)
    { static_cast<engine::BoxCollider&>(_Volume).SetSize(Vec3(5.f)); };
    const Case cases[] = {
        {"BoxGrownWhileInactive", true, box, grow},
        {"BoxGrownWhileDisabled", false, box, grow},
        {"CentreMovedWhileInactive", true, box,
         [](engine::Collider& _Volume) { _Volume.SetCenter(Vec3(-2.f, 0.f, 0.f)); }},
        {"SphereGrownWhileDisabled", false, sphere,
         [](engine::Collider& _Volume) { static_cast<engine::SphereCollider&>(_Volume).SetRadius(3.f); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        engine::Scene scene;
        std::vector<std::string> log;
        engine::Entity& zone = scene.CreateEntity("Zone");
        zone.SetPosition(Vec3(2.f, 0.f, 0.f));
        engine::Collider& volume = c.m_Make(zone);
        volume.SetIsTrigger(true);
        zone.AddComponent<ContactLog>(log);
        engine::Entity& avatar = scene.CreateEntity("Avatar");
        avatar.AddComponent<engine::Rigidbody>();
        avatar.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        scene.Tick(engine::Time::c_FixedDeltaTime);
        ASSERT_TRUE(log.empty());

        const auto switchOn = [&](bool _On)
        { c.m_ByActivity ? zone.SetActive(_On) : volume.SetEnabled(_On); };
        switchOn(false);
        scene.Tick(engine::Time::c_FixedDeltaTime);
        c.m_Reshape(volume);
        scene.Tick(engine::Time::c_FixedDeltaTime);
        switchOn(true);
        scene.Tick(engine::Time::c_FixedDeltaTime);
        EXPECT_THAT(log, ::testing::ElementsAre("Zone enters Avatar"));
    }
}

TEST_F(PhysicsOrderTest, AWallBroughtByItsParentBetweenStepsBlocks)
{
    engine::Entity& group = m_Scene.CreateEntity("Group");
    group.SetLocalPosition(Vec3(0.f, 0.f, 20.f));
    Box("Wall", Vec3(0.f), Vec3(1.f, 2.f, 4.f), false).SetParent(&group, false);
    engine::Entity& avatar = Body(Vec3(0.f), Vec3(10.f, 0.f, 0.f));
    Steps(1);
    EXPECT_NEAR(avatar.GetPosition().x, 0.2f, 1e-4f);
    group.SetLocalPosition(Vec3(1.f, 0.f, 0.f)); // its face at x = 0.5, already inside the avatar's reach
    Steps(3);
    EXPECT_NEAR(avatar.GetPosition().x, 0.2f, 1e-4f);
}

// What a body carries changes between steps: a solid it picks up stops it, one switched to a trigger or
// let go of no longer does.
TEST_F(PhysicsOrderTest, ABodysOwnSolidsAreTheOnesItCarriesNow)
{
    Box("Wall", Vec3(3.f, 0.f, 0.f), Vec3(1.f, 2.f, 4.f), false);
    engine::Entity& sensor = m_Scene.CreateEntity("Sensor");
    sensor.AddComponent<engine::Rigidbody>().m_Velocity = Vec3(5.f, 0.f, 0.f);
    Steps(5); // x = 0.5: nothing to stop it
    ASSERT_NEAR(sensor.GetPosition().x, 0.5f, 1e-4f);

    engine::Entity& crate = Box("Crate", Vec3(1.5f, 0.f, 0.f), Vec3(1.f), false);
    crate.SetParent(&sensor);
    Steps(10); // one unit ahead of the body, the crate's face meets the wall's at x = 2.5
    EXPECT_NEAR(sensor.GetPosition().x, 1.f, 1e-4f);

    crate.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    Steps(2);
    EXPECT_NEAR(sensor.GetPosition().x, 1.2f, 1e-4f);

    crate.GetComponent<engine::BoxCollider>()->SetIsTrigger(false);
    crate.SetParent(nullptr); // left behind, against the wall: the bare body has no solid to stop it
    Steps(1);
    EXPECT_NEAR(sensor.GetPosition().x, 1.3f, 1e-4f);
}

} // namespace
