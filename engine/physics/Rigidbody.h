#pragma once

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace engine
{

// A kinematic body: each physics step moves its entity by its velocity, sliding along solid colliders.
// Its own colliders (on its entity and children) are the ones that enter and leave triggers.
class Rigidbody : public Component
{
public:
    void Visit(FieldVisitor& _Visitor) override { _Visitor.Field("m_Velocity", m_Velocity); }
    void Awake() override;
    void OnDestroy() override;

    Vec3 m_Velocity{0.f};
};

} // namespace engine
