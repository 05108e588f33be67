/*
 * Fills one named rule: Visit exposes the three handles by field name, and Init writes through
 * them, with an empty _Picto choosing the text form.
 */
#include "game/ui/UI_Rules.h"

#include "engine/core/Entity.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void UI_Rules::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_RulesText", m_RulesText);
    _Visitor.Field("m_RulesNb", m_RulesNb);
    _Visitor.Field("m_RulesPicto", m_RulesPicto);
}

void UI_Rules::Init(const std::string& _Name, const std::string& _Value, const std::string& _Picto)
{
    // Each handle is tested on its own, so a missing part does not stop the others from being
    // filled.
    if (engine::Text* name = m_RulesText.Get())
        name->m_Text = _Name;
    engine::Text* number = m_RulesNb.Get();
    engine::Image* picto = m_RulesPicto.Get();
    if (_Picto.empty())
    {
        if (number)
            number->m_Text = _Value;
        if (picto)
            picto->GetEntity().SetActive(false);
        return;
    }
    // In the picture form _Value is not written anywhere.
    if (number)
        number->GetEntity().SetActive(false);
    if (picto)
        picto->m_Sprite = _Picto;
}
