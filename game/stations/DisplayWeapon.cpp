/*
 * Answers the scanner's questions for the weapon kind and highlights or locks the machine during
 * the tutorial.
 */
#include "game/stations/DisplayWeapon.h"

#include "game/luggage/LuggageWeapon.h"
#include "game/luggage/RuleMap.h"

bool DisplayWeapon::IsGoodOrBad(const RuleMap& _Charas) const
{
    const auto* weapon = dynamic_cast<const LuggageWeapon*>(_Charas.Find(LuggageWeapon::c_SaveKey));
    // A null from Find casts to null and counts as good, as does m_HasWeapon being false.
    return !(weapon && weapon->m_HasWeapon);
}

void DisplayWeapon::AdvanceInTuto(TutoData::Step _Step, const LuggageChara* _Chara)
{
    if (_Step == TutoData::Step::CHECK_CHARA && dynamic_cast<const LuggageWeapon*>(_Chara))
        HighlightForTuto();
    else
        LockForTuto();
}

const std::string& DisplayWeapon::CheckedKey() const
{
    return LuggageWeapon::c_SaveKey;
}
