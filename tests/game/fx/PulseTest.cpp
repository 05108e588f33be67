#include "FxTestScene.h"

#include "engine/math/AnimationCurve.h"
#include "game/fx/Pulse.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace
{

using bagcheck_test::ExpectScale;
using bagcheck_test::FxTestScene;
using bagcheck_test::ThreePointCurve;
using engine::AnimationCurve;
using engine::Entity;
using engine::Vec3;

constexpr float c_Frame = 0.25f;

class PulseTest : public FxTestScene
{
protected:
    // A pulse on a fresh object, played after one frame so that the beat's first step, taken at once,
    // already moves by a frame.
    Pulse& PlayAfterOneFrame(AnimationCurve _Curve, float _Duration, float _Dt, float _Factor, float _Delay)
    {
        Entity& object = AddObject();
        Pulse& pulse = object.AddComponent<Pulse>();
        pulse.m_Curve = std::move(_Curve);
        pulse.m_Duration = _Duration;
        pulse.m_ScaleFactor = _Factor;
        pulse.m_Delay = _Delay;
        Tick(_Dt);
        pulse.Play();
        return pulse;
    }

    // The scale of each frame, starting with the one Play sets at once, as multiples of the base.
    void ExpectBeats(Pulse& _Pulse, float _Dt, const std::vector<float>& _Multipliers)
    {
        for (std::size_t frame = 0; frame < _Multipliers.size(); ++frame)
        {
            if (frame > 0)
                Tick(_Dt);
            ExpectScale(_Pulse.GetEntity().GetLocalScale(), c_BaseScale * _Multipliers[frame],
                        "frame " + std::to_string(frame));
        }
    }

    void ExpectStaysAtBase(Pulse& _Pulse, int _Frames)
    {
        for (int frame = 0; frame < _Frames; ++frame)
        {
            Tick(c_Frame);
            ASSERT_EQ(_Pulse.GetEntity().GetLocalScale(), c_BaseScale) << "frame " << frame << " after Stop";
        }
    }
};

// ---- One beat ----

struct BeatCase
{
    const char* m_Name;
    AnimationCurve m_Curve;
    float m_Duration;
    float m_Dt;
    float m_ScaleFactor;
    std::vector<float> m_Multipliers;
};

void PrintTo(const BeatCase& _Case, std::ostream* _Out)
{
    *_Out << _Case.m_Name;
}

class PulseBeat : public PulseTest, public testing::WithParamInterface<BeatCase>
{
};

TEST_P(PulseBeat, ScaleFollowsTheClampedCurve)
{
    const BeatCase& c = GetParam();
    // A long rest, so that the frames shown are those of one beat.
    Pulse& pulse = PlayAfterOneFrame(c.m_Curve, c.m_Duration, c.m_Dt, c.m_ScaleFactor, 100.f);
    ExpectBeats(pulse, c.m_Dt, c.m_Multipliers);
}

INSTANTIATE_TEST_SUITE_P(
    Pulse, PulseBeat,
    testing::Values(BeatCase{"GrowsAndComesBack",
                             ThreePointCurve(0.f, 1.f, 0.f),
                             1.f,
                             0.25f,
                             1.5f,
                             {1.25f, 1.5f, 1.25f, 1.f, 1.f}},
                    BeatCase{"FactorBelowOneShrinks",
                             ThreePointCurve(0.f, 1.f, 0.f),
                             1.f,
                             0.25f,
                             0.5f,
                             {0.75f, 0.5f, 0.75f, 1.f, 1.f}},
                    // -2 + 4t: below 0 in the first half, above 1 at the end; both are clamped.
                    BeatCase{"CurveClampedToZeroOne",
                             AnimationCurve::Linear(0.f, -2.f, 1.f, 2.f),
                             1.f,
                             0.25f,
                             3.f,
                             {1.f, 1.f, 3.f, 3.f}},
                    BeatCase{"DurationSetsTheBeatsLength",
                             ThreePointCurve(0.f, 1.f, 0.f),
                             0.5f,
                             0.125f,
                             2.f,
                             {1.5f, 2.f, 1.5f, 1.f, 1.f}},
                    // A curve that ends high leaves the object at the last scale it set.
                    BeatCase{"LastScaleIsKept",
                             AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f),
                             1.f,
                             0.25f,
                             2.f,
                             {1.25f, 1.5f, 1.75f, 2.f, 2.f, 2.f}}),
    [](const testing::TestParamInfo<BeatCase>& _Info) { return _Info.param.m_Name; });

// ---- The loop: beat, rest, beat ----

