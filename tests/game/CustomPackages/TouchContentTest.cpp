/*
 * Spawns one template holding the touch controllers, a camera and an on-screen joystick, then
 * feeds pointer input to the scene and checks where the objects end up. The fixture registers the
 * types, sets the screen size and instantiates the JSON; the test presses, moves and releases the
 * pointer, with a tick after each step so that the components see it. All controllers share the
 * one pointer, so a single gesture drives several objects, and the expected numbers depend on the
 * order of the steps.
 */
#include "engine/content/ContentLibrary.h"
#include "engine/content/TemplateData.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "game/CustomPackages/CustomPackagesTypes.h"
#include "game/CustomPackages/InputManager.h"
#include "game/CustomPackages/PositionController.h"
#include "game/CustomPackages/SwipeController.h"
#include "game/CustomPackages/TapController.h"
#include "game/CustomPackages/VisualJoystick.h"
#include "game/GameTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/ui/UITypes.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>

namespace
{

using engine::Vec2;
using engine::Vec3;

// Every touch type as content names it, with authored values away from their defaults.
constexpr const char* c_Touch = R"({
    "name": "Touch",
    "children": [
        {"name": "Managers", "components": [{"type": "InputManager"}]},
        {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera", "m_FieldOfView": 90}]},
        {"name": "Dragged", "components": [
            {"type": "PositionController", "m_PositionType": 1, "m_Sensitivity": 2},
            {"type": "Player_Position"}]},
        {"name": "Slid", "transform": {"position": [1, 2, 3]}, "components": [
            {"type": "SwipeController", "m_PositionType": 0, "m_Sensitivity": 3},
            {"type": "Player_Swipe"}]},
        {"name": "Tapped", "transform": {"position": [0, 0, 5]}, "components": [
            {"type": "TapController", "m_PositionType": 2},
            {"type": "Player_Tap"}]},
        {"name": "UI", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
            {"id": "area", "name": "Joystick", "components": [
                {"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0]},
                {"type": "VisualJoystick", "m_Amplitude": 50, "m_DeadZone": 10,
                 "m_ContainerTr": {"ref": "area/base"}, "m_DotTr": {"ref": "area/base/knob"}}],
             "children": [
                {"id": "base", "name": "Base", "components": [
                    {"type": "RectTransform", "m_AnchoredPosition": [0, -500], "m_SizeDelta": [100, 100]}],
                 "children": [
                    {"id": "knob", "name": "Knob", "components": [{"type": "RectTransform"}]}]}]}]}
    ]})";

// Builds the whole scene in its constructor, so a test starts with the template spawned and no
// frame run.
class TouchContentTest : public testing::Test
{
protected:
    TouchContentTest() : m_Library(BAGCHECK_CONTENT_DIR, m_Types)
    {
        // The template mixes engine, package and player components, so these names must be known
        // before Instantiate reads them.
        RegisterEngineTypes(m_Types);
        RegisterCustomPackagesTypes(m_Types);
        RegisterPlayerTypes(m_Types);
        RegisterUITypes(m_Types);
        // At this size one canvas unit is one pixel, so the rectangles in the template and the
        // pointer positions in the test share a scale.
        m_Scene.GetInput().SetScreenSize({1080.f, 1920.f});
        auto data = std::make_shared<engine::TemplateData>();
        data->m_Path = "tests/Touch";
        data->m_Root = nlohmann::json::parse(c_Touch);
        data->m_Library = &m_Library;
        m_Root = engine::Prefab(data).Instantiate(m_Scene);
    }

    // _Name may be a path through the hierarchy, such as "UI/Joystick".
    engine::Entity& Child(const char* _Name) const { return *m_Root->FindChild(_Name); }

    engine::TypeRegistry m_Types;
    engine::ContentLibrary m_Library;
    engine::Scene m_Scene;
    // Stays null if the template fails to spawn, which the test checks before it calls Child.
    engine::Entity* m_Root = nullptr;
};

TEST_F(TouchContentTest, TheAuthoredValuesDriveTheControllersAndTheJoystick)
{
    ASSERT_NE(m_Root, nullptr);
    // No tick has run yet, so the manager must already be available once the template is spawned.
    ASSERT_NE(InputManager::Instance(), nullptr);
    EXPECT_FLOAT_EQ(Child("Camera").GetComponent<engine::Camera>()->m_FieldOfView, 90.f);
    VisualJoystick& joystick = *Child("UI/Joystick").GetComponent<VisualJoystick>();

    // A tap at the top right corner, then a press on the base's rest position (500 below the middle)
    // dragged 108 pixels left and 25 up.
    m_Scene.GetInput().PressPrimary({1080.f, 1920.f});
    m_Scene.Tick(0.02f);
    // The joystick's area is anchored from corner to corner, so even a press on the screen's
    // corner reaches it.
    ASSERT_TRUE(joystick.IsTouching());
    m_Scene.GetInput().ReleasePrimary({1080.f, 1920.f});
    m_Scene.Tick(0.02f);

    // Both axes are divided by the screen's width, which makes y 1920 / 1080, about 1.78. The
    // sensitivity of 2 does not scale the pressed point itself. This is checked before the next
    // press moves the object again.
    EXPECT_EQ(Child("Dragged").GetPosition(), Vec3(1.f, 1920.f / 1080.f, 0.f));
    // A world tap through a 90 degree camera, at the object's depth of 5.
    const Vec3 tapped = Child("Tapped").GetPosition();
    // At 90 degrees the view reaches as far up as it is deep, so y is 5; x is that times the
    // aspect ratio, 2.8125.
    EXPECT_NEAR(tapped.x, 5.f * 1080.f / 1920.f, 1e-4f);
    EXPECT_NEAR(tapped.y, 5.f, 1e-4f);
    EXPECT_NEAR(tapped.z, 5.f, 1e-4f);

    m_Scene.GetInput().PressPrimary({540.f, 460.f});
    m_Scene.Tick(0.02f);
    // The press had its own tick, so this move counts as a drag from (540, 460) and not as a new
    // starting point.
    m_Scene.GetInput().MovePointer({432.f, 485.f});
    m_Scene.Tick(0.02f);
    // The press puts x at 540 / 1080 = 0.5, and the drag adds -108 / 1080 = -0.1 times the
    // sensitivity of 2, giving 0.3.
    EXPECT_NEAR(Child("Dragged").GetPosition().x, 0.5f - 2.f * 0.1f, 1e-5f);
    // This controller works in raw pixels: 1 - 3 * 108 = -323. The 25 pixels of upward drag leave
    // y alone, and the earlier tap added nothing because it was released where it was pressed.
    EXPECT_EQ(Child("Slid").GetPosition(), Vec3(1.f - 3.f * 108.f, 2.f, 3.f));
    // Joystick: the finger is 108 left of and 25 above the base's middle, beyond the rim of 50.
    const Vec2 position = joystick.GetJoystickPosition();
    // The offset (-108, 25) is about 111 long, so it is cut to the rim and reported as length 1.
    EXPECT_NEAR(glm::length(position), 1.f, 1e-5f);
    EXPECT_LT(position.x, 0.f);
    EXPECT_GT(position.y, 0.f);
    // At full deflection the position already has unit length, so it equals the direction.
    EXPECT_EQ(joystick.GetJoystickDirection(), position);
}

} // namespace
