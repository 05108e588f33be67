#pragma once

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"

// Removes its object once more than m_Delay seconds of game time have passed since it was created.
class SelfDestroy : public engine::Component
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override { _Visitor.Field("m_Delay", m_Delay); }
    void Awake() override;
    void Update() override;

    float m_Delay = 1.f;
    float m_Time = 0.f;
};
