/*
 * Drives the tap, drag and swipe controllers with simulated touches and checks what reaches their
 * receivers. TouchRig builds an object with one controller and one receiver, then feeds it a
 * press, moves and a release, one frame for each. Recording receivers show the exact calls and
 * values, while the Player_ receivers show the effect on the object's position. The cases cover
 * raw pixels, screen fractions and world positions, where the main camera and the object's depth
 * turn pixels into world units. The last tests cover an unknown position type, destroyed
 * controllers and an object without a receiver.
 */
#include "TouchRig.h"

#include "engine/math/Math.h"
#include "game/CustomPackages/PositionController.h"
#include "game/CustomPackages/SwipeController.h"
#include "game/CustomPackages/TapController.h"
#include "game/player/Player_Position.h"
#include "game/player/Player_Swipe.h"
#include "game/player/Player_Tap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using bagcheck_test::ReceiverCall;
using bagcheck_test::RecordingPosition;
using bagcheck_test::RecordingSwipe;
using bagcheck_test::RecordingTap;
using bagcheck_test::TouchRig;
using engine::Vec2;
using engine::Vec3;
using Type = InputController::PositionType;

// Compares each axis within 1e-4, since the expected values come from divisions, tangents and
// rotations that do not land on exact floats. _What is added to the failure text to tell which
// call or object was being compared.
void ExpectNear(Vec3 _Actual, Vec3 _Expected, const std::string& _What = "")
{
    EXPECT_NEAR(_Actual.x, _Expected.x, 1e-4f) << _What;
    EXPECT_NEAR(_Actual.y, _Expected.y, 1e-4f) << _What;
    EXPECT_NEAR(_Actual.z, _Expected.z, 1e-4f) << _What;
}

// Checks names, values and order together, so a missing, extra or swapped call fails.
void ExpectCalls(const std::vector<ReceiverCall>& _Calls, const std::vector<ReceiverCall>& _Expected)
{
    // Both vectors are indexed with the same i below, so the sizes must match first. A failed
    // ASSERT leaves only this helper, and the calling test goes on to its next line.
    ASSERT_EQ(_Calls.size(), _Expected.size());
    for (std::size_t i = 0; i < _Calls.size(); ++i)
    {
        EXPECT_EQ(_Calls[i].m_Name, _Expected[i].m_Name) << "call " << i;
        ExpectNear(_Calls[i].m_Value, _Expected[i].m_Value, "call " + std::to_string(i));
    }
}

// Half the height the main camera (60 degrees, 1080 x 1920) sees at depth 1.
const float c_HalfHeight = std::tan(30.f * engine::Math::c_Deg2Rad);
// Width over height, 0.5625. Multiplied by c_HalfHeight it gives the half width seen at depth 1:
// about 0.577 * 0.5625 = 0.325.
const float c_Aspect = 1080.f / 1920.f;

// GoogleTest constructs the fixture anew for each test, so no object, subscription or camera
// change carries over from one test to the next.
class TouchControllerTest : public testing::Test
{
protected:
    TouchRig m_Rig;
};

// ---- screen-relative positions: the top right corner of a 1080 x 1920 screen

TEST_F(TouchControllerTest, TheTopRightCornerInScreenPercent)
{
    auto& tap = m_Rig.MakeControlled<TapController, RecordingTap>(Type::SCREEN_PERCENT);
    auto& drag = m_Rig.MakeControlled<PositionController, RecordingPosition>(Type::SCREEN_PERCENT);
    auto& swipe = m_Rig.MakeControlled<SwipeController, RecordingSwipe>(Type::SCREEN_PERCENT);
    // One press reaches all three objects. The corner is 1080 / 1080 = 1 across for each of them,
    // but the tap divides its y by the height, 1920 / 1920 = 1.
    m_Rig.Press({1080.f, 1920.f});

    ExpectCalls(tap.GetComponent<RecordingTap>()->m_Calls, {{"OnTap", {1.f, 1.f, 0.f}}});
    // Both axes of a drag are divided by the width, so that it keeps its shape.
    ExpectCalls(drag.GetComponent<RecordingPosition>()->m_Calls,
                {{"OnStartMove", {1.f, 1920.f / 1080.f, 0.f}}, {"OnMove", {0.f, 0.f, 0.f}}});
    // The swipe receiver is given a single float, which RecordingSwipe stores in x, so the height
    // of the press cannot show up here.
    ExpectCalls(swipe.GetComponent<RecordingSwipe>()->m_Calls,
                {{"OnStartMove", {1.f, 0.f, 0.f}}, {"OnMove", {0.f, 0.f, 0.f}}});
}

