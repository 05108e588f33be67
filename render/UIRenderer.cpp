/*
 * Turns lists of UI items into triangles and draws them with one shader and one atlas texture.
 * Init has to succeed before Draw, since it builds the program, fills the atlas and makes the
 * vertex buffer. Draw walks the layers in order, AddItem turns their items into quads appended to
 * m_Vertices, and Flush uploads that shared list, draws it and empties it. World layers are
 * measured in units around an anchor, screen layers in pixels. A camera item splits its screen
 * layer into separate batches, so that its picture can lie between them.
 */
#include "render/UIRenderer.h"

#include "render/Pictures.h"
#include "render/TextLayout.h"
#include "render/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace render
{

namespace
{
using engine::Color;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;

// Per vertex: position (2), atlas uv (2), colour (4), point from the panel's centre (2), half size (2),
// corner radius (1, negative for glyphs and pictograms), texture share (1).
constexpr int c_Floats = 14;

const char* const c_Vertex = R"(
attribute vec2 a_Position;
attribute vec2 a_Uv;
attribute vec4 a_Color;
attribute vec2 a_Local;
attribute vec2 a_Half;
attribute vec2 a_Shape;
uniform mat4 u_Matrix;
varying vec2 v_Uv;
varying vec4 v_Color;
varying vec2 v_Local;
varying vec2 v_Half;
varying vec2 v_Shape;
void main()
{
    v_Uv = a_Uv;
    v_Color = a_Color;
    v_Local = a_Local;
    v_Half = a_Half;
    v_Shape = a_Shape;
    gl_Position = u_Matrix * vec4(a_Position, 0.0, 1.0);
}
)";

// For panels, d is the distance to the rounded outline, negative inside. With half size (50, 20)
// and radius 10, the point (50, 0) gives q = (10, -10) and d = 0, so half the alpha; the box
// corner (50, 20) gives d of about 4.1 and is cut away at one pixel per unit. Scaling d by
// u_PixelsPerUnit keeps the soft edge one pixel wide at any size.
const char* const c_Fragment = R"(
precision mediump float;
uniform sampler2D u_Atlas;
uniform float u_PixelsPerUnit;
varying vec2 v_Uv;
varying vec4 v_Color;
varying vec2 v_Local;
varying vec2 v_Half;
varying vec2 v_Shape;
void main()
{
    float alpha = v_Color.a;
    if (v_Shape.x >= 0.0)
    {
        vec2 q = abs(v_Local) - v_Half + vec2(v_Shape.x);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - v_Shape.x;
        alpha *= clamp(0.5 - d * u_PixelsPerUnit, 0.0, 1.0);
    }
    alpha *= mix(1.0, texture2D(u_Atlas, v_Uv).a, v_Shape.y);
    gl_FragColor = vec4(v_Color.rgb, alpha);
}
)";

float Luminance(Color _Color)
{
    return _Color.r * 0.3f + _Color.g * 0.59f + _Color.b * 0.11f;
}

// Light and clearly coloured (not white, not grey).
bool IsLightTint(Color _Color)
{
    const float high = std::max({_Color.r, _Color.g, _Color.b});
    const float low = std::min({_Color.r, _Color.g, _Color.b});
    // Yellow (1, 0.9, 0.2) passes with luminance 0.85 and spread 0.8. White fails on its spread of
    // 0, pure red on its luminance of 0.3.
    return Luminance(_Color) > 0.45f && high - low > 0.3f;
}

constexpr float c_RimShade = 0.42f;
// The rim of white text: strong enough on amber, faint enough not to blur small words.
constexpr float c_WhiteRimAlpha = 0.7f;
// Panels in the hall never shrink below this many pixels per world unit, as a share of the screen's
// height.
constexpr float c_MinWorldPanelPixels = 0.075f;
// The diagonals use 0.7 so that their length is about 0.99, which puts all eight copies at nearly
// the same distance from the text.
const Vec2 c_RimDirections[] = {Vec2(1.f, 0.f),   Vec2(-1.f, 0.f),   Vec2(0.f, 1.f),    Vec2(0.f, -1.f),
                                Vec2(0.7f, 0.7f), Vec2(-0.7f, 0.7f), Vec2(0.7f, -0.7f), Vec2(-0.7f, -0.7f)};
} // namespace

