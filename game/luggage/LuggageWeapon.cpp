/*
 * Checks the weapon kind's key and makes copies that keep the flag.
 */
#include "game/luggage/LuggageWeapon.h"

bool LuggageWeapon::Validate(std::string& _Error) const
{
    return ValidateKey("LuggageWeapon", c_SaveKey, _Error);
}

std::shared_ptr<LuggageChara> LuggageWeapon::Clone() const
{
    return std::make_shared<LuggageWeapon>(*this);
}
