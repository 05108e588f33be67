#include "game/luggage/LuggageWeight.h"

#include "engine/core/Random.h"
#include "game/ui/UIRule_Weight.h"

#include <limits>

void LuggageWeight::Visit(engine::FieldVisitor& _Visitor)
{
    LuggageChara::Visit(_Visitor);
    _Visitor.Field("m_WeightRange", m_WeightRange);
}

bool LuggageWeight::Validate(std::string& _Error) const
{
    if (m_SaveKey != c_SaveKey)
        _Error = "m_SaveKey of LuggageWeight must be \"" + c_SaveKey + "\" (the gauges find it by that key)";
    else if (m_WeightRange.size() != 2 || m_WeightRange[0] >= m_WeightRange[1])
        _Error = "m_WeightRange of LuggageWeight must be two whole numbers [x, y] with x < y";
    return _Error.empty();
}

std::shared_ptr<LuggageChara> LuggageWeight::Clone() const
{
    return std::make_shared<LuggageWeight>(*this);
}

void LuggageWeight::GenerateSpecificValue(int _OkValue, bool _Ok)
{
    // The value just above the rule, kept inside int for any value tutorial data may give.
    const int above = _OkValue < std::numeric_limits<int>::max() ? _OkValue + 1 : _OkValue;
    m_Weight = _Ok ? Random().Range(GetMin(), _OkValue) : Random().Range(above, GetMax());
}

void LuggageWeight::GenerateDefaultValue()
{
    GenerateValue(false);
}

void LuggageWeight::GenerateValue(bool)
{
    m_Weight = Random().Range(GetMin(), GetMax());
}

bool LuggageWeight::Evaluate(const LuggageChara& _Luggage) const
{
    const auto* luggage = dynamic_cast<const LuggageWeight*>(&_Luggage);
    return luggage && luggage->m_Weight <= m_Weight;
}

void LuggageWeight::InitUIRule(UIRule& _UIRule) const
{
    if (auto* widget = dynamic_cast<UIRule_Weight*>(&_UIRule))
        widget->SetWeight(m_Weight);
}
