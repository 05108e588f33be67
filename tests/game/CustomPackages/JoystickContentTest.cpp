/*
 * Loads the authored UI screens from the content directory into a scene and checks that the
 * joystick wired into them answers a press. The fixture registers the game's types, instantiates
 * the screens at one of several phone sizes and runs a frame. The test then finds the joystick
 * through ProgressionView, presses beside its base, compares its outputs and the drawn knob, and
 * releases.
 */
#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/CustomPackages/VisualJoystick.h"
#include "game/GameTypes.h"
#include "game/core/FSMManager.h"
#include "game/core/SaveManager.h"
#include "game/ui/ProgressionView.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using engine::Vec2;

// The joystick as the rule bar holds it in the authored screens, on phones of several shapes.
class JoystickContentTest : public testing::TestWithParam<Vec2>
{
protected:
    JoystickContentTest() : m_Library(BAGCHECK_CONTENT_DIR, m_Types)
    {
        // The authored screens hold components of every subsystem.
        RegisterGameTypes(m_Types);
        // The store and the screen size are set before the screens are instantiated, so the
        // components meet both from their first frame.
        m_Scene.SetStore(&m_Store);
        m_Scene.GetInput().SetScreenSize(GetParam());
        engine::ContentError error;
        const engine::Prefab screens = m_Library.LoadTemplate("prefabs/ui/Screens", error);
        // A constructor cannot use the ASSERT macros, which return from the function. A failed
        // load is recorded here, the check below skips Instantiate, and the test body still runs.
        EXPECT_TRUE(screens) << error.ToString();
        if (screens)
            screens.Instantiate(m_Scene);
        m_Scene.Tick(0.02f);
    }

    // The order matters: the library is constructed with m_Types, and the scene, which holds a
    // pointer to the store, is destroyed before it.
    engine::MemoryKeyValueStore m_Store;
    engine::TypeRegistry m_Types;
    engine::ContentLibrary m_Library;
    engine::Scene m_Scene;
};

TEST_P(JoystickContentTest, TheRuleBarsJoystickFollowsAPressOnTheAuthoredLayout)
{
    ASSERT_NE(ProgressionView::Instance(), nullptr);
    VisualJoystick* joystick = ProgressionView::Instance()->m_Joystick.Get();
    ASSERT_NE(joystick, nullptr);
    ASSERT_TRUE(joystick->m_ContainerTr && joystick->m_DotTr);
    // The knob has to be a direct child of the base, so that its offset is measured from the base
    // and it moves along with it.
    EXPECT_EQ(joystick->m_DotTr->GetEntity().GetParent(), &joystick->m_ContainerTr->GetEntity());
    ASSERT_GT(joystick->m_Amplitude, joystick->m_DeadZone);

    // Half the amplitude to the right of the base's middle, as drawn on this screen.
    const engine::Canvas& canvas = *joystick->m_ContainerTr->GetCanvas();
    const Vec2 rest = joystick->m_ContainerTr->GetCanvasRect().GetCenter();
    // Taken before the press, to show later that a press within reach leaves the base where it
    // was.
    const Vec2 restOffset = joystick->m_ContainerTr->m_AnchoredPosition;
    const Vec2 finger = rest + Vec2(joystick->m_Amplitude * 0.5f, 0.f);
    // The finger is worked out in canvas units and converted only here, so the same expectations
    // hold on every screen size.
    m_Scene.GetInput().PressPrimary(canvas.CanvasToScreen(finger));
    m_Scene.Tick(0.02f);

    EXPECT_TRUE(joystick->IsTouching());
    EXPECT_NEAR(joystick->GetJoystickPosition().x, 0.5f, 1e-3f);
    EXPECT_NEAR(joystick->GetJoystickPosition().y, 0.f, 1e-3f);
    // The direction has full length although the deflection is only half. This also needs half the
    // authored amplitude to reach the dead zone.
    EXPECT_NEAR(joystick->GetJoystickDirection().x, 1.f, 1e-3f);
    EXPECT_EQ(joystick->m_ContainerTr->m_AnchoredPosition, restOffset);
    const Vec2 knob = joystick->m_DotTr->GetCanvasRect().GetCenter();
    EXPECT_NEAR(knob.x, finger.x, 1e-2f);
    EXPECT_NEAR(knob.y, finger.y, 1e-2f);

    m_Scene.GetInput().ReleasePrimary(canvas.CanvasToScreen(finger));
    // The release takes effect in the frame ticked here; the position is then exactly zero, with
    // no tolerance.
    m_Scene.Tick(0.02f);
    EXPECT_EQ(joystick->GetJoystickPosition(), Vec2(0.f));
}

// The second size has the shape of the first at a smaller scale, the third is taller. The cast to
// int keeps the decimal point out of the test name, where GoogleTest does not allow it.
INSTANTIATE_TEST_SUITE_P(Phones, JoystickContentTest,
                         testing::Values(Vec2(1080.f, 1920.f), Vec2(720.f, 1280.f), Vec2(1080.f, 2340.f)),
                         [](const testing::TestParamInfo<Vec2>& _Info)
                         {
                             return std::to_string(static_cast<int>(_Info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(_Info.param.y));
                         });

} // namespace
