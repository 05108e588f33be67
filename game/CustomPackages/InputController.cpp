/*
 * Connects a controller to the touch manager and the main camera, and offers derived classes the
 * pointer, screen and depth readings they need. Awake takes the handles the helpers rely on, so an
 * override has to call it first.
 */
#include "game/CustomPackages/InputController.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "game/CustomPackages/InputManager.h"

#include <cmath>

void InputController::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_PositionType", m_PositionType);
}

void InputController::Awake()
{
    m_InputManager = InputManager::Instance();
    // Taken once: a camera that becomes the main one later is not picked up.
    m_Camera = engine::Camera::Main(GetScene());
    m_CameraTr = m_Camera ? &m_Camera->GetEntity() : nullptr;
    InputManager* manager = m_InputManager.Get();
    if (!manager)
        return;
    // The lambdas make virtual calls, so a derived class receives events by overriding the method,
    // without subscribing itself.
    manager->OnTouchDown.Subscribe(this, [this] { OnTouchDown(); });
    manager->OnTouch.Subscribe(this, [this] { OnTouch(); });
    manager->OnTouchUp.Subscribe(this, [this] { OnTouchUp(); });
}

float InputController::GetDepth() const
{
    const engine::Entity* camera = m_CameraTr.Get();
    if (!camera)
        return 0.f;
    // The offset is projected on the view axis, so sideways distance does not count: 3 to the side
    // and 4 ahead gives 4, not 5.
    return std::abs(glm::dot(GetEntity().GetPosition() - camera->GetPosition(), camera->GetForward()));
}

engine::Vec3 InputController::ReadTouchPosition() const
{
    InputManager* manager = m_InputManager.Get();
    return manager ? manager->touchPosition() : engine::Vec3(0.f);
}

bool InputController::GetScreenSize(engine::Vec2& _Size) const
{
    // _Size is written even when the result is false.
    _Size = GetScene().GetInput().GetScreenSize();
    return _Size.x > 0.f && _Size.y > 0.f;
}

float InputController::GetAspect() const
{
    if (const engine::Camera* camera = m_Camera.Get())
        return camera->GetAspect();
    const engine::Vec2 screen = GetScene().GetInput().GetScreenSize();
    return screen.y > 0.f ? screen.x / screen.y : 1.f;
}

bool InputController::ScreenToWorld(engine::Vec3 _ScreenPoint, engine::Vec3& _World) const
{
    const engine::Camera* camera = m_Camera.Get();
    if (!camera)
        return false;
    _World = camera->ScreenToWorldPoint(_ScreenPoint);
    return true;
}
