/*
 * Reports a drawn element's colour and hit flag to visitors and computes its alpha on each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/UIGroup.h"

namespace engine
{

void Graphic::Visit(FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Color", m_Color);
    _Visitor.Field("m_RaycastTarget", m_RaycastTarget);
}

float Graphic::GetDrawnAlpha() const
{
    return m_Color.a * UIGroup::EffectiveAlpha(GetEntity());
}

} // namespace engine
