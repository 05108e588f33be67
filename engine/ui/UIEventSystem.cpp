#include "engine/ui/UIEventSystem.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIRaycaster.h"

namespace engine
{

Button* UIEventSystem::ButtonAt(const Scene& _Scene, Vec2 _ScreenPoint)
{
    const Graphic* hit = UIRaycaster::Raycast(_Scene, _ScreenPoint);
    Button* button = hit ? hit->GetEntity().GetComponentInParent<Button>() : nullptr;
    return button && button->IsInteractableNow() ? button : nullptr;
}

void UIEventSystem::Update()
{
    const Input& input = GetScene().GetInput();
    // A tap shorter than a frame shows its press and its release in the same frame.
    if (input.GetPrimaryDown())
        m_Pressed = ButtonAt(GetScene(), input.GetPointerPosition());
    if (!input.GetPrimaryUp())
        return;
    Button* pressed = m_Pressed.Get();
    m_Pressed.Reset();
    if (pressed && pressed == ButtonAt(GetScene(), input.GetPointerPosition()))
        pressed->Click();
}

} // namespace engine
