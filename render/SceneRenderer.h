#pragma once

#include "render/LitShaders.h"
#include "render/MeshCache.h"
#include "render/ParticleBursts.h"
#include "render/ProceduralMotion.h"
#include "render/SceneView.h"
#include "render/StaticBatches.h"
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
// soft fog), their animators' procedural motion (a figure's limbs too), soft shadows under figures and
// pieces, and particle bursts.
class SceneRenderer
{
public:
    static constexpr float c_ClearColor[3] = {0.62f, 0.74f, 0.86f};

    // Draws with _Shaders, built already and outliving this renderer (one set serves every pass).
    void Init(const LitShaders& _Shaders);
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
        float m_Emissive = 0.f;
        float m_Highlight = 0.f;
        float m_Depth = 0.f;
        // The fragment pattern (0 none, 1 floor tiles, 2 soft blob, 3 ring, 4 zone outline) and its scale,
        // from the material's "_Pattern" and "_PatternScale".
        engine::Vec2 m_Pattern{0.f, 0.f};
    };

    void Collect(const engine::Entity& _Entity, const engine::Mat4& _Parent, float _Highlight, float _Time,
                 const LimbPose* _Limbs);
    void AddRenderer(const engine::MeshRenderer& _Renderer, const engine::Mat4& _Model, float _Highlight,
                     float _Time);
    // A soft round shadow _Diameter wide on the floor under the model's origin.
    void AddShadow(const engine::Mat4& _Model, float _Diameter);
    void AddParticles();
    void AddStaticBatches();
    void DrawItem(const Item& _Item);
    static int PatternOf(const Item& _Item);

    MeshCache m_Meshes;
    TextureCache m_Textures;
    ParticleBursts m_Particles;
    SceneView m_View;
    std::vector<Item> m_Opaque;
    std::vector<Item> m_Transparent;
    std::vector<StaticBatches::Part> m_StaticParts;
    StaticBatches m_Static;
    int m_DrawCount = 0;

    const LitShaders* m_Shaders = nullptr;
    int m_Current = 0;
};

} // namespace render
