#pragma once

#include "engine/math/MathTypes.h"

namespace engine
{
class Button;
class Input;
} // namespace engine

class VisualJoystick;

// The bot's one finger on the screen: it either holds the joystick pulled in a direction or taps a
// button (press in one frame, release in the next). A tap waits until the finger is lifted.
class BotHand
{
public:
    explicit BotHand(engine::Input& _Input) : m_Input(_Input) {}

    // Pulls the joystick towards _Direction (screen axes: x right, y up) by _Amount of its reach, 0..1.
    void Steer(const VisualJoystick& _Joystick, engine::Vec2 _Direction, float _Amount);
    // Lifts the finger if it holds the joystick.
    void Lift();
    // Starts a tap at the button's centre; false while the finger is busy (it is lifted first).
    bool Tap(const engine::Button& _Button);
    // Call once per frame before choosing: finishes a tap begun in the last frame. True while busy.
    bool Continue();

    bool IsSteering() const { return m_State == State::STEERING; }

private:
    // Where the thumb lands to start a pull: the joystick's rest, or the nearest place in its area
    // where neither the point nor the pull's reach lies over the interface (a press on a panel never
    // starts a walk).
    engine::Vec2 FindPressPoint(const VisualJoystick& _Joystick) const;

    enum class State
    {
        FREE,
        STEERING,
        TAPPING
    };

    engine::Input& m_Input;
    State m_State = State::FREE;
    engine::Vec2 m_TapPoint{0.f, 0.f};
};
