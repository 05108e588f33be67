/*
 * Names the two authored handles to the field visitor and plays the unlock effect on request,
 * doing nothing when no effect is set.
 */
#include "game/economy/Airport.h"

#include "engine/content/FieldVisitor.h"
#include "engine/graphics/ParticleSystem.h"

void Airport::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_NewMachineSpot", m_NewMachineSpot);
    _Visitor.Field("m_UnlockEffect", m_UnlockEffect);
}

void Airport::Unlock()
{
    if (engine::ParticleSystem* effect = m_UnlockEffect.Get())
        effect->Play();
}
