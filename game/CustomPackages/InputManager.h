#pragma once

#include "engine/core/Event.h"
#include "engine/math/MathTypes.h"
#include "game/core/SingletonMB.h"

// Turns the primary pointer into three touch events for objects moved by drags and taps. A press
// that begins on the interface is not theirs: it raises nothing, not even when it ends.
class InputManager : public SingletonMB<InputManager>
{
public:
    using OnTouchType = engine::Event<>;

    void Update() override;

    // The pointer in screen pixels (x right, y up, z 0). Reading it takes the current pointer while
    // input is enabled; while disabled it gives the last position taken.
    engine::Vec3 touchPosition();
    void touchPosition(engine::Vec3 _Position) { m_TouchPosition = _Position; }

    // While disabled, nothing is read and no event is raised.
    void EnableInputs(bool _Enabled) { m_InputEnabled = _Enabled; }
    bool IsInputEnabled() const { return m_InputEnabled; }
    bool IsTouching() const { return m_IsTouching; }

    void TriggerTouchDown();
    void TriggerTouch();
    void TriggerTouchUp();
    // Whether the current pointer position lies over an element of the interface that takes input.
    bool IsPointerOverUIObject() const;

    // A press began (not on the interface).
    OnTouchType OnTouchDown;
    // The press is held: once per frame, from the frame it began.
    OnTouchType OnTouch;
    OnTouchType OnTouchUp;

private:
    bool m_InputEnabled = true;
    bool m_IsTouching = false;
    engine::Vec3 m_TouchPosition{0.f, 0.f, 0.f};
};
