/*
 * Resolves UI rectangles by recursion up the entity tree. GetFrame asks ChildrenFrameOf for the
 * parent's frame, which calls GetFrame on the nearest element above, until a canvas or the root
 * ends the climb. Place then finds size and pivot in the parent's coordinates, and GetFrame maps
 * them to canvas units. No result is cached, so a changed field shows at the next query.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"

namespace engine
{

namespace
{
// The pivot moves the origin but not the area covered: a 1080x1920 canvas with a centre pivot has
// its origin at (540, 960) and a rectangle from (-540, -960) to (540, 960).
RectTransform::Frame CanvasFrame(const Canvas& _Canvas, Vec2 _Pivot)
{
    const Vec2 size = _Canvas.GetSize();
    return {_Pivot * size, {1.f, 1.f}, Rect{-_Pivot * size, (Vec2(1.f) - _Pivot) * size}};
}

// A disabled layout counts as none, which returns its children to their anchors.
const LayoutGroup* ActiveLayoutOf(const Entity* _Entity)
{
    const LayoutGroup* layout = _Entity ? _Entity->GetComponent<LayoutGroup>() : nullptr;
    return layout && layout->IsEnabled() ? layout : nullptr;
}
} // namespace

void RectTransform::Visit(FieldVisitor& _Visitor)
{
    _Visitor.Field("m_AnchorMin", m_AnchorMin);
    _Visitor.Field("m_AnchorMax", m_AnchorMax);
    _Visitor.Field("m_Pivot", m_Pivot);
    _Visitor.Field("m_AnchoredPosition", m_AnchoredPosition);
    _Visitor.Field("m_SizeDelta", m_SizeDelta);
}

RectTransform::Frame RectTransform::ChildrenFrameOf(const Entity& _Entity)
{
    for (const Entity* entity = &_Entity; entity; entity = entity->GetParent())
    {
        // The element is tested before the canvas because, on a canvas's own entity, its pivot
        // sets the children's origin. Entities with neither are passed over, and their scale is
        // not applied.
        if (const RectTransform* rect = entity->GetComponent<RectTransform>())
            return rect->GetFrame();
        if (const Canvas* canvas = entity->GetComponent<Canvas>())
            return CanvasFrame(*canvas, Vec2(0.f));
    }
    return {};
}

RectTransform::Frame RectTransform::GetFrame() const
{
    const Entity& entity = GetEntity();
    if (const Canvas* canvas = entity.GetComponent<Canvas>())
        return CanvasFrame(*canvas, m_Pivot);
    const Entity* parent = entity.GetParent();
    // Without a parent the rectangle is empty, so the anchors add nothing: the size is m_SizeDelta
    // and the position m_AnchoredPosition.
    const Frame parentFrame = parent ? ChildrenFrameOf(*parent) : Frame{};
    Vec2 size, position;
    Place(parent, parentFrame.m_Rect, size, position);
    const Vec3 scale = entity.GetLocalScale();
    // The position uses only the parent's scale; the entity's own scale acts around its pivot. A
    // parent origin of 100 and scale of 2 put position 10 at 120.
    return {parentFrame.m_Origin + parentFrame.m_Scale * position,
            parentFrame.m_Scale * Vec2(scale.x, scale.y),
            Rect{-m_Pivot * size, (Vec2(1.f) - m_Pivot) * size}};
}

Vec2 RectTransform::AnchorReference(const Rect& _ParentRect) const
{
    const Vec2 parentSize = _ParentRect.GetSize();
    const Vec2 anchorMin = _ParentRect.m_Min + m_AnchorMin * parentSize;
    const Vec2 anchorMax = _ParentRect.m_Min + m_AnchorMax * parentSize;
    // In a parent spanning -100 to 100, anchors 0.25 and 0.75 mark -50 and 50; a pivot of 0 refers
    // to -50, one of 0.5 to 0.
    return anchorMin + (anchorMax - anchorMin) * m_Pivot;
}

void RectTransform::Place(const Entity* _Parent, const Rect& _ParentRect, Vec2& _Size,
                          Vec2& _PivotPosition) const
{
    if (const LayoutGroup* layout = ActiveLayoutOf(_Parent);
        layout && layout->PlaceChild(*this, _ParentRect, _PivotPosition))
    {
        _Size = m_SizeDelta;
        return;
    }
    // Anchors 0 and 1 in a parent 200 wide with a size delta of -20 give a width of 180.
    _Size = (m_AnchorMax - m_AnchorMin) * _ParentRect.GetSize() + m_SizeDelta;
    _PivotPosition = AnchorReference(_ParentRect) + m_AnchoredPosition;
}

Rect RectTransform::GetCanvasRect() const
{
    const Frame frame = GetFrame();
    const Vec2 a = frame.m_Origin + frame.m_Scale * frame.m_Rect.m_Min;
    const Vec2 b = frame.m_Origin + frame.m_Scale * frame.m_Rect.m_Max;
    // A negative scale swaps the corners; sorting them keeps m_Min below m_Max, which
    // Rect::Contains relies on.
    return Rect{glm::min(a, b), glm::max(a, b)};
}

Vec2 RectTransform::LocalToCanvas(Vec2 _LocalPoint) const
{
    const Frame frame = GetFrame();
    return frame.m_Origin + frame.m_Scale * _LocalPoint;
}

Vec2 RectTransform::CanvasToLocal(Vec2 _CanvasPoint) const
{
    const Frame frame = GetFrame();
    // A zero scale has no inverse, so that axis divides by 1 and yields the plain offset from the
    // origin.
    const Vec2 scale(frame.m_Scale.x != 0.f ? frame.m_Scale.x : 1.f,
                     frame.m_Scale.y != 0.f ? frame.m_Scale.y : 1.f);
    return (_CanvasPoint - frame.m_Origin) / scale;
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 _ScreenPoint, Vec2& _LocalPoint) const
{
    const Canvas* canvas = GetCanvas();
    const Frame frame = GetFrame();
    if (!canvas || frame.m_Scale.x == 0.f || frame.m_Scale.y == 0.f)
        return false;
    _LocalPoint = (canvas->ScreenToCanvas(_ScreenPoint) - frame.m_Origin) / frame.m_Scale;
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 _ScreenPoint) const
{
    Vec2 local;
    // Testing in local coordinates keeps the rectangle's edges in order even under a mirrored
    // scale.
    return ScreenPointToLocalPoint(_ScreenPoint, local) && GetRect().Contains(local);
}

Vec2 RectTransform::GetLocalPosition() const
{
    const Entity* parent = GetEntity().GetParent();
    if (GetEntity().GetComponent<Canvas>())
        return GetFrame().m_Origin;
    Vec2 size, position;
    Place(parent, parent ? ChildrenFrameOf(*parent).m_Rect : Rect{}, size, position);
    return position;
}

void RectTransform::SetLocalPosition(Vec2 _Position)
{
    const Entity* parent = GetEntity().GetParent();
    // Inverts the anchor branch of Place, where position is reference plus anchored position: with
    // the reference at -50, setting 10 stores 60.
    m_AnchoredPosition = _Position - AnchorReference(parent ? ChildrenFrameOf(*parent).m_Rect : Rect{});
}

Canvas* RectTransform::GetCanvas() const
{
    return GetEntity().GetComponentInParent<Canvas>(true);
}

} // namespace engine
