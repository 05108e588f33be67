/*
 * Gates a button's bound action: Click short-circuits, so nothing is invoked unless the switch,
 * the entity's activity and its groups allow it.
 */
#include "engine/ui/Button.h"

#include "engine/core/Entity.h"
#include "engine/ui/UIGroup.h"

namespace engine
{

void Button::Visit(FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Interactable", m_Interactable);
    _Visitor.Field("m_OnClick", m_OnClick);
}

bool Button::IsInteractableNow() const
{
    return m_Interactable && IsActiveAndEnabled() && UIGroup::EffectiveInteractable(GetEntity());
}

bool Button::Click()
{
    return IsInteractableNow() && m_OnClick.Invoke();
}

} // namespace engine
