#pragma once

#include "game/CustomPackages/Link.h"

// A straight segment. Positions by distance are not clamped: beyond the ends they lie on the
// segment's extension.
class Link_Straight : public Link
{
public:
    engine::Vec3 GetPositionByTime(float _Time) override;
    engine::Vec3 GetPositionByDistance(float _Distance) override;
    float GetLength() override;
    void ComputeCache() override;

    engine::Vec3 m_Diff{0.f, 0.f, 0.f};      // end minus start, when measured
    engine::Vec3 m_Direction{0.f, 0.f, 0.f}; // m_Diff normalised
};
