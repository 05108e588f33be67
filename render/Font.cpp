/*
 * Reads a TrueType file, packs its glyphs into a band of rows in a shared one-channel atlas and
 * keeps their boxes, offsets and advances for text layout. The rectangle packer is included before
 * stb_truetype so that the latter uses it instead of its simpler built-in one. Load changes the
 * font's own fields only once packing has worked, so a failed call keeps the glyphs of an earlier
 * one.
 */
#include "render/Font.h"

// The library's own code is not held to the project's warnings.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <fstream>
#include <iterator>

namespace render
{

namespace
{
// A run of m_Count code points from m_First: {32, 95} ends at 126 and {160, 96} at 255.
struct Range
{
    int m_First;
    int m_Count;
};
// Printable ASCII and the printable part of Latin-1.
const Range c_Ranges[] = {{32, 95}, {160, 96}};
} // namespace

bool Font::Load(const std::string& _Path, float _PixelHeight, Bitmap& _Atlas, int _Top, int _Rows,
                std::string& _Error)
{
    std::ifstream file(_Path, std::ios::binary);
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    // The empty check comes first because stb reads the font's header without knowing how long the
    // data is. A file that did not open yields no bytes and ends here too.
    if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)))
    {
        _Error = "the font " + _Path + " cannot be read; check that content/fonts holds it";
        return false;
    }
    if (_Atlas.GetChannels() != 1 || _Top < 0 || _Rows <= 0 || _Top + _Rows > _Atlas.GetHeight())
    {
        _Error = "the font atlas region does not fit the atlas";
        return false;
    }
    stbtt_pack_context pack;
    unsigned char* region = _Atlas.GetPixels().data() + static_cast<std::size_t>(_Top) * _Atlas.GetWidth();
    if (!stbtt_PackBegin(&pack, region, _Atlas.GetWidth(), _Rows, _Atlas.GetWidth(), 1, nullptr))
    {
        _Error = "the font atlas cannot be prepared";
        return false;
    }
    bool packed = true;
    std::vector<std::vector<stbtt_packedchar>> chars;
    for (const Range& range : c_Ranges)
    {
        chars.emplace_back(static_cast<std::size_t>(range.m_Count));
        // The call stands before the && so that the second range is still packed after the first
        // has failed.
        packed = stbtt_PackFontRange(&pack, data.data(), 0, _PixelHeight, range.m_First, range.m_Count,
                                     chars.back().data()) != 0 &&
                 packed;
    }
    stbtt_PackEnd(&pack);
    if (!packed)
    {
        _Error = "the glyphs of " + _Path + " do not fit the atlas; bake them smaller";
        return false;
    }
    const float scale = stbtt_ScaleForPixelHeight(&info, _PixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    m_Ascent = static_cast<float>(ascent) * scale;
    // stb gives the descent as a negative number; the sign is turned to make it a distance.
    m_Descent = -static_cast<float>(descent) * scale;
    m_PixelHeight = _PixelHeight;
    m_Glyphs.clear();
    for (std::size_t r = 0; r < chars.size(); ++r)
        for (int i = 0; i < c_Ranges[r].m_Count; ++i)
        {
            const stbtt_packedchar& c = chars[r][static_cast<std::size_t>(i)];
            Glyph glyph;
            // The packer counts rows from the top of its band, so a glyph at row 5 of a band with
            // _Top 256 lies at atlas row 261.
            glyph.m_AtlasMin = engine::Vec2(c.x0, static_cast<float>(c.y0 + _Top));
            glyph.m_AtlasMax = engine::Vec2(c.x1, static_cast<float>(c.y1 + _Top));
            glyph.m_OffsetMin = engine::Vec2(c.xoff, c.yoff);
            glyph.m_OffsetMax = engine::Vec2(c.xoff2, c.yoff2);
            glyph.m_Advance = c.xadvance;
            m_Glyphs[static_cast<std::uint32_t>(c_Ranges[r].m_First + i)] = glyph;
        }
    return true;
}

const Font::Glyph* Font::Find(std::uint32_t _CodePoint) const
{
    // The pointer returned leads into the map, so it lasts only until the next Load clears it.
    auto found = m_Glyphs.find(_CodePoint);
    if (found == m_Glyphs.end())
        found = m_Glyphs.find(static_cast<std::uint32_t>('?'));
    return found == m_Glyphs.end() ? nullptr : &found->second;
}

float Font::GetCapHeightRatio() const
{
    // Offsets run downwards, so max minus min is the letter's height: 24 rows at a baked size of
    // 32 give 0.75.
    const Glyph* capital = Find('H');
    return capital && m_PixelHeight > 0.f ? (capital->m_OffsetMax.y - capital->m_OffsetMin.y) / m_PixelHeight
                                          : 0.f;
}

} // namespace render
