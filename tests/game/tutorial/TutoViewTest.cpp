#include "game/tutorial/TutoView.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGroup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using engine::AnimationCurve;
using engine::Vec2;

// A frame whose multiples are exact in binary, so that fades and quarters end on a known frame.
constexpr float c_Frame = 0.125f;
constexpr float c_Tolerance = 1e-3f;

// A tutorial screen on its own: the screen's group, the hand's group and the hand.
class TutoViewTest : public testing::Test
{
protected:
    TutoViewTest()
    {
        engine::Entity& screen = m_Scene.CreateEntity("Tuto");
        screen.AddComponent<engine::RectTransform>();
        m_ScreenGroup = &screen.AddComponent<engine::UIGroup>();
        engine::Entity& handGroup = m_Scene.CreateEntity("HandGroup", &screen);
        handGroup.AddComponent<engine::RectTransform>();
        m_HandGroup = &handGroup.AddComponent<engine::UIGroup>();
        engine::Entity& hand = m_Scene.CreateEntity("Hand", &handGroup);
        m_Hand = &hand.AddComponent<engine::RectTransform>();
        // Built as content is: the fields are set before the creation step runs.
        m_Scene.BeginBuild();
        m_View = &screen.AddComponent<TutoView>();
        m_View->m_Group = m_ScreenGroup;
        m_View->m_HandGroup = m_HandGroup;
        m_View->m_HandTr = m_Hand;
        m_View->m_HandDuration = 2.f;
        m_View->m_HandCenterExtent = 300.f;
        m_View->m_HandRadius = 200.f;
        m_View->m_HandShowDuration = 0.5f;
        m_View->m_HandShowCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
        m_Scene.EndBuild();
        // The first step of a routine runs at once with the frame time of the frame it is started in.
        Frame();
    }

    void Frame(float _Dt = c_Frame) { m_Scene.Tick(_Dt); }
    float HandAlpha() const { return m_HandGroup->m_Alpha; }
    Vec2 HandPosition() const { return m_Hand->m_AnchoredPosition; }
    std::size_t RunningRoutines() { return m_Scene.GetRoutines().RunningCount(); }

    // Shows the hand and waits until its fade in is over.
    void ShowHandFully()
    {
        m_View->ShowHand(true);
        for (int frame = 0; frame < 100 && !m_View->IsHandGroupShowed(); ++frame)
            Frame();
        ASSERT_TRUE(m_View->IsHandGroupShowed());
        Frame();
    }

    engine::Scene m_Scene;
    engine::UIGroup* m_ScreenGroup = nullptr;
    engine::UIGroup* m_HandGroup = nullptr;
    engine::RectTransform* m_Hand = nullptr;
    TutoView* m_View = nullptr;
};

TEST_F(TutoViewTest, TheScreenAndTheHandStartHiddenAndStill)
{
    EXPECT_EQ(m_ScreenGroup->m_Alpha, 0.f);
    EXPECT_FALSE(m_ScreenGroup->m_Interactable);
    EXPECT_EQ(HandAlpha(), 0.f);
    EXPECT_FALSE(m_View->IsHandGroupShowed());
    const Vec2 before = HandPosition();

    Frame();
    Frame();

    EXPECT_EQ(HandAlpha(), 0.f);
    EXPECT_EQ(HandPosition(), before);
    EXPECT_EQ(RunningRoutines(), 0u);
}

// ---- Fades ----

struct FadeCase
{
    const char* m_Name;
    AnimationCurve m_Curve;
    float m_Duration;
    bool m_Show;
    // The opacity set at once, then after each frame.
    std::vector<float> m_Alphas;
};

void PrintTo(const FadeCase& _Case, std::ostream* _Out)
{
    *_Out << _Case.m_Name;
}

class TutoViewFade : public TutoViewTest, public testing::WithParamInterface<FadeCase>
{
};

