/*
 * Measures the segment once, then places points from the start node's current position along the
 * stored offset or direction.
 */
#include "game/CustomPackages/Link_Straight.h"

#include "engine/math/Math.h"

engine::Vec3 Link_Straight::GetPositionByTime(float _Time)
{
    ComputeCache();
    // Until both ends are set, m_Diff is zero and every time gives the start position.
    return PositionOf(m_FromNode) + m_Diff * _Time;
}

engine::Vec3 Link_Straight::GetPositionByDistance(float _Distance)
{
    ComputeCache();
    return PositionOf(m_FromNode) + m_Direction * _Distance;
}

float Link_Straight::GetLength()
{
    ComputeCache();
    return m_Length;
}

void Link_Straight::ComputeCache()
{
    // Without both ends there is nothing to measure yet; SetNode may still give them.
    if (m_HasCache || !HasBothEnds())
        return;
    m_HasCache = true;
    m_Diff = PositionOf(m_ToNode) - PositionOf(m_FromNode);
    m_Direction = engine::Math::Normalized(m_Diff);
    m_Length = engine::Math::Magnitude(m_Diff);
}