// Needs a current GL context. A false return means that the shader or the font failed, and nothing
// may be drawn then.
bool UIRenderer::Init(const std::string& _FontPath, std::string& _Error)
{
    if (!m_Program.Build(c_Vertex, c_Fragment,
                         {"a_Position", "a_Uv", "a_Color", "a_Local", "a_Half", "a_Shape"}, _Error))
        return false;
    m_MatrixLoc = m_Program.Uniform("u_Matrix");
    m_AtlasLoc = m_Program.Uniform("u_Atlas");
    m_AaLoc = m_Program.Uniform("u_PixelsPerUnit");
    m_Atlas = Bitmap(c_AtlasSize, c_AtlasSize, 1);
    if (!m_Font.Load(_FontPath, c_FontPixelHeight, m_Atlas, 0, c_FontRows, _Error))
        return false;
    PlacePictograms();
    // The atlas is uploaded once, so the font and the pictograms must both be in it by now.
    m_AtlasTexture = TextureCache::Upload(m_Atlas, false);
    glGenBuffers(1, &m_Buffer);
    return true;
}

void UIRenderer::PlacePictograms()
{
    // A solid texel for panels, then the pictograms in cells with a margin against mipmap bleeding.
    constexpr int c_Margin = 8;
    // The margin counts on both sides: if a pictogram were 64 pixels wide, a cell would take 80
    // and twelve would fit in a row of 1024.
    const int cell = Pictures::c_PictogramSize + 2 * c_Margin;
    int x = 0;
    int y = c_FontRows;
    for (std::string_view name : Pictures::PictogramNames())
    {
        Bitmap picture;
        // A name without a picture uses up no cell and gets no entry, so AddItem draws nothing for
        // it.
        if (!Pictures::MakePictogram(name, picture))
            continue;
        if (x + cell > c_AtlasSize)
        {
            x = 0;
            y += cell;
        }
        // Once the rows below the font are full, the remaining names are left out of m_Pictograms.
        if (y + cell > c_AtlasSize)
            break;
        // Copied pixel by pixel because a row of the atlas is c_AtlasSize long and a row of the
        // picture only its own width.
        for (int py = 0; py < picture.GetHeight(); ++py)
            for (int px = 0; px < picture.GetWidth(); ++px)
                m_Atlas.GetPixels()[static_cast<std::size_t>(y + c_Margin + py) * c_AtlasSize +
                                    static_cast<std::size_t>(x + c_Margin + px)] =
                    picture.GetPixels()[static_cast<std::size_t>(py * picture.GetWidth() + px)];
        // The stored corners leave out the margin and are in atlas pixels; AddTextured turns them
        // into texture coordinates.
        m_Pictograms[std::string(name)] =
            Cell{Vec2(static_cast<float>(x + c_Margin), static_cast<float>(y + c_Margin)),
                 Vec2(static_cast<float>(x + c_Margin + picture.GetWidth()),
                      static_cast<float>(y + c_Margin + picture.GetHeight()))};
        x += cell;
    }
}

