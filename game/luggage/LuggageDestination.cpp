#include "game/luggage/LuggageDestination.h"

#include "engine/core/Random.h"
#include "game/luggage/CharaDraw.h"
#include "game/ui/UIRule_Destination.h"

void LuggageDestination::Visit(engine::FieldVisitor& _Visitor)
{
    LuggageChara::Visit(_Visitor);
    _Visitor.Field("m_DestinationList", m_DestinationList);
}

bool LuggageDestination::Validate(std::string& _Error) const
{
    if (m_SaveKey != c_SaveKey)
        _Error = "m_SaveKey of LuggageDestination must be \"" + c_SaveKey +
                 "\" (the destination check finds it by that key)";
    else if (m_DestinationList.size() < 2)
        _Error = "m_DestinationList of LuggageDestination needs at least two destinations (a failing draw "
                 "must avoid one)";
    return _Error.empty();
}

std::shared_ptr<LuggageChara> LuggageDestination::Clone() const
{
    return std::make_shared<LuggageDestination>(*this);
}

void LuggageDestination::GenerateSpecificValue(int _OkValue, bool _Ok)
{
    const int count = static_cast<int>(m_DestinationList.size());
    m_DestinationIndex = _Ok ? _OkValue : CharaDraw::IndexOtherThan(Random(), count, _OkValue);
}

void LuggageDestination::GenerateDefaultValue()
{
    GenerateValue(false);
}

void LuggageDestination::GenerateValue(bool)
{
    m_DestinationIndex = Random().Range(0, static_cast<int>(m_DestinationList.size()));
}

std::string LuggageDestination::GetStringValue() const
{
    if (m_DestinationIndex < 0 || static_cast<std::size_t>(m_DestinationIndex) >= m_DestinationList.size())
        return std::string();
    return m_DestinationList[static_cast<std::size_t>(m_DestinationIndex)];
}

bool LuggageDestination::Evaluate(const LuggageChara& _Luggage) const
{
    const auto* luggage = dynamic_cast<const LuggageDestination*>(&_Luggage);
    return luggage && luggage->m_DestinationIndex == m_DestinationIndex;
}

void LuggageDestination::InitUIRule(UIRule& _UIRule) const
{
    if (auto* widget = dynamic_cast<UIRule_Destination*>(&_UIRule))
        widget->SetDestination(GetStringValue());
}
