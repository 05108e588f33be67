/*
 * Feeds scripted pointer and key events into an input object and checks what a game frame would
 * then see. A script is filled either by parsing text with one JSON object per line or by adding
 * events in code, and Step then plays it up to a given time and samples the input. The same script
 * and input pass through successive steps, so a test's expectations depend on the frames before
 * them. The last test covers rejected text, where the error message matters as much as the
 * refusal.
 */
#include "engine/input/InputScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Input;
using engine::InputScript;
using engine::Key;
using engine::Vec2;

namespace
{

constexpr double c_Frame = 1.0 / 60.0;

// What a frame of the game sees once the script has fed its events and the input is sampled.
struct Frame
{
    bool m_Down;
    bool m_Held;
    bool m_Up;
    Vec2 m_Pointer;
    bool m_Space;
    bool m_U;
};

// _Time is the absolute time on the script's timeline, not the time since the last frame, so
// successive calls pass growing values.
Frame Step(InputScript& _Script, Input& _Input, double _Time)
{
    // Events go in before the sample; the other way round, they would show up one frame late.
    _Script.Apply(_Input, _Time);
    _Input.Sample();
    return {_Input.GetPrimaryDown(),     _Input.GetPrimary(),           _Input.GetPrimaryUp(),
            _Input.GetPointerPosition(), _Input.GetKeyDown(Key::SPACE), _Input.GetKeyDown(Key::U)};
}

TEST(InputScriptTest, EventsReplayInTimeOrderOnTheFrameTheirTimeComes)
{
    InputScript script;
    std::string error;
    // Written out of order on purpose: the timeline sorts them.
    ASSERT_TRUE(script.Parse("{\"t\": 0.05, \"pointer\": \"move\", \"x\": 30, \"y\": 40}\n"
                             "{\"t\": 0.0, \"pointer\": \"down\", \"x\": 10, \"y\": 20}\n"
                             "\n"
                             "{\"t\": 0.1, \"pointer\": \"up\", \"x\": 50, \"y\": 60}\n"
                             "{\"t\": 0.12, \"key\": \"U\"}\n",
                             error))
        << error;
    // Five lines give four events, because the blank one is skipped without an error.
    ASSERT_EQ(script.GetEvents().size(), 4u);
    Input input;

    Frame frame = Step(script, input, 0.0);
    EXPECT_TRUE(frame.m_Down && frame.m_Held && !frame.m_Up);
    EXPECT_EQ(frame.m_Pointer, Vec2(10.f, 20.f));
    // 0.05 is not due at 2/60 s, and is at 3/60 s.
    frame = Step(script, input, 2 * c_Frame);
    EXPECT_TRUE(!frame.m_Down && frame.m_Held);
    EXPECT_EQ(frame.m_Pointer, Vec2(10.f, 20.f));
    frame = Step(script, input, 3 * c_Frame);
    EXPECT_EQ(frame.m_Pointer, Vec2(30.f, 40.f));
    // At 6/60 = 0.1 s the release is due but the key at 0.12 is not, so the script still has an
    // event left. The key arrives by 8/60, about 0.133 s.
    frame = Step(script, input, 6 * c_Frame);
    EXPECT_TRUE(!frame.m_Held && frame.m_Up && !frame.m_U);
    EXPECT_EQ(frame.m_Pointer, Vec2(50.f, 60.f));
    EXPECT_FALSE(script.IsDone());
    frame = Step(script, input, 8 * c_Frame);
    EXPECT_TRUE(frame.m_U && !frame.m_Space && !frame.m_Up);
    EXPECT_TRUE(script.IsDone());
    // Nothing is fed twice.
    frame = Step(script, input, 100.0);
    EXPECT_FALSE(frame.m_Down || frame.m_Held || frame.m_Up || frame.m_U);
}

TEST(InputScriptTest, EventsAtTheSameTimeKeepTheOrderTheyWereWrittenIn)
{
    InputScript script;
    script.AddPointer(0.5, InputScript::Kind::POINTER_MOVE, {1.f, 1.f});
    script.AddPointer(0.5, InputScript::Kind::POINTER_MOVE, {2.f, 2.f});
    script.AddKey(0.5, Key::SPACE);
    script.AddPointer(0.5, InputScript::Kind::POINTER_MOVE, {3.f, 3.f});
    // Added last but due first, so it has to be sorted ahead of the others while the four at 0.5
    // keep their relative order. An unstable sort could leave the pointer at 1 or 2 instead of 3.
    script.AddPointer(0.2, InputScript::Kind::POINTER_MOVE, {9.f, 9.f});
    Input input;
    Frame frame = Step(script, input, 0.3);
    EXPECT_EQ(frame.m_Pointer, Vec2(9.f, 9.f));
    frame = Step(script, input, 0.5);
    EXPECT_EQ(frame.m_Pointer, Vec2(3.f, 3.f)) << "the last one written wins";
    EXPECT_TRUE(frame.m_Space);
}

TEST(InputScriptTest, ADownAndUpBetweenTwoFramesStillShowAsATap)
{
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("{\"t\": 0.02, \"pointer\": \"down\", \"x\": 540, \"y\": 400}\n"
                             "{\"t\": 0.03, \"pointer\": \"up\", \"x\": 540, \"y\": 400}\n",
                             error))
        << error;
    Input input;
    // One frame is about 0.0167 s, just short of the press at 0.02. Two frames, about 0.0333 s,
    // take in both the press and the release at 0.03.
    Frame frame = Step(script, input, c_Frame);
    EXPECT_FALSE(frame.m_Down || frame.m_Up);
    frame = Step(script, input, 2 * c_Frame);
    // Both edges are reported from the one sample, while held is already false because the release
    // came last.
    EXPECT_TRUE(frame.m_Down && frame.m_Up && !frame.m_Held);
    EXPECT_EQ(frame.m_Pointer, Vec2(540.f, 400.f));
    // The edges last for a single sample, so the tap is gone a frame later.
    frame = Step(script, input, 3 * c_Frame);
    EXPECT_FALSE(frame.m_Down || frame.m_Up || frame.m_Held);
}

