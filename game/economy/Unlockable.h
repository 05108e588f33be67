#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine
{
class Entity;
class FieldVisitor;
} // namespace engine

// The showcase model of a kind of check, turning in the unlock pop-up.
class Unlockable : public engine::Component
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    void Update() override;

    // Shown under the model.
    std::string m_Desc;
    // Of the pop-up's camera for this model, in degrees.
    float m_FieldOfView = 30.f;
    // The part that turns.
    engine::Handle<engine::Entity> m_PivotTr;
    float m_RotSpeed = 45.f; // degrees per second
};
