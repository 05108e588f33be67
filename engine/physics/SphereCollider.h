#pragma once

#include "engine/physics/Collider.h"

namespace engine
{

class SphereCollider : public Collider
{
public:
    void Visit(FieldVisitor& _Visitor) override;
    Bounds GetBounds() const override;
    Vec3 GetShapeSize() const override { return Vec3(m_Radius); }
    bool Overlaps(const Collider& _Other) const override;

    Vec3 GetWorldCenter() const;
    float GetWorldRadius() const;

    float m_Radius = 0.5f;
};

} // namespace engine
