#include "game/luggage/LuggageFlagChara.h"

#include <typeinfo>

// The rule always forbids the item, so its own value plays no part.
void LuggageFlagChara::GenerateSpecificValue(int, bool _Ok)
{
    SetValue(_Ok ? 0 : 1);
}

bool LuggageFlagChara::Evaluate(const LuggageChara& _Luggage) const
{
    // Having no weapon says nothing about drugs: only the rule's own kind can pass it.
    return typeid(_Luggage) == typeid(*this) && _Luggage.GetValue() == 0;
}

bool LuggageFlagChara::ValidateKey(const std::string& _Kind, const std::string& _SaveKey,
                                   std::string& _Error) const
{
    if (m_SaveKey != _SaveKey)
        _Error = "m_SaveKey of " + _Kind + " must be \"" + _SaveKey +
                 "\" (the check stations find it by that key)";
    return _Error.empty();
}

bool LuggageFlagChara::CanHold(int _Value, std::string& _Expected) const
{
    _Expected = "0 (without) or 1 (with)";
    return _Value == 0 || _Value == 1;
}
