#pragma once

#include "game/stations/DisplayScanner.h"

// The scanner that looks for a person hiding inside a piece.
class DisplayHeat : public DisplayScanner
{
public:
    // Good when nobody hides in the piece.
    bool IsGoodOrBad(const RuleMap& _Charas) const override;
    const std::string& CheckedKey() const override;
};
