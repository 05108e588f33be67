#pragma once

#include "engine/math/MathTypes.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Rect.h"

#include <string>
#include <vector>

namespace engine
{
class Entity;
class Scene;
} // namespace engine

namespace render
{

// One thing the UI draws, already placed: a panel (plain, rounded, gradient), a pictogram fitted in
// its box, or a text. Boxes are y up, in screen pixels for canvases and in world units for panels
// that float in the scene.
struct UIDrawItem
{
    enum class Kind
    {
        PANEL,
        PICTOGRAM,
        TEXT,
        // What a secondary camera sees ("camera/ShowcaseCamera" names its entity), drawn in the box.
        CAMERA
    };

    Kind m_Kind = Kind::PANEL;
    engine::Rect m_Box;
    // Alpha already multiplied by the enclosing groups.
    engine::Color m_Color{1.f, 1.f, 1.f, 1.f};
    float m_Radius = 0.f;
    // Depth of a button's darker lower edge, in the box's units.
    float m_Edge = 0.f;
    // Fades to transparent towards the top.
    bool m_Gradient = false;
    std::string m_Sprite;
    std::string m_Text;
    float m_FontSize = 0.f;
    engine::Alignment m_Alignment = engine::Alignment::MIDDLE_CENTER;
};

// The items of one canvas, or of one panel in the scene (drawn facing the camera at m_Anchor).
struct UILayer
{
    bool m_InWorld = false;
    engine::Vec3 m_Anchor{0.f, 0.f, 0.f};
    int m_SortOrder = 0;
    std::vector<UIDrawItem> m_Items;
};

// Reads the UI model of a scene into draw items, in drawing order: canvases by sort order, then tree
// order inside each (later on top); the world's panels first. Reads only; the scene is unchanged.
class UIDrawList
{
public:
    static std::vector<UILayer> Build(const engine::Scene& _Scene);

    // How a sprite looks: the kind it is drawn as, its corner radius and lower edge for a box of _Size
    // (_UnitScale pixels a canvas unit), and its picture's own colour, which the element's colour tints.
    struct Style
    {
        UIDrawItem::Kind m_Kind = UIDrawItem::Kind::PANEL;
        float m_Radius = 0.f;
        float m_Edge = 0.f;
        bool m_Gradient = false;
        engine::Vec3 m_Picture{1.f, 1.f, 1.f};
    };
    static Style StyleOf(const std::string& _Sprite, engine::Vec2 _Size, float _UnitScale);

private:
    static void Collect(const engine::Entity& _Entity, float _Scale, UILayer& _Layer,
                        const engine::Scene& _Scene);
    static void CollectWorld(const engine::Entity& _Entity, std::vector<UILayer>& _World,
                             const engine::Scene& _Scene);
};

} // namespace render
