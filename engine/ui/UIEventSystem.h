#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"

namespace engine
{

class Button;

// Turns the primary button into clicks: a press over a button arms it, and a release over the same
// button clicks it. Presses that land on something else, or on nothing, click nothing. One per scene.
class UIEventSystem : public Component
{
public:
    void Update() override;

    // The button that takes a press at this screen point, or none: the topmost hit, or its nearest
    // ancestor with a button, when that button is interactable.
    static Button* ButtonAt(const Scene& _Scene, Vec2 _ScreenPoint);
    Button* GetPressed() const { return m_Pressed.Get(); }

private:
    Handle<Button> m_Pressed;
};

} // namespace engine
