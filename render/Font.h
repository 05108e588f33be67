#pragma once

#include "render/Bitmap.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace render
{

// A TrueType font baked once into a region of a coverage atlas, with the metrics text layout needs.
// Sizes are in pixels of the baked size; layout scales them.
class Font
{
public:
    struct Glyph
    {
        // In atlas pixels.
        engine::Vec2 m_AtlasMin{0.f, 0.f};
        engine::Vec2 m_AtlasMax{0.f, 0.f};
        // Box of the glyph from the pen on the baseline, y down.
        engine::Vec2 m_OffsetMin{0.f, 0.f};
        engine::Vec2 m_OffsetMax{0.f, 0.f};
        float m_Advance = 0.f;
    };

    // Reads the font file and packs Latin-1 into _Atlas at the rows from _Top, _Rows tall. False, with
    // the reason in _Error, when the file cannot be read or the glyphs do not fit.
    bool Load(const std::string& _Path, float _PixelHeight, Bitmap& _Atlas, int _Top, int _Rows,
              std::string& _Error);

    bool IsLoaded() const { return !m_Glyphs.empty(); }
    // The glyph of a code point, or of '?' when the font has none; none before loading.
    const Glyph* Find(std::uint32_t _CodePoint) const;
    float GetPixelHeight() const { return m_PixelHeight; }
    // How tall the capitals (an H) stand, as a share of a line's height; 0 before loading.
    float GetCapHeightRatio() const;
    // Above and below the baseline (descent positive), in baked pixels.
    float GetAscent() const { return m_Ascent; }
    float GetDescent() const { return m_Descent; }

private:
    std::unordered_map<std::uint32_t, Glyph> m_Glyphs;
    float m_PixelHeight = 0.f;
    float m_Ascent = 0.f;
    float m_Descent = 0.f;
};

} // namespace render
