/*
 * Writes a weight rule's number as plain decimal digits, without a unit, into its text if one is
 * linked.
 */
#include "game/ui/UIRule_Weight.h"

#include "engine/ui/Text.h"

void UIRule_Weight::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_WeightText", m_WeightText);
}

void UIRule_Weight::SetWeight(int _Weight)
{
    if (engine::Text* text = m_WeightText.Get())
        text->m_Text = std::to_string(_Weight);
}
