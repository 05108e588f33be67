/*
 * Judges a piece bad only when its characteristics hold a LuggageHeat with m_HasSomeone set;
 * lacking that entry counts as good.
 */
#include "game/stations/DisplayHeat.h"

#include "game/luggage/LuggageHeat.h"
#include "game/luggage/RuleMap.h"

bool DisplayHeat::IsGoodOrBad(const RuleMap& _Charas) const
{
    const auto* heat = dynamic_cast<const LuggageHeat*>(_Charas.Find(LuggageHeat::c_SaveKey));
    return !(heat && heat->m_HasSomeone);
}

const std::string& DisplayHeat::CheckedKey() const
{
    return LuggageHeat::c_SaveKey;
}
