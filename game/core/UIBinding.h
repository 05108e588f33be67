#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/core/GamePhase.h"

// Decides which screens appear when the game phase changes. Screens that belong to one feature (the
// mistake, tutorial, transition and unlock screens) are shown by that feature instead.
class UIBinding : public engine::Component
{
public:
    void Awake() override;

    void OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase);
    // Listens only while the start-of-day screen is up: its closing brings the rule bar and the top bar.
    void OnStartDayViewHidden();

private:
    engine::SubscriptionId m_StartDayHidden = 0;
};
