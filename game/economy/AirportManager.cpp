#include "game/economy/AirportManager.h"

float AirportManager::GetCurrentMultiplier() const
{
    return 1.f;
}
