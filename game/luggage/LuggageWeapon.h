#pragma once

#include "game/luggage/LuggageChara.h"

#include <string>

// As a rule: no weapon, whatever value the rule holds. As a characteristic: whether the luggage holds a
// weapon.
class LuggageWeapon : public LuggageChara
{
public:
    static inline const std::string c_SaveKey = "Chara_Weapon";

    bool Validate(std::string& _Error) const override;
    std::shared_ptr<LuggageChara> Clone() const override;

    // Only 1 means yes.
    void SetValue(int _Value) override { m_HasWeapon = _Value == 1; }
    void GenerateSpecificValue(int _OkValue, bool _Ok) override;
    void GenerateDefaultValue() override { m_HasWeapon = false; }
    int GetValue() const override { return m_HasWeapon ? 1 : 0; }
    void GenerateValue(bool _Change) override { m_HasWeapon = _Change; }
    std::string GetStringValue() const override { return "No"; }
    bool Evaluate(const LuggageChara& _Luggage) const override;

    bool m_HasWeapon = false;
};
