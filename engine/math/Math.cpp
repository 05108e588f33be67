#include "engine/math/Math.h"

#include <cmath>
#include <limits>

namespace engine
{

namespace
{
// Below this cosine of the pitch, yaw and roll turn about nearly the same axis and a float rotation no
// longer tells them apart; about the square root of float precision keeps both errors near 0.03 degrees.
constexpr double c_GimbalCos = 2e-4;

float WrapDegrees(double _Degrees)
{
    const float wrapped = Math::Repeat(static_cast<float>(_Degrees), 360.f);
    // Repeat can give -0 for an exact multiple of 360 below zero.
    return wrapped == 0.f ? 0.f : wrapped;
}

// Yaw (Y), pitch (X) and roll (Z) in radians from the rotation matrix of q = qY * qX * qZ, whose
// entries are R12 = -sin(x), R02 = sin(y) cos(x), R22 = cos(y) cos(x), R10 = cos(x) sin(z),
// R11 = cos(x) cos(z).
glm::dvec3 EulerRadians(const glm::dquat& _Q)
{
    const double w = _Q.w, x = _Q.x, y = _Q.y, z = _Q.z;
    const double r12 = 2.0 * (y * z - w * x);
    const double r10 = 2.0 * (x * y + w * z);
    const double r11 = 1.0 - 2.0 * (x * x + z * z);
    const double cosPitch = std::sqrt(r10 * r10 + r11 * r11);
    const double pitch = std::atan2(-r12, cosPitch);
    if (cosPitch < c_GimbalCos)
    {
        // Roll set to 0; with z = 0, R00 = cos(y) and R20 = -sin(y).
        const double r00 = 1.0 - 2.0 * (y * y + z * z);
        const double r20 = 2.0 * (x * z - w * y);
        return {pitch, std::atan2(-r20, r00), 0.0};
    }
    const double r02 = 2.0 * (x * z + w * y);
    const double r22 = 1.0 - 2.0 * (x * x + y * y);
    return {pitch, std::atan2(r02, r22), std::atan2(r10, r11)};
}
} // namespace

Quat Math::Euler(Vec3 _Degrees)
{
    return AngleAxis(_Degrees.y, Vec3(0.f, 1.f, 0.f)) * AngleAxis(_Degrees.x, Vec3(1.f, 0.f, 0.f)) *
           AngleAxis(_Degrees.z, Vec3(0.f, 0.f, 1.f));
}

Vec3 Math::ToEuler(Quat _Rotation)
{
    glm::dquat q(_Rotation.w, _Rotation.x, _Rotation.y, _Rotation.z);
    const double length = glm::length(q);
    if (length < c_Epsilon)
        return Vec3(0.f);
    const glm::dvec3 radians = EulerRadians(q / length);
    const double toDegrees = 180.0 / 3.14159265358979323846;
    return Vec3(WrapDegrees(radians.x * toDegrees), WrapDegrees(radians.y * toDegrees),
                WrapDegrees(radians.z * toDegrees));
}

Quat Math::AngleAxis(float _Degrees, Vec3 _Axis)
{
    const float length = glm::length(_Axis);
    if (length < c_Epsilon)
        return Quat(1.f, 0.f, 0.f, 0.f);
    return glm::angleAxis(_Degrees * c_Deg2Rad, _Axis / length);
}

Quat Math::FromToRotation(Vec3 _From, Vec3 _To)
{
    const Vec3 from = Normalized(_From);
    const Vec3 to = Normalized(_To);
    if (from == Vec3(0.f) || to == Vec3(0.f))
        return Quat(1.f, 0.f, 0.f, 0.f);
    const float cosAngle = glm::dot(from, to);
    if (cosAngle < -1.f + 1e-6f)
    {
        // Opposite: any axis normal to `from` will do; prefer turning about Y so that up stays up.
        Vec3 axis = glm::cross(Vec3(0.f, 1.f, 0.f), from);
        if (glm::dot(axis, axis) < 1e-6f)
            axis = glm::cross(Vec3(1.f, 0.f, 0.f), from);
        return AngleAxis(180.f, axis);
    }
    // The half-way quaternion: (1 + cos, sin * axis) normalised has half the angle.
    const Vec3 axis = glm::cross(from, to);
    return glm::normalize(Quat(1.f + cosAngle, axis.x, axis.y, axis.z));
}

Quat Math::LookRotation(Vec3 _Forward, Vec3 _Up)
{
    const Vec3 forward = Normalized(_Forward);
    if (forward == Vec3(0.f))
        return Quat(1.f, 0.f, 0.f, 0.f);
    const Vec3 right = glm::cross(Normalized(_Up), forward);
    const float rightLength = glm::length(right);
    if (rightLength < 1e-4f)
        return FromToRotation(Vec3(0.f, 0.f, 1.f), forward);
    const Vec3 unitRight = right / rightLength;
    const glm::mat3 basis(unitRight, glm::cross(forward, unitRight), forward);
    return glm::normalize(glm::quat_cast(basis));
}

Quat Math::Nlerp(Quat _A, Quat _B, float _T)
{
    const float t = Clamp01(_T);
    const Quat b = glm::dot(_A, _B) < 0.f ? -_B : _B;
    const Quat mixed = _A * (1.f - t) + b * t;
    const float length = glm::length(mixed);
    return length < c_Epsilon ? _A : mixed / length;
}

Quat Math::Slerp(Quat _A, Quat _B, float _T)
{
    // glm's slerp already takes the shorter arc.
    return glm::normalize(glm::slerp(_A, _B, Clamp01(_T)));
}

float Math::Angle(Quat _A, Quat _B)
{
    const float lengths = glm::length(_A) * glm::length(_B);
    if (lengths < c_Epsilon)
        return 0.f;
    const float cosHalf = std::fabs(glm::dot(_A, _B)) / lengths;
    return cosHalf >= 1.f ? 0.f : 2.f * std::acos(cosHalf) * c_Rad2Deg;
}

float Math::Clamp01(float _Value)
{
    if (_Value < 0.f)
        return 0.f;
    return _Value > 1.f ? 1.f : _Value;
}

float Math::InverseLerp(float _A, float _B, float _Value)
{
    if (_A == _B)
        return 0.f;
    return Clamp01((_Value - _A) / (_B - _A));
}

float Math::MoveTowards(float _Current, float _Target, float _MaxDelta)
{
    if (std::fabs(_Target - _Current) <= _MaxDelta)
        return _Target;
    return _Current + Sign(_Target - _Current) * _MaxDelta;
}

Vec3 Math::MoveTowards(Vec3 _Current, Vec3 _Target, float _MaxDelta)
{
    const Vec3 toTarget = _Target - _Current;
    const float distance = glm::length(toTarget);
    if (distance <= _MaxDelta || distance == 0.f)
        return _Target;
    return _Current + toTarget * (_MaxDelta / distance);
}

float Math::Repeat(float _T, float _Length)
{
    if (!(_Length > 0.f))
        return 0.f;
    const float wrapped = _T - std::floor(_T / _Length) * _Length;
    // Rounding can land exactly on _Length (or a hair under 0) for values just below a multiple.
    if (wrapped >= _Length || wrapped < 0.f)
        return 0.f;
    return wrapped;
}

Vec3 Math::Normalized(Vec3 _Vector)
{
    const float length = glm::length(_Vector);
    return length < c_Epsilon ? Vec3(0.f) : _Vector / length;
}

Vec3 Math::Project(Vec3 _Vector, Vec3 _OnNormal)
{
    const float squaredLength = glm::dot(_OnNormal, _OnNormal);
    if (squaredLength < c_Epsilon * c_Epsilon)
        return Vec3(0.f);
    return _OnNormal * (glm::dot(_Vector, _OnNormal) / squaredLength);
}

int Math::ClampToInt(std::int64_t _Value)
{
    constexpr std::int64_t c_Min = std::numeric_limits<int>::min();
    constexpr std::int64_t c_Max = std::numeric_limits<int>::max();
    return static_cast<int>(_Value < c_Min ? c_Min : (_Value > c_Max ? c_Max : _Value));
}

float Math::AdvanceNormalized(float _T, float _DeltaTime, float _Duration)
{
    return _Duration > 0.f ? _T + _DeltaTime / _Duration : 1.f;
}

int Math::TruncateToInt(float _Value)
{
    constexpr float c_Limit = 2147483648.f;
    if (std::isnan(_Value))
        return 0;
    if (_Value >= c_Limit)
        return std::numeric_limits<int>::max();
    if (_Value <= -c_Limit)
        return std::numeric_limits<int>::min();
    return static_cast<int>(_Value);
}

int Math::RoundHalfToEven(float _Value)
{
    if (std::isnan(_Value))
        return 0;
    // In double the fraction below is exact, so a value a hair off a half is never taken for one.
    const double value = _Value;
    double rounded = std::floor(value);
    const double fraction = value - rounded;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0))
        rounded += 1.0;
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

Mat4 Math::TRS(Vec3 _Position, Quat _Rotation, Vec3 _Scale)
{
    return glm::scale(glm::translate(Mat4(1.f), _Position) * glm::mat4_cast(_Rotation), _Scale);
}

Vec3 Math::TransformPoint(const Mat4& _Matrix, Vec3 _Point)
{
    return Vec3(_Matrix * Vec4(_Point, 1.f));
}

Vec3 Math::TransformDirection(const Mat4& _Matrix, Vec3 _Direction)
{
    return Vec3(_Matrix * Vec4(_Direction, 0.f));
}

} // namespace engine
