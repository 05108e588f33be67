/*
 * Combines the enabled groups on an entity and its ancestors into one opacity and two switches.
 * The three queries share one walk up the parents and keep no state, so each call reads the groups
 * as they are at that moment.
 */
#include "engine/ui/UIGroup.h"

#include "engine/core/Entity.h"

#include <algorithm>

namespace engine
{

namespace
{
template <class F> void ForEachGroup(const Entity& _Entity, F&& _Visit)
{
    // Several groups on one entity all count; with none at all the callers keep their start
    // values.
    for (const Entity* entity = &_Entity; entity; entity = entity->GetParent())
        for (std::size_t i = 0; i < entity->GetComponentCount(); ++i)
            if (const auto* group = dynamic_cast<const UIGroup*>(entity->GetComponentAt(i));
                group && group->IsEnabled())
                _Visit(*group);
}
} // namespace

void UIGroup::Visit(FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Alpha", m_Alpha);
    _Visitor.Field("m_Interactable", m_Interactable);
    _Visitor.Field("m_BlocksInput", m_BlocksInput);
}

float UIGroup::EffectiveAlpha(const Entity& _Entity)
{
    float alpha = 1.f;
    // Clamped one by one: 0.5 under 1.5 gives 0.5, not 0.75.
    ForEachGroup(_Entity, [&alpha](const UIGroup& _Group) { alpha *= std::clamp(_Group.m_Alpha, 0.f, 1.f); });
    return alpha;
}

bool UIGroup::EffectiveInteractable(const Entity& _Entity)
{
    bool interactable = true;
    ForEachGroup(_Entity, [&interactable](const UIGroup& _Group)
                 { interactable = interactable && _Group.m_Interactable; });
    return interactable;
}

bool UIGroup::EffectiveBlocksInput(const Entity& _Entity)
{
    bool blocks = true;
    ForEachGroup(_Entity, [&blocks](const UIGroup& _Group) { blocks = blocks && _Group.m_BlocksInput; });
    return blocks;
}

} // namespace engine
