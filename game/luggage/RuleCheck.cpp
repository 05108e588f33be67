/*
 * Judges a piece by finding the characteristic under each rule's save key and letting the rule
 * evaluate it. Null rules are skipped, and the first failure settles the verdict.
 */
#include "game/luggage/RuleCheck.h"

#include "game/luggage/LuggageChara.h"
#include "game/luggage/RuleMap.h"

bool RuleCheck::PassesRule(const LuggageChara& _Rule, const RuleMap& _Piece)
{
    const LuggageChara* chara = _Piece.Find(_Rule.m_SaveKey);
    return chara && _Rule.Evaluate(*chara);
}

bool RuleCheck::PassesAll(const RuleMap& _Rules, const RuleMap& _Piece)
{
    for (const auto& [key, rule] : _Rules)
        if (rule && !PassesRule(*rule, _Piece))
            return false;
    return true;
}
