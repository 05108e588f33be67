#pragma once

#include "render/SceneView.h"

#include <map>
#include <string>
#include <vector>

namespace engine
{
class Entity;
class MeshRenderer;
} // namespace engine

namespace render
{

// A rectangle of the screen in pixels, x from the left and y from the top; empty until a point is added.
struct ScreenRect
{
    float m_MinX = 0.f, m_MinY = 0.f, m_MaxX = 0.f, m_MaxY = 0.f;
    bool m_Empty = true;

    void Add(float _X, float _Y);
    float GetWidth() const { return m_Empty ? 0.f : m_MaxX - m_MinX; }
    float GetHeight() const { return m_Empty ? 0.f : m_MaxY - m_MinY; }
    float GetLongestSide() const;
};

// Where an entity and its visible children are drawn on the screen: every vertex of each visible mesh
// (with its blend shapes applied) seen through a view. Used to check that figures and pieces are
// drawn large enough to read.
class ScreenBounds
{
public:
    // _Width × _Height pixels; parts behind the camera are left out.
    ScreenRect Of(const engine::Entity& _Entity, const SceneView& _View, int _Width, int _Height);

private:
    // The mesh's own vertices with the renderer's blend weights applied.
    const std::vector<engine::Vec3>& Vertices(const engine::MeshRenderer& _Renderer);
    void AddEntity(const engine::Entity& _Entity, const engine::Mat4& _ViewProj, int _Width, int _Height,
                   ScreenRect& _Rect);

    std::map<std::string, std::vector<engine::Vec3>> m_Vertices;
};

} // namespace render
