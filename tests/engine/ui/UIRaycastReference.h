#pragma once

// The pointer raycast worked out the slow way, from the rules alone, walking every canvas tree at each
// ask and keeping nothing: what the scene's kept raycaster must answer, hit for hit.

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGroup.h"

#include <algorithm>
#include <string>
#include <vector>

namespace bagcheck_test
{

namespace reference_detail
{
inline void CollectHits(const engine::Entity& _Entity, engine::Vec2 _Point,
                        std::vector<engine::Graphic*>& _Hits)
{
    if (!_Entity.IsActiveSelf() || _Entity.IsDestroyQueued())
        return;
    std::vector<engine::Graphic*> graphics;
    _Entity.GetComponents(graphics);
    const engine::RectTransform* rect = _Entity.GetComponent<engine::RectTransform>();
    for (engine::Graphic* graphic : graphics)
        if (graphic->m_RaycastTarget && graphic->IsEnabled() &&
            !(engine::UIGroup::EffectiveAlpha(_Entity) <= 0.f) &&
            engine::UIGroup::EffectiveBlocksInput(_Entity) && rect && rect->ContainsScreenPoint(_Point))
            _Hits.push_back(graphic);
    for (std::size_t i = 0; i < _Entity.GetChildCount(); ++i)
        CollectHits(*_Entity.GetChild(i), _Point, _Hits);
}
} // namespace reference_detail

// Every hit under _Point, topmost first.
inline std::vector<engine::Graphic*> ReferenceRaycastAll(const engine::Scene& _Scene, engine::Vec2 _Point)
{
    std::vector<engine::Canvas*> roots;
    for (engine::Canvas* canvas : _Scene.FindObjectsOfType<engine::Canvas>())
    {
        const engine::Entity* parent = canvas->GetEntity().GetParent();
        if (canvas->IsEnabled() && (!parent || !parent->GetComponentInParent<engine::Canvas>(true)))
            roots.push_back(canvas);
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](const engine::Canvas* _A, const engine::Canvas* _B)
                     { return _A->m_SortOrder < _B->m_SortOrder; });
    std::vector<engine::Graphic*> hits;
    for (const engine::Canvas* canvas : roots)
        reference_detail::CollectHits(canvas->GetEntity(), _Point, hits);
    std::reverse(hits.begin(), hits.end());
    return hits;
}

// The names of the hit entities, topmost first, for readable failures.
inline std::vector<std::string> NamesOf(const std::vector<engine::Graphic*>& _Hits)
{
    std::vector<std::string> names;
    for (const engine::Graphic* hit : _Hits)
        names.push_back(hit->GetEntity().GetName());
    return names;
}

} // namespace bagcheck_test
