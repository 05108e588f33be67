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
bool TakesHit(const Graphic& _Graphic, Vec2 _ScreenPoint)
{
    if (!_Graphic.m_RaycastTarget || !_Graphic.IsEnabled())
        return false;
    const Entity& entity = _Graphic.GetEntity();
    if (UIGroup::EffectiveAlpha(entity) <= 0.f || !UIGroup::EffectiveBlocksInput(entity))
        return false;
    const RectTransform* rect = entity.GetComponent<RectTransform>();
    return rect && rect->ContainsScreenPoint(_ScreenPoint);
}

// Depth first, in drawing order: each hit is appended after those it covers.
void CollectHits(const Entity& _Entity, Vec2 _ScreenPoint, std::vector<Graphic*>& _Hits)
{
    if (!_Entity.IsActiveSelf() || _Entity.IsDestroyQueued())
        return;
    std::vector<Graphic*> graphics;
    _Entity.GetComponents(graphics);
    for (Graphic* graphic : graphics)
        if (TakesHit(*graphic, _ScreenPoint))
            _Hits.push_back(graphic);
    for (std::size_t i = 0; i < _Entity.GetChildCount(); ++i)
        CollectHits(*_Entity.GetChild(i), _ScreenPoint, _Hits);
}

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
    std::vector<Graphic*> hits;
    for (const Canvas* canvas : canvases)
        CollectHits(canvas->GetEntity(), _ScreenPoint, hits);
    std::reverse(hits.begin(), hits.end());
    return hits;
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
