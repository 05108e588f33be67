#pragma once

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"

// Makes its object beat for ever once played: grow and shrink along a curve, then rest. Scales are
// relative to the object's own scale when the component was created.
class Pulse : public engine::Component
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    void Awake() override;

    void Play();
    // Ends every beat loop and puts the scale back.
    void Stop();

    float m_Duration = 1.f;
    engine::AnimationCurve m_Curve;
    float m_Delay = 0.f;
    float m_ScaleFactor = 1.f;
    // Taken from the object when created, so it is not authored.
    engine::Vec3 m_BaseScale{1.f, 1.f, 1.f};

private:
    engine::Routine PulseAutoCoroutine();
    engine::Routine PulseCoroutine();
};
