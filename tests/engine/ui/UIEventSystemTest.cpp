/*
 * Drives pointer presses and releases through a scene with one button and checks when a click
 * reaches the counter bound to it. ClickFixture builds the scene, and the parameterised cases
 * alter it in m_Setup, tick once and then tap. The other tests feed the input by hand, to control
 * which frame sees which event, or call Click() directly. The result is read from a number in the
 * fixture, so it can still be checked after the counter is gone.
 */
#include "UITestScene.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIGroup.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

using bagcheck_test::UITestScene;
using engine::Button;
using engine::Entity;
using engine::UIAction;
using engine::Vec2;

namespace
{

// Counts into a number that outlives it, so that a test can destroy it.
class Counter : public engine::Component
{
public:
    // m_Clicks starts out null and is dereferenced here, so it has to be set before the first
    // call.
    void Count() { ++*m_Clicks; }
    int* m_Clicks = nullptr;
};

// The button is centred on this point and so covers x from 440 to 640 and y from 910 to 1010.
const Vec2 c_OnButton{540.f, 960.f};
const Vec2 c_OffButton{100.f, 100.f};

// A canvas with the event system and a 200 x 100 button in its middle, bound to a counter.
class ClickFixture
{
public:
    ClickFixture()
        : m_Canvas(m_UI.MakeCanvas()),
          m_Screen(m_UI.MakeElement("Screen", m_Canvas, {{0.f, 0.f}, {}, {0.f, 0.f}, {1.f, 1.f}})),
          m_ButtonEntity(m_UI.MakeImage("Button", m_Screen, {{200.f, 100.f}})),
          m_Counter(m_UI.GetScene().CreateEntity("Target").AddComponent<Counter>()),
          m_Button(m_ButtonEntity.AddComponent<Button>())
    {
        m_Counter.m_Clicks = &m_Clicks;
        m_Canvas.AddComponent<engine::UIEventSystem>();
        m_Button.m_OnClick = UIAction::Bind(m_Counter, &Counter::Count, "Count");
    }

