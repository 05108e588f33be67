#include "game/economy/IncrementalData_NewSpot.h"

#include "game/passengers/LineManager.h"

bool IncrementalData_NewSpot::IsMax(int) const
{
    // Without lines there is nothing for the purchase to go to.
    const LineManager* lines = LineManager::Instance();
    return !lines || lines->IsMaxSlot();
}
