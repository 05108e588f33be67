/*
 * A sphere volume whose world radius follows its entity's scale and whose own overlap test
 * replaces the comparison of bounds inherited from Collider.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine
{

class SphereCollider : public Collider
{
public:
    void Visit(FieldVisitor& _Visitor) override;
    Bounds GetBounds() const override;
    bool Overlaps(const Collider& _Other) const override;

    Vec3 GetWorldCenter() const;
    float GetWorldRadius() const;

    float GetRadius() const { return m_Radius; }
    void SetRadius(float _Radius);

private:
    float m_Radius = 0.5f;
};

} // namespace engine
