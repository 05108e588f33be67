#pragma once

// Builds small UI trees in code: a canvas on a screen of the reference size (so one canvas unit is one
// pixel unless a test changes the screen), and elements placed by their rectangles.

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace bagcheck_test
{

struct Placement
{
    engine::Vec2 m_Size{100.f, 100.f};
    engine::Vec2 m_Position{0.f, 0.f};
    engine::Vec2 m_AnchorMin{0.5f, 0.5f};
    engine::Vec2 m_AnchorMax{0.5f, 0.5f};
    engine::Vec2 m_Pivot{0.5f, 0.5f};
};

class UITestScene
{
public:
    UITestScene() { m_Scene.GetInput().SetScreenSize({1080.f, 1920.f}); }

    engine::Scene& GetScene() { return m_Scene; }

    engine::Entity& MakeCanvas(const std::string& _Name = "Canvas", int _SortOrder = 0)
    {
        engine::Entity& entity = m_Scene.CreateEntity(_Name);
        entity.AddComponent<engine::Canvas>().m_SortOrder = _SortOrder;
        entity.AddComponent<engine::RectTransform>();
        return entity;
    }

    engine::Entity& MakeElement(const std::string& _Name, engine::Entity& _Parent,
                                const Placement& _Placement = {})
    {
        engine::Entity& entity = m_Scene.CreateEntity(_Name, &_Parent);
        auto& rect = entity.AddComponent<engine::RectTransform>();
        rect.m_SizeDelta = _Placement.m_Size;
        rect.m_AnchoredPosition = _Placement.m_Position;
        rect.m_AnchorMin = _Placement.m_AnchorMin;
        rect.m_AnchorMax = _Placement.m_AnchorMax;
        rect.m_Pivot = _Placement.m_Pivot;
        return entity;
    }

    // An element that the pointer can hit.
    engine::Entity& MakeImage(const std::string& _Name, engine::Entity& _Parent,
                              const Placement& _Placement = {})
    {
        engine::Entity& entity = MakeElement(_Name, _Parent, _Placement);
        entity.AddComponent<engine::Image>();
        return entity;
    }

    // One frame in which the primary button goes down at _Down and up at _Up.
    void Tap(engine::Vec2 _Down, engine::Vec2 _Up)
    {
        m_Scene.GetInput().PressPrimary(_Down);
        m_Scene.Tick(0.016f);
        m_Scene.GetInput().ReleasePrimary(_Up);
        m_Scene.Tick(0.016f);
    }
    void Tap(engine::Vec2 _Point) { Tap(_Point, _Point); }

private:
    engine::Scene m_Scene;
};

} // namespace bagcheck_test
