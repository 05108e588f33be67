/*
 * Turns the primary pointer into a joystick deflection and a direction, and moves the base and the
 * knob to match. Update polls the input each frame: a press starts a touch, a running touch is
 * followed, and a release puts everything back to rest. The three steps share m_IsTouching and the
 * base's anchored position, from which offsets are measured while the finger is held. Other code
 * reads only the resulting m_Position and m_Direction.
 */
#include "game/CustomPackages/VisualJoystick.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"

void VisualJoystick::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Amplitude", m_Amplitude);
    _Visitor.Field("m_DeadZone", m_DeadZone);
    _Visitor.Field("m_ContainerTr", m_ContainerTr);
    _Visitor.Field("m_DotTr", m_DotTr);
}

void VisualJoystick::Awake()
{
    // The rest position is taken from the authored layout before any press can move the base;
    // OnPressEnded returns the base to it.
    m_Transform = GetEntity().GetComponent<engine::RectTransform>();
    if (engine::RectTransform* container = m_ContainerTr.Get())
        m_StartPosition = container->m_AnchoredPosition;
}

void VisualJoystick::Update()
{
    // Not through the UI's events: the joystick must keep working while its screen is faded out.
    const engine::Input& input = GetScene().GetInput();
    // The order matters: a press is also followed in the frame it begins, and a press and release
    // in one frame still end at zero.
    if (input.GetPrimaryDown())
        OnPressBegan();
    if (m_IsTouching)
        OnPressHeld();
    if (input.GetPrimaryUp())
        OnPressEnded();
}

void VisualJoystick::OnPressBegan()
{
    engine::Vec2 local;
    // A press that cannot be placed in the area starts no touch, so the held step stays idle until
    // the next press.
    if (!PointerInArea(local))
        return;
    m_IsTouching = true;
    const engine::Vec2 offset = local - m_StartPosition;
    const float distance = glm::length(offset);
    // Measured from the rest position, where the base stands between touches. With a reach of 100,
    // a press 40 away deflects by 0.4 at once.
    if (distance < m_Amplitude)
    {
        SetKnob(offset);
        m_Position = Normalise(offset) * (distance / m_Amplitude);
        m_Direction = distance < m_DeadZone ? engine::Vec2(0.f) : Normalise(offset);
        return;
    }
    // Beyond the reach the base jumps under the finger, so the deflection starts at zero;
    // OnPressHeld centres the knob in the same frame.
    if (engine::RectTransform* container = m_ContainerTr.Get())
        container->m_AnchoredPosition = local;
    m_Position = engine::Vec2(0.f);
    m_Direction = engine::Vec2(0.f);
}

void VisualJoystick::OnPressHeld()
{
    engine::Vec2 local;
    engine::RectTransform* container = m_ContainerTr.Get();
    // When the pointer cannot be placed, the last deflection is kept and the touch goes on.
    if (!container || !PointerInArea(local))
        return;
    const engine::Vec2 offset = local - container->m_AnchoredPosition;
    const engine::Vec2 direction = Normalise(offset);
    const float distance = glm::length(offset);
    if (distance < m_Amplitude)
    {
        SetKnob(offset);
        m_Position = direction * (distance / m_Amplitude);
    }
    else
    {
        // Pull the base along so that the finger stays on the rim of its reach.
        container->m_AnchoredPosition += direction * (distance - m_Amplitude);
        SetKnob(direction * m_Amplitude);
        m_Position = direction;
    }
    // The dead zone clears only the direction: m_Position still reports the small deflection.
    m_Direction = distance < m_DeadZone ? engine::Vec2(0.f) : direction;
}

void VisualJoystick::OnPressEnded()
{
    m_IsTouching = false;
    if (engine::RectTransform* container = m_ContainerTr.Get())
        container->m_AnchoredPosition = m_StartPosition;
    SetKnob(engine::Vec2(0.f));
    m_Position = engine::Vec2(0.f);
    m_Direction = engine::Vec2(0.f);
}

bool VisualJoystick::PointerInArea(engine::Vec2& _Local) const
{
    const engine::RectTransform* area = m_Transform.Get();
    return area && area->ScreenPointToLocalPoint(GetScene().GetInput().GetPointerPosition(), _Local);
}

void VisualJoystick::SetKnob(engine::Vec2 _Local)
{
    if (engine::RectTransform* knob = m_DotTr.Get())
        knob->SetLocalPosition(_Local);
}

engine::Vec2 VisualJoystick::Normalise(engine::Vec2 _Vector)
{
    const float length = glm::length(_Vector);
    // A finger right on the base's centre has no direction; zero avoids dividing by a length near
    // zero.
    return length > engine::Math::c_Epsilon ? _Vector / length : engine::Vec2(0.f);
}
