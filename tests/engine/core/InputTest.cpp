/*
 * Pins down how input events turn into per-frame state. Presses, releases and pointer moves may
 * arrive at any point between frames, and the down, held, up and key queries show them after the
 * next Sample(), so each test feeds events, samples, then reads. State() folds the three
 * primary-pointer queries into one string, so a frame is compared whole, including the flags that
 * must be absent.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Input;
using engine::Key;
using engine::Vec2;

namespace
{

// "down", "held", "up" as the game sees them this frame.
std::string State(const Input& _Input)
{
    // Every word keeps its trailing space, so expectations must too; an empty string means that
    // none of the three flags is set.
    std::string state;
    if (_Input.GetPrimaryDown())
        state += "down ";
    if (_Input.GetPrimary())
        state += "held ";
    if (_Input.GetPrimaryUp())
        state += "up ";
    return state;
}

TEST(InputTest, APressIsDownForOneFrameHeldUntilReleasedThenUpForOneFrame)
{
    Input input;
    std::vector<std::string> frames;
    input.PressPrimary({1.f, 2.f});
    input.Sample();
    frames.push_back(State(input));
    input.MovePointer({3.f, 4.f});
    input.Sample();
    frames.push_back(State(input));
    input.ReleasePrimary({5.f, 6.f});
    input.Sample();
    frames.push_back(State(input));
    input.Sample();
    frames.push_back(State(input));
    EXPECT_EQ(frames, (std::vector<std::string>{"down held ", "held ", "up ", ""}));
    // The release carries a position of its own, so (5, 6) replaces the (3, 4) of the move and
    // outlasts the idle fourth frame.
    EXPECT_EQ(input.GetPointerPosition(), Vec2(5.f, 6.f));
}

TEST(InputTest, ATapBetweenTwoFramesShowsItsDownAndUpInOneFrame)
{
    Input input;
    input.PressPrimary({10.f, 10.f});
    input.ReleasePrimary({10.f, 12.f});
    EXPECT_EQ(State(input), ""); // nothing shows before the frame samples it
    input.Sample();
    // No "held": the pointer is already up when the frame samples, yet both edges are kept.
    EXPECT_EQ(State(input), "down up ");
    EXPECT_EQ(input.GetPointerPosition(), Vec2(10.f, 12.f));
    input.Sample();
    EXPECT_EQ(State(input), "");
}

TEST(InputTest, KeysAreDownForTheFrameAfterTheirPress)
{
    Input input;
    input.PressKey(Key::U);
    EXPECT_FALSE(input.GetKeyDown(Key::U));
    input.Sample();
    EXPECT_TRUE(input.GetKeyDown(Key::U));
    EXPECT_FALSE(input.GetKeyDown(Key::SPACE));
    input.Sample();
    EXPECT_FALSE(input.GetKeyDown(Key::U));
}

TEST(InputTest, DevelopmentKeysAreOnUntilTurnedOffAndThenPressesAreDropped)
{
    Input input;
    EXPECT_TRUE(input.HasDevelopmentKeys());
    input.SetDevelopmentKeys(false);
    for (Key key : {Key::SPACE, Key::U})
        input.PressKey(key);
    input.Sample();
    EXPECT_FALSE(input.GetKeyDown(Key::SPACE));
    EXPECT_FALSE(input.GetKeyDown(Key::U));

    input.SetDevelopmentKeys(true);
    input.PressKey(Key::SPACE);
    input.Sample();
    EXPECT_TRUE(input.GetKeyDown(Key::SPACE));
}

} // namespace
