#pragma once

#include "render/SceneRenderer.h"
#include "render/UIRenderer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{
class Scene;
}

namespace render
{

// Draws one frame of a scene, its world and then its UI, into the current GL context. Reads the
// scene and its UI model; never changes them.
class Renderer
{
public:
    // _ContentFolder holds fonts/DejaVuSans-Bold.ttf. False, with the reason, when GL or the font fails.
    bool Init(const std::string& _ContentFolder, std::string& _Error);
    // _Dt is the frame's real duration, for effects that live only on screen. The frame fills _Width ×
    // _Height pixels from _OffsetX (a portrait column in a wider window); the rest is cleared.
    void Draw(const engine::Scene& _Scene, int _Width, int _Height, float _Dt, int _OffsetX = 0);
    // The last frame as RGBA rows from the top.
    static std::vector<std::uint8_t> ReadPixels(int _Width, int _Height);
    // Waits until the GL has carried out every command given so far.
    static void Finish();

    int GetDrawCount() const { return m_Scene.GetDrawCount(); }
    // The font the UI is written in, as loaded.
    const Font& GetFont() const { return m_UI.GetFont(); }

private:
    void DrawCameraPanel(const engine::Scene& _Scene, const UIDrawItem& _Item, int _Width, int _Height,
                         int _OffsetX);

    LitShaders m_Lit;
    SceneRenderer m_Scene;
    // A second scene pass for cameras shown in UI panels, with its own (empty) particle state.
    SceneRenderer m_Panel;
    UIRenderer m_UI;
};

} // namespace render
