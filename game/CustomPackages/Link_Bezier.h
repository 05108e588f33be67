#pragma once

#include "engine/core/Entity.h"
#include "game/CustomPackages/Link.h"

// A quadratic Bezier curve through the control entity's position. The curve parameter grows in
// proportion to the distance (not by arc length), so a walker at constant speed is faster where the
// parameter covers more ground; distances outside the link clamp to its ends.
class Link_Bezier : public Link
{
public:
    static constexpr float c_LengthPrecision = 0.01f;
    static constexpr float c_GizmosPrecision = 0.1f;

    void Visit(engine::FieldVisitor& _Visitor) override;

    engine::Vec3 GetPositionByTime(float _Time) override;
    engine::Vec3 GetPositionByDistance(float _Distance) override;
    float GetLength() override;
    // Sums chords in single precision from t = 0.01 (the first hundredth is not counted) to the end
    // node, so a straight curve of length 10 measures 9.9.
    void ComputeCache() override;

    engine::Handle<engine::Entity> m_ControlTr;

private:
    engine::Vec3 ControlPosition() const;
};