// ---- drags and sensitivity

enum class Receiver
{
    POSITION,
    SWIPE
};

// One drag for TouchDragTest. The steps are relative to the previous frame, and m_Moved leaves out
// whatever the press itself did to the object.
struct DragCase
{
    const char* m_Name;
    Receiver m_Receiver;
    // Scales the offsets between frames, but not the positions reported at the press and the
    // release.
    float m_Sensitivity;
    std::vector<Vec2> m_Steps; // pixels moved in each frame after the press
    Vec3 m_Moved;              // how far the object has moved since the press
};

// GoogleTest finds this operator by argument lookup and prints the case's name in its messages
// instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& _Out, const DragCase& _Case)
{
    return _Out << _Case.m_Name;
}

class TouchDragTest : public testing::TestWithParam<DragCase>
{
protected:
    TouchRig m_Rig;
};

// Adds the steps to a running pointer, one frame per step, and compares the object's total
// displacement with the sum of the steps times the sensitivity.
TEST_P(TouchDragTest, TheObjectMovesByTheDragTimesTheSensitivity)
{
    const DragCase& c = GetParam();
    const Vec3 start(3.f, 4.f, 5.f);
    // Both branches yield an Entity reference, so object refers to the entity in the scene and not
    // to a copy. The controller must be paired with the receiver of its own kind.
    engine::Entity& object =
        c.m_Receiver == Receiver::POSITION
            ? m_Rig.MakeControlled<PositionController, Player_Position>(Type::SCREEN, start, c.m_Sensitivity)
            : m_Rig.MakeControlled<SwipeController, Player_Swipe>(Type::SCREEN, start, c.m_Sensitivity);
    Vec2 pointer(400.f, 700.f);
    m_Rig.Press(pointer);
    // The press moves a position-controlled object to (400, 700, 0) but leaves a swiped one at
    // start. Measuring from here lets both kinds share the same expectation.
    const Vec3 afterPress = object.GetPosition();
    for (const Vec2& step : c.m_Steps)
    {
        // Move takes an absolute pixel position, so the relative steps have to be accumulated.
        pointer += step;
        m_Rig.Move(pointer);
    }
    ExpectNear(object.GetPosition() - afterPress, c.m_Moved);
}

// In PositionOverThreeFrames the steps add up to (10 + 5 - 3, 2) = (12, 2), which sensitivity 2
// turns into (24, 4). In SwipeOverThreeFrames x adds up to 26, halved to 13, and the 9 pixels
// upwards are dropped. Offsets measured from the press instead of the last frame would count the
// early steps several times.
INSTANTIATE_TEST_SUITE_P(
    Drags, TouchDragTest,
    testing::Values(
        DragCase{
            "PositionTenPixelsRightAtSensitivity2", Receiver::POSITION, 2.f, {{10.f, 0.f}}, {20.f, 0.f, 0.f}},
        DragCase{"PositionTenPixelsDownAtSensitivity2",
                 Receiver::POSITION,
                 2.f,
                 {{0.f, -10.f}},
                 {0.f, -20.f, 0.f}},
        DragCase{
            "PositionDiagonalAtSensitivity1", Receiver::POSITION, 1.f, {{10.f, 10.f}}, {10.f, 10.f, 0.f}},
        // Each frame reports only what moved since the last one.
        DragCase{"PositionOverThreeFrames",
                 Receiver::POSITION,
                 2.f,
                 {{10.f, 0.f}, {5.f, 2.f}, {-3.f, 0.f}},
                 {24.f, 4.f, 0.f}},
        DragCase{"PositionHeldStill", Receiver::POSITION, 2.f, {{0.f, 0.f}, {0.f, 0.f}}, {0.f, 0.f, 0.f}},
        DragCase{"SwipeTenPixelsAtSensitivity2", Receiver::SWIPE, 2.f, {{10.f, 30.f}}, {20.f, 0.f, 0.f}},
        DragCase{"SwipeOverThreeFrames",
                 Receiver::SWIPE,
                 0.5f,
                 {{10.f, 0.f}, {-4.f, 9.f}, {20.f, 0.f}},
                 {13.f, 0.f, 0.f}}),
    [](const testing::TestParamInfo<DragCase>& _Info) { return std::string(_Info.param.m_Name); });

