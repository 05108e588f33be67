#include "game/luggage/LuggageSize.h"

#include "engine/core/Random.h"
#include "game/ui/UIRule_Size.h"

#include <limits>

void LuggageSize::Visit(engine::FieldVisitor& _Visitor)
{
    LuggageChara::Visit(_Visitor);
    _Visitor.Field("m_SizeRange", m_SizeRange);
}

bool LuggageSize::Validate(std::string& _Error) const
{
    if (m_SaveKey != c_SaveKey)
        _Error = "m_SaveKey of LuggageSize must be \"" + c_SaveKey + "\" (the gauges find it by that key)";
    else if (m_SizeRange.size() != 2 || m_SizeRange[0] >= m_SizeRange[1])
        _Error = "m_SizeRange of LuggageSize must be two whole numbers [x, y] with x < y";
    return _Error.empty();
}

std::shared_ptr<LuggageChara> LuggageSize::Clone() const
{
    return std::make_shared<LuggageSize>(*this);
}

void LuggageSize::GenerateSpecificValue(int _OkValue, bool _Ok)
{
    // The value just above the rule, kept inside int for any value tutorial data may give.
    const int above = _OkValue < std::numeric_limits<int>::max() ? _OkValue + 1 : _OkValue;
    m_Size = _Ok ? Random().Range(GetMin(), _OkValue) : Random().Range(above, GetMax());
}

void LuggageSize::GenerateDefaultValue()
{
    GenerateValue(false);
}

void LuggageSize::GenerateValue(bool)
{
    m_Size = Random().Range(GetMin(), GetMax());
}

bool LuggageSize::Evaluate(const LuggageChara& _Luggage) const
{
    const auto* luggage = dynamic_cast<const LuggageSize*>(&_Luggage);
    return luggage && luggage->m_Size <= m_Size;
}

void LuggageSize::InitUIRule(UIRule& _UIRule) const
{
    if (auto* widget = dynamic_cast<UIRule_Size*>(&_UIRule))
        widget->SetSize(m_Size);
}
