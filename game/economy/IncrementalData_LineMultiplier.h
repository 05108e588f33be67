#pragma once

#include "game/economy/IncrementalData.h"

// A desk step for one line ("LINE_MULTIPLIER"): at its limit once every line is at its top step,
// whatever its own stored step.
class IncrementalData_LineMultiplier : public IncrementalData
{
public:
    bool IsMax(int _Step) const override;
    std::string GetGainText(int _Step) const override;
};
