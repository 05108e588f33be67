/*
 * Checks the math helpers against hand-worked results and against identities built from simpler
 * calls. Rotations come first: the axis convention and Euler order are fixed with known vectors,
 * and later tests then use Euler() as the reference for ToEuler(), LookRotation(), the blends and
 * Angle(). Scalars, vectors, integer conversion and matrices follow, with much of the weight on
 * zero, out-of-range and NaN input. The shared helpers compare with a tolerance and allow for
 * values that differ in form but mean the same, such as q and -q or 0 and 360 degrees.
 */
#include "engine/math/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using engine::Mat4;
using engine::Math;
using engine::Quat;
using engine::Vec3;

namespace
{

// With these axes cross(c_Up, c_Forward) is c_Right, the relation that the LookRotation test
// relies on to tell a rotation from a reflection.
const Vec3 c_Right(1.f, 0.f, 0.f);
const Vec3 c_Up(0.f, 1.f, 0.f);
const Vec3 c_Forward(0.f, 0.f, 1.f);

// The tolerance is absolute and applies to each component. Zero asks for exact equality, and a NaN
// component fails whatever the tolerance.
void ExpectVecNear(Vec3 _Actual, Vec3 _Expected, float _Tolerance = 1e-5f)
{
    EXPECT_NEAR(_Actual.x, _Expected.x, _Tolerance);
    EXPECT_NEAR(_Actual.y, _Expected.y, _Tolerance);
    EXPECT_NEAR(_Actual.z, _Expected.z, _Tolerance);
}

// q and -q are the same rotation; compared without going through the code under test.
void ExpectSameRotation(Quat _Actual, Quat _Expected, float _Tolerance = 1e-4f)
{
    // A negative dot product means the two are written with opposite signs. For (-1, 0, 0, 0)
    // against (1, 0, 0, 0) it is -1, so the expected value is negated before the components are
    // compared.
    const Quat expected = glm::dot(_Actual, _Expected) < 0.f ? -_Expected : _Expected;
    EXPECT_NEAR(_Actual.w, expected.w, _Tolerance);
    EXPECT_NEAR(_Actual.x, expected.x, _Tolerance);
    EXPECT_NEAR(_Actual.y, expected.y, _Tolerance);
    EXPECT_NEAR(_Actual.z, expected.z, _Tolerance);
}

// Distance between two angles on the circle, so that 359.9999 and 0 agree.
float DegreesApart(float _A, float _B)
{
    // fmod drops whole turns first, so 725 against 0 leaves 5. The shorter way round is then
    // taken: 359.9999 against 0 gives 360 - 359.9999 = 0.0001.
    const float difference = std::fmod(std::fabs(_A - _B), 360.f);
    return std::fmin(difference, 360.f - difference);
}

// glm has no stream output; its operators would have to live in namespace glm to be found.
std::string Text(Vec3 _V)
{
    std::ostringstream out;
    out << "(" << _V.x << ", " << _V.y << ", " << _V.z << ")";
    return out.str();
}

// ---- axis conventions

struct RotatedVector
{
    // In degrees: x is the pitch about X, y the yaw about Y, z the roll about Z.
    Vec3 m_Euler;
    Vec3 m_Input;
    Vec3 m_Expected;
};

TEST(MathEuler, FollowsLeftHandedAxesAndZThenXThenYOrder)
{
    // The single-axis rows fix the sign of each turn, the two-angle rows fix the order. For {90,
    // 90, 0} on +Z, yawing first would give +X, which the pitch leaves alone, instead of the
    // expected -Y.
    const std::vector<RotatedVector> cases = {
        // single axes
        {{0, 90, 0}, c_Forward, c_Right},
        {{0, 90, 0}, c_Right, -c_Forward},
        {{90, 0, 0}, c_Forward, -c_Up},
        {{90, 0, 0}, c_Up, c_Forward},
        {{0, 0, 90}, c_Right, c_Up},
        {{0, 0, 90}, c_Up, -c_Right},
        {{0, 180, 0}, c_Forward, -c_Forward},
        {{0, -90, 0}, c_Forward, -c_Right},
        // pitch before yaw: +Z pitched down to -Y, which the yaw leaves alone
        {{90, 90, 0}, c_Forward, -c_Up},
        // roll before pitch: +X rolled to +Y, then pitched to +Z
        {{90, 0, 90}, c_Right, c_Forward},
        // roll before yaw: +X rolled to +Y, which the yaw leaves alone
        {{0, 90, 90}, c_Right, c_Up},
    };
    for (const RotatedVector& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "Euler" << Text(c.m_Euler) << " * " << Text(c.m_Input));
        ExpectVecNear(Math::Rotate(Math::Euler(c.m_Euler), c.m_Input), c.m_Expected);
    }
}