// Follows the position through a whole press. The start (3, 4, 5) is lost at once, z included,
// because a screen position is reported with z = 0.
TEST_F(TouchControllerTest, APositionControlledObjectJumpsToThePressAndToTheRelease)
{
    engine::Entity& object =
        m_Rig.MakeControlled<PositionController, Player_Position>(Type::SCREEN, {3.f, 4.f, 5.f}, 2.f);
    m_Rig.Press({400.f, 700.f});
    ExpectNear(object.GetPosition(), {400.f, 700.f, 0.f});
    // Ten pixels at sensitivity 2 move the object by 20, so it runs ahead of the finger: 420
    // against 410.
    m_Rig.Move({410.f, 700.f});
    ExpectNear(object.GetPosition(), {420.f, 700.f, 0.f});
    // The release reports where the finger is, unscaled.
    m_Rig.Release({430.f, 650.f});
    ExpectNear(object.GetPosition(), {430.f, 650.f, 0.f});
}

// The press does not move the object. The move adds 450 - 400 = 50 to x and ignores the 600 pixels
// downwards, and the release 450 pixels further on adds nothing, so x stays at 3 + 50 = 53.
TEST_F(TouchControllerTest, ASwipedObjectMovesOnlySidewaysAndOnlyWhileDragged)
{
    engine::Entity& object =
        m_Rig.MakeControlled<SwipeController, Player_Swipe>(Type::SCREEN, {3.f, 4.f, 5.f});
    m_Rig.Press({400.f, 700.f});
    ExpectNear(object.GetPosition(), {3.f, 4.f, 5.f});
    m_Rig.Move({450.f, 100.f});
    ExpectNear(object.GetPosition(), {53.f, 4.f, 5.f});
    m_Rig.Release({900.f, 100.f});
    ExpectNear(object.GetPosition(), {53.f, 4.f, 5.f});
}

// The first frame of a press gives both OnStartMove and an OnMove of zero, since the manager
// raises its down and touch events together. The second frame moves by (10, -10), scaled by 3 to
// (30, -30). The release gives OnEndMove at the unscaled pixel position, with no further OnMove
// for the last ten pixels.
TEST_F(TouchControllerTest, TheReceiversGetEveryStepOfAPress)
{
    auto& drag = m_Rig.MakeControlled<PositionController, RecordingPosition>(Type::SCREEN, {}, 3.f);
    auto& swipe = m_Rig.MakeControlled<SwipeController, RecordingSwipe>(Type::SCREEN, {}, 3.f);
    auto& tap = m_Rig.MakeControlled<TapController, RecordingTap>(Type::SCREEN);
    m_Rig.Press({100.f, 200.f});
    m_Rig.Move({110.f, 190.f});
    m_Rig.Release({120.f, 180.f});

    ExpectCalls(drag.GetComponent<RecordingPosition>()->m_Calls, {{"OnStartMove", {100.f, 200.f, 0.f}},
                                                                  {"OnMove", {0.f, 0.f, 0.f}},
                                                                  {"OnMove", {30.f, -30.f, 0.f}},
                                                                  {"OnEndMove", {120.f, 180.f, 0.f}}});
    ExpectCalls(swipe.GetComponent<RecordingSwipe>()->m_Calls, {{"OnStartMove", {100.f, 0.f, 0.f}},
                                                                {"OnMove", {0.f, 0.f, 0.f}},
                                                                {"OnMove", {30.f, 0.f, 0.f}},
                                                                {"OnEndMove", {120.f, 0.f, 0.f}}});
    // A tap is reported as the press begins, and only then.
    ExpectCalls(tap.GetComponent<RecordingTap>()->m_Calls, {{"OnTap", {100.f, 200.f, 0.f}}});
}

