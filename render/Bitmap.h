#pragma once

#include "engine/math/MathTypes.h"

#include <cstdint>
#include <vector>

namespace render
{

// A picture in memory, rows from the top, with one (coverage) or four (RGBA) bytes a pixel, and the
// few anti-aliased shapes the procedural pictures are drawn with. Shapes take coordinates in pixels.
class Bitmap
{
public:
    Bitmap() = default;
    Bitmap(int _Width, int _Height, int _Channels);

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetChannels() const { return m_Channels; }
    const std::vector<std::uint8_t>& GetPixels() const { return m_Pixels; }
    std::vector<std::uint8_t>& GetPixels() { return m_Pixels; }
    // RGBA 0..1; a coverage bitmap gives its value in every channel.
    engine::Color GetPixel(int _X, int _Y) const;

    void Fill(engine::Color _Color);
    // Vertical blend from _Top to _Bottom.
    void FillGradient(engine::Color _Top, engine::Color _Bottom);
    void Circle(engine::Vec2 _Centre, float _Radius, engine::Color _Color);
    void Ring(engine::Vec2 _Centre, float _Radius, float _Thickness, engine::Color _Color);
    void RoundRect(engine::Vec2 _Min, engine::Vec2 _Max, float _Radius, engine::Color _Color);
    // A thick segment with round ends.
    void Segment(engine::Vec2 _A, engine::Vec2 _B, float _Thickness, engine::Color _Color);
    // A convex or concave polygon, even-odd filled.
    void Polygon(const std::vector<engine::Vec2>& _Points, engine::Color _Color);

private:
    // Blends _Color over a pixel with the given coverage (0..1).
    void Blend(int _X, int _Y, engine::Color _Color, float _Coverage);
    template <class Distance>
    void Shape(engine::Vec2 _Min, engine::Vec2 _Max, engine::Color _Color, Distance _D);

    int m_Width = 0;
    int m_Height = 0;
    int m_Channels = 4;
    std::vector<std::uint8_t> m_Pixels;
};

} // namespace render
