#pragma once

#include "game/stations/DisplayScanner.h"

// The scanner that looks for a weapon; it is also the weapon tutorial's machine.
class DisplayWeapon : public DisplayScanner
{
public:
    // Good when the piece holds no weapon.
    bool IsGoodOrBad(const RuleMap& _Charas) const override;
    const std::string& CheckedKey() const override;
    // Highlighted on the check step of the weapon kind, locked on every other step.
    void AdvanceInTuto(TutoData::Step _Step, const LuggageChara* _Chara) override;
};
