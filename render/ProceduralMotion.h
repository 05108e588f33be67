#pragma once

#include "engine/math/MathTypes.h"

#include <string_view>

namespace render
{

// What an animator's state looks like: a small offset, turn and stretch applied under the animated
// entity, on top of its transform. Walks bob, idles breathe and sway, an angry figure stamps and
// shakes, an alert dog jumps, a pulsing station beats until it is stopped.
struct Pose
{
    engine::Vec3 m_Offset{0.f, 0.f, 0.f};
    // Degrees, about X (lean forward), Y (turn) and Z (rock sideways).
    engine::Vec3 m_Euler{0.f, 0.f, 0.f};
    engine::Vec3 m_Scale{1.f, 1.f, 1.f};
};

// How a figure's limbs turn about their shoulder or hip, in degrees about X: negative swings forward.
// The pivots are the figure's children named "ArmL", "ArmR", "LegL" and "LegR".
struct LimbPose
{
    float m_ArmL = 0.f;
    float m_ArmR = 0.f;
    float m_LegL = 0.f;
    float m_LegR = 0.f;
};

class ProceduralMotion
{
public:
    ProceduralMotion() = delete;

    // _Controller and _State as the Animator holds them; _Elapsed seconds since the state began;
    // _Phase spreads figures in the same state so that a queue does not move in step.
    static Pose Evaluate(std::string_view _Controller, std::string_view _State, float _Elapsed, float _Phase);

    // The limbs of a figure (a "Player" or "Passenger" controller) in that state: legs and arms swing
    // in turn when walking, arms hold forward when carrying, a scolding arm shakes a finger.
    static LimbPose EvaluateLimbs(std::string_view _Controller, std::string_view _State, float _Elapsed,
                                  float _Phase);
    // Which limb a pivot's name is, 0..3 in LimbPose's order; -1 for any other name.
    static int LimbIndex(std::string_view _Name);
    static float LimbAngle(const LimbPose& _Pose, int _Index);

    static bool IsWalk(std::string_view _State);
    static bool IsCarry(std::string_view _State);
};

} // namespace render