void UIRenderer::AddPanel(const Rect& _Box, Color _Top, Color _Bottom, float _Radius)
{
    const Vec2 centre = _Box.GetCenter();
    const Vec2 half = _Box.GetSize() * 0.5f;
    // A radius beyond half the shorter side would break the distance formula: a 100 by 20 box
    // asking for 30 gets 10 and round ends. The box must not have a negative size, as std::clamp
    // needs its lower bound not above its upper one.
    const float radius = std::clamp(_Radius, 0.f, std::min(half.x, half.y));
    auto vertex = [&](float _X, float _Y, Color _C)
    {
        // The texture share of 0 makes the shader ignore the atlas, so the zero uv has no effect
        // on a panel.
        m_Vertices.insert(m_Vertices.end(), {_X, _Y, 0.f, 0.f, _C.r, _C.g, _C.b, _C.a, _X - centre.x,
                                             _Y - centre.y, half.x, half.y, radius, 0.f});
    };
    vertex(_Box.m_Min.x, _Box.m_Min.y, _Bottom);
    vertex(_Box.m_Max.x, _Box.m_Min.y, _Bottom);
    vertex(_Box.m_Max.x, _Box.m_Max.y, _Top);
    vertex(_Box.m_Min.x, _Box.m_Min.y, _Bottom);
    vertex(_Box.m_Max.x, _Box.m_Max.y, _Top);
    vertex(_Box.m_Min.x, _Box.m_Max.y, _Top);
}

void UIRenderer::AddTextured(const Rect& _Box, Vec2 _AtlasMin, Vec2 _AtlasMax, Color _Color)
{
    const Vec2 uv0 = _AtlasMin / static_cast<float>(c_AtlasSize);
    const Vec2 uv1 = _AtlasMax / static_cast<float>(c_AtlasSize);
    // The atlas is stored top row first: the box's top takes the picture's first rows.
    auto vertex = [&](float _X, float _Y, float _U, float _V)
    {
        // The radius of -1 skips the rounded outline in the shader, and the share of 1 multiplies
        // the alpha by the atlas coverage.
        m_Vertices.insert(m_Vertices.end(), {_X, _Y, _U, _V, _Color.r, _Color.g, _Color.b, _Color.a, 0.f, 0.f,
                                             0.f, 0.f, -1.f, 1.f});
    };
    vertex(_Box.m_Min.x, _Box.m_Min.y, uv0.x, uv1.y);
    vertex(_Box.m_Max.x, _Box.m_Min.y, uv1.x, uv1.y);
    vertex(_Box.m_Max.x, _Box.m_Max.y, uv1.x, uv0.y);
    vertex(_Box.m_Min.x, _Box.m_Min.y, uv0.x, uv1.y);
    vertex(_Box.m_Max.x, _Box.m_Max.y, uv1.x, uv0.y);
    vertex(_Box.m_Min.x, _Box.m_Max.y, uv0.x, uv0.y);
}

// Lays the text out anew on every call, so a white word costs ten layouts: one shadow, eight rim
// copies and the text itself.
void UIRenderer::AddGlyphs(const UIDrawItem& _Item, Vec2 _Offset, Color _Color)
{
    const TextLayout::Result layout =
        TextLayout::Layout(m_Font, _Item.m_Text, _Item.m_FontSize, _Item.m_Box, _Item.m_Alignment);
    for (const TextLayout::Quad& quad : layout.m_Quads)
        AddTextured(Rect{quad.m_Box.m_Min + _Offset, quad.m_Box.m_Max + _Offset}, quad.m_AtlasMin,
                    quad.m_AtlasMax, _Color);
}

