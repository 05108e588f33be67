#pragma once

#include "game/luggage/LuggageChara.h"

#include <string>

// As a rule: no drugs, whatever value the rule holds. As a characteristic: whether the luggage holds drugs.
class LuggageDrugs : public LuggageChara
{
public:
    static inline const std::string c_SaveKey = "Chara_Drugs";

    bool Validate(std::string& _Error) const override;
    std::shared_ptr<LuggageChara> Clone() const override;

    // Only 1 means yes.
    void SetValue(int _Value) override { m_HasDrug = _Value == 1; }
    void GenerateSpecificValue(int _OkValue, bool _Ok) override;
    void GenerateDefaultValue() override { m_HasDrug = false; }
    int GetValue() const override { return m_HasDrug ? 1 : 0; }
    void GenerateValue(bool _Change) override { m_HasDrug = _Change; }
    std::string GetStringValue() const override { return "No"; }
    bool Evaluate(const LuggageChara& _Luggage) const override;

    bool m_HasDrug = false;
};
