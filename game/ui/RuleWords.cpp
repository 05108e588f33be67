/*
 * Words a rule according to its concrete class, and joins such wordings into the mistake card's
 * sentence. The two functions keep no state and meet only through the strings: the caller
 * describes each broken rule and passes the list on, where an empty list means the opposite
 * mistake.
 */
#include "game/ui/RuleWords.h"

#include "game/luggage/LuggageColor.h"
#include "game/luggage/LuggageDestination.h"
#include "game/luggage/LuggageDrugs.h"
#include "game/luggage/LuggageHeat.h"
#include "game/luggage/LuggageShape.h"
#include "game/luggage/LuggageSize.h"
#include "game/luggage/LuggageWeapon.h"
#include "game/luggage/LuggageWeight.h"
#include "game/ui/UpperCase.h"

std::string RuleWords::Describe(const LuggageChara& _Rule)
{
    // Drugs, heat and weapon rules use fixed words and ignore this value.
    const std::string value = UpperCase(_Rule.GetStringValue());
    if (dynamic_cast<const LuggageDestination*>(&_Rule))
        return "ONLY " + value;
    if (dynamic_cast<const LuggageSize*>(&_Rule))
        return "MAX SIZE " + value;
    if (dynamic_cast<const LuggageWeight*>(&_Rule))
        return "MAX WEIGHT " + value;
    if (dynamic_cast<const LuggageDrugs*>(&_Rule))
        return "NO DRUGS";
    if (dynamic_cast<const LuggageHeat*>(&_Rule))
        return "NO HIDDEN PERSON";
    if (dynamic_cast<const LuggageWeapon*>(&_Rule))
        return "NO WEAPON";
    // Colour and shape forbid the one they name.
    return "NO " + value;
}

std::string RuleWords::MistakeSentence(const std::vector<std::string>& _Broken)
{
    if (_Broken.empty())
        return "This bag breaks no rule: it should have been sent on.";
    std::string rules;
    for (std::size_t i = 0; i < _Broken.size(); ++i)
    {
        // The last entry is joined by "and", the earlier ones by commas: three entries read "A, B
        // and C", two read "A and B".
        if (i > 0)
            rules += i + 1 == _Broken.size() ? " and " : ", ";
        rules += _Broken[i];
    }
    const char* const rule = _Broken.size() == 1 ? "the rule " : "the rules ";
    return "This bag breaks " + std::string(rule) + rules + ": it should have been refused.";
}
