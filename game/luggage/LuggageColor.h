#pragma once

#include "game/luggage/ColorVariant.h"
#include "game/luggage/LuggageIndexChara.h"

#include <vector>

// As a rule: this colour is forbidden. As a characteristic: the luggage's colour.
class LuggageColor : public LuggageIndexChara
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    bool Validate(std::string& _Error) const override;
    std::shared_ptr<LuggageChara> Clone() const override;

    void SetValue(int _Value) override { m_ColorIndex = _Value; }
    int GetValue() const override { return m_ColorIndex; }
    std::string GetStringValue() const override;
    void InitUIRule(UIRule& _UIRule) const override;

    // The selected variant's body colour (white when the index selects none).
    engine::Color GetColor() const;
    // None when the index selects no variant.
    const ColorVariant* GetVariant() const;

    std::vector<ColorVariant> m_Colors;
    int m_ColorIndex = 0;

protected:
    int GetCount() const override { return static_cast<int>(m_Colors.size()); }
    // The rule forbids its colour.
    bool RuleAllowsOnlyItsEntry() const override { return false; }
};
