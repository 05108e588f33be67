/*
 * Plays an endless beat with two nested coroutines: the outer one waits for a single beat to
 * finish, then for the rest delay, and starts over. Each frame writes the scale as a multiple of
 * the base stored in Awake, so one beat does not build on the last.
 */
#include "game/fx/Pulse.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"

void Pulse::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Duration", m_Duration);
    _Visitor.Field("m_Curve", m_Curve);
    _Visitor.Field("m_Delay", m_Delay);
    _Visitor.Field("m_ScaleFactor", m_ScaleFactor);
}

void Pulse::Awake()
{
    m_BaseScale = GetEntity().GetLocalScale();
}

void Pulse::Play()
{
    StartRoutine(PulseAutoCoroutine());
}

void Pulse::Stop()
{
    StopAllRoutines();
    GetEntity().SetLocalScale(m_BaseScale);
}

engine::Routine Pulse::PulseAutoCoroutine()
{
    for (;;)
    {
        co_await StartRoutine(PulseCoroutine());
        co_await engine::WaitForSeconds{m_Delay};
    }
}

engine::Routine Pulse::PulseCoroutine()
{
    float t = 0.f;
    while (t < 1.f)
    {
        t += GetScene().GetTime().GetDeltaTime() / m_Duration;
        const float c = engine::Math::Clamp01(m_Curve.Evaluate(t));
        // With a scale factor of 1.2 and a curve value of 0.5, the object stands at 1.1 times its
        // base.
        GetEntity().SetLocalScale(m_BaseScale * (1.f + (m_ScaleFactor - 1.f) * c));
        co_await engine::NextFrame{};
    }
}