TEST(MathEuler, EqualsYawTimesPitchTimesRoll)
{
    const std::vector<Vec3> angles = {{10, 20, 30}, {-45, 135, 60}, {80, -170, 5}, {300, 45, 200}, {0, 0, 0}};
    for (Vec3 a : angles)
    {
        SCOPED_TRACE(testing::Message() << "Euler" << Text(a));
        // In a quaternion product the rightmost factor acts first, so this rolls, then pitches,
        // then yaws. Swapping factors changes the rotation for any row that turns about several
        // axes.
        const Quat composed =
            Math::AngleAxis(a.y, c_Up) * Math::AngleAxis(a.x, c_Right) * Math::AngleAxis(a.z, c_Forward);
        ExpectSameRotation(Math::Euler(a), composed);
        ExpectSameRotation(Math::Euler(a.x, a.y, a.z), composed);
    }
}

TEST(MathEuler, BasisVectorsFollowTheRotation)
{
    const Quat yaw = Math::Euler(0, 90, 0);
    ExpectVecNear(Math::Forward(yaw), c_Right);
    ExpectVecNear(Math::Right(yaw), -c_Forward);
    ExpectVecNear(Math::Up(yaw), c_Up);
    // A positive pitch tips the nose down: forward goes to -Y while up swings round to +Z.
    const Quat pitch = Math::Euler(90, 0, 0);
    ExpectVecNear(Math::Forward(pitch), -c_Up);
    ExpectVecNear(Math::Up(pitch), c_Forward);
}

TEST(MathAngleAxis, NormalisesTheAxisAndTreatsZeroAsIdentity)
{
    ExpectVecNear(Math::Rotate(Math::AngleAxis(90, Vec3(0, 5, 0)), c_Forward), c_Right);
    // A zero axis has no direction to normalise, so the result must be the identity, written w
    // first, and not NaN.
    ExpectSameRotation(Math::AngleAxis(90, Vec3(0)), Quat(1, 0, 0, 0));
}

// ---- Euler round trip

struct EulerCase
{
    Vec3 m_Input;
    Vec3 m_Expected; // what ToEuler gives back: each in [0, 360), pitch folded into -90..90
};

// Lets googletest print a failing parameter as angles; without it the struct would be shown as raw
// bytes.
std::ostream& operator<<(std::ostream& _Out, const EulerCase& _Case)
{
    return _Out << Text(_Case.m_Input) << " -> " << Text(_Case.m_Expected);
}

class MathToEuler : public testing::TestWithParam<EulerCase>
{
};

TEST_P(MathToEuler, GivesTheCanonicalAnglesOfTheSameRotation)
{
    const EulerCase& c = GetParam();
    const Quat rotation = Math::Euler(c.m_Input);
    const Vec3 result = Math::ToEuler(rotation);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_GE(result[i], 0.f);
        EXPECT_LT(result[i], 360.f);
        // Compared on the circle because rounding can turn an expected 0 into a value just under
        // 360. The range checks above stay strict, so 360 itself is still refused.
        EXPECT_LT(DegreesApart(result[i], c.m_Expected[i]), 0.05f) << "axis " << i << " gave " << result[i];
    }
    // The angles may differ from the input, so they are turned back into a rotation, which must be
    // the one that went in.
    ExpectSameRotation(Math::Euler(result), rotation);
}

