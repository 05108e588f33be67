#pragma once

#include <vector>

namespace engine
{

// Tangents are slopes, value per second of curve time. An infinite tangent on either side of a
// segment makes it a step: the left key's value holds until the right key.
struct Keyframe
{
    float m_Time = 0.f;
    float m_Value = 0.f;
    float m_InTangent = 0.f;
    float m_OutTangent = 0.f;
};

// An authored curve: cubic Hermite segments between keys, held flat before the first key and after the
// last. Keys are kept sorted by time; keys sharing a time stay in the given order, which makes a jump.
class AnimationCurve
{
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> _Keys);

    // A straight line from (_T0, _V0) to (_T1, _V1).
    static AnimationCurve Linear(float _T0, float _V0, float _T1, float _V1);
    static AnimationCurve Constant(float _Value);
    // Flat at both ends (zero tangents).
    static AnimationCurve EaseInOut(float _T0, float _V0, float _T1, float _V1);

    void SetKeys(std::vector<Keyframe> _Keys);
    const std::vector<Keyframe>& Keys() const { return m_Keys; }

    // 0 for a curve without keys.
    float Evaluate(float _Time) const;

private:
    static float EvaluateSegment(const Keyframe& _Left, const Keyframe& _Right, float _Time);

    std::vector<Keyframe> m_Keys;
};

} // namespace engine
