#pragma once

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"

namespace engine
{

class Entity;

// One opacity and two input switches for everything under an entity. Groups nest: an element's
// effective opacity is the product of every enabled group on it and its ancestors, and it is
// interactable (or blocks input) only when every one of them is.
class UIGroup : public Component
{
public:
    void Visit(FieldVisitor& _Visitor) override;

    static float EffectiveAlpha(const Entity& _Entity);
    static bool EffectiveInteractable(const Entity& _Entity);
    static bool EffectiveBlocksInput(const Entity& _Entity);

    float m_Alpha = 1.f;
    // Buttons under the group respond to the pointer.
    bool m_Interactable = true;
    // Elements under the group are hit by the pointer (and hide what lies below them from it).
    bool m_BlocksInput = true;
};

} // namespace engine
