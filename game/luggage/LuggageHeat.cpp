#include "game/luggage/LuggageHeat.h"

bool LuggageHeat::Validate(std::string& _Error) const
{
    if (m_SaveKey != c_SaveKey)
        _Error =
            "m_SaveKey of LuggageHeat must be \"" + c_SaveKey + "\" (the check stations find it by that key)";
    return _Error.empty();
}

std::shared_ptr<LuggageChara> LuggageHeat::Clone() const
{
    return std::make_shared<LuggageHeat>(*this);
}

// The rule always forbids the item, so its own value plays no part.
void LuggageHeat::GenerateSpecificValue(int, bool _Ok)
{
    m_HasSomeone = !_Ok;
}

bool LuggageHeat::Evaluate(const LuggageChara& _Luggage) const
{
    const auto* luggage = dynamic_cast<const LuggageHeat*>(&_Luggage);
    return luggage && !luggage->m_HasSomeone;
}