TEST_P(TutoViewFade, OpacityFollowsTheClampedCurveThenEndsExactlyAtItsTarget)
{
    const FadeCase& c = GetParam();
    if (!c.m_Show)
        ShowHandFully();
    m_View->m_HandShowCurve = c.m_Curve;
    m_View->m_HandShowDuration = c.m_Duration;

    // A fade out also stops the movement a fade in started.
    m_View->ShowHand(c.m_Show);
    for (std::size_t frame = 0; frame < c.m_Alphas.size(); ++frame)
    {
        if (frame > 0)
            Frame();
        EXPECT_NEAR(HandAlpha(), c.m_Alphas[frame], 1e-5f) << "frame " << frame;
    }

    EXPECT_EQ(HandAlpha(), c.m_Show ? 1.f : 0.f) << "the last frame sets the target exactly";
    if (!c.m_Show)
    {
        EXPECT_EQ(RunningRoutines(), 0u) << "the fade out ends and nothing else runs";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fades, TutoViewFade,
    testing::Values(
        FadeCase{"LinearIn",
                 AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f),
                 0.5f,
                 true,
                 {0.25f, 0.5f, 0.75f, 1.f, 1.f}},
        FadeCase{"LinearOut",
                 AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f),
                 0.5f,
                 false,
                 {0.75f, 0.5f, 0.25f, 0.f, 0.f}},
        // A curve that stops short of 1: the frame after the fade's time is up jumps to the target.
        FadeCase{"ShortCurveIn",
                 AnimationCurve::Linear(0.f, 0.f, 1.f, 0.8f),
                 0.5f,
                 true,
                 {0.2f, 0.4f, 0.6f, 0.8f, 1.f}},
        FadeCase{"ShortCurveOut",
                 AnimationCurve::Linear(0.f, 0.f, 1.f, 0.8f),
                 0.5f,
                 false,
                 {0.8f, 0.6f, 0.4f, 0.2f, 0.f}},
        // -1 + 3t: below 0 at first, above 1 before the end; both are clamped.
        FadeCase{"CurveClampedIn",
                 AnimationCurve::Linear(0.f, -1.f, 1.f, 2.f),
                 0.5f,
                 true,
                 {0.f, 0.5f, 1.f, 1.f, 1.f}},
        FadeCase{"CurveClampedOut",
                 AnimationCurve::Linear(0.f, -1.f, 1.f, 2.f),
                 0.5f,
                 false,
                 {1.f, 0.5f, 0.f, 0.f, 0.f}},
        // The curve is read past its end (held flat) when a frame overshoots the duration.
        FadeCase{"DurationNotAMultipleOfTheFrame",
                 AnimationCurve::Linear(0.f, 0.f, 1.f, 0.9f),
                 0.3f,
                 true,
                 {0.375f, 0.75f, 0.9f, 1.f}},
        FadeCase{"ShorterThanAFrame", AnimationCurve::Linear(0.f, 0.f, 1.f, 0.9f), 0.1f, true, {0.9f, 1.f}},
        FadeCase{"NoDurationIn", AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f), 0.f, true, {1.f, 1.f}},
        FadeCase{"NoDurationOut", AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f), 0.f, false, {0.f, 0.f}}),
    [](const testing::TestParamInfo<FadeCase>& _Info) { return std::string(_Info.param.m_Name); });

TEST_F(TutoViewTest, TheHandCountsAsShownOnlyOnceAFadeInHasEnded)
{
    // Ends at 0.8, so the hand is fully shown only by the final frame of the fade.
    m_View->m_HandShowCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 0.8f);
    m_View->ShowHand(true);
    std::vector<bool> showed{m_View->IsHandGroupShowed()};
    for (int frame = 0; frame < 5; ++frame)
    {
        Frame();
        showed.push_back(m_View->IsHandGroupShowed());
    }
    EXPECT_EQ(showed, (std::vector<bool>{false, false, false, false, true, true}));

    m_View->ShowHand(false);
    EXPECT_FALSE(m_View->IsHandGroupShowed()) << "a fade out starts below full opacity at once";
}

