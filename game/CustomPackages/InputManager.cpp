/*
 * Polls the primary pointer in each Update and raises the touch events, with m_IsTouching carrying
 * an accepted press from one frame to the next.
 */
#include "game/CustomPackages/InputManager.h"

#include "engine/core/Scene.h"
#include "engine/ui/UIRaycaster.h"

void InputManager::Update()
{
    if (!m_InputEnabled)
        return;
    const engine::Input& input = GetScene().GetInput();
    if (input.GetPrimaryDown())
        TriggerTouchDown();
    if (!m_IsTouching)
        return;
    // A press that starts and ends within one frame raises down and then up, with no held event
    // between them.
    if (input.GetPrimaryUp())
        TriggerTouchUp();
    else if (input.GetPrimary())
        TriggerTouch();
}

engine::Vec3 InputManager::touchPosition()
{
    if (m_InputEnabled)
    {
        const engine::Vec2 pointer = GetScene().GetInput().GetPointerPosition();
        m_TouchPosition = engine::Vec3(pointer.x, pointer.y, 0.f);
    }
    return m_TouchPosition;
}

void InputManager::TriggerTouchDown()
{
    if (IsPointerOverUIObject())
        return;
    m_IsTouching = true;
    OnTouchDown.Raise();
}

void InputManager::TriggerTouch()
{
    OnTouch.Raise();
}

void InputManager::TriggerTouchUp()
{
    // Cleared before the event, so a listener that asks IsTouching already sees the press as over.
    m_IsTouching = false;
    OnTouchUp.Raise();
}

bool InputManager::IsPointerOverUIObject() const
{
    return engine::UIRaycaster::IsPointerOverUI(GetScene());
}
