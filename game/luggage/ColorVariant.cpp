/*
 * Ties the three authored fields of a colour to the members that hold them.
 */
#include "game/luggage/ColorVariant.h"

#include "engine/content/FieldVisitor.h"

void ColorVariant::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_ColorName", m_ColorName);
    _Visitor.Field("m_Color", m_Color);
    _Visitor.Field("m_UIColor", m_UIColor);
}
