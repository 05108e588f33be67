/*
 * Measures how much of the screen an entity covers by projecting its mesh vertices to pixels and
 * growing one rectangle around them. Of starts an empty rectangle and AddEntity fills it down the
 * entity tree, taking deformed vertices from a cache that lives as long as the ScreenBounds
 * object. Points are not clipped to the viewport, so the rectangle may reach past its edges.
 */
#include "render/ScreenBounds.h"

#include "engine/core/Entity.h"
#include "engine/graphics/MeshRenderer.h"
#include "render/MeshFactory.h"

#include <algorithm>
#include <cmath>

namespace render
{

void ScreenRect::Add(float _X, float _Y)
{
    // The first point sets all four sides; taking min and max against the initial zeros would
    // stretch the rectangle to the screen's corner.
    if (m_Empty)
    {
        m_MinX = m_MaxX = _X;
        m_MinY = m_MaxY = _Y;
        m_Empty = false;
        return;
    }
    m_MinX = std::min(m_MinX, _X);
    m_MaxX = std::max(m_MaxX, _X);
    m_MinY = std::min(m_MinY, _Y);
    m_MaxY = std::max(m_MaxY, _Y);
}

float ScreenRect::GetLongestSide() const
{
    return std::max(GetWidth(), GetHeight());
}

const std::vector<engine::Vec3>& ScreenBounds::Vertices(const engine::MeshRenderer& _Renderer)
{
    std::string key = _Renderer.m_Mesh;
    // Weights enter the key rounded, so 49.6 and 50.2 both give "|50" and share the shape built
    // from whichever came first.
    for (float weight : _Renderer.m_BlendShapeWeights)
        key += "|" + std::to_string(std::lround(weight));
    auto found = m_Vertices.find(key);
    if (found != m_Vertices.end())
        return found->second;
    const MeshData mesh = MeshFactory::Make(_Renderer.m_Mesh);
    // The reference stays valid as the cache grows, since a std::map never moves its elements.
    return m_Vertices.emplace(key, mesh.DeformedPositions(_Renderer.m_BlendShapeWeights)).first->second;
}

void ScreenBounds::AddEntity(const engine::Entity& _Entity, const engine::Mat4& _ViewProj, int _Width,
                             int _Height, ScreenRect& _Rect)
{
    if (!_Entity.IsActiveSelf())
        return;
    for (std::size_t i = 0; i < _Entity.GetComponentCount(); ++i)
    {
        const auto* renderer = dynamic_cast<const engine::MeshRenderer*>(_Entity.GetComponentAt(i));
        if (!renderer || !renderer->IsEnabled())
            continue;
        // An invisible overlay (a detail not shown) does not count.
        const engine::Material* material = renderer->GetMaterial(0);
        if (material && material->GetColor("_Color").a * material->GetFloat("_Alpha", 1.f) <= 0.01f)
            continue;
        const engine::Mat4 toClip = _ViewProj * _Entity.GetLocalToWorldMatrix();
        for (const engine::Vec3& local : Vertices(*renderer))
        {
            const engine::Vec4 clip = toClip * engine::Vec4(local, 1.f);
            // A vertex with w at or below zero lies behind the camera, where the divide would
            // mirror it or fail.
            if (clip.w <= 0.f)
                continue;
            // Maps -1..1 to pixels with y turned over: at 800 wide, x/w = 0.5 gives 0.75 * 800 =
            // 600, and y/w = 1 gives 0, the top row.
            _Rect.Add((clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(_Width),
                      (0.5f - clip.y / clip.w * 0.5f) * static_cast<float>(_Height));
        }
    }
    for (std::size_t i = 0; i < _Entity.GetChildCount(); ++i)
        AddEntity(*_Entity.GetChild(i), _ViewProj, _Width, _Height, _Rect);
}

ScreenRect ScreenBounds::Of(const engine::Entity& _Entity, const SceneView& _View, int _Width, int _Height)
{
    ScreenRect rect;
    AddEntity(_Entity, _View.GetViewProjection(), _Width, _Height, rect);
    return rect;
}

} // namespace render
