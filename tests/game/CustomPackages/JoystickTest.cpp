/*
 * Drives a VisualJoystick through simulated presses, moves and releases and checks where its base
 * and knob go and which vectors it reports. JoystickRig builds the canvas, the area, the base and
 * the knob, and ticks one frame after each input, so the result can be read at once. The expected
 * values are in the area's local units, which lets the same press table run on several screen
 * sizes. Later tests cover dragging, the floating base, the release, and UI that lies under or
 * around the joystick.
 */
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRaycaster.h"
#include "game/CustomPackages/VisualJoystick.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace
{

using engine::Vec2;

constexpr float c_Frame = 0.02f;
// With an amplitude of 100, a knob offset of 50 units is a deflection of 0.5; the dead zone of 20
// ends at a deflection of 0.2.
constexpr float c_Amplitude = 100.f;
constexpr float c_DeadZone = 20.f;
// The base's rest position in the joystick area, which covers the whole canvas with its pivot at the
// middle, as the game's layout has it.
const Vec2 c_Rest{0.f, -560.f};

void ExpectNear(Vec2 _Actual, Vec2 _Expected, const std::string& _What)
{
    EXPECT_NEAR(_Actual.x, _Expected.x, 1e-3f) << _What;
    EXPECT_NEAR(_Actual.y, _Expected.y, 1e-3f) << _What;
}

// A joystick on a 1080 x 1920 design, driven through the scene's input on a screen of any size; the
// test speaks in the area's local units and converts to pixels itself.
class JoystickRig
{
public:
    // Leaves the rig at rest with one frame already run, so a test can press straight away.
    explicit JoystickRig(Vec2 _Screen = {1080.f, 1920.f})
    {
        m_Scene.GetInput().SetScreenSize(_Screen);
        m_Scene.BeginBuild();
        engine::Entity& canvas = m_Scene.CreateEntity("UI");
        m_Canvas = &canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>();
        m_Screen = &m_Scene.CreateEntity("Screen", &canvas);
        Stretch(*m_Screen);
        m_Group = &m_Screen->AddComponent<engine::UIGroup>();
        engine::Entity& area = m_Scene.CreateEntity("Joystick", m_Screen);
        Stretch(area);
        engine::Entity& base = m_Scene.CreateEntity("Base", &area);
        m_Base = &base.AddComponent<engine::RectTransform>();
        m_Base->m_AnchoredPosition = c_Rest;
        // The sizes do not set the reach: half of 260 is 130, yet a press 100 units away is
        // already out of reach, because only m_Amplitude counts.
        m_Base->m_SizeDelta = {260.f, 260.f};
        engine::Entity& knob = m_Scene.CreateEntity("Knob", &base);
        m_Knob = &knob.AddComponent<engine::RectTransform>();
        m_Knob->m_SizeDelta = {120.f, 120.f};
        // The joystick sits on the full-screen area, not on the base, so it can place the base
        // anywhere within it. Its settings and both references are filled in before the first
        // Tick.
        m_Joystick = &area.AddComponent<VisualJoystick>();
        m_Joystick->m_Amplitude = c_Amplitude;
        m_Joystick->m_DeadZone = c_DeadZone;
        m_Joystick->m_ContainerTr = m_Base;
        m_Joystick->m_DotTr = m_Knob;
        m_Scene.EndBuild();
        m_Scene.Tick(c_Frame);
    }

    // A point of the joystick area, in screen pixels.
    Vec2 Pixels(Vec2 _Local) const { return m_Canvas->CanvasToScreen(_Local + m_Canvas->GetSize() * 0.5f); }

    // Like Move and Release, queues the input and then runs one frame, because the joystick reacts
    // only when the scene ticks.
    void Press(Vec2 _Local)
    {
        m_Scene.GetInput().PressPrimary(Pixels(_Local));
        m_Scene.Tick(c_Frame);
    }
    // Leaves the button as it is: a drag while it is held, a plain hover otherwise.
    void Move(Vec2 _Local)
    {
        m_Scene.GetInput().MovePointer(Pixels(_Local));
        m_Scene.Tick(c_Frame);
    }
    void Release(Vec2 _Local)
    {
        m_Scene.GetInput().ReleasePrimary(Pixels(_Local));
        m_Scene.Tick(c_Frame);
    }

    Vec2 BasePosition() const { return m_Base->m_AnchoredPosition; }
    // Measured from the base, so the knob stays at the same value while the base and the finger
    // travel together.
    Vec2 KnobPosition() const { return m_Knob->GetLocalPosition(); }

    // Base, knob and both vectors at once.
    void ExpectState(Vec2 _Base, Vec2 _Knob, Vec2 _Position, Vec2 _Direction) const
    {
        ExpectNear(BasePosition(), _Base, "base");
        ExpectNear(KnobPosition(), _Knob, "knob");
        ExpectNear(m_Joystick->GetJoystickPosition(), _Position, "deflection");
        ExpectNear(m_Joystick->GetJoystickDirection(), _Direction, "direction");
    }
    void ExpectIdle() const
    {
        EXPECT_FALSE(m_Joystick->IsTouching());
        ExpectState(c_Rest, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f});
    }

    engine::Scene m_Scene;
    // These point to objects created through m_Scene; the rig deletes none of them, and they are
    // valid only as long as the scene keeps them.
    engine::Canvas* m_Canvas = nullptr;
    engine::Entity* m_Screen = nullptr;
    engine::UIGroup* m_Group = nullptr;
    engine::RectTransform* m_Base = nullptr;
    engine::RectTransform* m_Knob = nullptr;
    VisualJoystick* m_Joystick = nullptr;

private:
    // Anchors on the parent's corners with no extra size make the rectangle equal to the parent's.
    // Pixels relies on this, since it treats the area and the canvas as the same rectangle.
    void Stretch(engine::Entity& _Entity)
    {
        auto& rect = _Entity.AddComponent<engine::RectTransform>();
        rect.m_AnchorMin = {0.f, 0.f};
        rect.m_AnchorMax = {1.f, 1.f};
        rect.m_SizeDelta = {0.f, 0.f};
    }
};

