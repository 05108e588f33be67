/*
 * Finds the graphics under a screen point by testing a kept, flattened walk of the scene's canvas
 * trees. An ask first compares version numbers and rebuilds the walk if they differ, then sorts
 * the enabled canvases and scans their candidates backwards, so that what is drawn last is tested
 * first. Rebuild fills m_Canvases, m_Candidates and m_Groups together; they refer to one another
 * by index ranges, so they are valid only as a set. The static functions go through the raycaster
 * that the scene owns.
 */
#include "engine/ui/UIRaycaster.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGroup.h"

#include <algorithm>

namespace engine
{

namespace
{
// A nested canvas gets no tree of its own: the walk from the outer canvas passes through its
// entity, and a second tree would list the same graphics twice.
bool IsRootCanvas(const Canvas& _Canvas)
{
    const Entity* parent = _Canvas.GetEntity().GetParent();
    return !parent || !parent->GetComponentInParent<Canvas>(true);
}
} // namespace

// One walk of a canvas tree, in drawing order. The groups above the visited entity are kept level by
// level as the walk goes down (outermost level first, each level in component order).
struct UIRaycaster::Walk
{
    std::vector<const UIGroup*> m_Stack;
    // Where each level begins in m_Stack; a level without groups starts where the next one does.
    std::vector<std::size_t> m_LevelStarts;
    std::vector<Graphic*> m_Graphics;