// _Unit is the size of one screen pixel in the item's own units: 1 in a screen layer, 1 /
// m_PixelsPerUnit in the world. It keeps rims and shadows from getting thinner than about a pixel.
void UIRenderer::AddItem(const UIDrawItem& _Item, float _Unit)
{
    const Color color = _Item.m_Color;
    switch (_Item.m_Kind)
    {
    case UIDrawItem::Kind::TEXT:
        if (IsLightTint(color))
        {
            // A light coloured word (a colour rule's "YELLOW") sits on light tiles: a darker rim of its
            // own hue keeps it readable there and over the hall alike.
            const float rim = std::max(0.75f * _Unit, _Item.m_FontSize * 0.045f);
            const Color dark(color.r * c_RimShade, color.g * c_RimShade, color.b * c_RimShade, color.a);
            for (const Vec2& direction : c_RimDirections)
                AddGlyphs(_Item, direction * rim, dark);
        }
        else if (Luminance(color) > 0.6f)
        {
            // White text sits on amber buttons as well as over the hall: a thin dark rim keeps it
            // readable on light faces, and a soft drop shadow lifts it.
            const float drop = std::max(1.f * _Unit, _Item.m_FontSize * 0.05f);
            AddGlyphs(_Item, Vec2(0.f, -drop), Color(0.f, 0.f, 0.08f, color.a * 0.35f));
            // On a screen layer, font size 40 gives a rim of 1.4 pixels, while size 16 would give
            // 0.56 and is raised to 0.75.
            const float rim = std::max(0.75f * _Unit, _Item.m_FontSize * 0.035f);
            for (const Vec2& direction : c_RimDirections)
                AddGlyphs(_Item, direction * rim, Color(0.2f, 0.12f, 0.02f, color.a * c_WhiteRimAlpha));
        }
        // Comes last because later triangles blend over earlier ones, so the text covers the inner
        // part of its rim and shadow.
        AddGlyphs(_Item, Vec2(0.f), color);
        break;
    case UIDrawItem::Kind::PICTOGRAM:
    {
        auto found = m_Pictograms.find(_Item.m_Sprite);
        if (found == m_Pictograms.end())
            break;
        // The pictogram stays square and centred: a 60 by 40 box shows it at 40 by 40.
        const float side = std::min(_Item.m_Box.GetSize().x, _Item.m_Box.GetSize().y);
        const Vec2 centre = _Item.m_Box.GetCenter();
        if (Luminance(color) > 0.8f)
        {
            const Vec2 drop(side * 0.03f, -side * 0.04f);
            AddTextured(Rect{centre - Vec2(side * 0.5f) + drop, centre + Vec2(side * 0.5f) + drop},
                        found->second.m_Min, found->second.m_Max, Color(0.f, 0.f, 0.08f, color.a * 0.3f));
        }
        AddTextured(Rect{centre - Vec2(side * 0.5f), centre + Vec2(side * 0.5f)}, found->second.m_Min,
                    found->second.m_Max, color);
        break;
    }
    // A CAMERA item in a world layer also ends up here and shows as a plain panel, since Draw
    // singles it out only in screen layers.
    case UIDrawItem::Kind::PANEL:
    default:
    {
        // The same box moved down by m_Edge goes in first, so the panel drawn over it leaves a
        // darker strip along the bottom.
        if (_Item.m_Edge > 0.f)
        {
            const Color edge(color.r * 0.68f, color.g * 0.6f, color.b * 0.6f, color.a);
            AddPanel(Rect{_Item.m_Box.m_Min - Vec2(0.f, _Item.m_Edge),
                          _Item.m_Box.m_Max - Vec2(0.f, _Item.m_Edge)},
                     edge, edge, _Item.m_Radius);
        }
        // The top keeps the colour and loses only its alpha, so the panel fades out upwards
        // without shifting in hue.
        const Color top = _Item.m_Gradient ? Color(color.r, color.g, color.b, 0.f) : color;
        AddPanel(_Item.m_Box, top, color, _Item.m_Radius);
        break;
    }
    }
}

void UIRenderer::Flush(const engine::Mat4& _Matrix, float _PixelsPerUnit)
{
    if (m_Vertices.empty())
        return;
    glUniformMatrix4fv(m_MatrixLoc, 1, GL_FALSE, glm::value_ptr(_Matrix));
    glUniform1f(m_AaLoc, _PixelsPerUnit);
    glBindBuffer(GL_ARRAY_BUFFER, m_Buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_Vertices.size() * sizeof(float)),
                 m_Vertices.data(), GL_STREAM_DRAW);
    const GLsizei stride = c_Floats * sizeof(float);
    const int sizes[] = {2, 2, 4, 2, 2, 2};
    std::size_t offset = 0;
    // Relies on attribute number a being the a-th name that Init hands to Build. The sizes add up
    // to c_Floats, 2 + 2 + 4 + 2 + 2 + 2 = 14, and must change together with what AddPanel and
    // AddTextured append.
    for (GLuint a = 0; a < 6; ++a)
    {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<std::size_t>(sizes[a]);
    }
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_Vertices.size() / c_Floats));
    // Attribute 0 stays enabled; the others are switched off so that a later draw which does not
    // set them up won't read this buffer through them.
    for (GLuint a = 1; a < 6; ++a)
        glDisableVertexAttribArray(a);
    // Clearing keeps the vector's capacity, so later batches can reuse the memory.
    m_Vertices.clear();
}

