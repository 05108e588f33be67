/*
 * Reads the authored key that links a detail to its kind.
 */
#include "game/luggage/LuggageDetails.h"

#include "engine/content/FieldVisitor.h"

void LuggageDetails::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Key", m_Key);
}
