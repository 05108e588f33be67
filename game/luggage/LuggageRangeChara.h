#pragma once

#include "game/luggage/LuggageChara.h"

#include <string>
#include <vector>

// A number with an authored range [x, y). As a rule: no number above the rule's passes. Each kind keeps
// its own authored names for the range and the number; the draws and the verdict reach the number through
// SetValue and GetValue and the range through GetRange.
class LuggageRangeChara : public LuggageChara
{
public:
    // Passing values lie in [x, v) and failing ones in [v + 1, y), with the integer draw's rule that an
    // empty range yields its lower end: a rule of x passes x itself, a rule of y - 1 fails with y.
    void GenerateSpecificValue(int _OkValue, bool _Ok) override;
    void GenerateDefaultValue() override;
    void GenerateValue(bool _Change) override;
    std::string GetStringValue() const override { return std::to_string(GetValue()); }
    bool Evaluate(const LuggageChara& _Luggage) const override;
    bool CanHold(int _Value, std::string& _Expected) const override;

    // The authored bounds x and y (0 when the range is missing).
    int GetMin() const { return GetRange().size() == 2 ? GetRange()[0] : 0; }
    int GetMax() const { return GetRange().size() == 2 ? GetRange()[1] : 0; }

protected:
    virtual const std::vector<int>& GetRange() const = 0;
    // The kind's key and a range with x < y; _Kind and _RangeField name the class and its field in the error.
    bool ValidateKeyAndRange(const std::string& _Kind, const std::string& _SaveKey,
                             const std::string& _RangeField, std::string& _Error) const;
};