// Draw calls this again after a camera pass, which may have changed the program, texture or
// blending. Depth writes are off because UI items cover each other by drawing order.
void UIRenderer::Begin()
{
    m_Program.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_AtlasTexture);
    glUniform1i(m_AtlasLoc, 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
}

UIRenderer::WorldPlacement UIRenderer::PlaceInWorld(const UILayer& _Layer, const SceneView& _View,
                                                    float _Height)
{
    // Measured along the view direction, not as the straight line to the anchor.
    const float distance = glm::dot(_Layer.m_Anchor - _View.m_Position, _View.GetForward());
    const float natural = _View.PixelsPerUnit(distance, _Height);
    // Seen from afar the panel grows about its anchor to stay readable on a phone.
    const float grow = std::max(1.f, c_MinWorldPanelPixels * _Height / std::max(natural, 0.001f));
    WorldPlacement placed;
    // At a screen height of 1000 the floor is 75 pixels per unit: a natural 50 grows by 1.5 to 75,
    // a natural 150 stays as it is.
    placed.m_PixelsPerUnit = natural * grow;
    // Only the three axes are scaled, so the anchor keeps its place while the panel grows around
    // it.
    placed.m_Basis[0] = engine::Vec4(_View.GetRight() * grow, 0.f);
    placed.m_Basis[1] = engine::Vec4(_View.GetUp() * grow, 0.f);
    placed.m_Basis[2] = engine::Vec4(-_View.GetForward() * grow, 0.f);
    placed.m_Basis[3] = engine::Vec4(_Layer.m_Anchor, 1.f);
    return placed;
}

void UIRenderer::Draw(const std::vector<UILayer>& _Layers, const SceneView& _View, float _Width,
                      float _Height, const CameraPass& _Camera)
{
    Begin();
    const engine::Mat4 viewProj = _View.GetViewProjection();
    for (const UILayer& layer : _Layers)
    {
        // World layers are tested against the depth already in the buffer, so nearer geometry
        // hides them; screen layers ignore depth.
        if (layer.m_InWorld)
        {
            // Panels in the hall face the camera, so their texts always read the right way round.
            glEnable(GL_DEPTH_TEST);
            const WorldPlacement placed = PlaceInWorld(layer, _View, _Height);
            for (const UIDrawItem& item : layer.m_Items)
                AddItem(item, 1.f / placed.m_PixelsPerUnit);
            Flush(viewProj * placed.m_Basis, placed.m_PixelsPerUnit);
        }
        else
        {
            glDisable(GL_DEPTH_TEST);
            const engine::Mat4 screen = glm::ortho(0.f, _Width, 0.f, _Height, -1.f, 1.f);
            for (const UIDrawItem& item : layer.m_Items)
            {
                if (item.m_Kind != UIDrawItem::Kind::CAMERA)
                {
                    AddItem(item, 1.f);
                    continue;
                }
                // What lies under the camera's picture is drawn first, then its backdrop, what lies
                // over it after.
                AddPanel(item.m_Box, item.m_Color, item.m_Color, item.m_Radius);
                // The batch has to reach the screen before the callback draws, or the backdrop
                // would later cover the camera's picture.
                Flush(screen, 1.f);
                // An empty callback is skipped, as calling it would throw; the backdrop then
                // stands alone.
                if (_Camera)
                    _Camera(item);
                Begin();
                glDisable(GL_DEPTH_TEST);
            }
            Flush(screen, 1.f);
        }
    }
    // Depth writes must be back on for whoever draws next, because glClear leaves the depth buffer
    // untouched while they are off.
    glDepthMask(GL_TRUE);
}

} // namespace render
