#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine
{
class Entity;
class FieldVisitor;
class ParticleSystem;
} // namespace engine

// One level's airport model.
class Airport : public engine::Component
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    // Plays the effect of the level's arrival.
    void Unlock();

    // Where the machine this level brings stands; the camera looks there during the unlock.
    engine::Handle<engine::Entity> m_NewMachineSpot;
    engine::Handle<engine::ParticleSystem> m_UnlockEffect;
};
