/*
 * Checks the verdict of RuleCheck, first for whole days of rules and then for single rules. Rules
 * and pieces are both written as pairs of letter and value; Kind turns a pair into a
 * characteristic and MapOf files it under its save key, which is how a rule finds its counterpart
 * in the piece.
 */
#include "LuggageWorld.h"

#include "game/luggage/RuleCheck.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{

// A kind named by a letter: C colour (its entry forbidden), S size (at most the rule's), W weapon (none).
std::shared_ptr<LuggageChara> Kind(char _Kind, int _Value)
{
    // The same object serves as rule or as piece. For 'C', the value is the forbidden colour in a
    // rule and the actual colour in a piece.
    std::shared_ptr<LuggageChara> kind;
    if (_Kind == 'C')
        kind = kinds::Color(4);
    else if (_Kind == 'S')
        kind = kinds::Ranged<LuggageSize>(2, 9);
    else
        kind = kinds::YesNo<LuggageWeapon>();
    kind->SetValue(_Value);
    return kind;
}

RuleMap MapOf(const std::vector<std::pair<char, int>>& _Entries)
{
    RuleMap map;
    for (const auto& [kind, value] : _Entries)
    {
        std::shared_ptr<LuggageChara> chara = Kind(kind, value);
        map.Add(chara->m_SaveKey, chara);
    }
    return map;
}

struct VerdictCase
{
    const char* m_Name;
    std::vector<std::pair<char, int>> m_Rules;
    std::vector<std::pair<char, int>> m_Piece;
    bool m_Passes;
};

TEST(RuleCheckTest, APiecePassesWhenItPassesEveryRuleOfTheDay)
{
    // Size shows the boundary: against a rule of 5, a piece of 5 passes and one of 6 fails.
    const VerdictCase cases[] = {
        {"no rule passes any piece", {}, {{'C', 1}}, true},
        {"every rule passed", {{'C', 1}, {'S', 5}, {'W', 0}}, {{'C', 2}, {'S', 5}, {'W', 0}}, true},
        {"the forbidden colour", {{'C', 1}, {'S', 5}}, {{'C', 1}, {'S', 3}}, false},
        {"too big", {{'C', 1}, {'S', 5}}, {{'C', 2}, {'S', 6}}, false},
        {"a weapon, the last rule", {{'C', 1}, {'W', 0}}, {{'C', 2}, {'W', 1}}, false},
        {"a piece lacking a rule's kind fails it", {{'C', 1}, {'S', 5}}, {{'C', 2}}, false},
        {"a kind with no rule is not judged", {{'C', 1}}, {{'C', 2}, {'W', 1}}, true},
    };
    for (const VerdictCase& c : cases)
        EXPECT_EQ(RuleCheck::PassesAll(MapOf(c.m_Rules), MapOf(c.m_Piece)), c.m_Passes) << c.m_Name;
}

TEST(RuleCheckTest, EachRuleIsJudgedAgainstThePieceOfItsOwnKind)
{
    // Colour 2 fails only the rule that forbids 2, and size 7 is over a limit of 6.
    const RuleMap piece = MapOf({{'C', 2}, {'S', 7}});
    EXPECT_TRUE(RuleCheck::PassesRule(*Kind('C', 1), piece));
    EXPECT_FALSE(RuleCheck::PassesRule(*Kind('C', 2), piece));
    EXPECT_FALSE(RuleCheck::PassesRule(*Kind('S', 6), piece));
    EXPECT_FALSE(RuleCheck::PassesRule(*Kind('W', 0), piece)) << "the piece has no weapon kind at all";
}

} // namespace
