#pragma once

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "engine/ui/Rect.h"

namespace engine
{

class Canvas;
class Entity;

// The rectangle of a UI element, placed in the rectangle of its nearest ancestor element (or its
// canvas): the anchors mark two points of the parent as fractions of its size; the element's pivot
// sits at m_AnchoredPosition from the anchors' reference point, and its size is the span between the
// anchors plus m_SizeDelta (so with both anchors together, m_SizeDelta is the size). A child of a
// layout container is placed by the container instead, at the size m_SizeDelta.
//
// Local coordinates have the pivot at the origin, in canvas units before the entity's local scale
// (x and y of the entity's scale apply to the element and its children; the entity's position and
// rotation are not used by the UI). The element on a Canvas's own entity covers the whole canvas.
class RectTransform : public Component
{
public:
    // How local coordinates map into canvas units: canvas point = m_Origin + m_Scale * local point.
    struct Frame
    {
        Vec2 m_Origin{0.f, 0.f};
        Vec2 m_Scale{1.f, 1.f};
        Rect m_Rect; // the rectangle itself, in local coordinates
    };

    void Visit(FieldVisitor& _Visitor) override;

    Rect GetRect() const { return GetFrame().m_Rect; }
    Vec2 GetSize() const { return GetRect().GetSize(); }
    Rect GetCanvasRect() const;
    Frame GetFrame() const;

    Vec2 LocalToCanvas(Vec2 _LocalPoint) const;
    Vec2 CanvasToLocal(Vec2 _CanvasPoint) const;
    // A screen pixel (y up) in local coordinates; false without a canvas or with a flattened scale.
    bool ScreenPointToLocalPoint(Vec2 _ScreenPoint, Vec2& _LocalPoint) const;
    bool ContainsScreenPoint(Vec2 _ScreenPoint) const;

    // The pivot in the parent's local coordinates (relative to the parent's pivot). Setting it moves
    // the anchored position; a layout container still places its children itself.
    Vec2 GetLocalPosition() const;
    void SetLocalPosition(Vec2 _Position);

    // The canvas this element is drawn on: the nearest one among the entity and its ancestors.
    Canvas* GetCanvas() const;

    // The frame that children of _Entity are placed in: that of _Entity's element, or of its canvas,
    // or of its nearest ancestor that has one.
    static Frame ChildrenFrameOf(const Entity& _Entity);

    Vec2 m_AnchorMin{0.5f, 0.5f};
    Vec2 m_AnchorMax{0.5f, 0.5f};
    Vec2 m_Pivot{0.5f, 0.5f};
    Vec2 m_AnchoredPosition{0.f, 0.f};
    Vec2 m_SizeDelta{100.f, 100.f};

private:
    // Size and pivot position in the parent's local coordinates.
    void Place(const Entity* _Parent, const Rect& _ParentRect, Vec2& _Size, Vec2& _PivotPosition) const;
    Vec2 AnchorReference(const Rect& _ParentRect) const;
};

} // namespace engine
