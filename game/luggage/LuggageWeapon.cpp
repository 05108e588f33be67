#include "game/luggage/LuggageWeapon.h"

bool LuggageWeapon::Validate(std::string& _Error) const
{
    if (m_SaveKey != c_SaveKey)
        _Error = "m_SaveKey of LuggageWeapon must be \"" + c_SaveKey +
                 "\" (the check stations find it by that key)";
    return _Error.empty();
}

std::shared_ptr<LuggageChara> LuggageWeapon::Clone() const
{
    return std::make_shared<LuggageWeapon>(*this);
}

// The rule always forbids the item, so its own value plays no part.
void LuggageWeapon::GenerateSpecificValue(int, bool _Ok)
{
    m_HasWeapon = !_Ok;
}

bool LuggageWeapon::Evaluate(const LuggageChara& _Luggage) const
{
    const auto* luggage = dynamic_cast<const LuggageWeapon*>(&_Luggage);
    return luggage && !luggage->m_HasWeapon;
}
