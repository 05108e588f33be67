/*
 * Draws an index into a kind's list, judges it against a rule and checks that it fits.
 * RuleAllowsOnlyItsEntry steers both the draw and the verdict, so the two agree on what passes.
 */
#include "game/luggage/LuggageIndexChara.h"

#include "engine/core/Random.h"
#include "game/luggage/CharaDraw.h"

#include <typeinfo>

void LuggageIndexChara::GenerateSpecificValue(int _OkValue, bool _Ok)
{
    // Equal flags call for the rule's own index: a passing destination (true, true) or a failing
    // colour (false, false).
    const bool takeRuleIndex = _Ok == RuleAllowsOnlyItsEntry();
    SetValue(takeRuleIndex ? _OkValue : CharaDraw::IndexOtherThan(Random(), GetCount(), _OkValue));
}

void LuggageIndexChara::GenerateDefaultValue()
{
    GenerateValue(false);
}

void LuggageIndexChara::GenerateValue(bool)
{
    // Range leaves out its upper end, so a list of 4 entries gives 0 to 3.
    SetValue(Random().Range(0, GetCount()));
}

bool LuggageIndexChara::Evaluate(const LuggageChara& _Luggage) const
{
    // Colour and shape share indices, yet a shape never passes a colour rule.
    if (typeid(_Luggage) != typeid(*this))
        return false;
    const bool hasRuleIndex = _Luggage.GetValue() == GetValue();
    return hasRuleIndex == RuleAllowsOnlyItsEntry();
}

bool LuggageIndexChara::CanHold(int _Value, std::string& _Expected) const
{
    _Expected = "an entry of the kind's list, from 0 to " + std::to_string(GetCount() - 1);
    return _Value >= 0 && _Value < GetCount();
}
