#pragma once

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/graphics/Camera.h"
#include "engine/math/MathTypes.h"

#include <cstdint>

class InputManager;

// Base of the controllers that listen to the InputManager's touch events for as long as they exist
// and read the pointer in screen, screen-relative or world coordinates.
class InputController : public engine::Component
{
public:
    enum class PositionType : std::int32_t
    {
        // Screen pixels.
        SCREEN = 0,
        // Screen pixels over a screen dimension.
        SCREEN_PERCENT = 1,
        // A world point at the depth of the controller's object.
        WORLD = 2
    };

    void Visit(engine::FieldVisitor& _Visitor) override;
    void Awake() override;

    virtual void OnTouchDown() {}
    virtual void OnTouch() {}
    virtual void OnTouchUp() {}

    // How far the object lies in front of (or behind) the main camera, along its view axis; 0 without
    // a camera.
    float GetDepth() const;

    PositionType m_PositionType = PositionType::SCREEN;

protected:
    // The pointer in pixels (x right, y up, z 0), as the manager last read it.
    engine::Vec3 ReadTouchPosition() const;
    // Width and height in pixels; false while either is zero.
    bool GetScreenSize(engine::Vec2& _Size) const;
    // Width over height of the main camera, or of the screen without one.
    float GetAspect() const;
    // The world point of a screen pixel at depth z through the main camera; false without one.
    bool ScreenToWorld(engine::Vec3 _ScreenPoint, engine::Vec3& _World) const;

    engine::Handle<InputManager> m_InputManager;
    engine::Handle<engine::Camera> m_Camera;
    engine::Handle<engine::Entity> m_CameraTr;
};
