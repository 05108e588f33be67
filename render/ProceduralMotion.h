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

class ProceduralMotion
{
public:
    ProceduralMotion() = delete;

    // _Controller and _State as the Animator holds them; _Elapsed seconds since the state began;
    // _Phase spreads figures in the same state so that a queue does not move in step.
    static Pose Evaluate(std::string_view _Controller, std::string_view _State, float _Elapsed, float _Phase);

    static bool IsWalk(std::string_view _State);
};

} // namespace render
