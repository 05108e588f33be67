/*
 * Turns UTF-8 text into positioned glyph quads for a box. Layout decodes the text to code points,
 * wraps them, shrinks the font size if a word is too wide or the wrapped block too tall, and then
 * places the lines by the alignment. Each size change is followed by a new Wrap, because line
 * breaks depend on the size. Wrapping, fitting and alignment share Measure, so they agree on a
 * line's width.
 */
#include "render/TextLayout.h"

#include <algorithm>

namespace render
{

namespace
{
using CodePoints = std::vector<std::uint32_t>;

// Shrinking a wrapped text that overflows its box: at most to about a third of its size.
constexpr int c_ShrinkSteps = 12;
constexpr float c_ShrinkFactor = 0.92f;

// Greedy wrapping at spaces; a word longer than the width stays whole on its own line.
std::vector<CodePoints> Wrap(const Font& _Font, const CodePoints& _Text, float _FontSize, float _Width)
{
    // Starting with one empty line means that the result is never empty and lines.back() is valid
    // throughout.
    std::vector<CodePoints> lines(1);
    CodePoints word;
    auto flushWord = [&]()
    {
        if (word.empty())
            return;
        CodePoints candidate = lines.back();
        if (!candidate.empty())
            candidate.push_back(' ');
        candidate.insert(candidate.end(), word.begin(), word.end());
        // An empty line takes a word of any width; Layout later shrinks the text if that word is
        // wider than the box.
        if (lines.back().empty() || TextLayout::Measure(_Font, candidate, _FontSize) <= _Width)
            lines.back() = std::move(candidate);
        else
            lines.push_back(word);
        word.clear();
    };
    for (std::uint32_t c : _Text)
    {
        // A line break also closes an empty line, so "a\n\nb" gives three lines, while runs of
        // spaces shrink to one and those at a line's ends vanish.
        if (c == '\n')
        {
            flushWord();
            lines.emplace_back();
        }
        else if (c == ' ')
            flushWord();
        else
            word.push_back(c);
    }
    flushWord();
    return lines;
}
} // namespace

std::vector<std::uint32_t> TextLayout::Decode(std::string_view _Text)
{
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < _Text.size();)
    {
        const auto lead = static_cast<unsigned char>(_Text[i]);
        int extra = lead < 0x80           ? 0
                    : (lead >> 5) == 0x6  ? 1
                    : (lead >> 4) == 0xE  ? 2
                    : (lead >> 3) == 0x1E ? 3
                                          : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= _Text.size())
        {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For the bytes 0xC3 0xA9 it leaves 3, and
        // the loop then makes (3 << 6) | 0x29 = 0xE9.
        std::uint32_t code = extra == 0 ? lead : lead & (0x3Fu >> extra);
        bool broken = false;
        for (int k = 1; k <= extra; ++k)
        {
            const auto next = static_cast<unsigned char>(_Text[i + static_cast<std::size_t>(k)]);
            broken = broken || (next & 0xC0) != 0x80;
            code = (code << 6) | (next & 0x3Fu);
        }
        out.push_back(broken ? 0xFFFD : code);
        // After a broken sequence only the lead byte is skipped, so a valid character right behind
        // it is still read.
        i += broken ? 1 : static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

float TextLayout::Measure(const Font& _Font, const std::vector<std::uint32_t>& _Line, float _FontSize)
{
    if (!_Font.IsLoaded() || _Font.GetPixelHeight() <= 0.f)
        return 0.f;
    float width = 0.f;
    for (std::uint32_t c : _Line)
        if (const Font::Glyph* glyph = _Font.Find(c))
            width += glyph->m_Advance;
    // Advances are in pixels at the font's own pixel height, so they scale linearly; a code point
    // without a glyph adds nothing.
    return width * _FontSize / _Font.GetPixelHeight();
}

TextLayout::Result TextLayout::Layout(const Font& _Font, std::string_view _Text, float _FontSize,
                                      const engine::Rect& _Box, engine::Alignment _Alignment)
{
    Result result;
    if (!_Font.IsLoaded() || _FontSize <= 0.f || _Text.empty())
        return result;
    const float width = _Box.GetSize().x;
    const CodePoints text = Decode(_Text);
    float size = _FontSize;
    std::vector<CodePoints> lines = Wrap(_Font, text, size, width);
    float widest = 0.f;
    for (const CodePoints& line : lines)
        widest = std::max(widest, Measure(_Font, line, size));
    if (width > 0.f && widest > width)
    {
        // Only a single word can be too wide here, as Wrap breaks between words: a width of 100
        // against 125 turns size 20 into 16.
        size *= width / widest;
        lines = Wrap(_Font, text, size, width);
    }
    // Wrapping that makes the block taller than its box shrinks it instead, so that a label never
    // spills over its neighbours; the text's own line breaks are kept.
    const std::size_t ownLines = static_cast<std::size_t>(std::count(text.begin(), text.end(), U'\n')) + 1;
    const float height = _Box.GetSize().y;
    // Three lines at size 20 need 60; in a height of 50 the size goes to 18.4, 16.9 and 15.6,
    // where 46.7 fits, unless fewer lines suffice sooner. The step limit can end the loop with the
    // block still too tall.
    for (int step = 0; step < c_ShrinkSteps && height > 0.f && lines.size() > ownLines &&
                       size * static_cast<float>(lines.size()) > height;
         ++step)
    {
        size *= c_ShrinkFactor;
        lines = Wrap(_Font, text, size, width);
    }
    result.m_FontSize = size;
    const float scale = size / _Font.GetPixelHeight();
    const float lineHeight = size;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    const float h = engine::HorizontalFactor(_Alignment);
    const float v = engine::VerticalFactor(_Alignment);
    // Top of the block: at the box's top, centred, or at its bottom plus the block.
    const float top = _Box.m_Min.y + blockHeight + (_Box.GetSize().y - blockHeight) * v;
    // The glyphs' visible height sits centred in each line rather than the font's full ascent.
    const float ascent = _Font.GetAscent() * scale;
    const float descent = _Font.GetDescent() * scale;
    // Distance from the line's top down to its baseline: with size 20, ascent 14 and descent 4 it
    // is 15, so glyphs span 1 to 19 and leave 1 free on either side.
    const float baselineDrop = (lineHeight + ascent - descent) * 0.5f;
    for (std::size_t l = 0; l < lines.size(); ++l)
    {
        const CodePoints& line = lines[l];
        std::string utf8;
        for (std::uint32_t c : line)
        {
            if (c < 0x80)
                utf8 += static_cast<char>(c);
            else if (c < 0x800)
            {
                utf8 += static_cast<char>(0xC0 | (c >> 6));
                utf8 += static_cast<char>(0x80 | (c & 0x3F));
            }
            else
            {
                utf8 += static_cast<char>(0xE0 | (c >> 12));
                utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                utf8 += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
        result.m_Lines.push_back(utf8);
        const float lineWidth = Measure(_Font, line, size);
        float pen = _Box.m_Min.x + (width - lineWidth) * h;
        const float baseline = top - lineHeight * static_cast<float>(l) - baselineDrop;
        for (std::uint32_t c : line)
        {
            const Font::Glyph* glyph = _Font.Find(c);
            if (!glyph)
                continue;
            // A glyph without an area in the atlas draws nothing and only moves the pen.
            if (glyph->m_AtlasMax.x > glyph->m_AtlasMin.x)
            {
                Quad quad;
                // Glyph offsets run downwards from the baseline while the box's y runs upwards, so
                // the offsets' maximum gives the quad's minimum y.
                quad.m_Box.m_Min =
                    engine::Vec2(pen + glyph->m_OffsetMin.x * scale, baseline - glyph->m_OffsetMax.y * scale);
                quad.m_Box.m_Max =
                    engine::Vec2(pen + glyph->m_OffsetMax.x * scale, baseline - glyph->m_OffsetMin.y * scale);
                quad.m_AtlasMin = glyph->m_AtlasMin;
                quad.m_AtlasMax = glyph->m_AtlasMax;
                result.m_Quads.push_back(quad);
            }
            pen += glyph->m_Advance * scale;
        }
    }
    return result;
}

} // namespace render
