/*
 * Tests a sphere exactly against another sphere, and against other colliders through their world
 * boxes. Centre and radius are worked out from the entity's transform at each call, so no stored
 * copy has to follow its moves.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Entity.h"

#include <algorithm>
#include <cmath>

namespace engine
{

void SphereCollider::Visit(FieldVisitor& _Visitor)
{
    Collider::Visit(_Visitor);
    _Visitor.Field("m_Radius", m_Radius);
}

void SphereCollider::SetRadius(float _Radius)
{
    m_Radius = _Radius;
    OnShapeChanged();
}

Vec3 SphereCollider::GetWorldCenter() const
{
    return GetEntity().TransformPoint(m_Center);
}

float SphereCollider::GetWorldRadius() const
{
    const Vec3 scale = glm::abs(GetEntity().GetLossyScale());
    // The largest axis wins, so an uneven scale still gives a sphere: radius 0.5 under scale (1,
    // -3, 2) becomes 1.5.
    return m_Radius * std::max({scale.x, scale.y, scale.z});
}

Bounds SphereCollider::GetBounds() const
{
    const Vec3 center = GetWorldCenter();
    const Vec3 radius(GetWorldRadius());
    return {center - radius, center + radius};
}

bool SphereCollider::Overlaps(const Collider& _Other) const
{
    const Vec3 center = GetWorldCenter();
    const float radius = GetWorldRadius();
    if (const auto* sphere = _Other.As<SphereCollider>())
    {
        const float reach = radius + sphere->GetWorldRadius();
        const Vec3 gap = sphere->GetWorldCenter() - center;
        // Strict, so spheres that only touch do not overlap: radii 0.5 and 0.5 with centres 1
        // apart compare 1 < 1.
        return glm::dot(gap, gap) < reach * reach;
    }
    // Sphere against a box: the nearest point of the box.
    const Bounds box = _Other.GetBounds();
    // A centre inside the box is its own nearest point, which makes the gap zero.
    const Vec3 nearest = glm::clamp(center, box.m_Min, box.m_Max);
    const Vec3 gap = nearest - center;
    return glm::dot(gap, gap) < radius * radius;
}

} // namespace engine
