/*
 * Computes a figure's pose from sines of time alone and keeps no state between calls, so the same
 * arguments give the same pose. Evaluate picks a motion from the controller and state names,
 * testing special cases before general ones, and hands walking and idling to small helpers. The
 * result is a local offset, turn and scale; a pair it doesn't know gives the neutral pose.
 */
#include "render/ProceduralMotion.h"

#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace render
{

namespace
{
constexpr float c_TwoPi = engine::Math::c_Pi * 2.f;

bool StartsWith(std::string_view _Text, std::string_view _Prefix)
{
    // substr stops at the text's end, so a text shorter than the prefix compares unequal instead
    // of failing.
    return _Text.substr(0, _Prefix.size()) == _Prefix;
}

Pose Walk(float _T, float _Rate, float _Lean)
{
    Pose pose;
    const float step = std::sin(_T * c_TwoPi * _Rate);
    // The absolute value gives two rises for each full sideways rock: at rate 1.8 that is 3.6 a
    // second.
    pose.m_Offset.y = std::abs(step) * 0.07f;
    pose.m_Euler = engine::Vec3(_Lean, 0.f, step * 5.f);
    return pose;
}

Pose Idle(float _T)
{
    Pose pose;
    const float breath = std::sin(_T * c_TwoPi * 0.4f);
    pose.m_Scale = engine::Vec3(1.f - breath * 0.01f, 1.f + breath * 0.02f, 1.f - breath * 0.01f);
    pose.m_Euler.y = std::sin(_T * c_TwoPi * 0.13f) * 6.f;
    return pose;
}

// A beat of 0.6 s: quick growth, slower return.
float Beat(float _Elapsed)
{
    // The beat peaks at 0.18 s; at 0.39 s, t is 0.65 and the result 0.5.
    const float t = std::fmod(std::max(0.f, _Elapsed), 0.6f) / 0.6f;
    return t < 0.3f ? t / 0.3f : 1.f - (t - 0.3f) / 0.7f;
}
} // namespace

bool ProceduralMotion::IsWalk(std::string_view _State)
{
    return StartsWith(_State, "Walk") || StartsWith(_State, "Run") || _State == "BagageRun";
}

Pose ProceduralMotion::Evaluate(std::string_view _Controller, std::string_view _State, float _Elapsed,
                                float _Phase)
{
    const float t = _Elapsed + _Phase;
    if (_State == "Pulse")
    {
        Pose pose;
        pose.m_Scale = engine::Vec3(1.f + 0.07f * Beat(_Elapsed));
        return pose;
    }
    if (_Controller == "Dog")
    {
        Pose pose;
        if (_State == "Alert")
        {
            // Jumps and barks for a while after the alert.
            pose.m_Offset.y = _Elapsed < 2.f ? std::abs(std::sin(_Elapsed * c_TwoPi * 2.f)) * 0.18f : 0.f;
            pose.m_Euler.x = -10.f;
        }
        else if (_State == "Sniff")
            pose.m_Euler.x = 8.f + std::sin(t * c_TwoPi * 3.f) * 5.f;
        else
            pose.m_Euler.z = std::sin(t * c_TwoPi * 0.5f) * 2.f;
        return pose;
    }
    if (_State == "Angry")
    {
        Pose pose;
        pose.m_Offset.y = std::abs(std::sin(t * c_TwoPi * 3.f)) * 0.1f;
        pose.m_Euler.y = std::sin(t * c_TwoPi * 5.f) * 12.f;
        pose.m_Euler.x = 6.f;
        return pose;
    }
    // Must come before the IsWalk test, whose "Walk" prefix would also match it.
    if (_State == "Walk_Sad")
        return Walk(t, 1.2f, 12.f);
    if (IsWalk(_State))
        return Walk(t, _State == "Walk_Relaxed" ? 1.4f : 1.8f, _Controller == "Player" ? 6.f : 2.f);
    if (StartsWith(_State, "Idle") ||
        (_State.empty() && (_Controller == "Passenger" || _Controller == "Player")))
        return Idle(t);
    return Pose{};
}

} // namespace render