// The point where the press begins decides for the whole press: moving off the button and
// releasing elsewhere still reaches no controller. The tap's receiver would have moved its object,
// and the drag's would have recorded a call.
TEST_F(TouchControllerTest, APressOnAButtonReachesNoController)
{
    auto& tap = m_Rig.MakeControlled<TapController, Player_Tap>(Type::SCREEN, {3.f, 4.f, 5.f});
    auto& drag = m_Rig.MakeControlled<PositionController, RecordingPosition>(Type::SCREEN);
    m_Rig.Press(TouchRig::c_ButtonPoint);
    m_Rig.Move({100.f, 100.f});
    m_Rig.Release({100.f, 100.f});
    ExpectNear(tap.GetPosition(), {3.f, 4.f, 5.f});
    EXPECT_TRUE(drag.GetComponent<RecordingPosition>()->m_Calls.empty());
}

// ---- world positions, through the main camera

struct DepthCase
{
    const char* m_Name;
    Vec3 m_CameraPosition;
    Vec3 m_CameraAngles;
    Vec3 m_Object;
    float m_Depth;
};

std::ostream& operator<<(std::ostream& _Out, const DepthCase& _Case)
{
    return _Out << _Case.m_Name;
}

class TouchDepthTest : public testing::TestWithParam<DepthCase>
{
protected:
    TouchRig m_Rig;
};

// The depth is measured along the direction the camera faces, not as the straight distance to the
// object, and it is positive on either side of the camera. It is read without any press.
TEST_P(TouchDepthTest, TheDepthIsTheDistanceAlongTheViewAxis)
{
    const DepthCase& c = GetParam();
    // The camera is posed before the object is built, so the pose is in place whenever the
    // controller works out its depth.
    m_Rig.m_Camera->GetEntity().SetPosition(c.m_CameraPosition);
    m_Rig.m_Camera->GetEntity().SetEulerAngles(c.m_CameraAngles);
    engine::Entity& object = m_Rig.MakeControlled<TapController, Player_Tap>(Type::WORLD, c.m_Object);
    EXPECT_NEAR(object.GetComponent<TapController>()->GetDepth(), c.m_Depth, 1e-4f);
}

