/*
 * Pins down how a View fades: what Show and Hide do at once, what each frame does to the group's
 * alpha, and when input and events come. The fixture builds one full-screen view with a button and
 * steps the scene by hand, so each expected alpha is elapsed time divided by the fade's duration,
 * 0.3 s by default. Time moves only through Frame, Frames and ClicksFromATap, and the last of
 * these also costs a frame. A parameterised test at the end repeats the full fade-in at several
 * frame rates and clock positions.
 */
#include "UITestFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIGroup.h"
#include "game/ui/View.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using bagcheck_test::ViewEvents;
using engine::UIGroup;

namespace
{

// A view type of its own, so that ViewEvents<TestView> hears the events of this screen type alone.
class TestView : public View<TestView>
{
public:
    void OnButton() { ++m_Clicks; }
    int m_Clicks = 0;
};

// One screen covering the canvas, with a full-screen button bound to it.
class ViewTest : public testing::Test
{
protected:
    ViewTest()
    {
        m_Scene.GetInput().SetScreenSize({1080.f, 1920.f});
        engine::Entity& canvas = m_Scene.CreateEntity("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::UIEventSystem>();
        engine::Entity& screen = m_Scene.CreateEntity("Screen", &canvas);
        auto& rect = screen.AddComponent<engine::RectTransform>();
        // Anchors at the parent's corners with no extra size stretch the screen over the whole
        // canvas, so the tap at (540, 960), the middle of 1080 x 1920, lands on it.
        rect.m_AnchorMin = {0.f, 0.f};
        rect.m_AnchorMax = {1.f, 1.f};
        rect.m_SizeDelta = {0.f, 0.f};
        m_Group = &screen.AddComponent<UIGroup>();
        screen.AddComponent<engine::Image>();
        // Built as content is: the group is set before the creation step hides the screen.
        m_Scene.BeginBuild();
        m_View = &screen.AddComponent<TestView>();
        m_View->m_Group = m_Group;
        auto& button = screen.AddComponent<engine::Button>();
        button.m_OnClick = engine::UIAction::Bind(*m_View, &TestView::OnButton);
        m_Scene.EndBuild();
        m_Scene.Tick(0.02f);
    }

    void Frame(float _Dt = 0.02f) { m_Scene.Tick(_Dt); }
    void Frames(int _Count, float _Dt = 0.02f)
    {
        for (int i = 0; i < _Count; ++i)
            m_Scene.Tick(_Dt);
    }
    // Not the opposite of TakesNoInput: both flags have to agree, so a group with just one of them
    // set fails both checks.
    bool TakesInput() const { return m_Group->m_Interactable && m_Group->m_BlocksInput; }
    bool TakesNoInput() const { return !m_Group->m_Interactable && !m_Group->m_BlocksInput; }
    // Returns the clicks this tap added, not the total. Press and release fall in the same frame,
    // and that frame moves any running fade on by 0.02 s.
    int ClicksFromATap()
    {
        const int before = m_View->m_Clicks;
        m_Scene.GetInput().PressPrimary({540.f, 960.f});
        m_Scene.GetInput().ReleasePrimary({540.f, 960.f});
        Frame();
        return m_View->m_Clicks - before;
    }

    // Declared before the scene, so it subscribes before anything is built and unsubscribes after
    // the scene is gone.
    ViewEvents<TestView> m_Events;
    engine::Scene m_Scene;
    UIGroup* m_Group = nullptr;
    TestView* m_View = nullptr;
};

TEST_F(ViewTest, AScreenStartsHiddenAndTakesNoInput)
{
    EXPECT_FALSE(m_View->IsVisible());
    EXPECT_FALSE(m_View->IsInTransition());
    EXPECT_FLOAT_EQ(m_Group->m_Alpha, 0.f);
    EXPECT_TRUE(TakesNoInput());
    EXPECT_EQ(ClicksFromATap(), 0);
    EXPECT_TRUE(m_Events.m_Log.empty());
}

TEST_F(ViewTest, ShowRaisesOnShowAtOnceAndOnTransitionFinishedAtTheEnd)
{
    m_View->Show();
    EXPECT_EQ(m_Events.m_Log, (std::vector<std::string>{"OnShow"}));
    EXPECT_FLOAT_EQ(m_Group->m_Alpha, 0.f);
    // 14 x 0.02 s = 0.28 s, just short of the 0.3 s fade; the next frame reaches it. Five more
    // frames then show that the end is announced once.
    Frames(14);
    EXPECT_EQ(m_Events.Count("OnTransitionFinished"), 0);
    Frame();
    EXPECT_EQ(m_Events.m_Log, (std::vector<std::string>{"OnShow", "OnTransitionFinished"}));
    Frames(5);
    EXPECT_EQ(m_Events.Count("OnTransitionFinished"), 1);
}

TEST_F(ViewTest, TheFadeInIsLinearAndTakesNoInputUntilItEnds)
{
    m_View->Show();
    Frame(0.1f);
    EXPECT_NEAR(m_Group->m_Alpha, 1.f / 3.f, 1e-4f);
    EXPECT_TRUE(TakesNoInput());
    EXPECT_EQ(ClicksFromATap(), 0);
    // The tap above already ran 0.02 s, so the fade stands at 0.1 + 0.02 + 0.08 = 0.2 s, two
    // thirds of 0.3 s.
    Frame(0.08f);
    EXPECT_NEAR(m_Group->m_Alpha, 2.f / 3.f, 1e-4f);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(m_Group->m_Alpha, 1.f);
    EXPECT_TRUE(TakesInput());
    EXPECT_EQ(ClicksFromATap(), 1);
}

TEST_F(ViewTest, HideDuringAFadeInJumpsToOpaqueAndFadesOut)
{
    m_View->Show();
    Frame(0.15f);
    EXPECT_NEAR(m_Group->m_Alpha, 0.5f, 1e-4f);
    m_View->Hide();
    EXPECT_EQ(m_Events.m_Log, (std::vector<std::string>{"OnShow", "OnHide"}));
    EXPECT_FALSE(m_View->IsVisible());
    // Fading out from opaque gives 1 - 0.03 / 0.3 = 0.9. Continuing from the 0.5 reached before
    // Hide would give less.
    Frame(0.03f);
    EXPECT_NEAR(m_Group->m_Alpha, 0.9f, 1e-4f);
    EXPECT_TRUE(TakesNoInput());
    Frame(0.27f);
    EXPECT_FLOAT_EQ(m_Group->m_Alpha, 0.f);
    EXPECT_TRUE(TakesNoInput());
    // The interrupted fade-in never announces its end; the single OnTransitionFinished belongs to
    // the fade-out.
    EXPECT_EQ(m_Events.m_Log, (std::vector<std::string>{"OnShow", "OnHide", "OnTransitionFinished"}));
}

TEST_F(ViewTest, ShowDuringAFadeOutRestartsFromTransparent)
{
    m_View->Show();
    Frame(0.3f);
    m_View->Hide();
    Frame(0.15f);
    EXPECT_NEAR(m_Group->m_Alpha, 0.5f, 1e-4f);
    EXPECT_EQ(ClicksFromATap(), 0);
    m_View->Show();
    // 0.03 / 0.3 = 0.1, counted from zero: the alpha left over from the fade-out is dropped.
    Frame(0.03f);
    EXPECT_NEAR(m_Group->m_Alpha, 0.1f, 1e-4f);
}

TEST_F(ViewTest, ShowOnAVisibleScreenFadesItInAgain)
{
    m_View->Show();
    Frame(0.3f);
    ASSERT_TRUE(TakesInput());
    // Show doesn't check whether the screen is already up: OnShow comes again, alpha restarts at
    // zero and input is off until the new fade ends.
    m_View->Show();
    EXPECT_EQ(m_Events.Count("OnShow"), 2);
    Frame(0.03f);
    EXPECT_NEAR(m_Group->m_Alpha, 0.1f, 1e-4f);
    EXPECT_TRUE(TakesNoInput());
}

TEST_F(ViewTest, HideOnAHiddenScreenChangesNothingButStillRaisesOnHide)
{
    m_View->Hide();
    EXPECT_EQ(m_Events.m_Log, (std::vector<std::string>{"OnHide"}));
    EXPECT_FALSE(m_View->IsInTransition());
    // 0.4 s is longer than a default fade, so a fade started by mistake would have ended and added
    // OnTransitionFinished to the log.
    Frames(20);
    EXPECT_FLOAT_EQ(m_Group->m_Alpha, 0.f);
    EXPECT_TRUE(TakesNoInput());
    EXPECT_EQ(m_Events.m_Log, (std::vector<std::string>{"OnHide"}));
}

TEST_F(ViewTest, AFadeOutEndsHiddenWithoutInput)
{
    m_View->Show();
    Frame(0.3f);
    m_View->Hide();
    Frame(0.1f);
    EXPECT_NEAR(m_Group->m_Alpha, 2.f / 3.f, 1e-4f);
    Frame(0.2f);
    EXPECT_FLOAT_EQ(m_Group->m_Alpha, 0.f);
    EXPECT_TRUE(TakesNoInput());
    EXPECT_EQ(ClicksFromATap(), 0);
    EXPECT_EQ(m_Events.m_Log,
              (std::vector<std::string>{"OnShow", "OnTransitionFinished", "OnHide", "OnTransitionFinished"}));
}

TEST_F(ViewTest, AuthoredDurationsSetEachFade)
{
    m_View->m_FadeInDuration = 0.5f;
    // A zero duration has to end on the first frame, however short, with alpha at exactly 0.
    m_View->m_FadeOutDuration = 0.f;
    m_View->Show();
    Frame(0.3f);
    EXPECT_NEAR(m_Group->m_Alpha, 0.6f, 1e-4f);
    Frame(0.2f);
    EXPECT_TRUE(TakesInput());
    m_View->Hide();
    Frame(0.001f);
    EXPECT_FLOAT_EQ(m_Group->m_Alpha, 0.f);
    EXPECT_FALSE(m_View->IsInTransition());
}

TEST_F(ViewTest, WithoutAGroupTheFadesStillRunAndAnnounce)
{
    // Only the view loses its group. Visibility, timing and events must not depend on having one
    // to fade.
    m_View->m_Group = nullptr;
    m_View->Show();
    Frame(0.3f);
    EXPECT_TRUE(m_View->IsVisible());
    EXPECT_FALSE(m_View->IsInTransition());
    EXPECT_EQ(m_Events.m_Log, (std::vector<std::string>{"OnShow", "OnTransitionFinished"}));
}

struct FrameRateCase
{
    const char* m_Name;
    // Run in steps of 0.5 s, which a float holds exactly, so 7.5 takes 15 frames and 3600 takes
    // 7200.
    float m_ClockBefore; // game time already run when Show is called
    float m_Dt;
    int m_Frames; // m_Frames x m_Dt = 0.3 s
};

// GoogleTest prints the parameter with this, so a failure names the case.
std::ostream& operator<<(std::ostream& _Out, const FrameRateCase& _Case)
{
    return _Out << _Case.m_Name;
}

// ViewTest is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class FullyShownTest : public ViewTest, public testing::WithParamInterface<FrameRateCase>
{
};

// With the default durations a screen is fully shown, and takes input, 0.3 s after Show, not a frame
// later, at any frame rate and at any time of the day.
TEST_P(FullyShownTest, ThreeTenthsOfASecondAfterShow)
{
    const FrameRateCase& param = GetParam();
    for (float clock = 0.f; clock < param.m_ClockBefore; clock += 0.5f)
        Frame(0.5f);
    m_View->Show();
    // Stops one frame short of 0.3 s: 17 of 18 frames at 1/60 s. For OneLongFrame that is no frame
    // at all, so the checks below see the screen right after Show.
    Frames(param.m_Frames - 1, param.m_Dt);
    EXPECT_LT(m_Group->m_Alpha, 1.f);
    EXPECT_TRUE(TakesNoInput());
    Frame(param.m_Dt);
    EXPECT_FLOAT_EQ(m_Group->m_Alpha, 1.f);
    EXPECT_TRUE(TakesInput());
}

// Near 3600 neighbouring floats lie about 0.00024 apart, so the late cases would expose a fade end
// that depends on rounding of a large clock value. The names become part of the test names and
// must be unique, with no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(FrameRates, FullyShownTest,
                         testing::Values(FrameRateCase{"TenthsAtTheStart", 0.f, 0.1f, 3},
                                         FrameRateCase{"SixtiethsAtTheStart", 0.f, 1.f / 60.f, 18},
                                         FrameRateCase{"OneLongFrame", 0.f, 0.3f, 1},
                                         FrameRateCase{"TenthsLaterInTheDay", 7.5f, 0.1f, 3},
                                         FrameRateCase{"SixtiethsAfterAnHour", 3600.f, 1.f / 60.f, 18},
                                         FrameRateCase{"FortiethsLaterInTheDay", 123.5f, 0.025f, 12}),
                         [](const testing::TestParamInfo<FrameRateCase>& _Info)
                         { return std::string(_Info.param.m_Name); });

} // namespace
