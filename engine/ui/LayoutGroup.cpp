/*
 * Computes where a container's children go, on demand and without storing positions. PlaceChild
 * lists the eligible children, aligns the run using its total length, then walks it until it meets
 * the child asked about. Each query therefore costs a pass over the container's children.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Entity.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

void LayoutGroup::Visit(FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Padding", m_Padding);
    _Visitor.Field("m_Spacing", m_Spacing);
    _Visitor.Field("m_ChildAlignment", m_ChildAlignment);
}

std::vector<const RectTransform*> LayoutGroup::GetLaidOutChildren() const
{
    std::vector<const RectTransform*> children;
    const Entity& container = GetEntity();
    for (std::size_t i = 0; i < container.GetChildCount(); ++i)
    {
        const Entity* child = container.GetChild(i);
        if (!child->IsActiveSelf() || child->IsDestroyQueued())
            continue;
        if (const RectTransform* rect = child->GetComponent<RectTransform>())
            children.push_back(rect);
    }
    return children;
}

float LayoutGroup::GetContentLength() const
{
    const int axis = m_Axis == Axis::HORIZONTAL ? 0 : 1;
    const std::vector<const RectTransform*> children = GetLaidOutChildren();
    float length = 0.f;
    // Reads m_SizeDelta, not GetSize: a child's GetSize leads back through its frame to PlaceChild
    // and would recurse without end.
    for (const RectTransform* child : children)
        length += child->m_SizeDelta[axis];
    // The guard matters because size() - 1 would wrap around for an empty, unsigned count.
    if (!children.empty())
        length += m_Spacing * static_cast<float>(children.size() - 1);
    return length;
}

bool LayoutGroup::PlaceChild(const RectTransform& _Child, const Rect& _ContainerRect,
                             Vec2& _PivotPosition) const
{
    const std::vector<const RectTransform*> children = GetLaidOutChildren();
    const Rect inner{_ContainerRect.m_Min + Vec2(m_Padding.m_Left, m_Padding.m_Bottom),
                     _ContainerRect.m_Max - Vec2(m_Padding.m_Right, m_Padding.m_Top)};
    const Vec2 free = inner.GetSize();
    const float alignX = HorizontalFactor(m_ChildAlignment);
    const float alignY = VerticalFactor(m_ChildAlignment);
    const bool horizontal = m_Axis == Axis::HORIZONTAL;

    // Horizontal runs go left to right, vertical ones top to bottom.
    float cursor = horizontal ? inner.m_Min.x + (free.x - GetContentLength()) * alignX
                              : inner.m_Max.y - (free.y - GetContentLength()) * (1.f - alignY);
    // With an inner width of 300, widths 50 and 100, spacing 10 and centred alignment, the run is
    // 160 long and starts 70 from the left. Centre pivots then land at 95 and 180.
    for (const RectTransform* child : children)
    {
        const Vec2 size = child->m_SizeDelta;
        if (child == &_Child)
        {
            // The cursor is the child's leading edge, left or top, so the pivot is measured
            // rightwards from it in a row and downwards in a column.
            if (horizontal)
                _PivotPosition = Vec2(cursor + size.x * child->m_Pivot.x,
                                      inner.m_Min.y + (free.y - size.y) * alignY + size.y * child->m_Pivot.y);
            else
                _PivotPosition = Vec2(inner.m_Min.x + (free.x - size.x) * alignX + size.x * child->m_Pivot.x,
                                      cursor - size.y * (1.f - child->m_Pivot.y));
            return true;
        }
        cursor += horizontal ? size.x + m_Spacing : -(size.y + m_Spacing);
    }
    // _PivotPosition is left unwritten here; RectTransform::Place then falls back to the anchors.
    return false;
}

} // namespace engine
