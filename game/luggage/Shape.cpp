/*
 * Names the authored fields of one shape for the visitor; content must use these same names.
 */
#include "game/luggage/Shape.h"

#include "engine/content/FieldVisitor.h"

void Shape::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_ShapeName", m_ShapeName);
    _Visitor.Field("m_Model", m_Model);
    _Visitor.Field("m_Picto", m_Picto);
    _Visitor.Field("m_HoldPosOffset", m_HoldPosOffset);
    _Visitor.Field("m_HoldRot", m_HoldRot);
}
