#pragma once

#include "game/luggage/LuggageRangeChara.h"

#include <string>
#include <vector>

// As a rule: no size above this number. As a characteristic: the luggage's size.
class LuggageSize : public LuggageRangeChara
{
public:
    static inline const std::string c_SaveKey = "Chara_Size";

    void Visit(engine::FieldVisitor& _Visitor) override;
    bool Validate(std::string& _Error) const override;
    std::shared_ptr<LuggageChara> Clone() const override;

    void SetValue(int _Value) override { m_Size = _Value; }
    int GetValue() const override { return m_Size; }
    void InitUIRule(UIRule& _UIRule) const override;

    // [x, y): values drawn freely lie in it.
    std::vector<int> m_SizeRange;
    int m_Size = 0;

protected:
    const std::vector<int>& GetRange() const override { return m_SizeRange; }
};