// Folding uses pitch 180 - x with half a turn added to yaw and roll: {120, 30, 40} becomes {60,
// 210, 220}. At a pitch of 90 only yaw minus roll matters, 30 - 10 = 20; at -90 it is yaw plus
// roll, 30 + 10 = 40.
INSTANTIATE_TEST_SUITE_P(
    Table, MathToEuler,
    testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{10, 20, 30}, {10, 20, 30}},
                    EulerCase{{45, 90, 0}, {45, 90, 0}}, EulerCase{{0, 270, 180}, {0, 270, 180}},
                    EulerCase{{300, 45, 10}, {300, 45, 10}}, EulerCase{{80, 200, 350}, {80, 200, 350}},
                    EulerCase{{0, 359.5f, 0}, {0, 359.5f, 0}}, EulerCase{{89, 10, 20}, {89, 10, 20}},
                    EulerCase{{-30, -45, -60}, {330, 315, 300}}, EulerCase{{400, 720, -360}, {40, 0, 0}},
                    // pitch beyond 90 comes back folded: the same rotation, other angles
                    EulerCase{{120, 30, 40}, {60, 210, 220}}, EulerCase{{180, 0, 0}, {0, 180, 180}},
                    // pitch straight down or up: the roll is folded into the yaw
                    EulerCase{{90, 30, 10}, {90, 20, 0}}, EulerCase{{-90, 30, 10}, {270, 40, 0}}));

TEST(MathToEulerInput, IgnoresTheQuaternionsLength)
{
    const Quat rotation = Math::Euler(10, 20, 30);
    // The scaled quaternion has length 3, which would distort the angles if ToEuler() took its
    // input to be of unit length.
    ExpectVecNear(Math::ToEuler(rotation * 3.f), Vec3(10, 20, 30), 1e-3f);
}

// ---- LookRotation

struct LookCase
{
    Vec3 m_Forward;
    Vec3 m_Up;
};

TEST(MathLookRotation, PointsForwardAndKeepsUpAsCloseAsItCan)
{
    // Neither input needs to be of unit length, nor up perpendicular to forward. One row even has
    // up pointing down, which must give an upside-down view and not be corrected.
    const std::vector<LookCase> cases = {
        {{0, 0, 1}, {0, 1, 0}},    {{1, 0, 0}, {0, 1, 0}},      {{0, 0, -1}, {0, 1, 0}},
        {{1, 1, 1}, {0, 1, 0}},    {{0, -1, 1}, {0, 1, 0}},     {{0, 0, 5}, {1, 1, 0}},
        {{3, 0, 4}, {0, 10, 0}},   {{-2, 0.5f, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, -1, 0}},
        {{0.1f, 1, 0}, {0, 1, 0}},
    };
    for (const LookCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "forward " << Text(c.m_Forward) << " up " << Text(c.m_Up));
        const Quat q = Math::LookRotation(c.m_Forward, c.m_Up);
        EXPECT_NEAR(glm::length(q), 1.f, 1e-5f);
        // Forward must be met exactly, up only as far as forward allows. For forward (0, -1, 1)
        // and up (0, 1, 0) the dot product is about -0.707, which leaves (0, 0.5, 0.5), or (0,
        // 0.707, 0.707) once normalised.
        const Vec3 forward = glm::normalize(c.m_Forward);
        ExpectVecNear(Math::Forward(q), forward);
        // The wanted up with its forward part removed.
        const Vec3 up = glm::normalize(c.m_Up - forward * glm::dot(c.m_Up, forward));
        ExpectVecNear(Math::Up(q), up);
        // A rotation, not a reflection: right = up x forward in this left-handed frame.
        ExpectVecNear(Math::Right(q), glm::cross(up, forward));
    }
}

