/*
 * Draws a number on the wanted side of a rule, judges it against that rule, and checks authored
 * ranges and values. A value equal to the rule passes.
 */
#include "game/luggage/LuggageRangeChara.h"

#include "engine/core/Random.h"

#include <limits>
#include <typeinfo>

void LuggageRangeChara::GenerateSpecificValue(int _OkValue, bool _Ok)
{
    // The value just above the rule, kept inside int for any value tutorial data may give.
    const int above = _OkValue < std::numeric_limits<int>::max() ? _OkValue + 1 : _OkValue;
    // With a range of [5, 30) and a rule of 12, a passing piece draws 5 to 11 and a failing one 13
    // to 29.
    SetValue(_Ok ? Random().Range(GetMin(), _OkValue) : Random().Range(above, GetMax()));
}

void LuggageRangeChara::GenerateDefaultValue()
{
    GenerateValue(false);
}

void LuggageRangeChara::GenerateValue(bool)
{
    SetValue(Random().Range(GetMin(), GetMax()));
}

bool LuggageRangeChara::Evaluate(const LuggageChara& _Luggage) const
{
    // A size never passes a weight rule, though both are numbers.
    return typeid(_Luggage) == typeid(*this) && _Luggage.GetValue() <= GetValue();
}

bool LuggageRangeChara::ValidateKeyAndRange(const std::string& _Kind, const std::string& _SaveKey,
                                            const std::string& _RangeField, std::string& _Error) const
{
    // The result is read from _Error, so it has to be empty on entry. A wrong key is reported
    // before a wrong range, one message at a time.
    const std::vector<int>& range = GetRange();
    if (m_SaveKey != _SaveKey)
        _Error = "m_SaveKey of " + _Kind + " must be \"" + _SaveKey + "\" (the gauges find it by that key)";
    else if (range.size() != 2 || range[0] >= range[1])
        _Error = _RangeField + " of " + _Kind + " must be two whole numbers [x, y] with x < y";
    return _Error.empty();
}

bool LuggageRangeChara::CanHold(int _Value, std::string& _Expected) const
{
    _Expected =
        "a number in the kind's range [" + std::to_string(GetMin()) + ", " + std::to_string(GetMax()) + ")";
    // The upper bound is left out, as in the draws: [40, 90) holds 89 but not 90.
    return _Value >= GetMin() && _Value < GetMax();
}
