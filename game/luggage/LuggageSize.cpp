/*
 * Supplies the size kind's range field, key check, copy and rule widget, while the draws and the
 * verdict stay in the range base class.
 */
#include "game/luggage/LuggageSize.h"

#include "game/ui/UIRule_Size.h"

void LuggageSize::Visit(engine::FieldVisitor& _Visitor)
{
    LuggageRangeChara::Visit(_Visitor);
    _Visitor.Field("m_SizeRange", m_SizeRange);
}

bool LuggageSize::Validate(std::string& _Error) const
{
    return ValidateKeyAndRange("LuggageSize", c_SaveKey, "m_SizeRange", _Error);
}

std::shared_ptr<LuggageChara> LuggageSize::Clone() const
{
    return std::make_shared<LuggageSize>(*this);
}

void LuggageSize::InitUIRule(UIRule& _UIRule) const
{
    // A widget of another type is left as it is.
    if (auto* widget = dynamic_cast<UIRule_Size*>(&_UIRule))
        widget->SetSize(m_Size);
}
