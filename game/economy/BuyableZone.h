#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/GamePhase.h"

namespace engine
{
class Collider;
}

// Switches a paid zone's trigger volume on for the upgrade phase and off when the next day begins;
// other phases leave it as it is, and at load it is as the scene data made it.
class BuyableZone : public engine::Component
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    void Awake() override;

    void OnGamePhaseChanged(GamePhase _oldPhase, GamePhase _newPhase);

    engine::Handle<engine::Collider> m_Collider;
};
