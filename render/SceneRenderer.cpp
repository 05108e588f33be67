/*
 * Draws a scene's meshes, blob shadows and particles for one view. Draw empties the lists, and
 * Collect walks the entity tree, applying poses and handing each enabled mesh to AddRenderer,
 * which queues it as opaque, transparent or a part to be merged. Merged batches and particles join
 * the queues before these are sorted by depth and drawn. Init must come first, because drawing
 * goes through the shaders it stores. Queued items hold mesh addresses, so those meshes must stay
 * in place until the frame is drawn.
 */
#include "render/SceneRenderer.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace render
{

namespace
{
using engine::Color;
using engine::Mat4;
using engine::Math;
using engine::Vec3;

// Meshes wind counter-clockwise about their outward normals; the view's change of handedness turns
// that round on screen.
constexpr bool c_FrontIsClockwise = true;

// Controllers of figures that stand on the floor and get a blob shadow.
bool CastsShadow(const std::string& _Controller)
{
    return _Controller == "Passenger" || _Controller == "Player" || _Controller == "Dog";
}

Mat4 PoseMatrix(const Pose& _Pose)
{
    return Math::TRS(_Pose.m_Offset, Math::Euler(_Pose.m_Euler), _Pose.m_Scale);
}

// The offset of a screen texture: the picture slides sideways; a belt's rubber scrolls on its own.
engine::Vec2 UvOffset(const engine::Material& _Material, float _Time)
{
    engine::Vec2 offset = _Material.GetTextureOffset("_MainTex");
    const float scroll = _Material.GetFloat("_ScrollYSpeed", 0.f);
    // fmod drops whole repeats, so the offset stays small however long the scene runs: speed 0.5
    // at 7 s gives 3.5, which becomes 0.5.
    offset.y += std::fmod(scroll * _Time, 1.f);
    return offset;
}
} // namespace

void SceneRenderer::Init(const LitShaders& _Shaders)
{
    // Only the address is kept, so the shaders must outlive this renderer.
    m_Shaders = &_Shaders;
}

void SceneRenderer::AddRenderer(const engine::MeshRenderer& _Renderer, const Mat4& _Model, float _Highlight,
                                float _Time)
{
    // Only the first material slot is used.
    const engine::Material* material = _Renderer.GetMaterial(0);
    Item item;
    item.m_Model = _Model;
    item.m_Highlight = _Highlight;
    if (material)
    {
        item.m_Color = material->GetColor("_Color");
        // The two alphas multiply: 0.8 in the colour and 0.5 in "_Alpha" give 0.4, which makes the
        // mesh transparent.
        item.m_Color.a *= material->GetFloat("_Alpha", 1.f);
        // A pattern drawn from the uvs (a belt's slats) scrolls as a texture does.
        item.m_UvOffset = UvOffset(*material, _Time);
        const std::string texture = material->GetTexture("_MainTex");
        if (!texture.empty())
            item.m_Texture = m_Textures.Get(texture);
        item.m_Pattern =
            engine::Vec2(material->GetFloat("_Pattern", 0.f), material->GetFloat("_PatternScale", 1.f));
        if (const float shadow = material->GetFloat("_BlobShadow", 0.f); shadow > 0.f)
            AddShadow(_Model, shadow);
        item.m_Emissive = material->GetFloat("_Emissive", 0.f);
        // A screen glows: its picture is not shaded by the hall's light.
        if (!material->GetTexture("_EmissionMap").empty())
            item.m_Emissive = 0.85f;
        // Gold shines whichever way a spinning coin turns, so coins in flight read as coins.
        else if (material->m_Name == "Gold")
            item.m_Emissive = 0.6f;
    }
    // The blob shadow is already queued by now, so an invisible mesh can still cast one.
    if (item.m_Color.a <= 0.01f)
        return;
    // An unmoving plain part joins its look's merged mesh, unless it is lit up for the moment.
    if (material && material->GetFloat("_Static", 0.f) > 0.f && item.m_Color.a >= 0.999f && !item.m_Texture &&
        item.m_Highlight <= 0.f)
    {
        // A part carries no texture, uv offset or highlight, so the test above keeps textured and
        // highlighted meshes out. A scrolling pattern must not be marked "_Static", since its
        // offset would be lost. Full alpha is required because batches go into the opaque list.
        m_StaticParts.push_back(StaticBatches::Part{_Renderer.m_Mesh, _Renderer.m_BlendShapeWeights, _Model,
                                                    item.m_Color, item.m_Emissive, item.m_Pattern});
        return;
    }
    item.m_Mesh = &m_Meshes.Get(_Renderer.m_Mesh, _Renderer.m_BlendShapeWeights);
    const Vec3 centre(_Model[3]);
    // Distance along the view direction, measured at the model's origin and not at its nearest
    // surface. A large transparent mesh is therefore ordered by its pivot.
    item.m_Depth = glm::dot(centre - m_View.m_Position, m_View.GetForward());
    (item.m_Color.a < 0.999f ? m_Transparent : m_Opaque).push_back(item);
}

void SceneRenderer::AddShadow(const Mat4& _Model, float _Diameter)
{
    const Vec3 at(_Model[3]);
    Item item;
    // Only x and z come from the model, so the shadow stays level and just above height 0 whatever
    // the figure's height or tilt.
    item.m_Model = Math::TRS(Vec3(at.x, 0.012f, at.z), engine::Quat(1.f, 0.f, 0.f, 0.f),
                             Vec3(_Diameter, 1.f, _Diameter));
    item.m_Color = Color(0.18f, 0.14f, 0.12f, 0.45f);
    item.m_Emissive = 1.f;
    item.m_Pattern = engine::Vec2(2.f, 1.f);
    item.m_Mesh = &m_Meshes.Get("plane", {});
    // The extra 0.5 sorts the shadow as farther away. A see-through part at depth 10 is then drawn
    // after its shadow at 10.5 and blends over it.
    item.m_Depth = glm::dot(at - m_View.m_Position, m_View.GetForward()) + 0.5f;
    m_Transparent.push_back(item);
}

void SceneRenderer::Collect(const engine::Entity& _Entity, const Mat4& _Parent, float _Highlight, float _Time,
                            const LimbPose* _Limbs)
{
    // An inactive entity also hides its whole subtree, as the children are never visited.
    if (!_Entity.IsActiveSelf())
        return;
    Mat4 model =
        _Parent * Math::TRS(_Entity.GetLocalPosition(), _Entity.GetLocalRotation(), _Entity.GetLocalScale());
    // The limb's turn is multiplied on the right, so it acts in the pivot's own space, about its
    // origin. Everything below the pivot turns with it.
    if (_Limbs)
        if (const int limb = ProceduralMotion::LimbIndex(_Entity.GetName()); limb >= 0)
            model = model * Math::TRS(Vec3(0.f),
                                      Math::Euler(ProceduralMotion::LimbAngle(*_Limbs, limb), 0.f, 0.f),
                                      Vec3(1.f));
    float highlight = _Highlight;
    LimbPose limbs;
    // Limb angles pass down through all levels until another animator replaces them for its own
    // subtree. The pointer may refer to the local limbs because the children are collected before
    // this call returns.
    const LimbPose* childLimbs = _Limbs;
    if (const engine::Animator* animator = _Entity.GetComponent<engine::Animator>())
    {
        const float elapsed = _Time - animator->GetStateTime();
        // The phase comes from the moment the state began, so it holds still throughout the state
        // and lies from 0 up to 3 s for times from 0 on. A state begun at 10 s gives 3.7, then
        // 0.7, then 2.1 s. Figures whose states began together share a phase.
        const float phase = std::fmod(animator->GetStateTime() * 0.37f, 1.f) * 3.f;
        // Queued before the pose goes into the model, so the pose cannot shift the shadow.
        if (CastsShadow(animator->m_Controller))
            AddShadow(model, animator->m_Controller == "Dog" ? 0.9f : 1.f);
        limbs = ProceduralMotion::EvaluateLimbs(animator->m_Controller, animator->GetState(), elapsed, phase);
        childLimbs = &limbs;
        model = model * PoseMatrix(ProceduralMotion::Evaluate(animator->m_Controller, animator->GetState(),
                                                              elapsed, phase));
        // The glow swings between 0 and 0.7 but never drops below the inherited highlight. While
        // it is above 0, the entity's static parts leave their batch and are drawn singly.
        if (animator->GetState() == "Pulse")
            highlight = std::max(highlight, 0.35f + 0.35f * std::sin(elapsed * 10.f));
    }
    for (std::size_t i = 0; i < _Entity.GetComponentCount(); ++i)
        if (const auto* renderer = dynamic_cast<const engine::MeshRenderer*>(_Entity.GetComponentAt(i)))
            if (renderer->IsEnabled())
                AddRenderer(*renderer, model, highlight, _Time);
    // Children receive the posed model, so they move, turn and stretch with the figure.
    for (std::size_t i = 0; i < _Entity.GetChildCount(); ++i)
        Collect(*_Entity.GetChild(i), model, highlight, _Time, childLimbs);
}

void SceneRenderer::AddParticles()
{
    for (const ParticleBursts::Particle& particle : m_Particles.GetParticles())
    {
        const float size = ParticleBursts::DrawnSize(particle);
        // A box shrunk to nothing is not worth drawing, and at size 0 its matrix would have no
        // inverse for DrawItem's normals.
        if (size <= 0.001f)
            continue;
        Item item;
        // The tumble follows from age alone, in degrees: at 0.5 s the box has turned 100 about X
        // and 150 about Y.
        item.m_Model =
            Math::TRS(particle.m_Position, Math::Euler(particle.m_Age * 200.f, particle.m_Age * 300.f, 0.f),
                      Vec3(size));
        item.m_Color = particle.m_Color;
        item.m_Emissive = 0.6f;
        item.m_Mesh = &m_Meshes.Get("box", {});
        (item.m_Color.a < 0.999f ? m_Transparent : m_Opaque).push_back(item);
    }
}

void SceneRenderer::AddStaticBatches()
{
    // Needs the complete list of parts, so it runs after every root has been collected.
    for (const StaticBatches::Batch& batch : m_Static.Update(m_StaticParts))
    {
        Item item;
        item.m_Mesh = &batch.m_Mesh;
        item.m_Color = batch.m_Look.m_Color;
        item.m_Emissive = batch.m_Look.m_Emissive;
        item.m_Pattern = batch.m_Look.m_Pattern;
        // One depth stands for the whole batch. In the opaque list it affects only the drawing
        // order, since the depth test decides what is visible.
        item.m_Depth = glm::dot(batch.m_Centre - m_View.m_Position, m_View.GetForward());
        m_Opaque.push_back(item);
    }
}

int SceneRenderer::PatternOf(const Item& _Item)
{
    // Material values are floats, so 1.9999 must round to 2 and not be cut to 1. Numbers outside
    // the range fall back to 0, which keeps the result a valid index for the programs and their
    // locations.
    const int pattern = static_cast<int>(std::lround(_Item.m_Pattern.x));
    return pattern >= 0 && pattern < LitShaders::c_PatternCount ? pattern : 0;
}

void SceneRenderer::DrawItem(const Item& _Item)
{
    const int pattern = PatternOf(_Item);
    // Switching programs is skipped when the right one is in use, so m_Current must always name
    // the program that is really bound.
    if (pattern != m_Current)
    {
        m_Shaders->GetProgram(pattern).Use();
        m_Current = pattern;
    }
    const LitShaders::Locations& loc = m_Shaders->GetLocations(pattern);
    glUniformMatrix4fv(loc.m_Model, 1, GL_FALSE, glm::value_ptr(_Item.m_Model));
    // The inverse transpose keeps normals at right angles to their surface under uneven scales.
    // With a scale of 2 along X only, the normal's x is halved.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(_Item.m_Model)));
    glUniformMatrix3fv(loc.m_NormalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4fv(loc.m_Color, 1, glm::value_ptr(_Item.m_Color));
    glUniform1f(loc.m_Emissive, _Item.m_Emissive);
    glUniform1f(loc.m_Highlight, _Item.m_Highlight);
    glUniform2f(loc.m_Pattern, _Item.m_Pattern.x, _Item.m_Pattern.y);
    glUniform1f(loc.m_UseTexture, _Item.m_Texture ? 1.f : 0.f);
    glUniform2f(loc.m_UvOffset, _Item.m_UvOffset.x, _Item.m_UvOffset.y);
    if (_Item.m_Texture)
        glBindTexture(GL_TEXTURE_2D, _Item.m_Texture);
    // Must come before the draw call, whose null pointer means offset 0 in the bound index buffer.
    // Indices are 16 bits wide, so no mesh, merged batches included, can address more than 65536
    // vertices.
    MeshCache::Bind(*_Item.m_Mesh);
    glDrawElements(GL_TRIANGLES, _Item.m_Mesh->m_IndexCount, GL_UNSIGNED_SHORT, nullptr);
    ++m_DrawCount;
}

void SceneRenderer::Draw(const engine::Scene& _Scene, const SceneView& _View, float _Dt)
{
    // Stored before collecting, because the queued items compute their depths from it.
    m_View = _View;
    m_Opaque.clear();
    m_Transparent.clear();
    m_StaticParts.clear();
    m_DrawCount = 0;
    // Poses and scrolling follow the scene's clock, while the particles are also given the frame's
    // own duration.
    const float time = _Scene.GetTime().GetTime();
    m_Particles.Update(_Scene, _Dt);
    for (std::size_t r = 0; r < _Scene.GetRootCount(); ++r)
        Collect(*_Scene.GetRoot(r), Mat4(1.f), 0.f, time, nullptr);
    AddStaticBatches();
    AddParticles();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Opaque meshes show both sides, so their winding does not matter here.
    glDisable(GL_CULL_FACE);
    const Mat4 viewProj = _View.GetViewProjection();
    const Vec3 light = glm::normalize(Vec3(-0.35f, 0.85f, -0.4f));
    // Fog starts beyond the point the camera looks at on the floor.
    const Vec3 forward = _View.GetForward();
    // Distance along the view direction to height 0: from height 10 with forward.y at -0.5 it is
    // 20, giving fog distances of 28 and 80. A level or upward view never meets the floor ahead,
    // so it uses 20 and avoids dividing by almost nothing.
    const float focus = forward.y < -0.05f ? std::max(1.f, -_View.m_Position.y / forward.y) : 20.f;
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glActiveTexture(GL_TEXTURE0);
    // Each pattern is a separate program with its own uniforms, so the values shared by the frame
    // are set in all of them. glUniform writes to the program in use, hence the Use before the
    // first call.
    for (int pattern = 0; pattern < LitShaders::c_PatternCount; ++pattern)
    {
        const LitShaders::Locations& loc = m_Shaders->GetLocations(pattern);
        m_Shaders->GetProgram(pattern).Use();
        glUniform1i(loc.m_Texture, 0);
        glUniformMatrix4fv(loc.m_ViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3f(loc.m_LightDir, light.x, light.y, light.z);
        glUniform3f(loc.m_CameraPos, _View.m_Position.x, _View.m_Position.y, _View.m_Position.z);
        glUniform2f(loc.m_Fog, focus * 1.4f, focus * 4.f);
        glUniform3f(loc.m_FogColor, c_ClearColor[0], c_ClearColor[1], c_ClearColor[2]);
    }
    // The loop leaves the last program bound. A stale value here could make DrawItem skip a switch
    // it needs.
    m_Current = LitShaders::c_PatternCount - 1;

    // Near to far so hidden pixels are rejected early; transparent ones far to near over them.
    std::sort(m_Opaque.begin(), m_Opaque.end(),
              [](const Item& _A, const Item& _B) { return _A.m_Depth < _B.m_Depth; });
    std::sort(m_Transparent.begin(), m_Transparent.end(),
              [](const Item& _A, const Item& _B) { return _A.m_Depth > _B.m_Depth; });
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const Item& item : m_Opaque)
        DrawItem(item);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent items are still hidden by opaque ones but write no depth, so they cannot cut
    // each other out.
    glDepthMask(GL_FALSE);
    // A see-through mesh shows only its faces turned to the camera: its far side, blended over them,
    // would darken it.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    for (const Item& item : m_Transparent)
    {
        // A mirroring scale turns the winding round.
        const bool mirrored = glm::determinant(glm::mat3(item.m_Model)) < 0.f;
        // An unmirrored model gives false != true, so clockwise faces count as front. A scale of
        // -1 on one axis makes the determinant negative and selects counter-clockwise.
        glFrontFace(mirrored != c_FrontIsClockwise ? GL_CW : GL_CCW);
        DrawItem(item);
    }
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    // Clearing depth obeys this mask, so leaving it off would turn the next depth clear, for a
    // panel or a new frame, into nothing.
    glDepthMask(GL_TRUE);
    glDisableVertexAttribArray(1);
    glDisableVertexAttribArray(2);
}

} // namespace render
