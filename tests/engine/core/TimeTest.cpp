/*
 * Checks how frame durations become game time and a number of fixed steps. BeginFrame() returns
 * the steps due and carries the remainder into the next frame; the caller then runs each one after
 * BeginFixedStep() and closes them with EndFixedSteps(), which brings the frame's own delta back.
 * Time scale, the cap on steps per frame and Reset() are checked against the same clock.
 */
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Time;

namespace
{

std::vector<int> StepsPerFrame(Time& _Time, const std::vector<float>& _Frames)
{
    std::vector<int> steps;
    for (float dt : _Frames)
        steps.push_back(_Time.BeginFrame(dt));
    return steps;
}

struct StepCase
{
    const char* m_Name;
    std::vector<float> m_Frames;
    std::vector<int> m_Steps;
};

class FixedSteps : public testing::TestWithParam<StepCase>
{
};

TEST_P(FixedSteps, AreCountedFromTheFramesAndCarryTheRest)
{
    Time time;
    EXPECT_EQ(StepsPerFrame(time, GetParam().m_Frames), GetParam().m_Steps);
}

// With a step of 0.02, a frame of 0.05 gives 2 steps and leaves 0.01; the next one makes 0.06 and
// gives 3. At sixty hertz the first frame, about 0.0167, is too short for a step, and the second
// brings the sum to about 0.033.
INSTANTIATE_TEST_SUITE_P(
    TimeTest, FixedSteps,
    testing::Values(StepCase{"ExactlyOneStep", {0.02f, 0.02f, 0.02f}, {1, 1, 1}},
                    StepCase{"TwoAndAHalfSteps", {0.05f, 0.05f}, {2, 3}},
                    StepCase{"ShortFramesAddUp", {0.01f, 0.01f, 0.01f, 0.01f}, {0, 1, 0, 1}},
                    StepCase{"SixtyHertz", {1.f / 60.f, 1.f / 60.f, 1.f / 60.f, 1.f / 60.f}, {0, 1, 1, 1}},
                    StepCase{"ZeroAndNegativeFrames", {0.f, -1.f, 0.02f}, {0, 0, 1}}),
    [](const testing::TestParamInfo<StepCase>& _Info) { return std::string(_Info.param.m_Name); });

TEST(TimeTest, ALongFrameHoldsABoundedNumberOfSteps)
{
    Time time;
    EXPECT_EQ(time.BeginFrame(2.f), Time::c_MaxFixedStepsPerFrame);
    // The backlog is dropped rather than paid over the following frames.
    int later = 0;
    // These frames are worth ten steps on their own; one more is allowed for a remainder left by
    // the long frame.
    for (int i = 0; i < 10; ++i)
        later += time.BeginFrame(0.02f);
    EXPECT_LE(later, 11);
}

TEST(TimeTest, FixedStepsAndGameTimeDoNotDriftApart)
{
    Time time;
    long steps = 0;
    // 3600 frames of 1/60 make 60 seconds, which is 3000 steps of 0.02.
    for (int i = 0; i < 60 * 60; ++i)
        steps += time.BeginFrame(1.f / 60.f);
    EXPECT_NEAR(time.GetTimeExact(), 60.0, 1e-3);
    EXPECT_NEAR(static_cast<double>(steps), 3000.0, 1.0);
    EXPECT_EQ(time.GetFrameCount(), 3600);
}

TEST(TimeTest, GameTimeAddsUpExactlyForRepresentableFrames)
{
    Time time;
    // 0.125 is a power of two, so each sum is exact in binary and the results can be compared
    // without a tolerance.
    for (int i = 0; i < 1000; ++i)
        time.BeginFrame(0.125f);
    EXPECT_EQ(time.GetTimeExact(), 125.0);
    EXPECT_EQ(time.GetTime(), 125.f);
    EXPECT_EQ(time.GetDeltaTime(), 0.125f);
}

TEST(TimeTest, DeltaTimeIsTheFixedStepInsideFixedSteps)
{
    Time time;
    const int steps = time.BeginFrame(0.05f);
    ASSERT_EQ(steps, 2);
    for (int i = 0; i < steps; ++i)
    {
        time.BeginFixedStep();
        EXPECT_FLOAT_EQ(time.GetDeltaTime(), 0.02f);
    }
    EXPECT_FLOAT_EQ(time.GetFixedTime(), 0.04f);
    time.EndFixedSteps();
    EXPECT_FLOAT_EQ(time.GetDeltaTime(), 0.05f);
}

TEST(TimeTest, TimeScaleSlowsOrPausesGameTime)
{
    Time time;
    time.SetTimeScale(0.5f);
    // 0.08 at half speed is 0.04 of game time, hence two steps.
    EXPECT_EQ(time.BeginFrame(0.08f), 2);
    EXPECT_FLOAT_EQ(time.GetDeltaTime(), 0.04f);
    EXPECT_FLOAT_EQ(time.GetTime(), 0.04f);

    time.SetTimeScale(0.f);
    EXPECT_EQ(time.BeginFrame(1.f), 0);
    EXPECT_FLOAT_EQ(time.GetTime(), 0.04f);
    EXPECT_EQ(time.GetFrameCount(), 2); // frames still count while paused

    // A negative scale is held at zero, so game time cannot run backwards.
    time.SetTimeScale(-3.f);
    EXPECT_EQ(time.GetTimeScale(), 0.f);
}

TEST(TimeTest, ResetStartsTheClockOver)
{
    Time time;
    time.SetTimeScale(2.f);
    // Doubled to 0.6 of game time, far more than one step, so there is a clock, a count and a
    // scale to clear.
    time.BeginFrame(0.3f);
    time.Reset();
    EXPECT_EQ(time.GetTimeExact(), 0.0);
    EXPECT_EQ(time.GetFrameCount(), 0);
    EXPECT_EQ(time.GetTimeScale(), 1.f);
    EXPECT_EQ(time.BeginFrame(0.01f), 0); // no leftover steps either
}

} // namespace