TEST(InputScriptTest, ABadLineNamesItsNumberAndWhatWasExpectedAndAddsNothing)
{
    struct BadCase
    {
        std::string m_Line;
        std::string m_Expected;
    };
    const std::vector<BadCase> cases = {
        {"{\"t\": 1.0, \"pointer\": \"down\", \"x\": 5", "line 2: expected one JSON object"},
        {"[1, 2]", "line 2: expected one JSON object"},
        {"{\"pointer\": \"down\", \"x\": 5, \"y\": 6}", "line 2: expected \"t\""},
        {"{\"t\": \"soon\", \"key\": \"U\"}", "line 2: expected \"t\""},
        {"{\"t\": -1, \"key\": \"U\"}", "line 2: expected \"t\""},
        {"{\"t\": 1.0}", "line 2: expected either \"pointer\" or \"key\""},
        {"{\"t\": 1.0, \"key\": \"U\", \"pointer\": \"up\", \"x\": 1, \"y\": 1}",
         "line 2: expected either \"pointer\" or \"key\""},
        {"{\"t\": 1.0, \"pointer\": \"drag\", \"x\": 1, \"y\": 1}", "line 2: expected \"pointer\": \"down\""},
        {"{\"t\": 1.0, \"pointer\": \"down\", \"x\": 1}", "line 2: expected \"x\" and \"y\""},
        {"{\"t\": 1.0, \"pointer\": \"down\", \"x\": \"1\", \"y\": 1}", "line 2: expected \"x\" and \"y\""},
        {"{\"t\": 1.0, \"key\": \"Escape\"}", "line 2: expected \"key\": \"Space\" or \"U\""},
    };
    for (const BadCase& each : cases)
    {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.Parse("{\"t\": 0.0, \"key\": \"Space\"}\n" + each.m_Line + "\n", error))
            << each.m_Line;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. The message may go on after the expected text.
        EXPECT_EQ(error.rfind(each.m_Expected, 0), 0u) << each.m_Line << " gave: " << error;
        EXPECT_TRUE(script.GetEvents().empty()) << each.m_Line;
    }
}

} // namespace
