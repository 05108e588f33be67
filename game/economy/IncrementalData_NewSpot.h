#pragma once

#include "game/economy/IncrementalData.h"

// One queue place for one line ("BUY_SLOT"): at its limit once every line has its largest number of
// places, whatever its own stored step.
class IncrementalData_NewSpot : public IncrementalData
{
public:
    bool IsMax(int _Step) const override;
    std::string GetGainText(int _Step) const override;
};
