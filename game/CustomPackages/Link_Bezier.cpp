/*
 * Evaluates a quadratic curve between the two nodes and measures its length once, by adding chords
 * between samples. Distance queries divide by that stored length to get the curve parameter, while
 * the points themselves come from the current node and control positions.
 */
#include "game/CustomPackages/Link_Bezier.h"

#include "engine/content/FieldVisitor.h"
#include "engine/math/Math.h"

void Link_Bezier::Visit(engine::FieldVisitor& _Visitor)
{
    Link::Visit(_Visitor);
    _Visitor.Field("m_ControlTr", m_ControlTr);
}

engine::Vec3 Link_Bezier::GetPositionByTime(float _Time)
{
    ComputeCache();
    const float u = 1.f - _Time;
    return u * u * PositionOf(m_FromNode) + 2.f * u * _Time * ControlPosition() +
           _Time * _Time * PositionOf(m_ToNode);
}

engine::Vec3 Link_Bezier::GetPositionByDistance(float _Distance)
{
    ComputeCache();
    // With length 8, distance 2 gives t = 0.25; a zero or unmeasured length gives the start node.
    const float t = m_Length > 0.f ? engine::Math::Clamp01(_Distance / m_Length) : 0.f;
    return GetPositionByTime(t);
}

float Link_Bezier::GetLength()
{
    ComputeCache();
    return m_Length;
}

void Link_Bezier::ComputeCache()
{
    if (m_HasCache || !HasBothEnds())
        return;
    // Marked first, so that the samples below do not measure again.
    m_Length = 0.f;
    m_HasCache = true;
    engine::Vec3 previous = GetPositionByTime(c_LengthPrecision);
    float t = c_LengthPrecision;
    do
    {
        const engine::Vec3 sample = GetPositionByTime(t);
        m_Length += engine::Math::Magnitude(sample - previous);
        previous = sample;
        t += c_LengthPrecision;
    } while (t < 1.f);
    // The loop stops short of t = 1, so this last chord closes the gap to the end node.
    m_Length += engine::Math::Magnitude(PositionOf(m_ToNode) - previous);
}

engine::Vec3 Link_Bezier::ControlPosition() const
{
    // Without a control point the curve is the straight segment.
    if (const engine::Entity* control = m_ControlTr.Get())
        return control->GetPosition();
    return (PositionOf(m_FromNode) + PositionOf(m_ToNode)) * 0.5f;
}
