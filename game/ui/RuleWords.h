#pragma once

#include <string>
#include <vector>

class LuggageChara;

// A rule of the day in a few capital words, as its tiles read it ("NO DUFFEL", "ONLY TOKYO",
// "MAX SIZE 40"), and the mistake card's sentence built from them.
class RuleWords
{
public:
    static std::string Describe(const LuggageChara& _Rule);
    // What a wrong verdict was: a piece that breaks none of _Broken was refused; otherwise it was sent on
    // while breaking each of them.
    static std::string MistakeSentence(const std::vector<std::string>& _Broken);
};
