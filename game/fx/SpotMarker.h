#pragma once

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"

// Makes a marker pop into place once: its size follows the curve (overshoot allowed) and ends at
// exactly the size it had.
class SpotMarker : public engine::Component
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    void PlayPulse();

    float m_PulseDuration = 0.3f;
    engine::AnimationCurve m_PulseCurve;

private:
    engine::Routine PlayPulseCoroutine();
};