struct RestCase
{
    const char* m_Name;
    float m_Delay;
    // The frame (0 = the one Play ran in) at which the second beat shows its first scale.
    std::size_t m_NextBeatFrame;
};

void PrintTo(const RestCase& _Case, std::ostream* _Out)
{
    *_Out << _Case.m_Name;
}

class PulseRest : public PulseTest, public testing::WithParamInterface<RestCase>
{
};

TEST_P(PulseRest, NextBeatStartsTheDelayAfterTheFrameThatEndsTheBeat)
{
    // The curve reaches 1 at frame 3; the beat ends at frame 4; the rest counts from there.
    const std::vector<float> beat = {1.5f, 2.f, 1.5f, 1.f};
    std::vector<float> expected = beat;
    while (expected.size() < GetParam().m_NextBeatFrame)
        expected.push_back(1.f);
    expected.insert(expected.end(), beat.begin(), beat.end());

    Pulse& pulse = PlayAfterOneFrame(ThreePointCurve(0.f, 1.f, 0.f), 1.f, c_Frame, 2.f, GetParam().m_Delay);
    ExpectBeats(pulse, c_Frame, expected);
}

INSTANTIATE_TEST_SUITE_P(Pulse, PulseRest,
                         testing::Values(RestCase{"NoDelayWaitsOneFrame", 0.f, 5},
                                         RestCase{"HalfSecond", 0.5f, 6},
                                         RestCase{"ThreeQuarters", 0.75f, 7}),
                         [](const testing::TestParamInfo<RestCase>& _Info) { return _Info.param.m_Name; });

// ---- Stop ----

class PulseStop : public PulseTest, public testing::WithParamInterface<int>
{
};

TEST_P(PulseStop, SnapsBackToTheBaseAndNoBeatFollows)
{
    // Frames 0..3 are inside the beat, 4 ends it, 5 rests and 6..7 are in the next beat.
    Pulse& pulse = PlayAfterOneFrame(ThreePointCurve(0.f, 1.f, 0.f), 1.f, c_Frame, 2.f, 0.5f);
    Tick(c_Frame, GetParam());

    pulse.Stop();
    EXPECT_EQ(pulse.GetEntity().GetLocalScale(), c_BaseScale);
    EXPECT_EQ(RunningRoutines(), 0u);
    ExpectStaysAtBase(pulse, 20);
}

INSTANTIATE_TEST_SUITE_P(Pulse, PulseStop, testing::Range(0, 8));

TEST_F(PulseTest, PlayingTwiceRunsTwoLoopsThatOneStopEnds)
{
    Pulse& pulse = PlayAfterOneFrame(ThreePointCurve(0.f, 1.f, 0.f), 1.f, c_Frame, 2.f, 0.25f);
    Tick(c_Frame);
    pulse.Play();
    // Two loops, each waiting on its own beat.
    EXPECT_EQ(RunningRoutines(), 4u);
    // Both beats still under way: the first has reached the end of its curve, the second not.
    Tick(c_Frame, 2);
    EXPECT_EQ(RunningRoutines(), 4u);

    pulse.Stop();
    EXPECT_EQ(pulse.GetEntity().GetLocalScale(), c_BaseScale);
    EXPECT_EQ(RunningRoutines(), 0u);
    ExpectStaysAtBase(pulse, 20);
}

TEST_F(PulseTest, BaseIsTheScaleWhenCreated)
{
    Entity& object = AddObject();
    Pulse& pulse = object.AddComponent<Pulse>();
    object.SetLocalScale(Vec3(9.f, 9.f, 9.f));
    pulse.m_Curve = ThreePointCurve(0.f, 1.f, 0.f);
    pulse.m_ScaleFactor = 2.f;
    Tick(c_Frame);

    pulse.Play();
    ExpectScale(object.GetLocalScale(), c_BaseScale * 1.5f, "first step");
    pulse.Stop();
    EXPECT_EQ(object.GetLocalScale(), c_BaseScale);
}

TEST_F(PulseTest, PlayAgainAfterStopBeatsFromTheStart)
{
    Pulse& pulse = PlayAfterOneFrame(ThreePointCurve(0.f, 1.f, 0.f), 1.f, c_Frame, 2.f, 0.5f);
    Tick(c_Frame, 2);
    pulse.Stop();

    pulse.Play();
    EXPECT_EQ(RunningRoutines(), 2u);
    ExpectBeats(pulse, c_Frame, {1.5f, 2.f, 1.5f, 1.f, 1.f, 1.f, 1.5f});
}

} // namespace
