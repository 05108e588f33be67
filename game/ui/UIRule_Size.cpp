/*
 * Writes a size rule's number as plain decimal digits into its text, if one is linked.
 */
#include "game/ui/UIRule_Size.h"

#include "engine/ui/Text.h"

void UIRule_Size::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_SizeText", m_SizeText);
}

void UIRule_Size::SetSize(int _Size)
{
    if (engine::Text* text = m_SizeText.Get())
        text->m_Text = std::to_string(_Size);
}
