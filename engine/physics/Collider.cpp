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

void Collider::SetCenter(Vec3 _Center)
{
    m_Center = _Center;
    OnShapeChanged();
}

void Collider::SetIsTrigger(bool _IsTrigger)
{
    if (m_IsTrigger == _IsTrigger)
        return;
    m_IsTrigger = _IsTrigger;
    OnShapeChanged();
}

void Collider::OnShapeChanged()
{
    // Before it awakes the physics does not know it yet, and measures it when it does.
    if (HasAwoken())
        GetScene().GetPhysics().OnShapeChanged(*this);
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
