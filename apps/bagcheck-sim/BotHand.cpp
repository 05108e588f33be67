#include "BotHand.h"

#include "UiWatch.h"

#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRaycaster.h"
#include "game/CustomPackages/VisualJoystick.h"

#include <cmath>

namespace
{
// The grid of places tried when the rest lies under a panel, in canvas units.
constexpr float c_PressGrid = 90.f;
constexpr int c_RimPoints = 16;
// How far, in screen pixels, the pull point moves from where it was last found free before the
// interface is asked about it again.
constexpr float c_RecheckPixels = 16.f;
} // namespace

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
        // The first frame only presses, as a thumb lands on the joystick before it pulls.
        m_Input.PressPrimary(canvas->CanvasToScreen(PressPoint(_Joystick, rest)));
        m_State = State::STEERING;
        m_HasFreePoint = false;
        return;
    }
    // A panel opened under the thumb since it landed: a pull there would not start a walk, so the thumb
    // lands again somewhere free.
    if (IsCovered(_Joystick, point))
    {
        Lift();
        return;
    }
    m_Input.MovePointer(point);
}

bool BotHand::IsCovered(const VisualJoystick& _Joystick, engine::Vec2 _Point)
{
    const std::uint64_t stamp = m_Ui.GetStamp();
    if (m_HasFreePoint && stamp == m_FreeStamp && glm::length(_Point - m_FreePoint) <= c_RecheckPixels)
        return false;
    if (engine::UIRaycaster::Raycast(_Joystick.GetScene(), _Point))
        return true;
    m_HasFreePoint = true;
    m_FreeStamp = stamp;
    m_FreePoint = _Point;
    return false;
}

engine::Vec2 BotHand::PressPoint(const VisualJoystick& _Joystick, engine::Vec2 _Rest)
{
    const std::uint64_t stamp = m_Ui.GetStamp();
    if (!m_HasPressPoint || stamp != m_PressStamp || _Rest != m_PressRest ||
        _Joystick.m_Amplitude != m_PressReach)
    {
        m_PressPoint = FindPressPoint(_Joystick);
        m_HasPressPoint = true;
        m_PressStamp = stamp;
        m_PressRest = _Rest;
        m_PressReach = _Joystick.m_Amplitude;
    }
    return m_PressPoint;
}

engine::Vec2 BotHand::FindPressPoint(const VisualJoystick& _Joystick) const
{
    const engine::RectTransform* base = _Joystick.m_ContainerTr.Get();
    const engine::RectTransform* area = _Joystick.GetEntity().GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = base->GetCanvas();
    const engine::Scene& scene = _Joystick.GetScene();
    const engine::Vec2 rest = base->GetCanvasRect().GetCenter();
    const float reach = _Joystick.m_Amplitude;
    const auto isFree = [&](engine::Vec2 _At)
    {
        if (area && !area->GetCanvasRect().Contains(_At))
            return false;
        if (engine::UIRaycaster::Raycast(scene, canvas->CanvasToScreen(_At)))
            return false;
        for (int i = 0; i < c_RimPoints; ++i)
        {
            const float angle = 6.2831853f * static_cast<float>(i) / c_RimPoints;
            const engine::Vec2 rim = _At + engine::Vec2(std::cos(angle), std::sin(angle)) * reach;
            if (engine::UIRaycaster::Raycast(scene, canvas->CanvasToScreen(rim)))
                return false;
        }
        return true;
    };
    if (isFree(rest) || !area)
        return rest;
    const engine::Rect bounds = area->GetCanvasRect();
    engine::Vec2 best = rest;
    float bestDistance = -1.f;
    for (float y = bounds.m_Min.y + reach; y <= bounds.m_Max.y - reach; y += c_PressGrid)
        for (float x = bounds.m_Min.x + reach; x <= bounds.m_Max.x - reach; x += c_PressGrid)
        {
            const engine::Vec2 at(x, y);
            const float distance = glm::length(at - rest);
            // Far enough from the rest for the joystick to move its base under the thumb.
            if (distance <= reach * 1.05f || (bestDistance >= 0.f && distance >= bestDistance) || !isFree(at))
                continue;
            best = at;
            bestDistance = distance;
        }
    return best;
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