// ---- the press, on screens of several sizes (the joystick works in the area's units, not pixels)

struct PressCase
{
    const char* m_Name;
    Vec2 m_FromRest; // where the finger lands, from the rest position
    Vec2 m_Base;     // where the base is then, from the rest position
    Vec2 m_Knob;
    Vec2 m_Position;
    Vec2 m_Direction;
};

std::ostream& operator<<(std::ostream& _Out, const PressCase& _Case)
{
    return _Out << _Case.m_Name;
}

// The dead zone silences the direction but not the deflection: 10 units down still reports -0.1.
// Its edge counts as outside, so exactly 20 units gives a direction. For (-30, 40) the length is
// 50, hence a deflection of (-0.3, 0.4) and a direction of (-0.6, 0.8). A press on the centre has
// no length to divide by and must give zero.
const PressCase c_PressCases[] = {
    {"AtHalfTheAmplitude", {50.f, 0.f}, {0.f, 0.f}, {50.f, 0.f}, {0.5f, 0.f}, {1.f, 0.f}},
    {"Diagonal", {-30.f, 40.f}, {0.f, 0.f}, {-30.f, 40.f}, {-0.3f, 0.4f}, {-0.6f, 0.8f}},
    {"InsideTheDeadZone", {0.f, -10.f}, {0.f, 0.f}, {0.f, -10.f}, {0.f, -0.1f}, {0.f, 0.f}},
    {"OnTheDeadZoneEdge", {0.f, 20.f}, {0.f, 0.f}, {0.f, 20.f}, {0.f, 0.2f}, {0.f, 1.f}},
    {"OnTheCentre", {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}},
    // At exactly the amplitude the finger is out of reach: the base comes under it.
    {"OnTheRim", {60.f, -80.f}, {60.f, -80.f}, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}},
    {"FarAway", {300.f, 900.f}, {300.f, 900.f}, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}},
};

