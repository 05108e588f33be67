#pragma once

#include "render/GlProgram.h"
#include "render/MeshCache.h"
#include "render/ParticleBursts.h"
#include "render/SceneView.h"
#include "render/TextureCache.h"

#include <string>
#include <vector>

namespace engine
{
class Entity;
class Scene;
class MeshRenderer;
} // namespace engine

namespace render
{

// Draws the scene's mesh renderers with one lit shader (a directional light, sky and ground ambient,
// soft fog), their animators' procedural motion, blob shadows under figures and particle bursts.
class SceneRenderer
{
public:
    static constexpr float c_ClearColor[3] = {0.62f, 0.74f, 0.86f};

    bool Init(std::string& _Error);
    // Draws into the current viewport, _Width × _Height pixels; _Dt moves the particles on.
    void Draw(const engine::Scene& _Scene, const SceneView& _View, float _Dt);
    // Draw calls made by the last Draw.
    int GetDrawCount() const { return m_DrawCount; }

private:
    struct Item
    {
        const MeshCache::GpuMesh* m_Mesh = nullptr;
        engine::Mat4 m_Model{1.f};
        engine::Color m_Color{1.f, 1.f, 1.f, 1.f};
        GLuint m_Texture = 0;
        engine::Vec2 m_UvOffset{0.f, 0.f};
        bool m_Clip = false;
        float m_Emissive = 0.f;
        float m_Highlight = 0.f;
        float m_Depth = 0.f;
    };

    void Collect(const engine::Entity& _Entity, const engine::Mat4& _Parent, float _Highlight, float _Time);
    void AddRenderer(const engine::MeshRenderer& _Renderer, const engine::Mat4& _Model, float _Highlight,
                     float _Time);
    void AddShadow(const engine::Mat4& _Model);
    void AddParticles();
    void DrawItem(const Item& _Item);

    GlProgram m_Program;
    MeshCache m_Meshes;
    TextureCache m_Textures;
    ParticleBursts m_Particles;
    SceneView m_View;
    std::vector<Item> m_Opaque;
    std::vector<Item> m_Transparent;
    int m_DrawCount = 0;

    struct Locations
    {
        GLint m_ViewProj = -1, m_Model = -1, m_NormalMatrix = -1, m_UvOffset = -1, m_Color = -1,
              m_Texture = -1, m_UseTexture = -1, m_Clip = -1, m_Emissive = -1, m_Highlight = -1,
              m_LightDir = -1, m_CameraPos = -1, m_Fog = -1, m_FogColor = -1;
    } m_Loc;
};

} // namespace render
