/*
 * Draws anti-aliased shapes into a byte buffer on the CPU. Circle, Ring, RoundRect and Segment
 * pass Shape a box and a signed distance function, negative inside, and Shape turns the distance
 * at a pixel's centre into coverage. Polygon counts sample hits instead, and both ways end in
 * Blend, which clips to the bitmap and mixes the colour over what is there. Fill and FillGradient
 * overwrite the pixels, alpha included.
 */
#include "render/Bitmap.h"

#include <algorithm>
#include <cmath>

namespace render
{

using engine::Color;
using engine::Vec2;

// Negative sizes become 0 and a channel count other than 1 becomes 4. m_Pixels is declared last,
// so its size is computed from the corrected members, not from the arguments.
Bitmap::Bitmap(int _Width, int _Height, int _Channels)
    : m_Width(std::max(0, _Width)), m_Height(std::max(0, _Height)), m_Channels(_Channels == 1 ? 1 : 4),
      m_Pixels(static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(m_Height) *
                   static_cast<std::size_t>(m_Channels),
               0)
{
}

Color Bitmap::GetPixel(int _X, int _Y) const
{
    if (_X < 0 || _Y < 0 || _X >= m_Width || _Y >= m_Height)
        return Color(0.f);
    const std::size_t at =
        (static_cast<std::size_t>(_Y) * static_cast<std::size_t>(m_Width) + static_cast<std::size_t>(_X)) *
        static_cast<std::size_t>(m_Channels);
    if (m_Channels == 1)
        return Color(static_cast<float>(m_Pixels[at]) / 255.f);
    return Color(m_Pixels[at], m_Pixels[at + 1], m_Pixels[at + 2], m_Pixels[at + 3]) / 255.f;
}

void Bitmap::Blend(int _X, int _Y, Color _Color, float _Coverage)
{
    if (_X < 0 || _Y < 0 || _X >= m_Width || _Y >= m_Height || _Coverage <= 0.f)
        return;
    const std::size_t at =
        (static_cast<std::size_t>(_Y) * static_cast<std::size_t>(m_Width) + static_cast<std::size_t>(_X)) *
        static_cast<std::size_t>(m_Channels);
    const float alpha = std::clamp(_Color.a * _Coverage, 0.f, 1.f);
    auto mix = [alpha](std::uint8_t& _Byte, float _Value)
    {
        // A byte of 0 mixed with 1 at alpha 0.5 gives 0.5, and 127.5 is stored rounded as 128. The
        // clamp keeps a colour beyond 0..1 from wrapping the byte.
        const float blended = static_cast<float>(_Byte) / 255.f * (1.f - alpha) + _Value * alpha;
        _Byte = static_cast<std::uint8_t>(std::lround(std::clamp(blended, 0.f, 1.f) * 255.f));
    };
    if (m_Channels == 1)
    {
        // Coverage pictures: the colour's red channel is the ink (1 draws, 0 erases).
        mix(m_Pixels[at], _Color.r);
        return;
    }
    mix(m_Pixels[at], _Color.r);
    mix(m_Pixels[at + 1], _Color.g);
    mix(m_Pixels[at + 2], _Color.b);
    // Alpha builds up instead of mixing towards the colour's own: alpha 0.5 over an empty pixel
    // stores 128, and over an opaque one it stays 255.
    const float under = static_cast<float>(m_Pixels[at + 3]) / 255.f;
    m_Pixels[at + 3] = static_cast<std::uint8_t>(std::lround((alpha + under * (1.f - alpha)) * 255.f));
}

void Bitmap::Fill(Color _Color)
{
    FillGradient(_Color, _Color);
}

void Bitmap::FillGradient(Color _Top, Color _Bottom)
{
    for (int y = 0; y < m_Height; ++y)
    {
        // The first row is _Top and the last _Bottom: five rows give t of 0, 0.25, 0.5, 0.75 and
        // 1. A single row would divide by zero, so it takes _Top.
        const float t = m_Height > 1 ? static_cast<float>(y) / static_cast<float>(m_Height - 1) : 0.f;
        const Color c = glm::mix(_Top, _Bottom, t);
        for (int x = 0; x < m_Width; ++x)
        {
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_Width) +
                                    static_cast<std::size_t>(x)) *
                                   static_cast<std::size_t>(m_Channels);
            for (int ch = 0; ch < m_Channels; ++ch)
                m_Pixels[at + static_cast<std::size_t>(ch)] = static_cast<std::uint8_t>(
                    std::lround(std::clamp(m_Channels == 1 ? c.r : c[ch], 0.f, 1.f) * 255.f));
        }
    }
}

