#pragma once

#include "engine/math/MathTypes.h"

#include <cstddef>
#include <typeinfo>
#include <vector>

namespace engine
{

class Canvas;
class Component;
class Entity;
class Graphic;
class RectTransform;
class Scene;
class UIGroup;

// What the pointer hits: the drawn elements under a screen point that take input, that is active and
// enabled, marked as raycast targets, under groups that block input and are not fully transparent.
// Canvases are searched from the highest sort order down; inside a canvas, what is drawn later (later
// in the tree) lies on top.
//
// The game and the simulator's bot ask many times a frame, so each scene owns one raycaster that keeps
// the walk of its canvas trees (which elements can be hit, their rectangles, the groups above them)
// until the tree changes. Everything that can change without a tree change (enabled flags, raycast
// targets, opacity, blocking, sort orders, rectangles, the screen) is read at each ask.
class UIRaycaster
{
public:
    explicit UIRaycaster(const Scene& _Scene) : m_Scene(_Scene) {}
    UIRaycaster(const UIRaycaster&) = delete;
    UIRaycaster& operator=(const UIRaycaster&) = delete;

    // The topmost hit, or none.
    Graphic* FindTopHit(Vec2 _ScreenPoint);
    // Every hit appended to _Hits, topmost first.
    void FindHits(Vec2 _ScreenPoint, std::vector<Graphic*>& _Hits);

    // The same through the scene's own raycaster.
    // Every hit, topmost first.
    static std::vector<Graphic*> RaycastAll(const Scene& _Scene, Vec2 _ScreenPoint);
    // The topmost hit, or none.
    static Graphic* Raycast(const Scene& _Scene, Vec2 _ScreenPoint);
    // Whether the current pointer position lies over any element that takes input.
    static bool IsPointerOverUI(Scene& _Scene);

private:
    // A graphic that may be hit, with its rectangle and the groups that decide whether it takes input:
    // m_Groups[m_GroupsBegin, m_GroupsEnd), its own entity's first, then each ancestor's outwards.
    struct Candidate
    {
        Graphic* m_Graphic = nullptr;
        const RectTransform* m_Rect = nullptr;
        std::size_t m_GroupsBegin = 0;
        std::size_t m_GroupsEnd = 0;
    };
    // A root canvas and its candidates m_Candidates[m_First, m_End), in drawing order.
    struct CanvasTree
    {
        const Canvas* m_Canvas = nullptr;
        std::size_t m_First = 0;
        std::size_t m_End = 0;
    };

    // What a component's exact type is among the kinds the walk looks for. Types never change, so each
    // is cast once, and rebuilding the walk after a tree change costs no casts.
    struct TypeKinds
    {
        const std::type_info* m_Type = nullptr;
        bool m_IsGraphic = false;
        bool m_IsRect = false;
        bool m_IsGroup = false;
    };
    struct Walk;

    void Refresh();
    void Rebuild();
    // The versions of the kinds of component the walk is made of.
    unsigned long long BuiltOn() const;
    void Collect(Walk& _Walk, const Entity& _Entity);
    const TypeKinds& KindsOf(const Component& _Component);
    // The enabled root canvases into m_Order, lowest sort order first, scene order among equals.
    void SortCanvases();
    bool TakesHit(const Candidate& _Candidate, Vec2 _ScreenPoint) const;
    // Each hit, topmost first, until _Visit returns false.
    template <class F> void VisitHits(Vec2 _ScreenPoint, F&& _Visit);
    bool GroupsLetThrough(const Candidate& _Candidate) const;

    const Scene& m_Scene;
    unsigned long long m_BuiltVersion = 0;
    std::vector<CanvasTree> m_Canvases;
    std::vector<Candidate> m_Candidates;
    std::vector<const UIGroup*> m_Groups;
    std::vector<std::size_t> m_Order; // kept between asks so that sorting allocates nothing
    std::vector<TypeKinds> m_Kinds;
};

} // namespace engine
