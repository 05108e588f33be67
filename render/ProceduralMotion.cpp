/*
 * Turns an animator's controller name, state name and time into a body pose and limb angles.
 * Nothing is stored between calls, so equal inputs give equal results and frames may be skipped or
 * repeated. Evaluate moves the whole figure and EvaluateLimbs its arms and legs; both take the
 * walking speed from WalkRate, which keeps the bob and the legs in step. States are told apart by
 * exact names and prefixes that overlap, so the order of the tests matters.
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
    // substr stops at the end of the text, so a text shorter than the prefix compares unequal
    // instead of throwing.
    return _Text.substr(0, _Prefix.size()) == _Prefix;
}

// Strides per second of a walk; its bob rises twice a stride.
float WalkRate(std::string_view _State)
{
    if (_State == "Walk_Sad")
        return 1.2f;
    return _State == "Walk_Relaxed" ? 1.4f : 1.8f;
}

Pose Walk(float _T, float _Rate, float _Lean)
{
    Pose pose;
    const float step = std::sin(_T * c_TwoPi * _Rate);
    // The absolute value gives two rises per stride, 3.6 a second at rate 1.8, while the rock
    // below keeps the sign and tips once to each side.
    pose.m_Offset.y = std::abs(step) * 0.07f;
    pose.m_Euler = engine::Vec3(_Lean, 0.f, step * 5.f);
    return pose;
}

Pose Idle(float _T)
{
    Pose pose;
    const float breath = std::sin(_T * c_TwoPi * 0.4f);
    // Height grows by 2% as width and depth shrink by 1%, so the volume stays nearly the same.
    pose.m_Scale = engine::Vec3(1.f - breath * 0.01f, 1.f + breath * 0.02f, 1.f - breath * 0.01f);
    pose.m_Euler.y = std::sin(_T * c_TwoPi * 0.13f) * 6.f;
    return pose;
}

// A beat of 0.6 s: quick growth, slower return.
float Beat(float _Elapsed)
{
    // fmod keeps the sign of its input, so a negative time is raised to 0 first. The peak comes at
    // 0.18 s; at 0.09 s and again at 0.39 s the result is 0.5.
    const float t = std::fmod(std::max(0.f, _Elapsed), 0.6f) / 0.6f;
    return t < 0.3f ? t / 0.3f : 1.f - (t - 0.3f) / 0.7f;
}
} // namespace

bool ProceduralMotion::IsCarry(std::string_view _State)
{
    return _State == "BagageRun" || _State == "IdleWith";
}

LimbPose ProceduralMotion::EvaluateLimbs(std::string_view _Controller, std::string_view _State,
                                         float _Elapsed, float _Phase)
{
    LimbPose pose;
    if (_Controller != "Player" && _Controller != "Passenger")
        return pose;
    const float t = _Elapsed + _Phase;
    if (IsWalk(_State))
    {
        // Each arm swings against the leg on its own side: at swing 1 the right leg and the left
        // arm are both forward.
        const float swing = std::sin(t * c_TwoPi * WalkRate(_State));
        pose.m_LegL = swing * 32.f;
        pose.m_LegR = -swing * 32.f;
        pose.m_ArmL = -swing * 26.f;
        pose.m_ArmR = swing * 26.f;
    }
    // Not an else of the walk: "BagageRun" is both, keeps its leg swing and has only its arms
    // overwritten. "IdleWith" must be caught here, before the "Idle" prefix below.
    if (IsCarry(_State))
    {
        // Both arms forward under the piece, with a small give at each step.
        const float give = IsWalk(_State) ? std::sin(t * c_TwoPi * 1.8f) * 4.f : 0.f;
        pose.m_ArmL = -72.f + give;
        pose.m_ArmR = -72.f - give;
    }
    else if (_State == "Angry")
    {
        // One arm up, shaking a finger; the other on the hip.
        pose.m_ArmR = -125.f + std::sin(t * c_TwoPi * 4.f) * 14.f;
        pose.m_ArmL = -12.f;
    }
    else if (StartsWith(_State, "Idle") || _State.empty())
    {
        const float breath = std::sin(t * c_TwoPi * 0.4f) * 3.f;
        pose.m_ArmL = breath;
        pose.m_ArmR = -breath;
        if (_State == "Idle_Phone" || _State == "Idle_Watch")
            pose.m_ArmR = -60.f;
    }
    return pose;
}

int ProceduralMotion::LimbIndex(std::string_view _Name)
{
    // The length is tested first so that index 3 exists. "ArmR" gives 1 and "LegL" gives 2.
    if (_Name.size() != 4 || (_Name[3] != 'L' && _Name[3] != 'R'))
        return -1;
    const int side = _Name[3] == 'L' ? 0 : 1;
    if (_Name.substr(0, 3) == "Arm")
        return side;
    if (_Name.substr(0, 3) == "Leg")
        return 2 + side;
    return -1;
}

float ProceduralMotion::LimbAngle(const LimbPose& _Pose, int _Index)
{
    switch (_Index)
    {
    case 0:
        return _Pose.m_ArmL;
    case 1:
        return _Pose.m_ArmR;
    case 2:
        return _Pose.m_LegL;
    case 3:
        return _Pose.m_LegR;
    default:
        return 0.f;
    }
}

bool ProceduralMotion::IsWalk(std::string_view _State)
{
    // "BagageRun" does not begin with "Run", so it needs its own test.
    return StartsWith(_State, "Walk") || StartsWith(_State, "Run") || _State == "BagageRun";
}

Pose ProceduralMotion::Evaluate(std::string_view _Controller, std::string_view _State, float _Elapsed,
                                float _Phase)
{
    const float t = _Elapsed + _Phase;
    // Tested before the controller, so anything can pulse. The beat leaves out the phase and so
    // starts from normal size.
    if (_State == "Pulse")
    {
        Pose pose;
        pose.m_Scale = engine::Vec3(1.f + 0.07f * Beat(_Elapsed));
        return pose;
    }
    if (_Controller == "Dog")
    {
        Pose pose;
        // Jumps count from the alert itself, without the phase: four a second, and the sine is
        // back at 0 when they stop at 2 s.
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
    // IsWalk accepts this state too, so the deeper lean has to be chosen first.
    if (_State == "Walk_Sad")
        return Walk(t, WalkRate(_State), 12.f);
    if (IsWalk(_State))
        return Walk(t, WalkRate(_State), _Controller == "Player" ? 6.f : 2.f);
    // An empty state idles only for the two figure controllers; other entities without a state
    // keep the neutral pose.
    if (StartsWith(_State, "Idle") ||
        (_State.empty() && (_Controller == "Passenger" || _Controller == "Player")))
        return Idle(t);
    return Pose{};
}

} // namespace render
