/*
 * Turns the pivot by a small angle each frame, scaled by the frame time so that the speed does not
 * depend on the frame rate. Without a pivot the model stands still.
 */
#include "game/economy/Unlockable.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"

void Unlockable::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Desc", m_Desc);
    _Visitor.Field("m_FieldOfView", m_FieldOfView);
    _Visitor.Field("m_PivotTr", m_PivotTr);
    _Visitor.Field("m_RotSpeed", m_RotSpeed);
}

void Unlockable::Update()
{
    engine::Entity* pivot = m_PivotTr.Get();
    if (!pivot)
        return;
    // At 45 degrees per second, a frame of 0.02 s turns it by 0.9 degrees.
    const float degrees = m_RotSpeed * GetScene().GetTime().GetDeltaTime();
    // About its own vertical axis, whatever its parent's orientation.
    pivot->SetLocalRotation(pivot->GetLocalRotation() *
                            engine::Math::AngleAxis(degrees, engine::Vec3(0.f, 1.f, 0.f)));
}
