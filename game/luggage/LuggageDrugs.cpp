/*
 * Checks the authored key through the shared flag helper and makes working copies.
 */
#include "game/luggage/LuggageDrugs.h"

bool LuggageDrugs::Validate(std::string& _Error) const
{
    return ValidateKey("LuggageDrugs", c_SaveKey, _Error);
}

std::shared_ptr<LuggageChara> LuggageDrugs::Clone() const
{
    return std::make_shared<LuggageDrugs>(*this);
}
