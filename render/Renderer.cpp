/*
 * Puts one frame together: it clears the window, draws the world through m_Scene, then the UI over
 * it with the same view. When the UI reaches a camera panel it calls back into DrawCameraPanel,
 * which renders the scene again through m_Panel inside the panel's rectangle. Init must succeed
 * before Draw, and both need a current GL context.
 */
#include "render/Renderer.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "render/Gl.h"

#include <cmath>

namespace render
{

bool Renderer::Init(const std::string& _ContentFolder, std::string& _Error)
{
    if (!m_Lit.Build(_Error))
        return false;
    // Both scene renderers keep the address of m_Lit, so this object must stay where it is after
    // Init.
    m_Scene.Init(m_Lit);
    m_Panel.Init(m_Lit);
    return m_UI.Init(_ContentFolder + "/fonts/DejaVuSans-Bold.ttf", _Error);
}

void Renderer::Draw(const engine::Scene& _Scene, int _Width, int _Height, float _Dt, int _OffsetX)
{
    glViewport(_OffsetX, 0, _Width, _Height);
    glClearColor(SceneRenderer::c_ClearColor[0], SceneRenderer::c_ClearColor[1],
                 SceneRenderer::c_ClearColor[2], 1.f);
    // glClear ignores the viewport, so the window beside the column is cleared too.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const float aspect = _Height > 0 ? static_cast<float>(_Width) / static_cast<float>(_Height) : 1.f;
    const SceneView view = SceneView::FromScene(_Scene, aspect);
    m_Scene.Draw(_Scene, view, _Dt);
    auto cameraPass = [&](const UIDrawItem& _Item)
    { DrawCameraPanel(_Scene, _Item, _Width, _Height, _OffsetX); };
    m_UI.Draw(UIDrawList::Build(_Scene), view, static_cast<float>(_Width), static_cast<float>(_Height),
              cameraPass);
}

void Renderer::DrawCameraPanel(const engine::Scene& _Scene, const UIDrawItem& _Item, int _Width, int _Height,
                               int _OffsetX)
{
    // The sprite must begin with "camera/": "camera/Gate" looks for an entity named "Gate". A text
    // shorter than the prefix would make substr throw.
    const std::string name = _Item.m_Sprite.substr(std::string("camera/").size());
    const engine::Camera* camera = nullptr;
    // There is no early exit, so the last enabled camera of that name wins.
    for (const engine::Camera* candidate : _Scene.FindObjectsOfType<engine::Camera>())
        if (candidate->IsEnabled() && candidate->GetEntity().GetName() == name)
            camera = candidate;
    const int x = _OffsetX + static_cast<int>(std::floor(_Item.m_Box.m_Min.x));
    const int y = static_cast<int>(std::floor(_Item.m_Box.m_Min.y));
    const int w = static_cast<int>(std::ceil(_Item.m_Box.GetSize().x));
    const int h = static_cast<int>(std::ceil(_Item.m_Box.GetSize().y));
    // Leaves before any GL state is changed, and keeps the aspect below from dividing by zero.
    if (!camera || w <= 0 || h <= 0)
        return;
    SceneView view;
    view.m_Position = camera->GetEntity().GetPosition();
    view.m_Rotation = camera->GetEntity().GetRotation();
    view.m_FieldOfView = camera->m_FieldOfView;
    view.m_Near = camera->m_NearClipPlane;
    view.m_Far = camera->m_FarClipPlane;
    view.m_Aspect = static_cast<float>(w) / static_cast<float>(h);
    // The scissor confines the depth clear to the panel. Without that clear, the main view's
    // depths would hide parts of the panel's scene.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glViewport(x, y, w, h);
    glClear(GL_DEPTH_BUFFER_BIT);
    m_Panel.Draw(_Scene, view, 0.f);
    glDisable(GL_SCISSOR_TEST);
    // The rest of the UI is drawn after this callback and needs the frame's viewport back.
    glViewport(_OffsetX, 0, _Width, _Height);
}

void Renderer::Finish()
{
    glFinish();
}

std::vector<std::uint8_t> Renderer::ReadPixels(int _Width, int _Height)
{
    // Rows are swapped in pairs from the outside in; with height 5, rows 0 and 4, then 1 and 3
    // change places and row 2 stays.
    const auto rowBytes = static_cast<std::size_t>(_Width) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(_Height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _Width, _Height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL gives the bottom row first.
    for (int y = 0; y < _Height / 2; ++y)
        std::swap_ranges(
            pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y)),
            pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y + 1)),
            pixels.begin() +
                static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(_Height - 1 - y)));
    return pixels;
}

} // namespace render
