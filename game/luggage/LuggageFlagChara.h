#pragma once

#include "game/luggage/LuggageChara.h"

#include <string>

// Whether the luggage holds a forbidden item. As a rule: no such item, whatever value the rule holds. Each
// kind keeps its own authored field; the draws and the verdict reach it through SetValue and GetValue,
// where only 1 means yes.
class LuggageFlagChara : public LuggageChara
{
public:
    void GenerateSpecificValue(int _OkValue, bool _Ok) override;
    void GenerateDefaultValue() override { SetValue(0); }
    void GenerateValue(bool _Change) override { SetValue(_Change ? 1 : 0); }
    // What the piece holds, so that a debug print of a piece with drugs does not read "No".
    std::string GetStringValue() const override { return GetValue() == 1 ? "Yes" : "No"; }
    bool Evaluate(const LuggageChara& _Luggage) const override;
    bool CanHold(int _Value, std::string& _Expected) const override;

protected:
    // _Kind names the class in the error.
    bool ValidateKey(const std::string& _Kind, const std::string& _SaveKey, std::string& _Error) const;
};
