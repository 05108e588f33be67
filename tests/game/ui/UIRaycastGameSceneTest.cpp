// The scene's kept raycaster on the real game scene: through menus, pop-ups, a played day, a reload and
// a screen change, it answers every ask exactly as a fresh walk of the canvases does.

#include "../core/GameSceneRig.h"
#include "engine/ui/UIRaycastReference.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRaycaster.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{

using bagcheck_test::GameSceneRig;
using bagcheck_test::ReferenceRaycastAll;
using engine::Vec2;

constexpr float c_Frame = 1.f / 60.f;

// A tap on the middle of one of the scene's buttons (or a random point when there is none), as a
// player pressing through screens would.
void TapSomething(GameSceneRig& _Rig, std::mt19937& _Random)
{
    engine::Scene& scene = _Rig.Scene();
    const Vec2 screen = scene.GetInput().GetScreenSize();
    Vec2 point{std::uniform_real_distribution<float>(0.f, screen.x)(_Random),
               std::uniform_real_distribution<float>(0.f, screen.y)(_Random)};
    const std::vector<engine::Button*> buttons = scene.FindObjectsOfType<engine::Button>();
    if (!buttons.empty())
    {
        const engine::Button* button =
            buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(_Random)];
        const auto* rect = button->GetEntity().GetComponent<engine::RectTransform>();
        if (const engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr)
            point = canvas->CanvasToScreen(rect->GetCanvasRect().GetCenter());
    }
    scene.GetInput().PressPrimary(point);
    _Rig.Tick(c_Frame);
    scene.GetInput().ReleasePrimary(point);
}

TEST(UIRaycastGameSceneTest, TheKeptWalkAnswersAsAFreshOneThroughoutPlay)
{
    engine::LogCapture quiet;
    GameSceneRig rig;
    rig.Store().SetInt("Tuto_Chara_Shape", 1);
    engine::Scene& scene = rig.Scene();
    scene.GetInput().SetScreenSize({1080.f, 1920.f});
    ASSERT_TRUE(rig.LoadGameNow());
    std::mt19937 random(11);
    int asksWithHits = 0;
    int asksWithout = 0;
    int treeChanges = 0;
    for (int frame = 0; frame < 3000; ++frame)
    {
        if (frame == 1500)
            rig.LoadGameAtEndOfFrame(c_Frame);
        if (frame == 2200)
            scene.GetInput().SetScreenSize({720.f, 1600.f});
        if (frame % 40 == 39)
            TapSomething(rig, random);
        const unsigned long long generation = scene.GetTreeGeneration();
        rig.Tick(c_Frame);
        treeChanges += scene.GetTreeGeneration() != generation ? 1 : 0;
        const Vec2 screen = scene.GetInput().GetScreenSize();
        for (int ask = 0; ask < 6; ++ask)
        {
            const Vec2 point{std::uniform_real_distribution<float>(0.f, screen.x)(random),
                             std::uniform_real_distribution<float>(0.f, screen.y)(random)};
            const std::vector<engine::Graphic*> expected = ReferenceRaycastAll(scene, point);
            ASSERT_EQ(engine::UIRaycaster::RaycastAll(scene, point), expected) << "frame " << frame;
            ASSERT_EQ(engine::UIRaycaster::Raycast(scene, point),
                      expected.empty() ? nullptr : expected.front())
                << "frame " << frame;
            ++(expected.empty() ? asksWithout : asksWithHits);
        }
    }
    // Screens came and went, and the tree changed under the kept walk (the reload at least), or nothing
    // was shown.
    EXPECT_GT(asksWithHits, 300) << asksWithout;
    EXPECT_GT(asksWithout, 1000) << asksWithHits;
    EXPECT_GE(treeChanges, 3);
}

} // namespace
