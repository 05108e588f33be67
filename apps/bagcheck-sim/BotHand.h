#pragma once

#include "engine/math/MathTypes.h"

#include <cstdint>

namespace engine
{
class Button;
class Input;
} // namespace engine

class UiWatch;
class VisualJoystick;

// The bot's one finger on the screen: it either holds the joystick pulled in a direction or taps a
// button (press in one frame, release in the next). A tap waits until the finger is lifted.
class BotHand
{
public:
    // _Ui tells when the interface may have changed under the thumb.
    BotHand(engine::Input& _Input, UiWatch& _Ui) : m_Input(_Input), m_Ui(_Ui) {}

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
    // The same, kept while the interface and the joystick's rest stay as they were.
    engine::Vec2 PressPoint(const VisualJoystick& _Joystick, engine::Vec2 _Rest);
    // Whether the interface lies over the pull's point; asked again only when the interface changed or
    // the point moved on.
    bool IsCovered(const VisualJoystick& _Joystick, engine::Vec2 _Point);

    enum class State
    {
        FREE,
        STEERING,
        TAPPING
    };

    engine::Input& m_Input;
    UiWatch& m_Ui;
    State m_State = State::FREE;
    engine::Vec2 m_TapPoint{0.f, 0.f};

    // The last press point found, for which interface and rest.
    bool m_HasPressPoint = false;
    std::uint64_t m_PressStamp = 0;
    engine::Vec2 m_PressRest{0.f, 0.f};
    float m_PressReach = 0.f;
    engine::Vec2 m_PressPoint{0.f, 0.f};
    // The last pull point found free, and for which interface; none since the thumb landed.
    bool m_HasFreePoint = false;
    std::uint64_t m_FreeStamp = 0;
    engine::Vec2 m_FreePoint{0.f, 0.f};
};
