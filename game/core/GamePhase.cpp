/*
 * Gives each phase its enumerator's spelling as a string literal; a number cast to no known phase
 * gives "UNKNOWN".
 */
#include "game/core/GamePhase.h"

const char* GamePhaseName(GamePhase _Phase)
{
    switch (_Phase)
    {
    case GamePhase::MAIN_MENU:
        return "MAIN_MENU";
    case GamePhase::GAME:
        return "GAME";
    case GamePhase::UPGRADE:
        return "UPGRADE";
    case GamePhase::UNLOCK:
        return "UNLOCK";
    case GamePhase::NEXT_DAY:
        return "NEXT_DAY";
    }
    return "UNKNOWN";
}
