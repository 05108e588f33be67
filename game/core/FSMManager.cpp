/*
 * Announces each requested phase before storing it; the first announcement carries MAIN_MENU as
 * both old and new phase.
 */
#include "game/core/FSMManager.h"

void FSMManager::Start()
{
    ChangePhase(GamePhase::MAIN_MENU);
}

void FSMManager::ChangePhase(GamePhase _GamePhase)
{
    if (onGamePhaseChanged.HasSubscribers())
        onGamePhaseChanged.Raise(m_CurrentPhase, _GamePhase);
    m_CurrentPhase = _GamePhase;
}