// In TurnedTowardsX the camera at x = 1 faces +X, so only x counts: 8 - 1 = 7. In
// LookingDownOnTheFloor the view direction is (0, -0.707, 0.707) and the object lies at (5, -10,
// 10) from the camera, which gives 7.07 + 7.07 = 14.14, and the 5 sideways adds nothing. Behind
// gives 4 for an object at z = -4.
INSTANTIATE_TEST_SUITE_P(
    Cameras, TouchDepthTest,
    testing::Values(DepthCase{"Ahead", {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, {2.f, -3.f, 10.f}, 10.f},
                    DepthCase{"Behind", {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, {1.f, 2.f, -4.f}, 4.f},
                    DepthCase{"TurnedTowardsX", {1.f, 0.f, 0.f}, {0.f, 90.f, 0.f}, {8.f, 3.f, 2.f}, 7.f},
                    DepthCase{"LookingDownOnTheFloor",
                              {0.f, 10.f, -10.f},
                              {45.f, 0.f, 0.f},
                              {5.f, 0.f, 0.f},
                              10.f * std::sqrt(2.f)}),
    [](const testing::TestParamInfo<DepthCase>& _Info) { return std::string(_Info.param.m_Name); });

TEST_F(TouchControllerTest, WithoutAMainCameraTheDepthIsZeroAndNoWorldTapIsReported)
{
    // The camera stays in the scene, but without the tag it no longer counts as the main one. This
    // must come before the controller is built, so that it never has a main camera to use.
    m_Rig.m_Camera->GetEntity().SetTag("Untagged");
    auto& tap = m_Rig.MakeControlled<TapController, RecordingTap>(Type::WORLD, {0.f, 0.f, 10.f});
    EXPECT_EQ(tap.GetComponent<TapController>()->GetDepth(), 0.f);
    // The middle of the screen is clear of the button, so the missing call comes from the missing
    // camera and not from the interface.
    m_Rig.Press({540.f, 960.f});
    EXPECT_TRUE(tap.GetComponent<RecordingTap>()->m_Calls.empty());
}

// A press in pixels and the world point at depth 10 where it should put the object.
struct WorldTapCase
{
    const char* m_Name;
    Vec2 m_Pixels;
    Vec3 m_World;
};

std::ostream& operator<<(std::ostream& _Out, const WorldTapCase& _Case)
{
    return _Out << _Case.m_Name;
}

class TouchWorldTapTest : public testing::TestWithParam<WorldTapCase>
{
protected:
    TouchRig m_Rig;
};

// The camera sits at the origin looking along +Z; the object is 10 units ahead.
TEST_P(TouchWorldTapTest, ATapPutsTheObjectOnTheScreenPointAtItsDepth)
{
    const WorldTapCase& c = GetParam();
    // The object starts off the axis at (1, 1), yet only its depth of 10 enters the expected
    // points.
    engine::Entity& object = m_Rig.MakeControlled<TapController, Player_Tap>(Type::WORLD, {1.f, 1.f, 10.f});
    m_Rig.Press(c.m_Pixels);
    ExpectNear(object.GetPosition(), c.m_World);
}

// At depth 10 the half height is about 5.77 and the half width about 3.25, which gives the two
// corners. In QuarterWayUp, 480 of 1920 pixels lies halfway between the bottom edge and the
// centre, hence minus half of the half height, about -2.89.
INSTANTIATE_TEST_SUITE_P(
    Points, TouchWorldTapTest,
    testing::Values(
        WorldTapCase{"Centre", {540.f, 960.f}, {0.f, 0.f, 10.f}},
        WorldTapCase{
            "TopRight", {1080.f, 1920.f}, {10.f * c_HalfHeight * c_Aspect, 10.f * c_HalfHeight, 10.f}},
        WorldTapCase{"BottomLeft", {0.f, 0.f}, {-10.f * c_HalfHeight * c_Aspect, -10.f * c_HalfHeight, 10.f}},
        WorldTapCase{"QuarterWayUp", {540.f, 480.f}, {0.f, -5.f * c_HalfHeight, 10.f}}),
    [](const testing::TestParamInfo<WorldTapCase>& _Info) { return std::string(_Info.param.m_Name); });

// Seen from above at 45 degrees, the middle of the screen is the floor point the camera looks at.
TEST_F(TouchControllerTest, AWorldTapThroughAMovedAndTurnedCamera)
{
    m_Rig.m_Camera->GetEntity().SetPosition({0.f, 10.f, -10.f});
    m_Rig.m_Camera->GetEntity().SetEulerAngles({45.f, 0.f, 0.f});
    // The object's depth is 14.14, as its x of 2 lies across the view axis. Going that far along
    // the axis from (0, 10, -10) ends at the origin, so the tap also takes x from 2 to 0.
    engine::Entity& object = m_Rig.MakeControlled<TapController, Player_Tap>(Type::WORLD, {2.f, 0.f, 0.f});
    m_Rig.Press({540.f, 960.f});
    ExpectNear(object.GetPosition(), {0.f, 0.f, 0.f});
}

// Drags and swipes of WORLD type report world units, so the object keeps up with the finger at its
// own depth when the sensitivity is 1.
TEST_F(TouchControllerTest, WorldDragsMoveByTheWorldDistanceAtTheObjectsDepth)
{
    engine::Entity& dragged =
        m_Rig.MakeControlled<PositionController, Player_Position>(Type::WORLD, {0.f, 0.f, 10.f});
    engine::Entity& swiped =
        m_Rig.MakeControlled<SwipeController, Player_Swipe>(Type::WORLD, {0.f, 2.f, 10.f}, 2.f);
    // The press is at the middle of the screen, which at depth 10 is where the dragged object
    // already stands, so the press alone changes nothing.
    m_Rig.Press({540.f, 960.f});
    ExpectNear(dragged.GetPosition(), {0.f, 0.f, 10.f});
    // A tenth of the screen's width to the right, and some way up.
    m_Rig.Move({648.f, 1152.f});
    // The move is 648 - 540 = 108 of 1080 pixels across and 1152 - 960 = 192 of 1920 up. The view
    // at depth 10 is about 6.50 wide and 11.55 high, so a tenth is about 0.65 and 1.15.
    const float tenthOfTheWidth = 2.f * 10.f * c_HalfHeight * c_Aspect / 10.f;
    const float tenthOfTheHeight = 2.f * 10.f * c_HalfHeight / 10.f;
    ExpectNear(dragged.GetPosition(), {tenthOfTheWidth, tenthOfTheHeight, 10.f}, "dragged");
    // The swipe doubles the sideways distance through its sensitivity of 2 and keeps its own y of
    // 2 despite the upward move.
    ExpectNear(swiped.GetPosition(), {2.f * tenthOfTheWidth, 2.f, 10.f}, "swiped");
}

// ---- an unknown position type reports nothing new

TEST_F(TouchControllerTest, AnUnknownPositionTypeReportsNoPosition)
{
    // With a value that matches no position type, the tap stays silent, while the drag and swipe
    // receivers still get their full sequence of calls, with zero in each.
    const auto unknown = static_cast<Type>(7);
    auto& tap = m_Rig.MakeControlled<TapController, RecordingTap>(unknown);
    auto& drag = m_Rig.MakeControlled<PositionController, RecordingPosition>(unknown);
    auto& swipe = m_Rig.MakeControlled<SwipeController, RecordingSwipe>(unknown);
    m_Rig.Press({100.f, 200.f});
    m_Rig.Move({300.f, 400.f});
    m_Rig.Release({500.f, 600.f});
    EXPECT_TRUE(tap.GetComponent<RecordingTap>()->m_Calls.empty());
    // Only m_Value is used below; the name is left empty and is not compared.
    const ReceiverCall zero{"", {0.f, 0.f, 0.f}};
    ExpectCalls(drag.GetComponent<RecordingPosition>()->m_Calls, {{"OnStartMove", zero.m_Value},
                                                                  {"OnMove", zero.m_Value},
                                                                  {"OnMove", zero.m_Value},
                                                                  {"OnEndMove", zero.m_Value}});
    ExpectCalls(swipe.GetComponent<RecordingSwipe>()->m_Calls, {{"OnStartMove", zero.m_Value},
                                                                {"OnMove", zero.m_Value},
                                                                {"OnMove", zero.m_Value},
                                                                {"OnEndMove", zero.m_Value}});
}

// ---- controllers listen for as long as they exist

TEST_F(TouchControllerTest, ADestroyedControllerLeavesTheEventsAndTheOthersCarryOn)
{
    auto& gone = m_Rig.MakeControlled<TapController, Player_Tap>(Type::SCREEN);
    auto& kept = m_Rig.MakeControlled<TapController, Player_Tap>(Type::SCREEN);
    // The first controller goes while the second still listens to the same events. The tap that
    // follows must skip the destroyed one and still reach the other.
    gone.Destroy();
    m_Rig.Tap({10.f, 20.f});
    ExpectNear(kept.GetPosition(), {10.f, 20.f, 0.f});

    // Once the last controller is gone, all three events must be without subscribers. This holds
    // only because nothing else in the rig subscribes to them. The tap runs two more frames before
    // the check.
    kept.Destroy();
    m_Rig.Tap({30.f, 40.f});
    EXPECT_FALSE(m_Rig.m_Manager->OnTouchDown.HasSubscribers());
    EXPECT_FALSE(m_Rig.m_Manager->OnTouch.HasSubscribers());
    EXPECT_FALSE(m_Rig.m_Manager->OnTouchUp.HasSubscribers());
}

// A controller with no receiver on its object still listens, and harms nothing.
TEST_F(TouchControllerTest, AControllerWithoutAReceiverIsHarmless)
{
    // This object gets a controller and no receiver. It hears the same press, move and release as
    // the tap object, whose position then shows that the events still got through.
    m_Rig.m_Scene.CreateEntity("Lonely").AddComponent<PositionController>();
    auto& tap = m_Rig.MakeControlled<TapController, Player_Tap>(Type::SCREEN);
    m_Rig.Press({10.f, 20.f});
    m_Rig.Move({15.f, 20.f});
    m_Rig.Release({15.f, 20.f});
    ExpectNear(tap.GetPosition(), {10.f, 20.f, 0.f});
}

} // namespace