    // The order of the members matters. m_UI has to exist before the references, which are
    // initialised from entities made in its scene, and m_Clicks comes before m_UI so that the
    // number outlives the counter pointing at it.
    int m_Clicks = 0;
    UITestScene m_UI;
    Entity& m_Canvas;
    Entity& m_Screen;
    Entity& m_ButtonEntity;
    Counter& m_Counter;
    Button& m_Button;
};

struct ClickCase
{
    const char* m_Name;
    std::function<void(ClickFixture&)> m_Setup;
    Vec2 m_Down;
    Vec2 m_Up;
    int m_Clicks;
};

std::ostream& operator<<(std::ostream& _Out, const ClickCase& _Case)
{
    return _Out << _Case.m_Name;
}

class ClickTest : public testing::TestWithParam<ClickCase>
{
};

TEST_P(ClickTest, APressAndItsReleaseOnTheSameButtonClickIt)
{
    ClickFixture fixture;
    // Calling an empty std::function throws, so the cases that give {} as their setup skip this.
    if (GetParam().m_Setup)
        GetParam().m_Setup(fixture);
    fixture.m_UI.GetScene().Tick(0.016f); // starts the event system
    fixture.m_UI.Tap(GetParam().m_Down, GetParam().m_Up);
    EXPECT_EQ(fixture.m_Clicks, GetParam().m_Clicks);
}

// MovedWithinIt releases at (630, 1000), which is still inside the button's edges at 640 and 1010.
INSTANTIATE_TEST_SUITE_P(
    Clicks, ClickTest,
    testing::Values(
        ClickCase{"PressAndReleaseOnIt", {}, c_OnButton, c_OnButton, 1},
        ClickCase{"ReleasedElsewhere", {}, c_OnButton, c_OffButton, 0},
        ClickCase{"PressedElsewhere", {}, c_OffButton, c_OnButton, 0},
        ClickCase{"MovedWithinIt", {}, c_OnButton, c_OnButton + Vec2(90.f, 40.f), 1},
        ClickCase{
            "OnItsLabel",
            [](ClickFixture& _F) {
                // The label is a child with a graphic of its own lying over the button, yet the
                // tap has to reach the Button on its parent.
                _F.m_UI.MakeElement("Label", _F.m_ButtonEntity, {{50.f, 50.f}}).AddComponent<engine::Text>();
            },
            c_OnButton, c_OnButton, 1},
        ClickCase{"CoveredByALaterElement",
                  [](ClickFixture& _F) {
                      // As a later sibling of the button the cover lies on top and takes the tap,
                      // and it has no Button to click.
                      _F.m_UI.MakeImage("Cover", _F.m_Screen, {{0.f, 0.f}, {}, {0.f, 0.f}, {1.f, 1.f}});
                  },
                  c_OnButton, c_OnButton, 0},
        ClickCase{"CoverThatLetsInputThrough",
                  [](ClickFixture& _F)
                  {
                      // This cover hangs on the canvas as a later sibling of the whole screen, so
                      // it lies on top as well. Only its group keeps it from taking the tap.
                      Entity& cover =
                          _F.m_UI.MakeImage("Cover", _F.m_Canvas, {{0.f, 0.f}, {}, {0.f, 0.f}, {1.f, 1.f}});
                      cover.AddComponent<engine::UIGroup>().m_BlocksInput = false;
                  },
                  c_OnButton, c_OnButton, 1},
        ClickCase{"ScreenNotInteractable",
                  [](ClickFixture& _F)
                  { _F.m_Screen.AddComponent<engine::UIGroup>().m_Interactable = false; },
                  c_OnButton, c_OnButton, 0},
        ClickCase{"ButtonSwitchedOff", [](ClickFixture& _F) { _F.m_Button.m_Interactable = false; },
                  c_OnButton, c_OnButton, 0},
        ClickCase{"ButtonInactive", [](ClickFixture& _F) { _F.m_ButtonEntity.SetActive(false); }, c_OnButton,
                  c_OnButton, 0},
        ClickCase{"TargetDestroyed", [](ClickFixture& _F) { _F.m_Counter.GetEntity().Destroy(); }, c_OnButton,
                  c_OnButton, 0}),
    [](const testing::TestParamInfo<ClickCase>& _Info) { return std::string(_Info.param.m_Name); });

TEST(UIEventSystemTest, ATapShorterThanAFrameStillClicks)
{
    ClickFixture fixture;
    engine::Scene& scene = fixture.m_UI.GetScene();
    scene.Tick(0.016f);
    // Both events arrive before the next tick, so a single frame has to handle the press and the
    // release. Looking only at the final state of the pointer would miss the tap.
    scene.GetInput().PressPrimary(c_OnButton);
    scene.GetInput().ReleasePrimary(c_OnButton);
    scene.Tick(0.016f);
    EXPECT_EQ(fixture.m_Clicks, 1);
}

TEST(UIEventSystemTest, AButtonThatStopsTakingInputWhilePressedIsNotClicked)
{
    ClickFixture fixture;
    engine::Scene& scene = fixture.m_UI.GetScene();
    scene.Tick(0.016f);
    scene.GetInput().PressPrimary(c_OnButton);
    // This tick lets the event system take hold of the button, which GetPressed() confirms.
    // Without it the group would already be in place when the press is handled, and the test would
    // cover another case.
    scene.Tick(0.016f);
    EXPECT_EQ(fixture.m_UI.GetScene().FindObjectOfType<engine::UIEventSystem>()->GetPressed(),
              &fixture.m_Button);
    fixture.m_Screen.AddComponent<engine::UIGroup>().m_Interactable = false;
    scene.GetInput().ReleasePrimary(c_OnButton);
    scene.Tick(0.016f);
    EXPECT_EQ(fixture.m_Clicks, 0);
}

TEST(UIEventSystemTest, EachPressClicksOnce)
{
    ClickFixture fixture;
    fixture.m_UI.GetScene().Tick(0.016f);
    fixture.m_UI.Tap(c_OnButton);
    // A frame without input between the taps: a press or release still left over from the first
    // tap could click again here and raise the count above 2.
    fixture.m_UI.GetScene().Tick(0.016f);
    fixture.m_UI.Tap(c_OnButton);
    EXPECT_EQ(fixture.m_Clicks, 2);
}

TEST(UIEventSystemTest, ClickingFromCodeRespectsTheButtonsState)
{
    ClickFixture fixture;
    EXPECT_TRUE(fixture.m_Button.Click());
    fixture.m_Button.m_Interactable = false;
    EXPECT_FALSE(fixture.m_Button.Click());
    fixture.m_Button.m_Interactable = true;
    fixture.m_Button.m_OnClick = UIAction();
    EXPECT_FALSE(fixture.m_Button.Click());
    // Of the three calls to Click() only the first got through; the refused ones must not have run
    // the operation.
    EXPECT_EQ(fixture.m_Clicks, 1);
}

} // namespace
