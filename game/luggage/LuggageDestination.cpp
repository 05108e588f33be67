/*
 * Supplies the destination names behind the index that the base class draws and compares; here the
 * rule's own entry is the one that passes.
 */
#include "game/luggage/LuggageDestination.h"

#include "game/ui/UIRule_Destination.h"

void LuggageDestination::Visit(engine::FieldVisitor& _Visitor)
{
    LuggageIndexChara::Visit(_Visitor);
    _Visitor.Field("m_DestinationList", m_DestinationList);
}

bool LuggageDestination::Validate(std::string& _Error) const
{
    // One problem is reported at a time, the key first. With a single destination, a draw meant to
    // fail would get index 0 back, which is the rule's own index and passes.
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

std::string LuggageDestination::GetStringValue() const
{
    return SelectsEntry() ? m_DestinationList[static_cast<std::size_t>(m_DestinationIndex)] : std::string();
}

void LuggageDestination::InitUIRule(UIRule& _UIRule) const
{
    // An index outside the list hands the widget an empty text.
    if (auto* widget = dynamic_cast<UIRule_Destination*>(&_UIRule))
        widget->SetDestination(GetStringValue());
}
