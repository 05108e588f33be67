#include "game/luggage/LuggageDrugs.h"

bool LuggageDrugs::Validate(std::string& _Error) const
{
    if (m_SaveKey != c_SaveKey)
        _Error = "m_SaveKey of LuggageDrugs must be \"" + c_SaveKey +
                 "\" (the check stations find it by that key)";
    return _Error.empty();
}

std::shared_ptr<LuggageChara> LuggageDrugs::Clone() const
{
    return std::make_shared<LuggageDrugs>(*this);
}

// The rule always forbids the item, so its own value plays no part.
void LuggageDrugs::GenerateSpecificValue(int, bool _Ok)
{
    m_HasDrug = !_Ok;
}

bool LuggageDrugs::Evaluate(const LuggageChara& _Luggage) const
{
    const auto* luggage = dynamic_cast<const LuggageDrugs*>(&_Luggage);
    return luggage && !luggage->m_HasDrug;
}
