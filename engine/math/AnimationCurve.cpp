#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine
{

AnimationCurve::AnimationCurve(std::vector<Keyframe> _Keys)
{
    SetKeys(std::move(_Keys));
}

AnimationCurve AnimationCurve::Linear(float _T0, float _V0, float _T1, float _V1)
{
    // Equal times keep both keys with flat tangents: a jump from _V0 to _V1 at that time.
    const float slope = _T0 == _T1 ? 0.f : (_V1 - _V0) / (_T1 - _T0);
    return AnimationCurve({{_T0, _V0, slope, slope}, {_T1, _V1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float _Value)
{
    return AnimationCurve({{0.f, _Value, 0.f, 0.f}});
}

AnimationCurve AnimationCurve::EaseInOut(float _T0, float _V0, float _T1, float _V1)
{
    return AnimationCurve({{_T0, _V0, 0.f, 0.f}, {_T1, _V1, 0.f, 0.f}});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> _Keys)
{
    m_Keys = std::move(_Keys);
    std::stable_sort(m_Keys.begin(), m_Keys.end(),
                     [](const Keyframe& _A, const Keyframe& _B) { return _A.m_Time < _B.m_Time; });
}

float AnimationCurve::Evaluate(float _Time) const
{
    if (m_Keys.empty())
        return 0.f;
    // Written as "not after" so that a NaN time reads the first key.
    if (!(_Time > m_Keys.front().m_Time))
        return m_Keys.front().m_Value;
    if (_Time >= m_Keys.back().m_Time)
        return m_Keys.back().m_Value;
    // The first key after _Time; the key before it starts the segment (strictly shorter than the curve,
    // so both exist and the segment has a length).
    const auto right = std::upper_bound(m_Keys.begin(), m_Keys.end(), _Time,
                                        [](float _T, const Keyframe& _Key) { return _T < _Key.m_Time; });
    return EvaluateSegment(*(right - 1), *right, _Time);
}

float AnimationCurve::EvaluateSegment(const Keyframe& _Left, const Keyframe& _Right, float _Time)
{
    if (!std::isfinite(_Left.m_OutTangent) || !std::isfinite(_Right.m_InTangent))
        return _Left.m_Value;
    const float length = _Right.m_Time - _Left.m_Time;
    const float u = (_Time - _Left.m_Time) / length;
    const float u2 = u * u;
    const float u3 = u2 * u;
    const float h00 = 2.f * u3 - 3.f * u2 + 1.f;
    const float h10 = u3 - 2.f * u2 + u;
    const float h01 = -2.f * u3 + 3.f * u2;
    const float h11 = u3 - u2;
    return h00 * _Left.m_Value + h10 * length * _Left.m_OutTangent + h01 * _Right.m_Value +
           h11 * length * _Right.m_InTangent;
}

} // namespace engine
