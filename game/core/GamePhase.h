#pragma once

#include <cstdint>

enum class GamePhase : std::int32_t
{
    MAIN_MENU = 0, // the day is being built; the main menu shows the day number and the play button
    GAME = 1,      // passengers go through the security check
    UPGRADE = 2,   // every passenger of the day has been dealt with; gold buys upgrades
    UNLOCK = 3,    // the airport moved to its next level and a new check is presented
    NEXT_DAY = 4,  // the day is over; the stored day advances and the game scene is loaded afresh
};

const char* GamePhaseName(GamePhase _Phase);
