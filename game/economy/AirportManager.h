#pragma once

#include "game/core/SingletonMB.h"

// The airport's levels: the earning multiplier, the paid zone towards the next level and the unlock
// sequence.
class AirportManager : public SingletonMB<AirportManager>
{
public:
    float GetCurrentMultiplier() const;
    int GetLuggageBasePrice() const { return m_LuggageBasePrice; }

    int m_LuggageBasePrice = 10;
};
