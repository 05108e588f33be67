#pragma once

#include "game/luggage/LuggageRangeChara.h"

#include <string>
#include <vector>

// As a rule: no weight above this number. As a characteristic: the luggage's weight.
class LuggageWeight : public LuggageRangeChara
{
public:
    static inline const std::string c_SaveKey = "Chara_Weight";

    void Visit(engine::FieldVisitor& _Visitor) override;
    bool Validate(std::string& _Error) const override;
    std::shared_ptr<LuggageChara> Clone() const override;

    void SetValue(int _Value) override { m_Weight = _Value; }
    int GetValue() const override { return m_Weight; }
    void InitUIRule(UIRule& _UIRule) const override;

    // [x, y): values drawn freely lie in it.
    std::vector<int> m_WeightRange;
    int m_Weight = 0;

protected:
    const std::vector<int>& GetRange() const override { return m_WeightRange; }
};
