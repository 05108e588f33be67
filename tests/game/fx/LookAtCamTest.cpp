/*
 * Checks how a label turns to suit the main camera, depending on which side of the camera's plane
 * it lies. Each fixture test places a label relative to the camera, lets one frame pass and reads
 * the orientation that results. In front and behind, the label's forward points away from that
 * plane; on the plane itself there is no direction to take.
 */
#include "game/fx/LookAtCam.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Math.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using engine::Math;
using engine::Vec3;

void ExpectNear(Vec3 _Actual, Vec3 _Expected, const std::string& _What)
{
    EXPECT_NEAR(glm::length(_Actual - _Expected), 0.f, 1e-4f)
        << _What << ": " << _Actual.x << ", " << _Actual.y << ", " << _Actual.z;
}

// A camera pitched down and rolled, as the game's is after an easing: labels must not roll with it.
class LookAtCamTest : public testing::Test
{
protected:
    LookAtCamTest()
    {
        engine::Entity& camera = m_Scene.CreateEntity("Camera");
        camera.SetTag(engine::Camera::c_MainCameraTag);
        camera.AddComponent<engine::Camera>();
        camera.SetPosition(Vec3(1.f, 10.f, -5.f));
        camera.SetEulerAngles(Vec3(40.f, 20.f, 15.f));
        m_Camera = &camera;
    }

    // The label starts with an arbitrary tilt, so a component that did nothing would fail, and the
    // one tick lets it act before the label is returned.
    engine::Entity& Label(Vec3 _Position)
    {
        engine::Entity& label = m_Scene.CreateEntity("Label");
        label.SetPosition(_Position);
        label.SetEulerAngles(Vec3(10.f, 70.f, -30.f));
        label.AddComponent<LookAtCam>();
        m_Scene.Tick(0.02f);
        return label;
    }

    engine::Scene m_Scene;
    engine::Entity* m_Camera = nullptr;
};

TEST_F(LookAtCamTest, InFrontItFacesTheWayTheCameraLooksWithoutItsRoll)
{
    const Vec3 ahead = m_Camera->GetForward();
    // Off the view axis: only the part along it counts.
    engine::Entity& label = Label(m_Camera->GetPosition() + ahead * 8.f + m_Camera->GetRight() * 2.f);
    EXPECT_EQ(label.GetComponent<LookAtCam>()->m_CameraTr.Get(), m_Camera);
    ExpectNear(label.GetForward(), ahead, "forward");
    // A level right axis rules out roll but also fits a label hanging upside down, hence the check
    // on up as well.
    EXPECT_NEAR(label.GetRight().y, 0.f, 1e-4f) << "no roll";
    EXPECT_GT(label.GetUp().y, 0.f);
}

TEST_F(LookAtCamTest, BehindTheCameraItFacesTheCamera)
{
    engine::Entity& label = Label(m_Camera->GetPosition() - m_Camera->GetForward() * 3.f);
    ExpectNear(label.GetForward(), -m_Camera->GetForward(), "forward");
}

TEST_F(LookAtCamTest, LevelWithTheCameraItGetsNoTurn)
{
    // Moving along the camera's up axis adds nothing along its forward, so the expected result is
    // the identity rotation, not the tilt the label started with.
    engine::Entity& label = Label(m_Camera->GetPosition() + m_Camera->GetUp() * 4.f);
    EXPECT_NEAR(Math::Angle(label.GetRotation(), engine::Quat(1.f, 0.f, 0.f, 0.f)), 0.f, 1e-3f);
}

TEST(LookAtCam, WithoutAMainCameraItLeavesItsObjectAlone)
{
    // Uses its own scene because the fixture would bring a main camera. Here the starting rotation
    // must survive, unlike in the level case, where it is reset.
    engine::Scene scene;
    engine::Entity& label = scene.CreateEntity("Label");
    label.SetEulerAngles(Vec3(0.f, 70.f, 0.f));
    const engine::Quat before = label.GetRotation();
    label.AddComponent<LookAtCam>();
    scene.Tick(0.02f);
    EXPECT_NEAR(Math::Angle(label.GetRotation(), before), 0.f, 1e-3f);
}

} // namespace
