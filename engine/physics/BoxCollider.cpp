/*
 * Gives a box volume its authored size and its world bounds. A new size is announced through
 * OnShapeChanged, which makes an awoken collider's stored box stale.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Entity.h"
#include "engine/math/Math.h"

#include <cmath>

namespace engine
{

void BoxCollider::Visit(FieldVisitor& _Visitor)
{
    Collider::Visit(_Visitor);
    _Visitor.Field("m_Size", m_Size);
}

void BoxCollider::SetSize(Vec3 _Size)
{
    m_Size = _Size;
    OnShapeChanged();
}

Bounds BoxCollider::GetBounds() const
{
    const Entity& entity = GetEntity();
    const Vec3 center = entity.TransformPoint(m_Center);
    const Vec3 half = 0.5f * m_Size * glm::abs(entity.GetLossyScale());
    const Quat rotation = entity.GetRotation();
    const Vec3 axes[3] = {Math::Rotate(rotation, Vec3(half.x, 0.f, 0.f)),
                          Math::Rotate(rotation, Vec3(0.f, half.y, 0.f)),
                          Math::Rotate(rotation, Vec3(0.f, 0.f, half.z))};
    // Summed absolute half-edges give the reach along each world axis: a 2 x 2 x 2 box turned 45
    // degrees about Y reaches 0.707 + 0.707 = 1.414 on X and Z.
    const Vec3 extent = glm::abs(axes[0]) + glm::abs(axes[1]) + glm::abs(axes[2]);
    return {center - extent, center + extent};
}

} // namespace engine
