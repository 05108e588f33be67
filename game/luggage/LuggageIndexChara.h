#pragma once

#include "game/luggage/LuggageChara.h"

#include <string>

// An index into an authored list. As a rule, either its entry is the one forbidden (colour, shape) or
// the only one allowed (destination), as each kind's RuleAllowsOnlyItsEntry says. Each kind keeps its own
// authored list and index; the draws and the verdict reach the index through SetValue and GetValue and
// the list's length through GetCount.
class LuggageIndexChara : public LuggageChara
{
public:
    // A passing luggage takes the rule's index when only that entry passes and any other index when it is
    // forbidden; a failing one the reverse.
    void GenerateSpecificValue(int _OkValue, bool _Ok) override;
    void GenerateDefaultValue() override;
    void GenerateValue(bool _Change) override;
    bool Evaluate(const LuggageChara& _Luggage) const override;
    bool CanHold(int _Value, std::string& _Expected) const override;

protected:
    virtual int GetCount() const = 0;
    // True when the rule allows only its own entry (destination), false when it forbids it (colour,
    // shape).
    virtual bool RuleAllowsOnlyItsEntry() const = 0;
    // Whether the index selects an entry of the list.
    bool SelectsEntry() const { return GetValue() >= 0 && GetValue() < GetCount(); }
};
