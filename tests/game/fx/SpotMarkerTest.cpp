#include "FxTestScene.h"

#include "engine/math/AnimationCurve.h"
#include "game/fx/SpotMarker.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{

using bagcheck_test::ExpectScale;
using bagcheck_test::FxTestScene;
using bagcheck_test::ThreePointCurve;
using engine::AnimationCurve;
using engine::Entity;
using engine::Vec3;

struct PopCase
{
    const char* m_Name;
    AnimationCurve m_Curve;
    float m_Duration;
    float m_Dt;
    // The size over the pop as multiples of the base: the step taken at once when played (before the
    // first frame, so with no frame time yet), then one per frame, not counting the final frame.
    std::vector<float> m_Multipliers;
};

void PrintTo(const PopCase& _Case, std::ostream* _Out)
{
    *_Out << _Case.m_Name;
}

class SpotMarkerPop : public FxTestScene, public testing::WithParamInterface<PopCase>
{
};

TEST_P(SpotMarkerPop, FollowsTheCurveUnclampedThenEndsAtExactlyItsBase)
{
    const PopCase& c = GetParam();
    // Placed and sized after it was made: the pop is relative to the size it has when played.
    Entity& marker = m_Scene.CreateEntity("Marker");
    SpotMarker& spot = marker.AddComponent<SpotMarker>();
    marker.SetLocalScale(c_BaseScale);
    spot.m_PulseCurve = c.m_Curve;
    spot.m_PulseDuration = c.m_Duration;

    spot.PlayPulse();
    for (std::size_t frame = 0; frame < c.m_Multipliers.size(); ++frame)
    {
        if (frame > 0)
            Tick(c.m_Dt);
        ExpectScale(marker.GetLocalScale(), c_BaseScale * c.m_Multipliers[frame],
                    "frame " + std::to_string(frame));
        EXPECT_EQ(RunningRoutines(), 1u) << "frame " << frame;
    }

    // The frame after the curve's end puts back the base itself, not the curve's last value.
    Tick(c.m_Dt);
    EXPECT_EQ(marker.GetLocalScale(), c_BaseScale);
    EXPECT_EQ(RunningRoutines(), 0u);
    Tick(c.m_Dt, 4);
    EXPECT_EQ(marker.GetLocalScale(), c_BaseScale);
}

INSTANTIATE_TEST_SUITE_P(
    SpotMarker, SpotMarkerPop,
    testing::Values(
        // 20 per cent larger for a moment.
        PopCase{
            "PeaksAtOnePointTwo", ThreePointCurve(1.f, 1.2f, 1.f), 1.f, 0.25f, {1.f, 1.1f, 1.2f, 1.1f, 1.f}},
        PopCase{"GrowsOutOfNothing",
                AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f),
                1.f,
                0.25f,
                {0.f, 0.25f, 0.5f, 0.75f, 1.f}},
        PopCase{"CurveEndingBelowOne",
                AnimationCurve::Linear(0.f, 0.f, 1.f, 0.5f),
                0.5f,
                0.125f,
                {0.f, 0.125f, 0.25f, 0.375f, 0.5f}},
        // Frames that step over the end: past its last key the curve holds its last value.
        PopCase{"FramesOverstepTheEnd",
                AnimationCurve::Linear(0.f, 0.f, 1.f, 0.5f),
                1.f,
                0.375f,
                {0.f, 0.1875f, 0.375f, 0.5f}}),
    [](const testing::TestParamInfo<PopCase>& _Info) { return _Info.param.m_Name; });

class SpotMarkerTest : public FxTestScene
{
};

TEST_F(SpotMarkerTest, PlayedBetweenFramesTheFirstStepUsesTheLastFramesTime)
{
    Entity& marker = AddObject("Marker");
    SpotMarker& spot = marker.AddComponent<SpotMarker>();
    spot.m_PulseCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    spot.m_PulseDuration = 1.f;
    Tick(0.25f);

    spot.PlayPulse();
    ExpectScale(marker.GetLocalScale(), c_BaseScale * 0.25f, "at once");
    Tick(0.25f, 3);
    ExpectScale(marker.GetLocalScale(), c_BaseScale, "curve's end");
    EXPECT_EQ(RunningRoutines(), 1u);
    Tick(0.25f);
    EXPECT_EQ(RunningRoutines(), 0u);
}

} // namespace
