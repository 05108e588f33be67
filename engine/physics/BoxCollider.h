#pragma once

#include "engine/physics/Collider.h"

namespace engine
{

class BoxCollider : public Collider
{
public:
    void Visit(FieldVisitor& _Visitor) override;
    // The box turned with its entity, then boxed again in world axes.
    Bounds GetBounds() const override;

    Vec3 GetSize() const { return m_Size; }
    void SetSize(Vec3 _Size);

private:
    Vec3 m_Size{1.f, 1.f, 1.f};
};

} // namespace engine
