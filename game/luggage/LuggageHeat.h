#pragma once

#include "game/luggage/LuggageFlagChara.h"

#include <string>

// As a rule: no hidden person. As a characteristic: whether the luggage hides a person.
class LuggageHeat : public LuggageFlagChara
{
public:
    static inline const std::string c_SaveKey = "Chara_Heat";

    bool Validate(std::string& _Error) const override;
    std::shared_ptr<LuggageChara> Clone() const override;

    void SetValue(int _Value) override { m_HasSomeone = _Value == 1; }
    int GetValue() const override { return m_HasSomeone ? 1 : 0; }

    bool m_HasSomeone = false;
};
