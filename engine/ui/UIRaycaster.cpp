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
// One walk of a canvas tree. The groups above the visited entity are kept level by level as the walk
// goes down, so a graphic's group test no longer climbs its ancestors and casts their components.
struct HitWalk
{
    Vec2 m_ScreenPoint;
    std::vector<Graphic*> m_Hits;
    std::vector<Graphic*> m_Scratch;
    std::vector<const UIGroup*> m_Groups; // outermost level first, each level in component order
    std::vector<std::size_t> m_LevelStarts;

    void PushLevel(const Entity& _Entity)
    {
        m_LevelStarts.push_back(m_Groups.size());
        for (std::size_t i = 0; i < _Entity.GetComponentCount(); ++i)
            if (const auto* group = dynamic_cast<const UIGroup*>(_Entity.GetComponentAt(i)))
                m_Groups.push_back(group);
    }
    void PopLevel()
    {
        m_Groups.resize(m_LevelStarts.back());
        m_LevelStarts.pop_back();
    }
    void PushAncestors(const Entity& _Entity)
    {
        std::vector<const Entity*> chain;
        for (const Entity* entity = _Entity.GetParent(); entity; entity = entity->GetParent())
            chain.push_back(entity);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            PushLevel(**it);
    }

    // As UIGroup's effective values, multiplied in the same order: the entity's own level first.
    bool GroupsLetThrough() const
    {
        float alpha = 1.f;
        bool blocks = true;
        std::size_t end = m_Groups.size();
        for (std::size_t level = m_LevelStarts.size(); level-- > 0;)
        {
            for (std::size_t i = m_LevelStarts[level]; i < end; ++i)
                if (m_Groups[i]->IsEnabled())
                {
                    alpha *= std::clamp(m_Groups[i]->m_Alpha, 0.f, 1.f);
                    blocks = blocks && m_Groups[i]->m_BlocksInput;
                }
            end = m_LevelStarts[level];
        }
        return !(alpha <= 0.f) && blocks;
    }

    bool TakesHit(const Graphic& _Graphic) const
    {
        if (!_Graphic.m_RaycastTarget || !_Graphic.IsEnabled() || !GroupsLetThrough())
            return false;
        const RectTransform* rect = _Graphic.GetEntity().GetComponent<RectTransform>();
        return rect && rect->ContainsScreenPoint(m_ScreenPoint);
    }

    // Depth first, in drawing order: each hit is appended after those it covers.
    void Collect(const Entity& _Entity)
    {
        if (!_Entity.IsActiveSelf() || _Entity.IsDestroyQueued())
            return;
        PushLevel(_Entity);
        // One scratch list for the whole walk: a list per entity would allocate on every pointer test.
        m_Scratch.clear();
        _Entity.GetComponents(m_Scratch);
        for (Graphic* graphic : m_Scratch)
            if (TakesHit(*graphic))
                m_Hits.push_back(graphic);
        for (std::size_t i = 0; i < _Entity.GetChildCount(); ++i)
            Collect(*_Entity.GetChild(i));
        PopLevel();
    }
};

bool IsRootCanvas(const Canvas& _Canvas)
{
    const Entity* parent = _Canvas.GetEntity().GetParent();
    return !parent || !parent->GetComponentInParent<Canvas>(true);
}
} // namespace

std::vector<Graphic*> UIRaycaster::RaycastAll(const Scene& _Scene, Vec2 _ScreenPoint)
{
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : _Scene.FindObjectsOfType<Canvas>())
        if (canvas->IsEnabled() && IsRootCanvas(*canvas))
            canvases.push_back(canvas);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* _A, const Canvas* _B) { return _A->m_SortOrder < _B->m_SortOrder; });
    HitWalk walk{_ScreenPoint, {}, {}, {}, {}};
    for (const Canvas* canvas : canvases)
    {
        walk.PushAncestors(canvas->GetEntity());
        walk.Collect(canvas->GetEntity());
        walk.m_Groups.clear();
        walk.m_LevelStarts.clear();
    }
    std::reverse(walk.m_Hits.begin(), walk.m_Hits.end());
    return std::move(walk.m_Hits);
}

Graphic* UIRaycaster::Raycast(const Scene& _Scene, Vec2 _ScreenPoint)
{
    const std::vector<Graphic*> hits = RaycastAll(_Scene, _ScreenPoint);
    return hits.empty() ? nullptr : hits.front();
}

bool UIRaycaster::IsPointerOverUI(Scene& _Scene)
{
    return Raycast(_Scene, _Scene.GetInput().GetPointerPosition()) != nullptr;
}

} // namespace engine
