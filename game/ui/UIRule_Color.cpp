/*
 * Shows a colour rule as upper-case text tinted in that colour; without a linked text SetColor
 * does nothing.
 */
#include "game/ui/UIRule_Color.h"

#include "engine/ui/Text.h"
#include "game/ui/UpperCase.h"

void UIRule_Color::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_ColorText", m_ColorText);
}

void UIRule_Color::SetColor(engine::Color _Color, const std::string& _Text)
{
    if (engine::Text* text = m_ColorText.Get())
    {
        text->m_Color = _Color;
        text->m_Text = UpperCase(_Text);
    }
}
