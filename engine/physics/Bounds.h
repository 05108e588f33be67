#pragma once

#include "engine/math/MathTypes.h"

namespace engine
{

// World-space axis-aligned box.
struct Bounds
{
    Vec3 m_Min{0.f};
    Vec3 m_Max{0.f};

    bool Overlaps(const Bounds& _Other) const
    {
        return m_Min.x < _Other.m_Max.x && _Other.m_Min.x < m_Max.x && m_Min.y < _Other.m_Max.y &&
               _Other.m_Min.y < m_Max.y && m_Min.z < _Other.m_Max.z && _Other.m_Min.z < m_Max.z;
    }
    // Surely apart: a gap on some axis. Unlike !Overlaps, a box holding NaN is never apart.
    bool IsApartFrom(const Bounds& _Other) const
    {
        return m_Min.x >= _Other.m_Max.x || _Other.m_Min.x >= m_Max.x || m_Min.y >= _Other.m_Max.y ||
               _Other.m_Min.y >= m_Max.y || m_Min.z >= _Other.m_Max.z || _Other.m_Min.z >= m_Max.z;
    }
};

} // namespace engine
