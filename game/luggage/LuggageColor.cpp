/*
 * Supplies the colour list behind the index that the base class draws and compares. The name, the
 * body colour and the widget's text colour are read through GetVariant, which answers null for an
 * index outside the list, so each reader chooses its own fallback.
 */
#include "game/luggage/LuggageColor.h"

#include "game/ui/UIRule_Color.h"

void LuggageColor::Visit(engine::FieldVisitor& _Visitor)
{
    LuggageIndexChara::Visit(_Visitor);
    _Visitor.Field("m_Colors", m_Colors);
}

bool LuggageColor::Validate(std::string& _Error) const
{
    // The unlock hand-over recognises a kind's key by the word "Chara".
    if (m_SaveKey.find("Chara") == std::string::npos)
        _Error = "m_SaveKey of LuggageColor must contain \"Chara\" (the unlock hand-over looks for it)";
    else if (m_Colors.size() < 2)
        _Error = "m_Colors of LuggageColor needs at least two colours (a passing draw must avoid one)";
    // The verdict is read from the message itself, so the caller has to pass in an empty string.
    return _Error.empty();
}

std::shared_ptr<LuggageChara> LuggageColor::Clone() const
{
    // The copy has its own index, so setting a value on it leaves the shared asset unchanged.
    return std::make_shared<LuggageColor>(*this);
}

std::string LuggageColor::GetStringValue() const
{
    const ColorVariant* variant = GetVariant();
    return variant ? variant->m_ColorName : std::string();
}

void LuggageColor::InitUIRule(UIRule& _UIRule) const
{
    auto* widget = dynamic_cast<UIRule_Color*>(&_UIRule);
    const ColorVariant* variant = GetVariant();
    // A widget of another type keeps its authored look.
    if (widget && variant)
        widget->SetColor(variant->m_UIColor, variant->m_ColorName);
}

engine::Color LuggageColor::GetColor() const
{
    const ColorVariant* variant = GetVariant();
    return variant ? variant->m_Color : engine::Color(1.f, 1.f, 1.f, 1.f);
}

const ColorVariant* LuggageColor::GetVariant() const
{
    return SelectsEntry() ? &m_Colors[static_cast<std::size_t>(m_ColorIndex)] : nullptr;
}
