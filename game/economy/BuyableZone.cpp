/*
 * Lets a paid zone's collider follow the game phase, from a subscription made in Awake.
 */
#include "game/economy/BuyableZone.h"

#include "engine/content/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "game/core/FSMManager.h"

void BuyableZone::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Collider", m_Collider);
}

void BuyableZone::Awake()
{
    FSMManager::onGamePhaseChanged.Subscribe(this, [this](GamePhase _Old, GamePhase _New)
                                             { OnGamePhaseChanged(_Old, _New); });
}

void BuyableZone::OnGamePhaseChanged(GamePhase, GamePhase _newPhase)
{
    // Looked up at each change, because the collider may be unset or already destroyed; the phase
    // is then ignored.
    engine::Collider* collider = m_Collider.Get();
    if (!collider)
        return;
    if (_newPhase == GamePhase::UPGRADE)
        collider->SetEnabled(true);
    else if (_newPhase == GamePhase::NEXT_DAY)
        collider->SetEnabled(false);
}
