#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine
{
class Collider;
}

// Switches a paid zone's trigger volume on for the upgrade phase and off when the next day begins.
class BuyableZone : public engine::Component
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;

    engine::Handle<engine::Collider> m_Collider;
};
