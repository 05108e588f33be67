/*
 * Checks which events InputManager raises for a given run of input, and in what order. The fixture
 * subscribes to the three touch events and notes their names, and During returns the names caused
 * by one step. The tests cover ordinary presses, presses that begin on the interface, input that
 * falls between two frames, switching input off and the direct triggers.
 */
#include "TouchRig.h"

#include "engine/ui/UIGroup.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{

using bagcheck_test::TouchRig;
using engine::Vec2;
using Names = std::vector<std::string>;

// Records the manager's three events, frame by frame.
class TouchEventsTest : public testing::Test
{
protected:
    // The rig is already built when this body runs, so the manager exists. The handlers keep a
    // pointer to the fixture, which also holds the rig and its manager.
    TouchEventsTest()
    {
        m_Rig.m_Manager->OnTouchDown.Subscribe([this] { m_Events.push_back("OnTouchDown"); });
        m_Rig.m_Manager->OnTouch.Subscribe([this] { m_Events.push_back("OnTouch"); });
        m_Rig.m_Manager->OnTouchUp.Subscribe([this] { m_Events.push_back("OnTouchUp"); });
    }

    // The events raised by one step of input.
    template <class F> Names During(F&& _Step)
    {
        // Clearing first keeps the events of earlier steps out of the result, so each expectation
        // names only what this step raised.
        m_Events.clear();
        _Step();
        return m_Events;
    }
    // Press, Move and Release run one frame each and return the events of that frame.
    Names Press(Vec2 _At)
    {
        return During([&] { m_Rig.Press(_At); });
    }
    Names Move(Vec2 _To)
    {
        return During([&] { m_Rig.Move(_To); });
    }
    Names Release(Vec2 _At)
    {
        return During([&] { m_Rig.Release(_At); });
    }

    TouchRig m_Rig;
    Names m_Events;
};

// The second Move goes to the same point and still raises OnTouch: the event marks a held frame,
// not a movement. After the release, moving the pointer raises nothing.
TEST_F(TouchEventsTest, APressRaisesDownAndTouchThenTouchEachFrameThenUp)
{
    EXPECT_EQ(Press({100.f, 100.f}), (Names{"OnTouchDown", "OnTouch"}));
    EXPECT_TRUE(m_Rig.m_Manager->IsTouching());
    EXPECT_EQ(Move({120.f, 100.f}), (Names{"OnTouch"}));
    EXPECT_EQ(Move({120.f, 100.f}), (Names{"OnTouch"}));
    EXPECT_EQ(Release({130.f, 100.f}), (Names{"OnTouchUp"}));
    EXPECT_FALSE(m_Rig.m_Manager->IsTouching());
    EXPECT_EQ(Move({140.f, 100.f}), Names{});
}

// Only where the press begins counts: a drag that ends on the button still ends normally.
TEST_F(TouchEventsTest, APressDraggedOntoAButtonKeepsItsEvents)
{
    Press({100.f, 100.f});
    EXPECT_EQ(Move(TouchRig::c_ButtonPoint), (Names{"OnTouch"}));
    EXPECT_EQ(Release(TouchRig::c_ButtonPoint), (Names{"OnTouchUp"}));
}

// The whole press is swallowed, so listeners never see an OnTouchUp without its OnTouchDown, even
// when the finger has left the button by then.
TEST_F(TouchEventsTest, APressThatBeginsOnAButtonRaisesNothingEvenWhenItEnds)
{
    EXPECT_EQ(Press(TouchRig::c_ButtonPoint), Names{});
    EXPECT_FALSE(m_Rig.m_Manager->IsTouching());
    EXPECT_EQ(Move({100.f, 100.f}), Names{});
    EXPECT_EQ(Release({100.f, 100.f}), Names{});
    // The next press elsewhere is a press like any other.
    EXPECT_EQ(Press({100.f, 100.f}), (Names{"OnTouchDown", "OnTouch"}));
}

// An element of a faded-out screen takes no input, so a press on it is the player's.
TEST_F(TouchEventsTest, APressOnAFadedOutElementIsNotOnTheInterface)
{
    // The path follows the rig's hierarchy, the canvas entity UI with its child Button.
    engine::Entity& button = *m_Rig.m_Scene.Find("UI/Button");
    auto& group = button.AddComponent<engine::UIGroup>();
    group.m_Alpha = 0.f;
    group.m_BlocksInput = false;
    EXPECT_EQ(Press(TouchRig::c_ButtonPoint), (Names{"OnTouchDown", "OnTouch"}));
}

