#pragma once

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace engine
{

// Base of the drawn UI elements (texts and images), which are also what the pointer hits. The element
// covers the rectangle of its entity's RectTransform.
class Graphic : public Component
{
public:
    void Visit(FieldVisitor& _Visitor) override;

    // The alpha the renderer draws with: the colour's, times the enclosing groups'.
    float GetDrawnAlpha() const;

    Color m_Color{1.f, 1.f, 1.f, 1.f};
    // Hit by the pointer; decorations that must not stop a press leave it off. A transparent colour
    // still takes hits, so an invisible image can be a touch area.
    bool m_RaycastTarget = true;
};

} // namespace engine
