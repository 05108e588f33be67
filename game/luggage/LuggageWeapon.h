#pragma once

#include "game/luggage/LuggageFlagChara.h"

#include <string>

// As a rule: no weapon. As a characteristic: whether the luggage holds a weapon.
class LuggageWeapon : public LuggageFlagChara
{
public:
    static inline const std::string c_SaveKey = "Chara_Weapon";

    bool Validate(std::string& _Error) const override;
    std::shared_ptr<LuggageChara> Clone() const override;

    void SetValue(int _Value) override { m_HasWeapon = _Value == 1; }
    int GetValue() const override { return m_HasWeapon ? 1 : 0; }

    bool m_HasWeapon = false;
};
