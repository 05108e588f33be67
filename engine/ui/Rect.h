#pragma once

#include "engine/math/MathTypes.h"

namespace engine
{

// An axis-aligned rectangle, y up. A point on the minimum edges is inside, one on the maximum edges
// is not, so that two rectangles side by side never both hold a point.
struct Rect
{
    Vec2 m_Min{0.f, 0.f};
    Vec2 m_Max{0.f, 0.f};

    Vec2 GetSize() const { return m_Max - m_Min; }
    Vec2 GetCenter() const { return (m_Min + m_Max) * 0.5f; }
    bool Contains(Vec2 _Point) const
    {
        return _Point.x >= m_Min.x && _Point.x < m_Max.x && _Point.y >= m_Min.y && _Point.y < m_Max.y;
    }
};

} // namespace engine
