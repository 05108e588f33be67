#pragma once

#include "render/Bitmap.h"
#include "render/Font.h"
#include "render/GlProgram.h"
#include "render/SceneView.h"
#include "render/UIDrawList.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace render
{

// Draws UI layers in one batch each: rounded panels shaped in the fragment shader, pictograms and
// glyphs from one coverage atlas (the font on top, the pictograms below).
class UIRenderer
{
public:
    static constexpr int c_AtlasSize = 1024;
    static constexpr int c_FontRows = 640;
    static constexpr float c_FontPixelHeight = 64.f;

    bool Init(const std::string& _FontPath, std::string& _Error);
    // Draws what a camera item shows, in its box (pixels); the UI's GL state is set again after it.
    using CameraPass = std::function<void(const UIDrawItem&)>;

    // Screen layers over the whole _Width × _Height viewport; world layers through _View.
    void Draw(const std::vector<UILayer>& _Layers, const SceneView& _View, float _Width, float _Height,
              const CameraPass& _Camera);

    const Font& GetFont() const { return m_Font; }

    // Where a panel in the hall is drawn: facing the camera at its anchor, its units to world space,
    // and how many screen pixels a unit of it covers.
    struct WorldPlacement
    {
        engine::Mat4 m_Basis{1.f};
        float m_PixelsPerUnit = 1.f;
    };
    static WorldPlacement PlaceInWorld(const UILayer& _Layer, const SceneView& _View, float _Height);

private:
    struct Cell
    {
        engine::Vec2 m_Min{0.f, 0.f};
        engine::Vec2 m_Max{0.f, 0.f};
    };

    void AddItem(const UIDrawItem& _Item, float _Unit);
    void AddPanel(const engine::Rect& _Box, engine::Color _Top, engine::Color _Bottom, float _Radius);
    void AddGlyphs(const UIDrawItem& _Item, engine::Vec2 _Offset, engine::Color _Color);
    void AddTextured(const engine::Rect& _Box, engine::Vec2 _AtlasMin, engine::Vec2 _AtlasMax,
                     engine::Color _Color);
    void PlacePictograms();
    void Flush(const engine::Mat4& _Matrix, float _PixelsPerUnit);
    void Begin();

    GlProgram m_Program;
    Font m_Font;
    Bitmap m_Atlas;
    GLuint m_AtlasTexture = 0;
    GLuint m_Buffer = 0;
    std::unordered_map<std::string, Cell> m_Pictograms;
    std::vector<float> m_Vertices;
    GLint m_MatrixLoc = -1;
    GLint m_AtlasLoc = -1;
    GLint m_AaLoc = -1;
};

} // namespace render
