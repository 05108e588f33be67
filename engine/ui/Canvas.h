#pragma once

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace engine
{

// The root of a UI tree. Its elements are laid out in canvas units on a design of
// m_ReferenceResolution; the canvas scales that design to the screen of the scene's input, keeping
// the width (m_MatchWidthOrHeight 0), the height (1) or a blend of both. Canvas units have their
// origin at the screen's lower left corner, y up, like the pointer.
class Canvas : public Component
{
public:
    void Visit(FieldVisitor& _Visitor) override;

    // Screen pixels per canvas unit.
    float GetScaleFactor() const;
    // The whole screen in canvas units.
    Vec2 GetSize() const;
    Vec2 ScreenToCanvas(Vec2 _ScreenPoint) const { return _ScreenPoint / GetScaleFactor(); }
    Vec2 CanvasToScreen(Vec2 _CanvasPoint) const { return _CanvasPoint * GetScaleFactor(); }

    Vec2 m_ReferenceResolution{1080.f, 1920.f};
    float m_MatchWidthOrHeight = 0.f;
    // Canvases with a higher order are drawn over, and take input before, those with a lower one.
    int m_SortOrder = 0;
};

} // namespace engine
