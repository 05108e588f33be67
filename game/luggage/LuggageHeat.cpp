/*
 * Validates its key with the helper shared by flag kinds and clones itself.
 */
#include "game/luggage/LuggageHeat.h"

bool LuggageHeat::Validate(std::string& _Error) const
{
    return ValidateKey("LuggageHeat", c_SaveKey, _Error);
}

std::shared_ptr<LuggageChara> LuggageHeat::Clone() const
{
    return std::make_shared<LuggageHeat>(*this);
}