class JoystickPressTest : public testing::TestWithParam<std::tuple<PressCase, Vec2>>
{
};

TEST_P(JoystickPressTest, ThePressPlacesBaseAndKnob)
{
    const auto& [c, screen] = GetParam();
    JoystickRig rig(screen);
    rig.Press(c_Rest + c.m_FromRest);
    EXPECT_TRUE(rig.m_Joystick->IsTouching());
    rig.ExpectState(c_Rest + c.m_Base, c.m_Knob, c.m_Position, c.m_Direction);

    // Held still, nothing changes.
    rig.Move(c_Rest + c.m_FromRest);
    // After a far press the base is already under the finger, so a second frame at the same point
    // must not move it or produce a deflection.
    rig.ExpectState(c_Rest + c.m_Base, c.m_Knob, c.m_Position, c.m_Direction);
}

// Seven presses on four screens make 28 tests. Three screens share one shape at different scales
// and the last is taller; the expected values are the same on all of them.
INSTANTIATE_TEST_SUITE_P(Screens, JoystickPressTest,
                         testing::Combine(testing::ValuesIn(c_PressCases),
                                          testing::Values(Vec2(1080.f, 1920.f), Vec2(540.f, 960.f),
                                                          Vec2(2160.f, 3840.f), Vec2(1080.f, 2400.f))),
                         [](const testing::TestParamInfo<JoystickPressTest::ParamType>& _Info)
                         {
                             const Vec2 screen = std::get<1>(_Info.param);
                             return std::string(std::get<0>(_Info.param).m_Name) + "_" +
                                    std::to_string(static_cast<int>(screen.x)) + "x" +
                                    std::to_string(static_cast<int>(screen.y));
                         });

// ---- dragging a press that began on the rest position

struct DragCase
{
    const char* m_Name;
    Vec2 m_To; // from the rest position
    // Like m_To, counted from the rest position, while the knob is counted from the base.
    Vec2 m_Base;
    Vec2 m_Knob;
    Vec2 m_Position;
    Vec2 m_Direction;
};

std::ostream& operator<<(std::ostream& _Out, const DragCase& _Case)
{
    return _Out << _Case.m_Name;
}

class JoystickDragTest : public testing::TestWithParam<DragCase>
{
};

TEST_P(JoystickDragTest, TheKnobFollowsTheFingerAndTheRimPullsTheBase)
{
    const DragCase& c = GetParam();
    JoystickRig rig;
    rig.Press(c_Rest);
    rig.Move(c_Rest + c.m_To);
    rig.ExpectState(c_Rest + c.m_Base, c.m_Knob, c.m_Position, c.m_Direction);
    // The small allowance is for rounding, as a knob on the rim has a length of 1 only
    // approximately.
    EXPECT_LE(glm::length(rig.m_Joystick->GetJoystickPosition()), 1.f + 1e-5f);
}