TEST(MathLookRotation, MatchesKnownRotations)
{
    ExpectSameRotation(Math::LookRotation(c_Forward), Quat(1, 0, 0, 0));
    ExpectSameRotation(Math::LookRotation(c_Right), Math::Euler(0, 90, 0));
    ExpectSameRotation(Math::LookRotation(-c_Forward), Math::Euler(0, 180, 0));
    ExpectSameRotation(Math::LookRotation(Vec3(0, -1, 1)), Math::Euler(45, 0, 0));
    // Two perpendicular axes fix a rotation completely, so rebuilding from forward and up must
    // return q itself, roll included.
    for (Vec3 angles : {Vec3(10, 20, 30), Vec3(-60, 100, -170), Vec3(85, 5, 0)})
    {
        SCOPED_TRACE(testing::Message() << "Euler" << Text(angles));
        const Quat q = Math::Euler(angles);
        ExpectSameRotation(Math::LookRotation(Math::Forward(q), Math::Up(q)), q);
    }
}

TEST(MathLookRotation, ZeroForwardIsIdentity)
{
    // With no direction to face, the up vector is not used either, even when it differs from the
    // default.
    ExpectSameRotation(Math::LookRotation(Vec3(0)), Quat(1, 0, 0, 0));
    ExpectSameRotation(Math::LookRotation(Vec3(0), Vec3(1, 0, 0)), Quat(1, 0, 0, 0));
}

TEST(MathLookRotation, ForwardAlongUpStillGivesAValidRotation)
{
    // In each row up is parallel to forward or zero, so their cross product vanishes and gives no
    // right axis. The roll is then undetermined, which is why the loop checks just forward and the
    // unit length.
    const std::vector<LookCase> cases = {
        {{0, 1, 0}, {0, 1, 0}},  {{0, -3, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, 1}},
        {{0, 0, -1}, {0, 0, 1}}, {{1, 0, 0}, {0, 0, 0}},  {{1, 2, 3}, {2, 4, 6}},
    };
    for (const LookCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "forward " << Text(c.m_Forward) << " up " << Text(c.m_Up));
        const Quat q = Math::LookRotation(c.m_Forward, c.m_Up);
        // ASSERT ends the whole test here, so the rows after a NaN are not run.
        ASSERT_FALSE(std::isnan(q.w) || std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z));
        EXPECT_NEAR(glm::length(q), 1.f, 1e-5f);
        ExpectVecNear(Math::Forward(q), glm::normalize(c.m_Forward));
    }
    // Looking straight down, like a camera pitched over: its top points ahead.
    ExpectVecNear(Math::Up(Math::LookRotation(-c_Up)), c_Forward);
}

// ---- interpolation between rotations

using QuatBlend = Quat (*)(Quat, Quat, float);

// The parameter is the blend function itself, so Nlerp and Slerp are held to the same clamping and
// shortest-path rules.
class MathQuatBlend : public testing::TestWithParam<QuatBlend>
{
};

TEST_P(MathQuatBlend, ClampsT)
{
    const QuatBlend blend = GetParam();
    const Quat a = Math::Euler(0, 10, 0);
    const Quat b = Math::Euler(0, 70, 0);
    ExpectSameRotation(blend(a, b, -1.f), a);
    ExpectSameRotation(blend(a, b, 0.f), a);
    ExpectSameRotation(blend(a, b, 1.f), b);
    ExpectSameRotation(blend(a, b, 3.f), b);
    // Both blends agree at the midpoint by symmetry: halfway from 10 to 70 degrees is 40. At other
    // values of t they differ slightly.
    ExpectSameRotation(blend(a, b, 0.5f), Math::Euler(0, 40, 0));
}

