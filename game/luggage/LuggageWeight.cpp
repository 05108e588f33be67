/*
 * Supplies the weight kind's range field, key check, copy and rule widget, leaving the draws and
 * the verdict to the range base class.
 */
#include "game/luggage/LuggageWeight.h"

#include "game/ui/UIRule_Weight.h"

void LuggageWeight::Visit(engine::FieldVisitor& _Visitor)
{
    LuggageRangeChara::Visit(_Visitor);
    _Visitor.Field("m_WeightRange", m_WeightRange);
}

bool LuggageWeight::Validate(std::string& _Error) const
{
    return ValidateKeyAndRange("LuggageWeight", c_SaveKey, "m_WeightRange", _Error);
}

std::shared_ptr<LuggageChara> LuggageWeight::Clone() const
{
    return std::make_shared<LuggageWeight>(*this);
}

void LuggageWeight::InitUIRule(UIRule& _UIRule) const
{
    // The cast gives null for another kind's widget, which then stays unchanged.
    if (auto* widget = dynamic_cast<UIRule_Weight*>(&_UIRule))
        widget->SetWeight(m_Weight);
}
