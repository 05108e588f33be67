#pragma once

#include "engine/core/Event.h"
#include "game/core/GamePhase.h"
#include "game/core/SingletonMB.h"

// Owns the game phase. It has no transition table: it accepts any requested phase and announces it;
// the subsystems that request changes decide when.
class FSMManager : public SingletonMB<FSMManager>
{
public:
    using OnGamePhaseChanged = engine::Event<GamePhase /*_oldPhase*/, GamePhase /*_newPhase*/>;
    // Class-wide: it keeps its subscribers across scene loads; each leaves when destroyed.
    static inline OnGamePhaseChanged onGamePhaseChanged;

    // Every object of the scene has been created by now, so every listener hears the first phase.
    void Start() override;

    // Subscribers run while CurrentPhase still holds the old phase.
    void ChangePhase(GamePhase _GamePhase);
    GamePhase CurrentPhase() const { return m_CurrentPhase; }

private:
    GamePhase m_CurrentPhase = GamePhase::MAIN_MENU;
};