template <class Distance> void Bitmap::Shape(Vec2 _Min, Vec2 _Max, Color _Color, Distance _D)
{
    const int x0 = std::max(0, static_cast<int>(std::floor(_Min.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(_Min.y)) - 1);
    const int x1 = std::min(m_Width - 1, static_cast<int>(std::ceil(_Max.x)) + 1);
    const int y1 = std::min(m_Height - 1, static_cast<int>(std::ceil(_Max.y)) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            const float d = _D(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
            // Coverage falls off over one pixel across the outline: a distance of -0.5 or less
            // gives 1, 0 gives 0.5, and 0.5 or more gives 0.
            Blend(x, y, _Color, std::clamp(0.5f - d, 0.f, 1.f));
        }
}

void Bitmap::Circle(Vec2 _Centre, float _Radius, Color _Color)
{
    Shape(_Centre - Vec2(_Radius), _Centre + Vec2(_Radius), _Color,
          [&](Vec2 _P) { return glm::length(_P - _Centre) - _Radius; });
}

void Bitmap::Ring(Vec2 _Centre, float _Radius, float _Thickness, Color _Color)
{
    Shape(_Centre - Vec2(_Radius + _Thickness), _Centre + Vec2(_Radius + _Thickness), _Color,
          [&](Vec2 _P) { return std::abs(glm::length(_P - _Centre) - _Radius) - _Thickness * 0.5f; });
}

void Bitmap::RoundRect(Vec2 _Min, Vec2 _Max, float _Radius, Color _Color)
{
    const Vec2 centre = (_Min + _Max) * 0.5f;
    const Vec2 half = (_Max - _Min) * 0.5f;
    const float radius = std::min({_Radius, half.x, half.y});
    Shape(_Min, _Max, _Color,
          [&](Vec2 _P)
          {
              // The distance is taken to the box shrunk by the radius, then the radius is
              // subtracted. For a 20 by 10 box with its corner at the origin and radius 3, the
              // point (20, 5) gives q = (3, -2), hence 3 + 0 - 3 = 0, on the edge.
              const Vec2 q = glm::abs(_P - centre) - half + Vec2(radius);
              return glm::length(glm::max(q, Vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
          });
}

void Bitmap::Segment(Vec2 _A, Vec2 _B, float _Thickness, Color _Color)
{
    const float r = _Thickness * 0.5f;
    Shape(glm::min(_A, _B) - Vec2(r), glm::max(_A, _B) + Vec2(r), _Color,
          [&](Vec2 _P)
          {
              const Vec2 ab = _B - _A;
              const float len2 = glm::dot(ab, ab);
              // Clamping t to the two ends makes the round caps. Equal ends would divide by zero,
              // so t stays 0 and a dot is drawn.
              const float t = len2 > 0.f ? std::clamp(glm::dot(_P - _A, ab) / len2, 0.f, 1.f) : 0.f;
              return glm::length(_P - (_A + ab * t)) - r;
          });
}

void Bitmap::Polygon(const std::vector<Vec2>& _Points, Color _Color)
{
    if (_Points.size() < 3)
        return;
    Vec2 lo = _Points[0];
    Vec2 hi = _Points[0];
    for (const Vec2& p : _Points)
    {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    auto inside = [&](Vec2 _P)
    {
        bool in = false;
        for (std::size_t i = 0, j = _Points.size() - 1; i < _Points.size(); j = i++)
        {
            const Vec2 a = _Points[i];
            const Vec2 b = _Points[j];
            // An edge crossed to the right of the point flips the state. Using the same strict
            // comparison for both ends skips horizontal edges, which would divide by zero, and
            // counts a vertex where the outline passes through once, not twice.
            if ((a.y > _P.y) != (b.y > _P.y) && _P.x < (b.x - a.x) * (_P.y - a.y) / (b.y - a.y) + a.x)
                in = !in;
        }
        return in;
    };
    const int x0 = std::max(0, static_cast<int>(lo.x));
    const int y0 = std::max(0, static_cast<int>(lo.y));
    const int x1 = std::min(m_Width - 1, static_cast<int>(hi.x) + 1);
    const int y1 = std::min(m_Height - 1, static_cast<int>(hi.y) + 1);
    // Four samples a pixel smooth the edges enough at picture sizes.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            int hits = 0;
            for (const Vec2& offset :
                 {Vec2(0.25f, 0.25f), Vec2(0.75f, 0.25f), Vec2(0.25f, 0.75f), Vec2(0.75f, 0.75f)})
                hits += inside(Vec2(static_cast<float>(x), static_cast<float>(y)) + offset) ? 1 : 0;
            Blend(x, y, _Color, static_cast<float>(hits) / 4.f);
        }
}

} // namespace render