TEST_P(MathQuatBlend, TakesTheShorterArc)
{
    const QuatBlend blend = GetParam();
    // Blending straight towards the negated yaw would take the long way round and reach -135
    // degrees at the midpoint instead of 45.
    const Quat identity(1, 0, 0, 0);
    // The same 90 degree yaw written with the opposite sign.
    ExpectSameRotation(blend(identity, -Math::Euler(0, 90, 0), 0.5f), Math::Euler(0, 45, 0));
    // A 270 degree yaw is a 90 degree one the other way.
    ExpectSameRotation(blend(identity, Math::Euler(0, 270, 0), 0.5f), Math::Euler(0, -45, 0));
    // Away from the ends a plain linear mix is too short, here about 0.94, so this fails if the
    // result is not normalised.
    EXPECT_NEAR(glm::length(blend(identity, Math::Euler(0, 270, 0), 0.3f)), 1.f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(NlerpAndSlerp, MathQuatBlend, testing::Values(&Math::Nlerp, &Math::Slerp));

TEST(MathSlerp, KeepsAConstantAngularSpeed)
{
    const Quat identity(1, 0, 0, 0);
    // A quarter of 90 degrees is 22.5. Nlerp would reach only about 21.6 here, so this check
    // cannot join the shared suite.
    ExpectSameRotation(Math::Slerp(identity, Math::Euler(0, 90, 0), 0.25f), Math::Euler(0, 22.5f, 0));
}

TEST(MathAngle, GivesTheSmallestTurnInDegrees)
{
    EXPECT_NEAR(Math::Angle(Math::Euler(0, 30, 0), Math::Euler(0, 100, 0)), 70.f, 1e-2f);
    EXPECT_NEAR(Math::Angle(Quat(1, 0, 0, 0), Math::Euler(0, 270, 0)), 90.f, 1e-2f);
    EXPECT_NEAR(Math::Angle(Quat(1, 0, 0, 0), Math::Euler(0, 180, 0)), 180.f, 1e-2f);
    EXPECT_NEAR(Math::Angle(Math::Euler(10, 20, 30), -Math::Euler(10, 20, 30)), 0.f, 1e-2f);
    // Turns about different axes do not simply add up: the half angle has cosine cos(5) * cos(5),
    // about 0.9924, which makes the whole turn about 14.1 degrees and not 20.
    EXPECT_NEAR(Math::Angle(Math::Euler(10, 0, 0), Math::Euler(0, 0, 10)), 14.1f, 0.1f);
}

// ---- scalars and vectors

TEST(MathScalar, InterpolationClampsWhereItShould)
{
    // 2 + (4 - 2) * 0.25 = 2.5. With t = 2 the clamped form stops at 4, while the unclamped one
    // carries on to 2 + 2 * 2 = 6.
    EXPECT_FLOAT_EQ(Math::Lerp(2, 4, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Math::Lerp(2, 4, -1), 2);
    EXPECT_FLOAT_EQ(Math::Lerp(2, 4, 2), 4);
    EXPECT_FLOAT_EQ(Math::LerpUnclamped(2, 4, 2), 6);
    EXPECT_FLOAT_EQ(Math::LerpUnclamped(2, 4, -1), 0);
    ExpectVecNear(Math::Lerp(Vec3(0), Vec3(2, 4, 6), 0.5f), Vec3(1, 2, 3));
    ExpectVecNear(Math::Lerp(Vec3(0), Vec3(2, 4, 6), 5), Vec3(2, 4, 6));
    EXPECT_FLOAT_EQ(Math::Clamp01(-0.5f), 0);
    EXPECT_FLOAT_EQ(Math::Clamp01(0.3f), 0.3f);
    EXPECT_FLOAT_EQ(Math::Clamp01(1.5f), 1);
}

TEST(MathScalar, InverseLerpClampsAndSurvivesAnEmptyRange)
{
    EXPECT_FLOAT_EQ(Math::InverseLerp(10, 20, 15), 0.5f);
    // A descending range works too: (12 - 20) / (10 - 20) = 0.8.
    EXPECT_FLOAT_EQ(Math::InverseLerp(20, 10, 12), 0.8f);
    EXPECT_FLOAT_EQ(Math::InverseLerp(10, 20, 30), 1);
    EXPECT_FLOAT_EQ(Math::InverseLerp(10, 20, 0), 0);
    // Equal ends would mean a division by zero; the answer is 0 whether or not the value lies on
    // them.
    EXPECT_FLOAT_EQ(Math::InverseLerp(5, 5, 5), 0);
    EXPECT_FLOAT_EQ(Math::InverseLerp(5, 5, 9), 0);
}

TEST(MathScalar, MoveTowardsNeverOvershoots)
{
    EXPECT_FLOAT_EQ(Math::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Math::MoveTowards(0, -10, 3), -3);
    EXPECT_FLOAT_EQ(Math::MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(Math::MoveTowards(10, 10, 3), 10);
    // The target is 5 away, so a step of 2.5 goes halfway and a step of 6 lands on it. In the last
    // call the distance is zero, which leaves no direction to step along.
    ExpectVecNear(Math::MoveTowards(Vec3(0), Vec3(3, 0, 4), 2.5f), Vec3(1.5f, 0, 2));
    ExpectVecNear(Math::MoveTowards(Vec3(0), Vec3(3, 0, 4), 6), Vec3(3, 0, 4));
    ExpectVecNear(Math::MoveTowards(Vec3(1), Vec3(1), 1), Vec3(1));
}

TEST(MathScalar, RepeatWrapsIntoHalfOpenRange)
{
    EXPECT_FLOAT_EQ(Math::Repeat(370, 360), 10);
    // Negative input wraps upwards, -30 + 360 = 330, where fmod would keep the sign and return
    // -30.
    EXPECT_FLOAT_EQ(Math::Repeat(-30, 360), 330);
    EXPECT_FLOAT_EQ(Math::Repeat(720, 360), 0);
    EXPECT_FLOAT_EQ(Math::Repeat(-2.5f, 1), 0.5f);
    EXPECT_FLOAT_EQ(Math::Repeat(5, 0), 0);
    // So small a step below zero rounds onto the length itself, which the range excludes.
    const float justBelowZero = Math::Repeat(-1e-6f, 360);
    // Floats just under 360 are about 3e-5 apart, so 360 - 1e-6 cannot be held and becomes 360.
    EXPECT_GE(justBelowZero, 0.f);
    EXPECT_LT(justBelowZero, 360.f);
}

TEST(MathScalar, SignCountsZeroAsPositive)
{
    EXPECT_EQ(Math::Sign(0.f), 1.f);
    // Negative zero compares equal to zero, so it counts as positive too; reading the sign bit
    // would give -1.
    EXPECT_EQ(Math::Sign(-0.f), 1.f);
    EXPECT_EQ(Math::Sign(3.f), 1.f);
    EXPECT_EQ(Math::Sign(-1e-20f), -1.f);
}

TEST(MathVector, ZeroInputsGiveZeroNotNaN)
{
    // The zero tolerance demands an exact zero vector, not merely a small one.
    ExpectVecNear(Math::Normalized(Vec3(0)), Vec3(0), 0);
    ExpectVecNear(Math::Normalized(Vec3(0, 3, 4)), Vec3(0, 0.6f, 0.8f));
    ExpectVecNear(Math::Project(Vec3(1, 2, 3), Vec3(0)), Vec3(0), 0);
    // The length of the axis must cancel out: 10 / 25 * 5 = 2.
    ExpectVecNear(Math::Project(Vec3(1, 2, 3), Vec3(0, 5, 0)), Vec3(0, 2, 0));
    EXPECT_FLOAT_EQ(Math::Magnitude(Vec3(3, 4, 12)), 13);
    EXPECT_FLOAT_EQ(Math::Distance(Vec3(1, 1, 1), Vec3(4, 5, 1)), 5);
}

TEST(MathRoundHalfToEven, RoundsHalvesToTheEvenNeighbour)
{
    struct Case
    {
        float m_Input;
        int m_Expected;
    };
    // Ties go to the even side, so 6.5 falls and 7.5 rises. The neighbours of a tie must not count
    // as one: 2.5000002 gives 3, and 0.49999997 gives 0 although adding 0.5 to it in float rounds
    // up to 1. Values beyond int stop at its limits and NaN gives 0.
    const std::vector<Case> cases = {
        {6.5f, 6},
        {7.5f, 8},
        {-2.5f, -2},
        {-3.5f, -4},
        {0.5f, 0},
        {1.5f, 2},
        {-0.5f, 0},
        {2.4f, 2},
        {2.6f, 3},
        {-2.6f, -3},
        {0.f, 0},
        {-7.f, -7},
        {2.5000002f, 3},
        {0.49999997f, 0},
        {-0.49999997f, 0},
        {-0.50000006f, -1},
        {8388607.5f, 8388608},
        {1e10f, std::numeric_limits<int>::max()},
        {-1e10f, std::numeric_limits<int>::min()},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Math::RoundHalfToEven(c.m_Input), c.m_Expected) << "input " << c.m_Input;
}

TEST(MathAdvanceNormalized, StepsByTheFrameShareOfTheDurationAndEndsAZeroOneAtOnce)
{
    // The step is 0.1 / 0.5 = 0.2 of the whole. A duration of zero or less skips that division and
    // returns 1, so the animation ends instead of dividing by zero or running backwards.
    EXPECT_FLOAT_EQ(Math::AdvanceNormalized(0.f, 0.1f, 0.5f), 0.2f);
    EXPECT_FLOAT_EQ(Math::AdvanceNormalized(0.9f, 0.1f, 0.5f), 1.1f) << "the caller clamps the overshoot";
    for (const float duration : {0.f, -1.f})
        EXPECT_FLOAT_EQ(Math::AdvanceNormalized(0.f, 0.1f, duration), 1.f) << "duration " << duration;
}

TEST(MathTruncateToInt, DropsTheFractionAndStopsAtTheIntLimits)
{
    struct Case
    {
        float m_Input;
        int m_Expected;
    };
    // Converting a float outside the int range is undefined in C++, so the limits have to be
    // applied before the cast. 2^31 is one above the largest int, while -2^31 is exactly the
    // smallest.
    const std::vector<Case> cases = {
        {2.9f, 2},
        {-2.9f, -2},
        {0.f, 0},
        {2147483520.f, 2147483520}, // the largest float below 2^31 still converts
        {2147483648.f, std::numeric_limits<int>::max()},
        {-2147483648.f, std::numeric_limits<int>::min()},
        {-2147483520.f, -2147483520},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()},
        {-std::numeric_limits<float>::infinity(), std::numeric_limits<int>::min()},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Math::TruncateToInt(c.m_Input), c.m_Expected) << "input " << c.m_Input;
}

// ---- matrices

TEST(MathMatrix, TrsScalesThenRotatesThenMoves)
{
    // The uneven scale exposes the order: yawing before scaling would leave +X at a length of 1,
    // not 2. Directions keep the scale but skip the move, hence (0, 0, -2) without the 10.
    const Mat4 m = Math::TRS(Vec3(10, 0, 0), Math::Euler(0, 90, 0), Vec3(2, 1, 1));
    // +X scaled to 2, yawed onto -Z, then moved.
    ExpectVecNear(Math::TransformPoint(m, c_Right), Vec3(10, 0, -2));
    ExpectVecNear(Math::TransformPoint(m, c_Forward), Vec3(11, 0, 0));
    ExpectVecNear(Math::TransformDirection(m, c_Right), Vec3(0, 0, -2));
    ExpectVecNear(Math::TransformDirection(m, c_Up), c_Up);
}

} // namespace
