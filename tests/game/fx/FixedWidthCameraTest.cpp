/*
 * These tests pin how a component turns a fixed horizontal field of view into the camera's
 * vertical one, so that the same width is seen on any screen shape. The first checks the static
 * formula alone; the fixture's tests then run it in a scene whose input reports the screen size.
 * The component adjusts its camera as soon as it wakes and again on later frames, so the tests
 * read m_FieldOfView back after AddComponent, EndBuild or Tick.
 */
#include "game/CustomPackages/FixedWidthCamera.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using engine::LogLevel;
using testing::ElementsAre;

struct FovCase
{
    float m_Horizontal;
    float m_Aspect;
    float m_Vertical;
};

TEST(FixedWidthCamera, VerticalFieldOfViewKeepsTheWidthSeen)
{
    // The expected values satisfy tan(v / 2) = tan(h / 2) / aspect. For 60 at 16:9: 0.5774 /
    // 1.7778 = 0.3248, whose arctangent is 17.99, doubled 35.98.
    const FovCase cases[] = {
        {60.f, 16.f / 9.f, 35.98f},
        {60.f, 9.f / 16.f, 91.49f},
        {60.f, 1.f, 60.f},
        {45.f, 9.f / 16.f, 72.73f},
    };
    for (const FovCase& c : cases)
        EXPECT_NEAR(FixedWidthCamera::calcVertivalFOV(c.m_Horizontal, c.m_Aspect), c.m_Vertical, 0.01f)
            << c.m_Horizontal << " at " << c.m_Aspect;
}

class FixedWidthCameraTest : public testing::Test
{
protected:
    // Set before a component exists, because the first adjustment happens while it is added. 1080
    // / 1920 is 9:16, hence 91.49 for 60 degrees.
    FixedWidthCameraTest() { m_Scene.GetInput().SetScreenSize({1080.f, 1920.f}); }

    engine::Camera& MainCameraEntity()
    {
        engine::Entity& entity = m_Scene.CreateEntity("Main");
        entity.SetTag(engine::Camera::c_MainCameraTag);
        return entity.AddComponent<engine::Camera>();
    }

    engine::Scene m_Scene;
};

TEST_F(FixedWidthCameraTest, OnTheCameraItSetsTheFieldOfViewWhenCreated)
{
    engine::Camera& camera = MainCameraEntity();
    FixedWidthCamera& fixed = camera.GetEntity().AddComponent<FixedWidthCamera>();
    EXPECT_FLOAT_EQ(fixed.m_HorizontalFOV, 60.f);
    EXPECT_EQ(fixed.m_Camera.Get(), &camera);
    EXPECT_NEAR(camera.m_FieldOfView, 91.49f, 0.01f);
}

TEST_F(FixedWidthCameraTest, TheFieldOfViewFollowsTheScreenShapeFromTheNextFrame)
{
    engine::Camera& camera = MainCameraEntity();
    camera.GetEntity().AddComponent<FixedWidthCamera>();
    struct ShapeCase
    {
        engine::Vec2 m_Screen;
        float m_Vertical;
    };
    // A window turned landscape (or sent full screen), a square one, then back to the phone's shape.
    const ShapeCase cases[] = {
        {{1920.f, 1080.f}, 35.98f}, {{800.f, 800.f}, 60.f}, {{1080.f, 1920.f}, 91.49f}};
    for (const ShapeCase& each : cases)
    {
        m_Scene.GetInput().SetScreenSize(each.m_Screen);
        m_Scene.Tick(0.02f);
        EXPECT_NEAR(camera.m_FieldOfView, each.m_Vertical, 0.01f)
            << each.m_Screen.x << "x" << each.m_Screen.y;
    }
    // The same shape at another size keeps the view.
    m_Scene.GetInput().SetScreenSize({540.f, 960.f});
    m_Scene.Tick(0.02f);
    EXPECT_NEAR(camera.m_FieldOfView, 91.49f, 0.01f);
}

TEST_F(FixedWidthCameraTest, ItAdjustsTheCameraItIsGiven)
{
    engine::Camera& main = MainCameraEntity();
    main.m_FieldOfView = 50.f;
    engine::Entity& other = m_Scene.CreateEntity("Other");
    engine::Camera& second = other.AddComponent<engine::Camera>();
    engine::Entity& holder = m_Scene.CreateEntity("Holder");
    // Between BeginBuild and EndBuild the new component does not wake yet, so both fields are in
    // place when it does. Without this it would look for a camera on the holder, which has none.
    m_Scene.BeginBuild();
    FixedWidthCamera& fixed = holder.AddComponent<FixedWidthCamera>();
    fixed.m_HorizontalFOV = 45.f;
    fixed.m_Camera = &second;
    m_Scene.EndBuild();
    EXPECT_NEAR(second.m_FieldOfView, 72.73f, 0.01f);
    EXPECT_FLOAT_EQ(main.m_FieldOfView, 50.f);
}

TEST_F(FixedWidthCameraTest, AwayFromAnyCameraItLogsAndChangesNothing)
{
    engine::Camera& main = MainCameraEntity();
    main.m_FieldOfView = 50.f;
    // The capture has to exist before AddComponent, during which the error is logged. The tagged
    // main camera must not serve as a fallback.
    engine::LogCapture log;
    m_Scene.CreateEntity("NoCamera").AddComponent<FixedWidthCamera>();
    EXPECT_THAT(log.Texts(LogLevel::ERROR), ElementsAre("This script must be place on the camera"));
    EXPECT_FLOAT_EQ(main.m_FieldOfView, 50.f);
}

} // namespace
