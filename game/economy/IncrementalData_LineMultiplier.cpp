#include "game/economy/IncrementalData_LineMultiplier.h"

#include "game/passengers/LineManager.h"

bool IncrementalData_LineMultiplier::IsMax(int) const
{
    // Without lines there is nothing for the purchase to go to.
    const LineManager* lines = LineManager::Instance();
    return !lines || lines->IsMaxStep();
}
