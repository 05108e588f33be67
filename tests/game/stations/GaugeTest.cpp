#include "MachineWorld.h"

#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/stations/DisplaySize.h"
#include "game/stations/DisplayWeight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace bagcheck_test
{
namespace
{

enum class GaugeKind
{
    SIZE,
    WEIGHT
};

const char* GaugeName(GaugeKind _Kind)
{
    return _Kind == GaugeKind::SIZE ? "Size" : "Weight";
}

// The parts of either gauge that the tests look at, with both set to the same timings and a scale
// whose low end stands for 10 and high end for 50.
struct Gauge
{
    GaugeKind m_Kind = GaugeKind::SIZE;
    DisplaySize* m_Size = nullptr;
    DisplayWeight* m_Weight = nullptr;
    DropZone* m_Zone = nullptr;
    engine::Text* m_Text = nullptr;
    engine::Image* m_Picto = nullptr;
    engine::Entity* m_Cursor = nullptr;
    engine::Vec2 m_CursorRange{0.f, 0.f};

    IDropTarget& Target() const
    {
        return m_Size ? static_cast<IDropTarget&>(*m_Size) : static_cast<IDropTarget&>(*m_Weight);
    }
    bool IsAnalyzing() const { return m_Size ? m_Size->m_IsAnalyzing : m_Weight->m_IsAnalyzing; }
    // The cursor's height or the needle's angle.
    float Cursor() const
    {
        if (m_Size)
            return m_Cursor->GetLocalPosition().y;
        const float x = engine::Math::ToEuler(m_Cursor->GetLocalRotation()).x;
        return x > 180.f ? x - 360.f : x;
    }
    // Where the cursor stands on the scale: 0 at rest, 1 at the high end.
    float Fraction() const { return (Cursor() - m_CursorRange.x) / (m_CursorRange.y - m_CursorRange.x); }
    int Counter() const { return std::stoi(m_Text->m_Text); }
    bool ShowsValue() const
    {
        return m_Text->GetEntity().IsActiveSelf() && !m_Picto->GetEntity().IsActiveSelf();
    }
};

constexpr float c_Check = 1.f;
constexpr float c_Stay = 0.5f;
constexpr float c_End = 1.f;

class GaugeWorld : public MachineWorld
{
protected:
    Gauge MakeGauge(GaugeKind _Kind,
                    const engine::AnimationCurve& _Curve = engine::AnimationCurve::Linear(0, 0, 1, 1))
    {
        Gauge gauge;
        gauge.m_Kind = _Kind;
        if (_Kind == GaugeKind::SIZE)
        {
            DisplaySize& size = Make<DisplaySize>("GaugeSize");
            size.m_SizeValueRange = {10.f, 50.f};
            size.m_CheckSizeDuration = c_Check;
            size.m_StaySizeDuration = c_Stay;
            size.m_EndSizeDuration = c_End;
            size.m_CheckCurve = _Curve;
            gauge = {_Kind,
                     &size,
                     nullptr,
                     size.m_DropZone.Get(),
                     size.m_SizeValueText.Get(),
                     size.m_SizePictoImage.Get(),
                     size.m_CursorTr.Get(),
                     size.m_CursorYRange};
        }
        else
        {
            DisplayWeight& weight = Make<DisplayWeight>("ScaleWeight");
            weight.m_WeightValueRange = {10.f, 50.f};
            weight.m_CheckWeightDuration = c_Check;
            weight.m_StaySizeDuration = c_Stay;
            weight.m_EndSizeDuration = c_End;
            weight.m_CheckCurve = _Curve;
            gauge = {_Kind,
                     nullptr,
                     &weight,
                     weight.m_DropZone.Get(),
                     weight.m_WeightValueText.Get(),
                     weight.m_WeightPictoImage.Get(),
                     weight.m_CursorTr.Get(),
                     weight.m_CursorAngleRange};
        }
        EXPECT_TRUE(gauge.m_Zone && gauge.m_Text && gauge.m_Picto && gauge.m_Cursor);
        m_Phases->ChangePhase(GamePhase::GAME);
        // The first step of a measurement runs at the drop, inside a frame of c_Frame.
        Tick();
        return gauge;
    }

    // A piece whose measured value, size or weight, is _Value.
    int PieceOf(GaugeKind _Kind, int _Value)
    {
        return _Kind == GaugeKind::SIZE ? MakePiece(_Value, 20, false, 0) : MakePiece(30, _Value, false, 0);
    }

    // Ticks until the piece is back in the zone; the number of frames after the drop comes back.
    int TickUntilHandedBack(const Gauge& _Gauge)
    {
        int frames = 0;
        while (!_Gauge.m_Zone->HasLuggage() && frames < 200)
        {
            Tick();
            ++frames;
        }
        return frames;
    }
};

// ---- the counter: from the range's lower bound (5) towards the value, halves to the even neighbour

struct CounterCase
{
    float m_Progress; // the curve's value, held for the whole measurement
    int m_Value;
    int m_Shown;
};

class GaugeCounterTest : public GaugeWorld,
                         public testing::WithParamInterface<std::tuple<GaugeKind, CounterCase>>
{
};

TEST_P(GaugeCounterTest, ShowsTheValueReachedRoundedHalfToEven)
{
    const auto& [kind, row] = GetParam();
    Gauge gauge = MakeGauge(kind, engine::AnimationCurve::Constant(row.m_Progress));
    Arrive(*gauge.m_Zone, PieceOf(kind, row.m_Value));
    EXPECT_TRUE(gauge.ShowsValue());
    EXPECT_EQ(gauge.m_Text->m_Text, std::to_string(row.m_Shown));
    Tick(Frames(c_Check));
    EXPECT_EQ(gauge.m_Text->m_Text, std::to_string(row.m_Shown)) << "the last number stays during the pause";
}

INSTANTIATE_TEST_SUITE_P(
    Gauges, GaugeCounterTest,
    testing::Combine(testing::Values(GaugeKind::SIZE, GaugeKind::WEIGHT),
                     testing::Values(CounterCase{0.5f, 8, 6},     // 6.5 -> 6
                                     CounterCase{0.5f, 10, 8},    // 7.5 -> 8
                                     CounterCase{0.5f, 12, 8},    // 8.5 -> 8
                                     CounterCase{0.75f, 9, 8},    // 8 exactly
                                     CounterCase{0.f, 30, 5},     // from the lower bound, not from 0
                                     CounterCase{1.f, 30, 30},    // the value itself
                                     CounterCase{1.4f, 30, 30},   // an overshooting curve stops at the value
                                     CounterCase{-0.5f, 30, 5})), // and one below 0 at the bound
    [](const auto& _Info)
    {
        const CounterCase& row = std::get<1>(_Info.param);
        return std::string(GaugeName(std::get<0>(_Info.param))) + "_" + std::to_string(_Info.index % 8) +
               "_Value" + std::to_string(row.m_Value);
    });

class GaugeKindTest : public GaugeWorld, public testing::WithParamInterface<GaugeKind>
{
};

TEST_P(GaugeKindTest, CounterRunsFromTheLowerBoundAsTheCurveRises)
{
    Gauge gauge = MakeGauge(GetParam());
    Arrive(*gauge.m_Zone, PieceOf(GetParam(), 7));
    // 5 + 2 t at t = 1/8 .. 1: 5.25, 5.5, 5.75, 6, 6.25, 6.5, 6.75, 7.
    std::vector<std::string> shown{gauge.m_Text->m_Text};
    for (int frame = 1; frame < Frames(c_Check); ++frame)
    {
        Tick();
        shown.push_back(gauge.m_Text->m_Text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "6", "6", "6", "6", "6", "7", "7"}));
}

TEST_P(GaugeKindTest, OvershootingCurveNeverCarriesTheCursorPastItsTarget)
{
    // Rises to 1.4 half way, then settles at 1.
    const engine::AnimationCurve overshoot(
        {{0.f, 0.f, 0.f, 0.f}, {0.5f, 1.4f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}});
    Gauge gauge = MakeGauge(GetParam(), overshoot);
    Arrive(*gauge.m_Zone, PieceOf(GetParam(), 30)); // half way up the scale
    float highest = gauge.Fraction();
    int largest = gauge.Counter();
    for (int frame = 1; frame < Frames(c_Check); ++frame)
    {
        Tick();
        highest = std::max(highest, gauge.Fraction());
        largest = std::max(largest, gauge.Counter());
    }
    EXPECT_NEAR(highest, 0.5f, 1e-3f);
    EXPECT_NEAR(gauge.Fraction(), 0.5f, 1e-3f);
    EXPECT_EQ(largest, 30);
}

TEST_P(GaugeKindTest, PieceComesBackAfterTheMeasurementAndThePauseThenTheCursorRests)
{
    Gauge gauge = MakeGauge(GetParam());
    const float rest = gauge.Cursor();
    EXPECT_FALSE(gauge.ShowsValue());
    Arrive(*gauge.m_Zone, PieceOf(GetParam(), 50));
    EXPECT_FALSE(gauge.m_Zone->HasLuggage()) << "nobody can take the piece while it is measured";
    EXPECT_FALSE(gauge.Target().CanGiveLuggage(99));

    // Each movement ends one frame after its last step: the measurement's frames, then the pause.
    Tick(Frames(c_Check));
    EXPECT_NEAR(gauge.Fraction(), 1.f, 1e-3f);
    EXPECT_TRUE(gauge.ShowsValue());
    EXPECT_FALSE(gauge.m_Zone->HasLuggage());
    EXPECT_EQ(TickUntilHandedBack(gauge), Frames(c_Stay));
    EXPECT_LT(gauge.Fraction(), 1.f) << "the return starts with the hand-back";
    EXPECT_TRUE(gauge.ShowsValue());

    Tick(Frames(c_End));
    EXPECT_NEAR(gauge.Cursor(), rest, 1e-4f);
    EXPECT_FALSE(gauge.ShowsValue());
    EXPECT_FALSE(gauge.IsAnalyzing());
}

INSTANTIATE_TEST_SUITE_P(Gauges, GaugeKindTest, testing::Values(GaugeKind::SIZE, GaugeKind::WEIGHT),
                         [](const auto& _Info) { return std::string(GaugeName(_Info.param)); });

// ---- where the cursor stops: the value's place on the scale [10, 50], clamped at both ends

struct CursorCase
{
    int m_Value;
    float m_Fraction;
};

class GaugeCursorTest : public GaugeWorld,
                        public testing::WithParamInterface<std::tuple<GaugeKind, CursorCase>>
{
};

TEST_P(GaugeCursorTest, StopsAtTheValuesPlaceOnTheScale)
{
    const auto& [kind, row] = GetParam();
    Gauge gauge = MakeGauge(kind);
    EXPECT_NEAR(gauge.Fraction(), 0.f, 1e-4f) << "at rest before the drop";
    Arrive(*gauge.m_Zone, PieceOf(kind, row.m_Value));
    Tick(Frames(c_Check));
    EXPECT_NEAR(gauge.Fraction(), row.m_Fraction, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Gauges, GaugeCursorTest,
                         testing::Combine(testing::Values(GaugeKind::SIZE, GaugeKind::WEIGHT),
                                          testing::Values(CursorCase{6, 0.f}, CursorCase{10, 0.f},
                                                          CursorCase{20, 0.25f}, CursorCase{30, 0.5f},
                                                          CursorCase{50, 1.f}, CursorCase{75, 1.f})),
                         [](const auto& _Info)
                         {
                             return std::string(GaugeName(std::get<0>(_Info.param))) + "_Value" +
                                    std::to_string(std::get<1>(_Info.param).m_Value);
                         });

// ---- the one difference in behaviour: when each gauge takes the next piece

TEST_F(GaugeWorld, SizeGaugeTakesTheNextPieceAsSoonAsItHandsTheLastOneBack)
{
    Gauge gauge = MakeGauge(GaugeKind::SIZE);
    Arrive(*gauge.m_Zone, PieceOf(GaugeKind::SIZE, 50));
    TickUntilHandedBack(gauge);
    EXPECT_TRUE(gauge.Target().CanGiveLuggage(1));
    EXPECT_FALSE(gauge.m_Zone->CanDropLuggage(1)) << "the handed-back piece still lies in the zone";
    gauge.m_Zone->TakeLuggage();
    Tick();
    EXPECT_GT(gauge.Fraction(), 0.f) << "the cursor is still on its way back";
    EXPECT_TRUE(gauge.m_Zone->CanDropLuggage(1));
}

TEST_F(GaugeWorld, ScaleTakesTheNextPieceOnlyOnceItsNeedleIsBackAtRest)
{
    Gauge gauge = MakeGauge(GaugeKind::WEIGHT);
    Arrive(*gauge.m_Zone, PieceOf(GaugeKind::WEIGHT, 50));
    TickUntilHandedBack(gauge);
    gauge.m_Zone->TakeLuggage();
    int frames = 0;
    while (!gauge.Target().CanGiveLuggage(1) && frames < 200)
    {
        EXPECT_FALSE(gauge.m_Zone->CanDropLuggage(1));
        Tick();
        ++frames;
    }
    // The return's last step comes one frame after the needle first reaches rest.
    EXPECT_EQ(frames, Frames(c_End));
    EXPECT_NEAR(gauge.Fraction(), 0.f, 1e-4f);
    EXPECT_TRUE(gauge.m_Zone->CanDropLuggage(1));
}

TEST_F(GaugeWorld, SizeGaugeMeasuresTheNextPieceWhileTheCursorWasReturning)
{
    Gauge gauge = MakeGauge(GaugeKind::SIZE);
    Arrive(*gauge.m_Zone, PieceOf(GaugeKind::SIZE, 50));
    TickUntilHandedBack(gauge);
    gauge.m_Zone->TakeLuggage();
    Tick(2);
    Arrive(*gauge.m_Zone, PieceOf(GaugeKind::SIZE, 30));
    // Long enough for the first return to have ended, not for the new measurement.
    for (int frame = 0; frame < Frames(c_Check) + Frames(c_Stay) - 2; ++frame)
    {
        Tick();
        ASSERT_TRUE(gauge.ShowsValue()) << "frame " << frame;
    }
    EXPECT_NEAR(gauge.Fraction(), 0.5f, 1e-3f);
    EXPECT_EQ(gauge.Counter(), 30);
}

} // namespace
} // namespace bagcheck_test
