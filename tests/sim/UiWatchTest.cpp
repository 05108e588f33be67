#include "UiWatch.h"

#include "engine/ui/UITestScene.h"

#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIGroup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

// A canvas with a panel under a group, holding an image and a button.
struct Panel
{
    explicit Panel(bagcheck_test::UITestScene& _Ui)
    {
        m_Canvas = &_Ui.MakeCanvas();
        m_Panel = &_Ui.MakeElement("Panel", *m_Canvas);
        m_Group = &m_Panel->AddComponent<engine::UIGroup>();
        m_Image = _Ui.MakeImage("Image", *m_Panel).GetComponent<engine::Image>();
        m_Button = &_Ui.MakeImage("Button", *m_Panel).AddComponent<engine::Button>();
    }

    engine::Entity* m_Canvas = nullptr;
    engine::Entity* m_Panel = nullptr;
    engine::UIGroup* m_Group = nullptr;
    engine::Image* m_Image = nullptr;
    engine::Button* m_Button = nullptr;
};

struct ChangeCase
{
    std::string m_Name;
    std::function<void(bagcheck_test::UITestScene&, Panel&)> m_Change;
};

class UiWatchChangeTest : public testing::TestWithParam<ChangeCase>
{
};

// Each change that can decide what a press hits or whether a button takes a tap shows in the
// stamp, once the next frame's is asked for; a frame in which nothing changed keeps it.
TEST_P(UiWatchChangeTest, ShowsEachChangeThePointerCanFeel)
{
    bagcheck_test::UITestScene ui;
    Panel panel(ui);
    ASSERT_NE(panel.m_Image, nullptr);
    UiWatch watch(ui.GetScene());
    const std::uint64_t before = watch.GetStamp();
    ui.GetScene().Tick(0.016f);
    watch.NextFrame();
    EXPECT_EQ(watch.GetStamp(), before);

    GetParam().m_Change(ui, panel);
    EXPECT_EQ(watch.GetStamp(), before) << "worked out once per frame";
    watch.NextFrame();
    EXPECT_NE(watch.GetStamp(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, UiWatchChangeTest,
    testing::Values(
        ChangeCase{"GroupFadedOut", [](auto&, Panel& _Panel) { _Panel.m_Group->m_Alpha = 0.f; }},
        ChangeCase{"GroupStopsBlocking", [](auto&, Panel& _Panel) { _Panel.m_Group->m_BlocksInput = false; }},
        ChangeCase{"GroupStopsTakingTaps",
                   [](auto&, Panel& _Panel) { _Panel.m_Group->m_Interactable = false; }},
        ChangeCase{"GroupDisabled", [](auto&, Panel& _Panel) { _Panel.m_Group->SetEnabled(false); }},
        ChangeCase{"ImageNoLongerATarget",
                   [](auto&, Panel& _Panel) { _Panel.m_Image->m_RaycastTarget = false; }},
        ChangeCase{"ImageDisabled", [](auto&, Panel& _Panel) { _Panel.m_Image->SetEnabled(false); }},
        ChangeCase{"ButtonSwitchedOff",
                   [](auto&, Panel& _Panel) { _Panel.m_Button->m_Interactable = false; }},
        ChangeCase{"PanelHidden", [](auto&, Panel& _Panel) { _Panel.m_Panel->SetActive(false); }},
        ChangeCase{"ImageAdded", [](bagcheck_test::UITestScene& _Ui, Panel& _Panel)
                   { _Ui.MakeImage("New", *_Panel.m_Canvas); }},
        ChangeCase{"CanvasResorted", [](auto&, Panel& _Panel)
                   { _Panel.m_Canvas->GetComponent<engine::Canvas>()->m_SortOrder = 3; }},
        ChangeCase{"ScreenResized",
                   [](bagcheck_test::UITestScene& _Ui, Panel&) {
                       _Ui.GetScene().GetInput().SetScreenSize({720.f, 1280.f});
                   }}),
    [](const testing::TestParamInfo<ChangeCase>& _Info) { return _Info.param.m_Name; });

// A fade keeps a visible screen visible to the pointer: no reason to ask again at each of its frames.
TEST(UiWatchTest, AFadeThatKeepsTheGroupVisibleKeepsTheStamp)
{
    bagcheck_test::UITestScene ui;
    Panel panel(ui);
    UiWatch watch(ui.GetScene());
    const std::uint64_t before = watch.GetStamp();
    panel.m_Group->m_Alpha = 0.4f;
    watch.NextFrame();
    EXPECT_EQ(watch.GetStamp(), before);
}

// Suitcases come, move and go all day: none of that is the interface's business.
TEST(UiWatchTest, ChangesOutsideTheInterfaceKeepTheStamp)
{
    bagcheck_test::UITestScene ui;
    Panel panel(ui);
    engine::Scene& scene = ui.GetScene();
    engine::Entity& hall = scene.CreateEntity("Hall");
    engine::Entity& suitcase = scene.CreateEntity("Suitcase");
    suitcase.AddComponent<engine::BoxCollider>();
    UiWatch watch(scene);
    const std::uint64_t before = watch.GetStamp();
    suitcase.SetParent(&hall);
    scene.CreateEntity("Coin", &hall).AddComponent<engine::BoxCollider>();
    hall.SetActive(false);
    scene.Tick(0.016f);
    watch.NextFrame();
    EXPECT_EQ(watch.GetStamp(), before);
}

} // namespace
