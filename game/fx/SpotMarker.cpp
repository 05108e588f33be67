/*
 * Runs one pop as a coroutine that multiplies the starting scale by the curve, frame by frame.
 */
#include "game/fx/SpotMarker.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"

void SpotMarker::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_PulseDuration", m_PulseDuration);
    _Visitor.Field("m_PulseCurve", m_PulseCurve);
}

void SpotMarker::PlayPulse()
{
    StartRoutine(PlayPulseCoroutine());
}

engine::Routine SpotMarker::PlayPulseCoroutine()
{
    const engine::Vec3 base = GetEntity().GetLocalScale();
    float t = 0.f;
    while (t < 1.f)
    {
        t += GetScene().GetTime().GetDeltaTime() / m_PulseDuration;
        GetEntity().SetLocalScale(base * m_PulseCurve.Evaluate(t));
        co_await engine::NextFrame{};
    }
    // The last step can carry t past 1 and the curve need not end at 1, so the starting scale is
    // written back.
    GetEntity().SetLocalScale(base);
}
