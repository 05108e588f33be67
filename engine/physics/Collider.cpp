#include "engine/physics/Collider.h"

#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"

namespace engine
{

void Collider::Visit(FieldVisitor& _Visitor)
{
    _Visitor.Field("m_IsTrigger", m_IsTrigger);
    _Visitor.Field("m_Center", m_Center);
}

void Collider::Awake()
{
    GetScene().GetPhysics().Add(*this);
}

void Collider::OnDestroy()
{
    GetScene().GetPhysics().Remove(*this);
}

bool Collider::Overlaps(const Collider& _Other) const
{
    return GetBounds().Overlaps(_Other.GetBounds());
}

} // namespace engine