// Beyond the rim the base follows by the excess alone. A finger at (300, -400) is 500 units away,
// so the base moves 400 along (0.6, -0.8) to (240, -320) and the knob stays 100 units ahead of it
// at (60, -80).
INSTANTIATE_TEST_SUITE_P(
    Drags, JoystickDragTest,
    testing::Values(
        DragCase{"Small", {10.f, 0.f}, {0.f, 0.f}, {10.f, 0.f}, {0.1f, 0.f}, {0.f, 0.f}},
        DragCase{
            "JustInsideTheDeadZone", {0.f, -19.9f}, {0.f, 0.f}, {0.f, -19.9f}, {0.f, -0.199f}, {0.f, 0.f}},
        DragCase{"PastTheDeadZone", {-75.f, 0.f}, {0.f, 0.f}, {-75.f, 0.f}, {-0.75f, 0.f}, {-1.f, 0.f}},
        // At exactly the amplitude the rim rule pulls by nothing.
        DragCase{"ToTheRim", {0.f, 100.f}, {0.f, 0.f}, {0.f, 100.f}, {0.f, 1.f}, {0.f, 1.f}},
        DragCase{"BeyondTheRim", {250.f, 0.f}, {150.f, 0.f}, {100.f, 0.f}, {1.f, 0.f}, {1.f, 0.f}},
        DragCase{"BeyondTheRimDiagonally",
                 {300.f, -400.f},
                 {240.f, -320.f},
                 {60.f, -80.f},
                 {0.6f, -0.8f},
                 {0.6f, -0.8f}}),
    [](const testing::TestParamInfo<DragCase>& _Info) { return std::string(_Info.param.m_Name); });

TEST(JoystickTest, TheFingerStaysOnTheRimWhileItDragsTheBaseAlong)
{
    JoystickRig rig;
    rig.Press(c_Rest);
    // Each point lies more than 100 units from where the base is by then, or the lengths below
    // would come out shorter. After the first point the base is at (50, 0), and the second is
    // about 224 units from there.
    const Vec2 path[] = {{150.f, 0.f}, {150.f, 200.f}, {-100.f, 250.f}, {-300.f, -50.f}};
    for (const Vec2& point : path)
    {
        rig.Move(c_Rest + point);
        EXPECT_NEAR(glm::length(c_Rest + point - rig.BasePosition()), c_Amplitude, 1e-3f);
        EXPECT_NEAR(glm::length(rig.KnobPosition()), c_Amplitude, 1e-3f);
        EXPECT_NEAR(glm::length(rig.m_Joystick->GetJoystickPosition()), 1.f, 1e-5f);
    }
}

// Once pulled away, the base stays where the finger took it until the press ends.
TEST(JoystickTest, ThePulledBaseStaysWhenTheFingerComesBackInside)
{
    JoystickRig rig;
    rig.Press(c_Rest);
    rig.Move(c_Rest + Vec2(250.f, 0.f));
    rig.Move(c_Rest + Vec2(120.f, 0.f));
    // The first move pulls the base to 150. The finger at 120 is then 30 units to its left, which
    // is within reach and past the dead zone, so only the knob moves and the direction turns
    // round.
    rig.ExpectState(c_Rest + Vec2(150.f, 0.f), {-30.f, 0.f}, {-0.3f, 0.f}, {-1.f, 0.f});
}

// ---- the floating base

TEST(JoystickTest, AFarPressMovesTheBaseUnderTheFingerAndTheDragStartsFromThere)
{
    JoystickRig rig;
    const Vec2 far = c_Rest + Vec2(-200.f, 1200.f);
    rig.Press(far);
    rig.ExpectState(far, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f});
    // The base is drawn under the finger.
    const Vec2 drawn = rig.m_Base->GetCanvasRect().GetCenter();
    // Compares the drawn position with the finger in pixels, which also checks that the area's
    // local units and the canvas agree.
    ExpectNear(rig.m_Canvas->CanvasToScreen(drawn), rig.Pixels(far), "base on screen");

    // The 40 units count from the new base; measured from the rest position, the finger would be
    // far out of reach.
    rig.Move(far + Vec2(0.f, 40.f));
    rig.ExpectState(far, {0.f, 40.f}, {0.f, 0.4f}, {0.f, 1.f});
}

// ---- release

struct ReleaseCase
{
    const char* m_Name;
    Vec2 m_PressFromRest;
    Vec2 m_ReleaseFromRest;
};

std::ostream& operator<<(std::ostream& _Out, const ReleaseCase& _Case)
{
    return _Out << _Case.m_Name;
}