TEST_F(TutoViewTest, HidingDuringTheFadeInStopsItAndTheMovementAndFadesOutFromFullOpacity)
{
    m_View->ShowHand(true);
    Frame();
    ASSERT_NEAR(HandAlpha(), 0.5f, 1e-5f);
    const Vec2 stoppedAt = HandPosition();

    m_View->ShowHand(false);
    std::vector<float> alphas{HandAlpha()};
    for (int frame = 0; frame < 6; ++frame)
    {
        Frame();
        alphas.push_back(HandAlpha());
        EXPECT_EQ(HandPosition(), stoppedAt) << "the hand moved after ShowHand(false), frame " << frame;
        EXPECT_FALSE(m_View->IsHandGroupShowed()) << "frame " << frame;
    }

    // From 1, not from the 0.5 reached; the stopped fade in never pushes the opacity back up.
    const std::vector<float> expected{0.75f, 0.5f, 0.25f, 0.f, 0.f, 0.f, 0.f};
    ASSERT_EQ(alphas.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(alphas[i], expected[i], 1e-5f) << "frame " << i;
    EXPECT_EQ(RunningRoutines(), 0u);
}

TEST_F(TutoViewTest, TheHandCanBeShownAgainAfterItWasHidden)
{
    ShowHandFully();
    m_View->ShowHand(false);
    Frame(1.f);
    Frame();
    ASSERT_EQ(HandAlpha(), 0.f);
    const Vec2 hiddenAt = HandPosition();

    m_View->ShowHand(true);
    Frame();
    Frame();

    EXPECT_NEAR(HandAlpha(), 0.75f, 1e-5f);
    EXPECT_NE(HandPosition(), hiddenAt) << "the movement runs again";
}

// ---- Movement ----

// The four quarters with extent 300 and radius 200, a quarter being four frames: the hand after the
// update made at once, then after each frame. h is the radius times the sine of 45 degrees.
constexpr float h = 141.42136f;
const std::vector<Vec2> c_FigureOfEight{
    // Upper half of the left loop, centre (-300, 0), left to right.
    {-300.f - h, h},
    {-300.f, 200.f},
    {-300.f + h, h},
    {-100.f, 0.f},
    // Lower half of the right loop, centre (300, 0), left to right.
    {300.f - h, -h},
    {300.f, -200.f},
    {300.f + h, -h},
    {500.f, 0.f},
    // Upper half of the right loop, right to left.
    {300.f + h, h},
    {300.f, 200.f},
    {300.f - h, h},
    {100.f, 0.f},
    // Lower half of the left loop, right to left.
    {-300.f + h, -h},
    {-300.f, -200.f},
    {-300.f - h, -h},
    {-500.f, 0.f},
};

TEST_F(TutoViewTest, TheHandRunsTheFourQuartersInOrderAndStartsOverForEver)
{
    m_View->ShowHand(true);

    // Three whole figures; each quarter's first update is made in the frame the previous one ends.
    for (std::size_t frame = 0; frame < 3 * c_FigureOfEight.size(); ++frame)
    {
        if (frame > 0)
            Frame();
        const Vec2 expected = c_FigureOfEight[frame % c_FigureOfEight.size()];
        const Vec2 actual = HandPosition();
        EXPECT_NEAR(actual.x, expected.x, c_Tolerance) << "frame " << frame;
        EXPECT_NEAR(actual.y, expected.y, c_Tolerance) << "frame " << frame;
    }
}

// With the loops touching (extent equal to radius), the middle is where two quarters meet.
class TutoViewMiddle : public TutoViewTest, public testing::WithParamInterface<float>
{
};

TEST_P(TutoViewMiddle, WithAFigureOfTwoSecondsTheHandPassesTheMiddleEverySecond)
{
    const float dt = GetParam();
    m_View->m_HandCenterExtent = 150.f;
    m_View->m_HandRadius = 150.f;
    Frame(dt);
    const double start = m_Scene.GetTime().GetTimeExact();
    m_View->ShowHand(true);

    std::vector<double> passes;
    for (int frame = 0; frame * dt <= 4.f; ++frame)
    {
        if (frame > 0)
            Frame(dt);
        const Vec2 position = HandPosition();
        if (std::abs(position.x) < c_Tolerance && std::abs(position.y) < c_Tolerance)
            passes.push_back(m_Scene.GetTime().GetTimeExact() - start);
    }

    ASSERT_EQ(passes.size(), 4u);
    for (std::size_t i = 1; i < passes.size(); ++i)
        EXPECT_NEAR(passes[i] - passes[i - 1], 1.0, 1e-6) << "pass " << i;
    // The first quarter ends half a second after the start, counting the update made at once.
    EXPECT_NEAR(passes[0], 0.5 - dt, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, TutoViewMiddle, testing::Values(0.0625f, 0.125f, 0.25f));

TEST_F(TutoViewTest, AFigureOfNoDurationStillMovesWithoutStalling)
{
    m_View->m_HandDuration = 0.f;
    m_View->ShowHand(true);

    // Each frame ends a quarter: the quarters' end points, in order.
    const std::vector<Vec2> ends{{-100.f, 0.f}, {500.f, 0.f}, {100.f, 0.f}, {-500.f, 0.f}, {-100.f, 0.f}};
    for (std::size_t frame = 0; frame < ends.size(); ++frame)
    {
        if (frame > 0)
            Frame();
        EXPECT_NEAR(HandPosition().x, ends[frame].x, c_Tolerance) << "frame " << frame;
        EXPECT_NEAR(HandPosition().y, ends[frame].y, c_Tolerance) << "frame " << frame;
    }
}

} // namespace
