#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using engine::AnimationCurve;
using engine::Keyframe;

namespace
{

constexpr float c_Infinity = std::numeric_limits<float>::infinity();

struct Sample
{
    float m_Time;
    float m_Expected;
};

void ExpectSamples(const AnimationCurve& _Curve, const std::vector<Sample>& _Samples,
                   float _Tolerance = 1e-5f)
{
    for (const Sample& s : _Samples)
        EXPECT_NEAR(_Curve.Evaluate(s.m_Time), s.m_Expected, _Tolerance) << "at time " << s.m_Time;
}

TEST(AnimationCurve, EmptyIsZeroAndOneKeyIsItsValue)
{
    ExpectSamples(AnimationCurve(), {{-1, 0}, {0, 0}, {5, 0}});
    ExpectSamples(AnimationCurve({{2, 7, 3, -3}}), {{-10, 7}, {2, 7}, {10, 7}});
    ExpectSamples(AnimationCurve::Constant(4.5f), {{-1, 4.5f}, {0, 4.5f}, {100, 4.5f}});
}

TEST(AnimationCurve, HoldsTheEndValuesOutsideItsKeys)
{
    // Steep tangents that would carry on past the ends if they were extrapolated.
    const AnimationCurve curve({{1, 5, 10, 10}, {3, 9, -10, -10}});
    ExpectSamples(curve, {{-10, 5}, {0.999f, 5}, {1, 5}, {3, 9}, {3.001f, 9}, {100, 9}});
    EXPECT_FLOAT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 5);
}

TEST(AnimationCurve, LinearIsExactBetweenAndAcrossKeys)
{
    ExpectSamples(AnimationCurve::Linear(1, 10, 3, 20), {{1.5f, 12.5f}, {2, 15}, {2.9f, 19.5f}, {3, 20}});
    // Given end first, it is the same line.
    ExpectSamples(AnimationCurve::Linear(3, 20, 1, 10), {{1.5f, 12.5f}, {2, 15}});
    // Three keys of a tent: each time is read in its own segment.
    const AnimationCurve tent({{0, 0, 10, 10}, {1, 10, 10, -10}, {2, 0, -10, -10}});
    ExpectSamples(tent, {{0.25f, 2.5f}, {1, 10}, {1.5f, 5}, {1.75f, 2.5f}});
}

TEST(AnimationCurve, LinearWithEqualTimesJumps)
{
    ExpectSamples(AnimationCurve::Linear(1, 0, 1, 5), {{0.5f, 0}, {1.5f, 5}});
}

TEST(AnimationCurve, HermiteScalesSlopesByTheSegmentLength)
{
    // p(t) = t - t^2 / 2 on [0, 2]: slopes 1 and -1 at the ends, peak 0.5 at t = 1.
    const AnimationCurve parabola({{0, 0, 0, 1}, {2, 0, -1, 0}});
    ExpectSamples(parabola, {{0.5f, 0.375f}, {1, 0.5f}, {1.5f, 0.375f}});
    // p(t) = t^3 on [0, 2]. The unused tangents (left key's in, right key's out) are decoys.
    const AnimationCurve cubic({{0, 0, 100, 0}, {2, 8, 12, -100}});
    ExpectSamples(cubic, {{0.5f, 0.125f}, {1, 1}, {1.5f, 3.375f}});
}

TEST(AnimationCurve, EaseInOutIsSmoothstep)
{
    const AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    ExpectSamples(curve, {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}});
    // Rescaled in time and value: same shape.
    ExpectSamples(AnimationCurve::EaseInOut(2, 10, 6, 30), {{3, 13.125f}, {4, 20}});
}

TEST(AnimationCurve, InfiniteTangentHoldsTheLeftValueUntilTheNextKey)
{
    const AnimationCurve outStep({{0, 1, 0, c_Infinity}, {1, 5, 0, 0}, {2, 3, 0, 0}});
    ExpectSamples(outStep, {{0.5f, 1}, {0.999f, 1}, {1, 5}, {1.5f, 4}});
    const AnimationCurve inStep({{0, 1, 0, 0}, {1, 5, -c_Infinity, 0}});
    ExpectSamples(inStep, {{0.5f, 1}, {0.999f, 1}, {1, 5}});
}

TEST(AnimationCurve, SortsKeysByTime)
{
    const std::vector<Keyframe> unsorted = {{2, 0, -10, -10}, {0, 0, 10, 10}, {1, 10, 10, -10}};
    const AnimationCurve curve(unsorted);
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_EQ(curve.Keys()[0].m_Time, 0);
    EXPECT_EQ(curve.Keys()[1].m_Time, 1);
    EXPECT_EQ(curve.Keys()[2].m_Time, 2);
    ExpectSamples(curve, {{-1, 0}, {0.5f, 5}, {1.5f, 5}, {3, 0}});

    AnimationCurve reset;
    reset.SetKeys(unsorted);
    ExpectSamples(reset, {{0.5f, 5}, {1.5f, 5}});
}

} // namespace