    void PopLevel()
    {
        m_Stack.resize(m_LevelStarts.back());
        m_LevelStarts.pop_back();
    }
    // The groups above the current entity in the order their opacities multiply: its own level first.
    void AppendChain(std::vector<const UIGroup*>& _Out) const
    {
        // With m_Stack [a, b, c] and m_LevelStarts [0, 1], level 1 gives b and c, then level 0
        // gives a: the chain is b, c, a.
        std::size_t end = m_Stack.size();
        for (std::size_t level = m_LevelStarts.size(); level-- > 0;)
        {
            _Out.insert(_Out.end(), m_Stack.begin() + static_cast<std::ptrdiff_t>(m_LevelStarts[level]),
                        m_Stack.begin() + static_cast<std::ptrdiff_t>(end));
            end = m_LevelStarts[level];
        }
    }
};

// The reference points into m_Kinds, so it holds only until a later call adds a type and the
// vector may move. Callers finish with it before they ask about the next component.
const UIRaycaster::TypeKinds& UIRaycaster::KindsOf(const Component& _Component)
{
    const std::type_info* type = &typeid(_Component);
    for (const TypeKinds& kinds : m_Kinds)
        if (kinds.m_Type == type)
            return kinds;
    // The casts also accept derived classes, so a Text is recorded as a graphic.
    m_Kinds.push_back({type, dynamic_cast<const Graphic*>(&_Component) != nullptr,
                       dynamic_cast<const RectTransform*>(&_Component) != nullptr,
                       dynamic_cast<const UIGroup*>(&_Component) != nullptr});
    return m_Kinds.back();
}

void UIRaycaster::Refresh()
{
    if (m_BuiltVersion != BuiltOn())
        Rebuild();
}

void UIRaycaster::Rebuild()
{
    m_Canvases.clear();
    m_Candidates.clear();
    m_Groups.clear();
    Walk walk;
    for (const Canvas* canvas : m_Scene.FindObjectsOfType<Canvas>())
    {
        if (!IsRootCanvas(*canvas))
            continue;
        const std::size_t first = m_Candidates.size();
        // The groups above a canvas count for everything on it.
        std::vector<const Entity*> above;
        // Gathered from the nearest parent outwards, then read in reverse, because the walk's
        // stack must start with the outermost level.
        for (const Entity* entity = canvas->GetEntity().GetParent(); entity; entity = entity->GetParent())
            above.push_back(entity);
        for (auto it = above.rbegin(); it != above.rend(); ++it)
        {
            walk.m_LevelStarts.push_back(walk.m_Stack.size());
            for (std::size_t i = 0; i < (*it)->GetComponentCount(); ++i)
                if (const Component* component = (*it)->GetComponentAt(i); KindsOf(*component).m_IsGroup)
                    walk.m_Stack.push_back(static_cast<const UIGroup*>(component));
        }
        // Collect pops the levels it pushes, so only those from above the canvas are left to clear
        // before the next one.
        Collect(walk, canvas->GetEntity());
        walk.m_Stack.clear();
        walk.m_LevelStarts.clear();
        m_Canvases.push_back({canvas, first, m_Candidates.size()});
    }
    m_BuiltVersion = BuiltOn();
}

unsigned long long UIRaycaster::BuiltOn() const
{
    // Nothing else decides what the walk holds: moving a suitcase keeps it.
    return m_Scene.GetTypesVersion<Canvas, Graphic, RectTransform, UIGroup>();
}

// Depth first, in drawing order: each candidate comes after those it covers.
void UIRaycaster::Collect(Walk& _Walk, const Entity& _Entity)
{
    // Skips the whole subtree, children included. These two states are read while building, not at
    // each ask.
    if (!_Entity.IsActiveSelf() || _Entity.IsDestroyQueued())
        return;
    _Walk.m_LevelStarts.push_back(_Walk.m_Stack.size());
    // One list serves the whole recursion, so it must be used up before the children are visited:
    // their calls clear it.
    _Walk.m_Graphics.clear();
    const RectTransform* rect = nullptr;
    for (std::size_t i = 0; i < _Entity.GetComponentCount(); ++i)
    {
        Component* component = _Entity.GetComponentAt(i);
        const TypeKinds& kinds = KindsOf(*component);
        // Every group counts, even one queued for destruction: it stands until it is removed.
        if (kinds.m_IsGroup)
            _Walk.m_Stack.push_back(static_cast<const UIGroup*>(component));
        if (Scene::IsDestroyQueued(*component))
            continue;
        if (kinds.m_IsGraphic)
            _Walk.m_Graphics.push_back(static_cast<Graphic*>(component));
        if (kinds.m_IsRect && !rect)
            rect = static_cast<const RectTransform*>(component);
    }
    // Without a rectangle a graphic covers nothing, whatever else changes.
    if (rect && !_Walk.m_Graphics.empty())
    {
        // The chain is copied out because the stack shrinks again as the walk climbs back. All
        // graphics of one entity share the same range.
        const std::size_t begin = m_Groups.size();
        _Walk.AppendChain(m_Groups);
        for (Graphic* graphic : _Walk.m_Graphics)
            m_Candidates.push_back({graphic, rect, begin, m_Groups.size()});
    }
    for (std::size_t i = 0; i < _Entity.GetChildCount(); ++i)
        Collect(_Walk, *_Entity.GetChild(i));
    _Walk.PopLevel();
}

void UIRaycaster::SortCanvases()
{
    // m_Order holds indices into m_Canvases, so this must follow Refresh. Sort orders 5, 1, 1 give
    // the indices 1, 2, 0: the strict comparison leaves equal ones as they were.
    m_Order.clear();
    for (std::size_t i = 0; i < m_Canvases.size(); ++i)
        if (m_Canvases[i].m_Canvas->IsEnabled())
            m_Order.push_back(i);
    // Insertion sort, stable: there are only a handful of canvases, usually already in order.
    const auto sortOrder = [this](std::size_t _Index) { return m_Canvases[_Index].m_Canvas->m_SortOrder; };
    for (std::size_t i = 1; i < m_Order.size(); ++i)
        for (std::size_t j = i; j > 0 && sortOrder(m_Order[j - 1]) > sortOrder(m_Order[j]); --j)
            std::swap(m_Order[j - 1], m_Order[j]);
}

// As UIGroup's effective values, multiplied in the same order.
bool UIRaycaster::GroupsLetThrough(const Candidate& _Candidate) const
{
    float alpha = 1.f;
    for (std::size_t i = _Candidate.m_GroupsBegin; i < _Candidate.m_GroupsEnd; ++i)
    {
        const UIGroup& group = *m_Groups[i];
        if (!group.IsEnabled())
            continue;
        // A single enabled group that does not block is enough to refuse, whatever the opacity.
        if (!group.m_BlocksInput)
            return false;
        alpha *= std::clamp(group.m_Alpha, 0.f, 1.f);
    }
    // A chain without enabled groups keeps 1 and passes. The negated test also lets a NaN opacity
    // through.
    return !(alpha <= 0.f);
}

bool UIRaycaster::TakesHit(const Candidate& _Candidate, Vec2 _ScreenPoint) const
{
    const Graphic& graphic = *_Candidate.m_Graphic;
    // The graphic's own flags come first, so the group chain and the rectangle are tested only for
    // those that pass them.
    return graphic.m_RaycastTarget && graphic.IsEnabled() && GroupsLetThrough(_Candidate) &&
           _Candidate.m_Rect->ContainsScreenPoint(_ScreenPoint);
}

// _Visit runs while the lists are being read, so it must not cause a rebuild.
template <class F> void UIRaycaster::VisitHits(Vec2 _ScreenPoint, F&& _Visit)
{
    Refresh();
    SortCanvases();
    for (auto canvas = m_Order.rbegin(); canvas != m_Order.rend(); ++canvas)
    {
        const CanvasTree& tree = m_Canvases[*canvas];
        // The test compares before it decrements: the range [4, 7) visits 6, 5, 4, and an empty
        // range visits nothing.
        for (std::size_t i = tree.m_End; i-- > tree.m_First;)
            if (TakesHit(m_Candidates[i], _ScreenPoint) && !_Visit(*m_Candidates[i].m_Graphic))
                return;
    }
}

Graphic* UIRaycaster::FindTopHit(Vec2 _ScreenPoint)
{
    Graphic* top = nullptr;
    VisitHits(_ScreenPoint,
              [&top](Graphic& _Hit)
              {
                  // The first hit reported is the topmost, so returning false ends the search
                  // there.
                  top = &_Hit;
                  return false;
              });
    return top;
}

void UIRaycaster::FindHits(Vec2 _ScreenPoint, std::vector<Graphic*>& _Hits)
{
    VisitHits(_ScreenPoint,
              [&_Hits](Graphic& _Hit)
              {
                  _Hits.push_back(&_Hit);
                  return true;
              });
}

std::vector<Graphic*> UIRaycaster::RaycastAll(const Scene& _Scene, Vec2 _ScreenPoint)
{
    std::vector<Graphic*> hits;
    _Scene.GetUIRaycaster().FindHits(_ScreenPoint, hits);
    return hits;
}

Graphic* UIRaycaster::Raycast(const Scene& _Scene, Vec2 _ScreenPoint)
{
    return _Scene.GetUIRaycaster().FindTopHit(_ScreenPoint);
}

bool UIRaycaster::IsPointerOverUI(Scene& _Scene)
{
    return Raycast(_Scene, _Scene.GetInput().GetPointerPosition()) != nullptr;
}

} // namespace engine
