#pragma once

#include "game/luggage/LuggageFlagChara.h"

#include <string>

// As a rule: no drugs. As a characteristic: whether the luggage holds drugs.
class LuggageDrugs : public LuggageFlagChara
{
public:
    static inline const std::string c_SaveKey = "Chara_Drugs";

    bool Validate(std::string& _Error) const override;
    std::shared_ptr<LuggageChara> Clone() const override;

    void SetValue(int _Value) override { m_HasDrug = _Value == 1; }
    int GetValue() const override { return m_HasDrug ? 1 : 0; }

    bool m_HasDrug = false;
};
