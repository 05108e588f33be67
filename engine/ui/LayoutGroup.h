#pragma once

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectOffset.h"

#include <vector>

namespace engine
{

class RectTransform;

// A container that places its active child elements one after the other along one axis, in child
// order, each at its own size (m_SizeDelta), m_Spacing apart, inside m_Padding. m_ChildAlignment
// places the whole run along the axis and each child across it. Placement is computed whenever a
// rectangle is asked for, so children made or destroyed in a frame are in place at once.
class LayoutGroup : public Component
{
public:
    enum class Axis
    {
        HORIZONTAL,
        VERTICAL
    };

    explicit LayoutGroup(Axis _Axis) : m_Axis(_Axis) {}

    void Visit(FieldVisitor& _Visitor) override;

    // Where _Child's pivot goes in the container's local coordinates, given the container's rectangle;
    // false when _Child is not one of the laid-out children.
    bool PlaceChild(const RectTransform& _Child, const Rect& _ContainerRect, Vec2& _PivotPosition) const;
    // The children this container places, in order: active entities with an element.
    std::vector<const RectTransform*> GetLaidOutChildren() const;
    // Length of the run of children along the axis, spacing included, padding excluded.
    float GetContentLength() const;

    RectOffset m_Padding;
    float m_Spacing = 0.f;
    Alignment m_ChildAlignment = Alignment::UPPER_LEFT;

private:
    Axis m_Axis;
};

} // namespace engine