class JoystickReleaseTest : public testing::TestWithParam<ReleaseCase>
{
};

// The move comes first, so the release starts from a deflected knob or a displaced base. One tick
// must then reset the base, the knob and both vectors together.
TEST_P(JoystickReleaseTest, EverythingIsBackAtRestInTheFrameOfTheRelease)
{
    const ReleaseCase& c = GetParam();
    JoystickRig rig;
    rig.Press(c_Rest + c.m_PressFromRest);
    rig.Move(c_Rest + c.m_ReleaseFromRest);
    rig.Release(c_Rest + c.m_ReleaseFromRest);
    rig.ExpectIdle();

    // And it stays there without a press.
    rig.Move(c_Rest + Vec2(40.f, 0.f));
    rig.ExpectIdle();
}

INSTANTIATE_TEST_SUITE_P(Releases, JoystickReleaseTest,
                         testing::Values(ReleaseCase{"InReach", {0.f, 0.f}, {60.f, 0.f}},
                                         ReleaseCase{"AfterPullingTheBase", {0.f, 0.f}, {400.f, 300.f}},
                                         ReleaseCase{"AfterAFarPress", {-300.f, 1000.f}, {-250.f, 1000.f}}),
                         [](const testing::TestParamInfo<ReleaseCase>& _Info)
                         { return std::string(_Info.param.m_Name); });

// A press and a release between two frames still leave the joystick at rest.
TEST(JoystickTest, APressReleasedWithinOneFrameLeavesItAtRest)
{
    JoystickRig rig;
    // Calls the input directly because the rig's Press would run a frame between the two events.
    rig.m_Scene.GetInput().PressPrimary(rig.Pixels(c_Rest + Vec2(500.f, 500.f)));
    rig.m_Scene.GetInput().ReleasePrimary(rig.Pixels(c_Rest + Vec2(500.f, 500.f)));
    rig.m_Scene.Tick(c_Frame);
    rig.ExpectIdle();
}

// ---- the interface under the finger does not matter to the joystick

TEST(JoystickTest, APressThatBeginsOnAButtonIsStillTracked)
{
    JoystickRig rig;
    const Vec2 onButton = c_Rest + Vec2(0.f, 1300.f);
    engine::Entity& button = rig.m_Scene.CreateEntity("Button", rig.m_Screen);
    auto& rect = button.AddComponent<engine::RectTransform>();
    rect.m_AnchoredPosition = onButton;
    rect.m_SizeDelta = {300.f, 150.f};
    button.AddComponent<engine::Image>();
    button.AddComponent<engine::Button>();
    // Makes sure the button really is under the finger, since otherwise the test would prove
    // nothing. The base and the knob carry no image that could give this hit.
    ASSERT_TRUE(engine::UIRaycaster::Raycast(rig.m_Scene, rig.Pixels(onButton)));

    rig.Press(onButton);
    EXPECT_TRUE(rig.m_Joystick->IsTouching());
    rig.Move(onButton + Vec2(50.f, 0.f));
    // The button is 1300 units from the rest position, so the press brings the base onto it and
    // the 50 units are measured from there.
    rig.ExpectState(onButton, {50.f, 0.f}, {0.5f, 0.f}, {1.f, 0.f});
}

TEST(JoystickTest, ItKeepsWorkingWhileItsScreenIsFadedOut)
{
    JoystickRig rig;
    // The group is on the screen that holds the joystick. These settings hide it, let the pointer
    // through and switch off interaction, yet the press has to be tracked as usual.
    rig.m_Group->m_Alpha = 0.f;
    rig.m_Group->m_BlocksInput = false;
    rig.m_Group->m_Interactable = false;
    rig.Press(c_Rest);
    rig.Move(c_Rest + Vec2(0.f, -50.f));
    rig.ExpectState(c_Rest, {0.f, -50.f}, {0.f, -0.5f}, {0.f, -1.f});
}

} // namespace
