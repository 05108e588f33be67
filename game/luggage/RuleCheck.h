#pragma once

class LuggageChara;
class RuleMap;

// Whether a piece passes the day's rules. The verdict, the mistake card, the tutorial's marks and the
// simulator all read it here, so that none of them can judge a piece otherwise than the game does.
class RuleCheck
{
public:
    // A piece without the rule's kind (bad tutorial data) fails it.
    static bool PassesRule(const LuggageChara& _Rule, const RuleMap& _Piece);
    // Every rule of the day; an empty day passes everything.
    static bool PassesAll(const RuleMap& _Rules, const RuleMap& _Piece);
};
