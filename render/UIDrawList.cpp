/*
 * Flattens a scene's UI tree into layers of placed, coloured items that a renderer can draw in
 * sequence. Build first gathers panels standing in the world through CollectWorld, then the
 * enabled canvases by sort order; both use Collect to walk a tree, and AddGraphics to turn an
 * entity's graphics into items. StyleOf supplies the shape for an image's sprite name, and button
 * state is applied last, on the finished item. Nothing is kept between calls.
 */
#include "render/UIDrawList.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "render/Pictures.h"

#include <algorithm>

namespace render
{

namespace
{
using engine::Color;
using engine::Rect;
using engine::Vec2;

// Below this the item is not drawn at all.
constexpr float c_MinAlpha = 0.004f;
// A pressed button darkens and sinks a little; a button that cannot be used now is greyed.
constexpr float c_PressedShade = 0.78f;
// Share of the box's whole size lost when pressed, half of it at each side.
constexpr float c_PressedShrink = 0.04f;
// How far a disabled button's colour moves towards its own grey, where 1 would be fully grey.
constexpr float c_DisabledMix = 0.55f;

Rect Scaled(const Rect& _Rect, float _Scale)
{
    return Rect{_Rect.m_Min * _Scale, _Rect.m_Max * _Scale};
}

bool IsPressed(const engine::Button& _Button, const engine::Scene& _Scene)
{
    // The event system must name this very button and the primary input must still be down; either
    // alone does not show it as pressed.
    const engine::UIEventSystem* events = _Scene.FindObjectOfType<engine::UIEventSystem>();
    if (!events || events->GetPressed() != &_Button)
        return false;
    return _Button.GetScene().GetInput().GetPrimary();
}

// Colour and box of an element changed by its button's state.
void ApplyButtonState(const engine::Entity& _Entity, const engine::Scene& _Scene, UIDrawItem& _Item)
{
    const engine::Button* button = _Entity.GetComponent<engine::Button>();
    if (!button || !button->IsEnabled())
        return;
    // Tested before the press, so a button that cannot be used never darkens or sinks.
    if (!button->IsInteractableNow())
    {
        // Grey is the plain mean of the channels. Colour (0.9, 0.3, 0.3) has grey 0.5, so red
        // becomes 0.9 * 0.45 + 0.5 * 0.55 = 0.68 and the others 0.41; alpha is kept.
        const float grey = (_Item.m_Color.r + _Item.m_Color.g + _Item.m_Color.b) / 3.f;
        _Item.m_Color = Color(glm::mix(Vec2(_Item.m_Color.r, _Item.m_Color.g), Vec2(grey), c_DisabledMix),
                              glm::mix(_Item.m_Color.b, grey, c_DisabledMix), _Item.m_Color.a);
        return;
    }
    if (!IsPressed(*button, _Scene))
        return;
    _Item.m_Color = Color(Vec2(_Item.m_Color.r, _Item.m_Color.g) * c_PressedShade,
                          _Item.m_Color.b * c_PressedShade, _Item.m_Color.a);
    // A 200 × 50 box is inset by 4 and 1 at each side, leaving 192 × 48 around the same centre.
    const Vec2 inset = _Item.m_Box.GetSize() * (c_PressedShrink * 0.5f);
    _Item.m_Box = Rect{_Item.m_Box.m_Min + inset, _Item.m_Box.m_Max - inset};
    // A thinner lower edge makes the button look pushed down.
    _Item.m_Edge *= 0.4f;
}

// Adds one item for each enabled, visible text or image on the entity, in component order, so
// later ones lie on top. Other kinds of graphic are passed over.
void AddGraphics(const engine::Entity& _Entity, const engine::RectTransform& _Rect, float _Scale,
                 UILayer& _Layer, const engine::Scene& _Scene)
{
    for (std::size_t i = 0; i < _Entity.GetComponentCount(); ++i)
    {
        const auto* graphic = dynamic_cast<const engine::Graphic*>(_Entity.GetComponentAt(i));
        if (!graphic || !graphic->IsEnabled())
            continue;
        UIDrawItem item;
        item.m_Box = Scaled(_Rect.GetCanvasRect(), _Scale);
        item.m_Color = graphic->m_Color;
        // Replaces the graphic's own alpha with the drawn one, which the visibility test below
        // relies on.
        item.m_Color.a = graphic->GetDrawnAlpha();
        if (item.m_Color.a < c_MinAlpha)
            continue;
        if (const auto* text = dynamic_cast<const engine::Text*>(graphic))
        {
            if (text->m_Text.empty())
                continue;
            item.m_Kind = UIDrawItem::Kind::TEXT;
            item.m_Text = text->m_Text;
            // The absolute value keeps the size positive on a mirrored element: 40 at scale 1.5
            // with a frame scale of -0.5 gives 30.
            item.m_FontSize = text->m_FontSize * _Scale * std::abs(_Rect.GetFrame().m_Scale.y);
            item.m_Alignment = text->m_Alignment;
        }
        else if (const auto* image = dynamic_cast<const engine::Image*>(graphic))
        {
            item.m_Sprite = image->m_Sprite;
            const UIDrawList::Style style =
                UIDrawList::StyleOf(image->m_Sprite, item.m_Box.GetSize(), _Scale);
            item.m_Kind = style.m_Kind;
            item.m_Radius = style.m_Radius;
            item.m_Edge = style.m_Edge;
            item.m_Gradient = style.m_Gradient;
            // The picture's colour multiplies only red, green and blue, so the drawn alpha stays
            // as it was.
            item.m_Color = Color(engine::Vec3(item.m_Color) * style.m_Picture, item.m_Color.a);
        }
        else
            continue;
        // Comes after the style, as it greys or darkens the tinted colour and shrinks the edge
        // that the style has set. The button is looked up on this entity, so a label on a child
        // entity keeps its own look.
        ApplyButtonState(_Entity, _Scene, item);
        _Layer.m_Items.push_back(std::move(item));
    }
}
} // namespace

// Picks the look by sprite name, testing exact names before the general pictogram check. Radii
// follow the box's shorter side, and some are capped in canvas units, so large boxes keep modest
// corners. A name that matches nothing becomes a panel with slightly rounded corners.
UIDrawList::Style UIDrawList::StyleOf(const std::string& _Sprite, Vec2 _Size, float _UnitScale)
{
    // A box with a negative side counts as zero, so no radius or edge turns negative.
    const float shortSide = std::max(0.f, std::min(_Size.x, _Size.y));
    Style style;
    if (_Sprite.empty() || _Sprite == "ui/Line" || _Sprite == "ui/RuleBar")
        return style;
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    if (_Sprite.rfind("camera/", 0) == 0)
    {
        style.m_Kind = UIDrawItem::Kind::CAMERA;
        style.m_Radius = std::min(shortSide * 0.5f, 40.f * _UnitScale);
    }
    else if (_Sprite == "ui/Gradient")
        style.m_Gradient = true;
    else if (_Sprite == "ui/Button")
    {
        // A short side of 100 gives corners of 30 and an edge of 9.
        style.m_Radius = shortSide * 0.3f;
        style.m_Edge = shortSide * 0.09f;
    }
    else if (_Sprite == "ui/Pill")
        style.m_Radius = shortSide * 0.5f;
    else if (_Sprite == "ui/Card")
        style.m_Radius = std::min(shortSide * 0.5f, 56.f * _UnitScale);
    // A flat tint behind a rule tile: as round as the tile, so the tile's corners stay inside it.
    else if (_Sprite == "ui/Band")
        style.m_Radius = std::min(shortSide * 0.5f, 28.f * _UnitScale);
    else if (_Sprite == "ui/RuleRow" || _Sprite == "ui/RuleTile")
    {
        // Half the short side is a full round, the most a box can take. At scale 1, a short side
        // of 100 gives min(50, 28) = 28, while one of 40 gives 20.
        style.m_Radius = std::min(shortSide * 0.5f, 28.f * _UnitScale);
        style.m_Picture = engine::Vec3(0.9f, 0.93f, 0.98f);
    }
    else if (Pictures::IsPictogram(_Sprite))
    {
        style.m_Kind = UIDrawItem::Kind::PICTOGRAM;
        style.m_Picture = Pictures::InkOf(_Sprite);
    }
    else
        style.m_Radius = shortSide * 0.15f;
    return style;
}

// Adds the entity's own graphics before its children's, so children are drawn over their parent.
// An inactive entity hides its whole subtree.
void UIDrawList::Collect(const engine::Entity& _Entity, float _Scale, UILayer& _Layer,
                         const engine::Scene& _Scene)
{
    if (!_Entity.IsActiveSelf())
        return;
    if (const auto* rect = _Entity.GetComponent<engine::RectTransform>())
        AddGraphics(_Entity, *rect, _Scale, _Layer, _Scene);
    for (std::size_t i = 0; i < _Entity.GetChildCount(); ++i)
        Collect(*_Entity.GetChild(i), _Scale, _Layer, _Scene);
}

void UIDrawList::CollectWorld(const engine::Entity& _Entity, std::vector<UILayer>& _World,
                              const engine::Scene& _Scene)
{
    // Canvases are left to Build, which gives them their own layers and scale.
    if (!_Entity.IsActiveSelf() || _Entity.GetComponent<engine::Canvas>())
        return;
    // The topmost RectTransform outside a canvas starts a layer of its own, anchored at its
    // position.
    if (_Entity.GetComponent<engine::RectTransform>())
    {
        UILayer layer;
        layer.m_InWorld = true;
        layer.m_Anchor = _Entity.GetPosition();
        // Scale 1 keeps the boxes in world units.
        Collect(_Entity, 1.f, layer, _Scene);
        if (!layer.m_Items.empty())
            _World.push_back(std::move(layer));
        // Collect has already taken the whole subtree, so going on to the children would add their
        // items twice.
        return;
    }
    for (std::size_t i = 0; i < _Entity.GetChildCount(); ++i)
        CollectWorld(*_Entity.GetChild(i), _World, _Scene);
}

std::vector<UILayer> UIDrawList::Build(const engine::Scene& _Scene)
{
    std::vector<UILayer> layers;
    for (std::size_t r = 0; r < _Scene.GetRootCount(); ++r)
        CollectWorld(*_Scene.GetRoot(r), layers, _Scene);
    std::vector<const engine::Canvas*> canvases;
    for (const engine::Canvas* canvas : _Scene.FindObjectsOfType<engine::Canvas>())
        if (canvas->IsEnabled())
            canvases.push_back(canvas);
    // A stable sort keeps canvases of equal order in the sequence in which the scene returned
    // them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const engine::Canvas* _A, const engine::Canvas* _B)
                     { return _A->m_SortOrder < _B->m_SortOrder; });
    for (const engine::Canvas* canvas : canvases)
    {
        UILayer layer;
        layer.m_SortOrder = canvas->m_SortOrder;
        // The scale factor turns canvas units into screen pixels for boxes, fonts and capped radii
        // alike.
        Collect(canvas->GetEntity(), canvas->GetScaleFactor(), layer, _Scene);
        // Unlike a world panel, a canvas gets its layer even when it has no items.
        layers.push_back(std::move(layer));
    }
    return layers;
}

} // namespace render
