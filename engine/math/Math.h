#pragma once

#include "engine/math/MathTypes.h"

#include <cstdint>

namespace engine
{

// The conventions the authored data assumes, in one place: left-handed, +X right, +Y up, +Z forward.
// A positive angle about an axis turns the next axis towards the one after it (about Y: +Z to +X; about
// X: +Y to +Z, so +Z to -Y; about Z: +X to +Y). Euler angles are degrees applied Z, then X, then Y.
// All angles taken and given here are degrees. Static functions only: the class holds no state.
class Math
{
public:
    Math() = delete;

    static constexpr float c_Pi = 3.14159265358979323846f;
    static constexpr float c_Deg2Rad = c_Pi / 180.f;
    static constexpr float c_Rad2Deg = 180.f / c_Pi;
    // Lengths below this count as zero (normalising, projecting, looking along a direction).
    static constexpr float c_Epsilon = 1e-6f;

    // ---- rotations
    // qY * qX * qZ: rolled about Z first, then pitched about X, then turned about Y.
    static Quat Euler(Vec3 _Degrees);
    static Quat Euler(float _X, float _Y, float _Z) { return Euler(Vec3(_X, _Y, _Z)); }
    // Each angle in [0, 360). When pitch is +-90 the roll is folded into the yaw and given as 0.
    static Vec3 ToEuler(Quat _Rotation);
    // A zero axis gives the identity.
    static Quat AngleAxis(float _Degrees, Vec3 _Axis);
    static Vec3 Rotate(Quat _Rotation, Vec3 _Vector) { return _Rotation * _Vector; }
    static Vec3 Forward(Quat _Rotation) { return _Rotation * Vec3(0.f, 0.f, 1.f); }
    static Vec3 Right(Quat _Rotation) { return _Rotation * Vec3(1.f, 0.f, 0.f); }
    static Vec3 Up(Quat _Rotation) { return _Rotation * Vec3(0.f, 1.f, 0.f); }
    // +Z along _Forward, +Y as close to _Up as it can be. A zero forward gives the identity; a forward
    // parallel to _Up (or a zero _Up) gives the shortest turn from +Z onto _Forward.
    static Quat LookRotation(Vec3 _Forward, Vec3 _Up = Vec3(0.f, 1.f, 0.f));
    // Shortest turn taking direction _From onto direction _To; identity if either is zero.
    static Quat FromToRotation(Vec3 _From, Vec3 _To);
    // Both along the shorter arc, _T clamped to 0..1.
    static Quat Nlerp(Quat _A, Quat _B, float _T);
    static Quat Slerp(Quat _A, Quat _B, float _T);
    // The smallest turn from _A to _B, 0..180.
    static float Angle(Quat _A, Quat _B);

    // ---- scalars and vectors
    static float Clamp01(float _Value);
    // Sums that leave the 32 bits stop at their limits rather than wrapping round.
    static int ClampToInt(std::int64_t _Value);
    // Drops the fraction as a cast does; a float beyond int's range (whose cast is undefined) stops at its
    // limits, NaN gives 0.
    static int TruncateToInt(float _Value);
    static float Lerp(float _A, float _B, float _T) { return LerpUnclamped(_A, _B, Clamp01(_T)); }
    static float LerpUnclamped(float _A, float _B, float _T) { return _A + (_B - _A) * _T; }
    static Vec3 Lerp(Vec3 _A, Vec3 _B, float _T) { return _A + (_B - _A) * Clamp01(_T); }
    // Where _Value sits between _A and _B, clamped to 0..1; 0 when _A == _B.
    static float InverseLerp(float _A, float _B, float _Value);
    // Steps at most _MaxDelta towards _Target without passing it.
    static float MoveTowards(float _Current, float _Target, float _MaxDelta);
    static Vec3 MoveTowards(Vec3 _Current, Vec3 _Target, float _MaxDelta);
    // One frame of _DeltaTime along a movement of _Duration seconds, _T running from 0 to 1; a movement
    // without length ends at once (1).
    static float AdvanceNormalized(float _T, float _DeltaTime, float _Duration);
    // Wraps _T into [0, _Length); 0 when _Length <= 0.
    static float Repeat(float _T, float _Length);
    // 1 for zero and above, -1 below.
    static float Sign(float _Value) { return _Value >= 0.f ? 1.f : -1.f; }
    static float Magnitude(Vec3 _Vector) { return glm::length(_Vector); }
    static float Distance(Vec3 _A, Vec3 _B) { return glm::length(_B - _A); }
    // A zero (or shorter than c_Epsilon) vector stays zero.
    static Vec3 Normalized(Vec3 _Vector);
    // _Vector's part along _OnNormal; zero for a zero normal.
    static Vec3 Project(Vec3 _Vector, Vec3 _OnNormal);
    // Banker's rounding: halves go to the even neighbour (6.5 -> 6, 7.5 -> 8, -2.5 -> -2). Values beyond
    // int's range are clamped to it, NaN gives 0.
    static int RoundHalfToEven(float _Value);

    // ---- matrices (affine: scaled, then rotated, then moved)
    static Mat4 TRS(Vec3 _Position, Quat _Rotation, Vec3 _Scale);
    static Vec3 TransformPoint(const Mat4& _Matrix, Vec3 _Point);
    // The matrix's linear part (rotation and scale), no translation.
    static Vec3 TransformDirection(const Mat4& _Matrix, Vec3 _Direction);
};

} // namespace engine
