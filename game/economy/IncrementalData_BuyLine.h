#pragma once

#include "game/economy/IncrementalData.h"

// Another line ("NEW_LINE"): limited by its own m_MaxStep, like the base kind.
class IncrementalData_BuyLine : public IncrementalData
{
};
