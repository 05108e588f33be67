#pragma once

#include "game/luggage/LuggageChara.h"

#include <string>
#include <vector>

// As a rule: no weight above this number. As a characteristic: the luggage's weight.
class LuggageWeight : public LuggageChara
{
public:
    static inline const std::string c_SaveKey = "Chara_Weight";

    void Visit(engine::FieldVisitor& _Visitor) override;
    bool Validate(std::string& _Error) const override;
    std::shared_ptr<LuggageChara> Clone() const override;

    void SetValue(int _Value) override { m_Weight = _Value; }
    // Passing values lie in [x, v) and failing ones in [v + 1, y), with the integer draw's rule that an
    // empty range yields its lower end: a rule of x passes x itself, a rule of y - 1 fails with y.
    void GenerateSpecificValue(int _OkValue, bool _Ok) override;
    void GenerateDefaultValue() override;
    int GetValue() const override { return m_Weight; }
    void GenerateValue(bool _Change) override;
    std::string GetStringValue() const override { return std::to_string(m_Weight); }
    bool Evaluate(const LuggageChara& _Luggage) const override;
    void InitUIRule(UIRule& _UIRule) const override;

    // The authored bounds x and y (0 when the range is missing).
    int GetMin() const { return m_WeightRange.size() == 2 ? m_WeightRange[0] : 0; }
    int GetMax() const { return m_WeightRange.size() == 2 ? m_WeightRange[1] : 0; }

    // [x, y): values drawn freely lie in it.
    std::vector<int> m_WeightRange;
    int m_Weight = 0;
};
