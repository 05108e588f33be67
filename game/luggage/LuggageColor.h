#pragma once

#include "game/luggage/ColorVariant.h"
#include "game/luggage/LuggageChara.h"

#include <vector>

// As a rule: this colour is forbidden. As a characteristic: the luggage's colour.
class LuggageColor : public LuggageChara
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    bool Validate(std::string& _Error) const override;
    std::shared_ptr<LuggageChara> Clone() const override;

    void SetValue(int _Value) override { m_ColorIndex = _Value; }
    void GenerateSpecificValue(int _OkValue, bool _Ok) override;
    void GenerateDefaultValue() override;
    int GetValue() const override { return m_ColorIndex; }
    void GenerateValue(bool _Change) override;
    std::string GetStringValue() const override;
    bool Evaluate(const LuggageChara& _Luggage) const override;
    void InitUIRule(UIRule& _UIRule) const override;

    // The selected variant's body colour (white when the index selects none).
    engine::Color GetColor() const;
    // None when the index selects no variant.
    const ColorVariant* GetVariant() const;

    std::vector<ColorVariant> m_Colors;
    int m_ColorIndex = 0;
};
