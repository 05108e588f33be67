#include "BotHand.h"

#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/CustomPackages/VisualJoystick.h"

void BotHand::Steer(const VisualJoystick& _Joystick, engine::Vec2 _Direction, float _Amount)
{
    const engine::RectTransform* base = _Joystick.m_ContainerTr.Get();
    const engine::Canvas* canvas = base ? base->GetCanvas() : nullptr;
    if (!canvas || m_State == State::TAPPING)
        return;
    const engine::Vec2 rest = base->GetCanvasRect().GetCenter();
    const float length = glm::length(_Direction);
    // Inside the reach, so that the base is never dragged along.
    const engine::Vec2 offset =
        length > 0.f ? _Direction / length * (_Joystick.m_Amplitude * 0.98f * _Amount) : engine::Vec2(0.f);
    const engine::Vec2 point = canvas->CanvasToScreen(rest + offset);
    if (m_State == State::FREE)
    {
        // The first frame presses at rest, as a thumb lands on the joystick before it pulls.
        m_Input.PressPrimary(canvas->CanvasToScreen(rest));
        m_State = State::STEERING;
        return;
    }
    m_Input.MovePointer(point);
}

void BotHand::Lift()
{
    if (m_State != State::STEERING)
        return;
    m_Input.ReleasePrimary(m_Input.GetPointerPosition());
    m_State = State::FREE;
}

bool BotHand::Tap(const engine::Button& _Button)
{
    if (m_State == State::STEERING)
    {
        Lift();
        return false;
    }
    if (m_State == State::TAPPING)
        return false;
    const auto* rect = _Button.GetEntity().GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas)
        return false;
    m_TapPoint = canvas->CanvasToScreen(rect->GetCanvasRect().GetCenter());
    m_Input.PressPrimary(m_TapPoint);
    m_State = State::TAPPING;
    return true;
}

bool BotHand::Continue()
{
    if (m_State != State::TAPPING)
        return false;
    m_Input.ReleasePrimary(m_TapPoint);
    m_State = State::FREE;
    return true;
}