// OnTouch is missing because the finger is already up when the frame runs. The rig's Press and
// Release would each run a frame, so the input is fed directly and followed by a single Tick.
TEST_F(TouchEventsTest, APressAndReleaseBetweenTwoFramesRaisesDownThenUp)
{
    const Names events = During(
        [&]
        {
            m_Rig.m_Scene.GetInput().PressPrimary({100.f, 100.f});
            m_Rig.m_Scene.GetInput().ReleasePrimary({100.f, 100.f});
            m_Rig.m_Scene.Tick(TouchRig::c_Frame);
        });
    EXPECT_EQ(events, (Names{"OnTouchDown", "OnTouchUp"}));
    EXPECT_FALSE(m_Rig.m_Manager->IsTouching());
}

// While input is disabled, touchPosition keeps the last value from before, here (300, 400),
// whatever the pointer does.
TEST_F(TouchEventsTest, WithInputDisabledNothingIsRaisedAndThePositionStays)
{
    m_Rig.Move({300.f, 400.f});
    EXPECT_EQ(m_Rig.m_Manager->touchPosition(), engine::Vec3(300.f, 400.f, 0.f));

    m_Rig.m_Manager->EnableInputs(false);
    EXPECT_EQ(Press({500.f, 600.f}), Names{});
    EXPECT_EQ(Move({510.f, 600.f}), Names{});
    EXPECT_EQ(m_Rig.m_Manager->touchPosition(), engine::Vec3(300.f, 400.f, 0.f));
    EXPECT_EQ(Release({520.f, 600.f}), Names{});
    EXPECT_EQ(m_Rig.m_Manager->touchPosition(), engine::Vec3(300.f, 400.f, 0.f));

    // A written position is what a disabled manager gives.
    m_Rig.m_Manager->touchPosition(engine::Vec3(7.f, 8.f, 0.f));
    EXPECT_EQ(m_Rig.m_Manager->touchPosition(), engine::Vec3(7.f, 8.f, 0.f));

    // Enabling brings the real pointer back without waiting for a frame: the position is where the
    // last release took place, (520, 600), and the written (7, 8) is gone.
    m_Rig.m_Manager->EnableInputs(true);
    EXPECT_EQ(m_Rig.m_Manager->touchPosition(), engine::Vec3(520.f, 600.f, 0.f));
    EXPECT_EQ(Press({100.f, 100.f}), (Names{"OnTouchDown", "OnTouch"}));
}

// Disabled in the middle of a press: the held frames and the release raise nothing.
TEST_F(TouchEventsTest, DisablingDuringAPressSilencesItsRest)
{
    // The press has already raised its OnTouchDown, so listeners are left without a matching
    // OnTouchUp.
    Press({100.f, 100.f});
    m_Rig.m_Manager->EnableInputs(false);
    EXPECT_EQ(Move({110.f, 100.f}), Names{});
    EXPECT_EQ(Release({110.f, 100.f}), Names{});
}

// The triggers raise events without input and without a frame. TriggerTouchDown and TriggerTouchUp
// also switch IsTouching on and off, while TriggerTouch raises its event even when no touch has
// begun.
TEST_F(TouchEventsTest, TheTriggersRaiseTheirEventsDirectly)
{
    EXPECT_EQ(During([&] { m_Rig.m_Manager->TriggerTouch(); }), (Names{"OnTouch"}));
    EXPECT_EQ(During([&] { m_Rig.m_Manager->TriggerTouchDown(); }), (Names{"OnTouchDown"}));
    EXPECT_TRUE(m_Rig.m_Manager->IsTouching());
    EXPECT_EQ(During([&] { m_Rig.m_Manager->TriggerTouchUp(); }), (Names{"OnTouchUp"}));
    EXPECT_FALSE(m_Rig.m_Manager->IsTouching());

    // Only the pointer moves onto the button, with nothing pressed. That is enough for
    // TriggerTouchDown to raise nothing and leave IsTouching false.
    m_Rig.m_Scene.GetInput().MovePointer(TouchRig::c_ButtonPoint);
    m_Rig.m_Scene.Tick(TouchRig::c_Frame);
    EXPECT_TRUE(m_Rig.m_Manager->IsPointerOverUIObject());
    EXPECT_EQ(During([&] { m_Rig.m_Manager->TriggerTouchDown(); }), Names{});
    EXPECT_FALSE(m_Rig.m_Manager->IsTouching());
}

} // namespace
