#pragma once

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"
#include "engine/ui/RectTransform.h"

// The floating on-screen joystick. It reads the primary pointer itself, anywhere on the screen and
// whatever the interface shows there: the base waits at its rest position, jumps under a press that
// lands beyond its reach, and is dragged along when the finger leaves its rim.
//
// The base's anchored position and local points of the joystick's own area are taken as one space, so
// the base sits in the area with its anchors at the area's pivot.
class VisualJoystick : public engine::Component
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    void Awake() override;
    void Update() override;

    // Deflection: the unit direction scaled by the finger's distance over m_Amplitude, length 0 to 1.
    engine::Vec2 GetJoystickPosition() const { return m_Position; }
    // Unit direction of the deflection, zero inside the dead zone.
    engine::Vec2 GetJoystickDirection() const { return m_Direction; }
    bool IsTouching() const { return m_IsTouching; }

    // Radius of the knob's travel, and the radius inside which the direction is zero, both in the
    // joystick area's local units.
    float m_Amplitude = 100.f;
    float m_DeadZone = 0.f;
    // The base, placed by its anchored position, and the knob, a child of the base.
    engine::Handle<engine::RectTransform> m_ContainerTr;
    engine::Handle<engine::RectTransform> m_DotTr;

private:
    void OnPressBegan();
    void OnPressHeld();
    void OnPressEnded();
    // The pointer in the area's local coordinates; false when it cannot be placed there.
    bool PointerInArea(engine::Vec2& _Local) const;
    void SetKnob(engine::Vec2 _Local);
    static engine::Vec2 Normalise(engine::Vec2 _Vector);

    engine::Handle<engine::RectTransform> m_Transform;
    bool m_IsTouching = false;
    engine::Vec2 m_StartPosition{0.f, 0.f};
    engine::Vec2 m_Position{0.f, 0.f};
    engine::Vec2 m_Direction{0.f, 0.f};
};
