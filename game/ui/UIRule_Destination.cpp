/*
 * Writes a destination rule's name in upper case into its text, and does nothing while no text is
 * linked.
 */
#include "game/ui/UIRule_Destination.h"

#include "engine/ui/Text.h"
#include "game/ui/UpperCase.h"

void UIRule_Destination::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_DestinationText", m_DestinationText);
}

void UIRule_Destination::SetDestination(const std::string& _Destination)
{
    if (engine::Text* text = m_DestinationText.Get())
        text->m_Text = UpperCase(_Destination);
}
