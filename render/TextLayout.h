#pragma once

#include "engine/ui/Alignment.h"
#include "engine/ui/Rect.h"
#include "render/Font.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace render
{

// Places the glyphs of a text in a box: lines broken at '\n' and wrapped at spaces to the box's width,
// each line _FontSize tall, the block aligned in the box. A word wider than the box shrinks the whole
// text until it fits, so labels never run out of their buttons; so does wrapping that would make the
// text taller than its box. Boxes are y up.
class TextLayout
{
public:
    struct Quad
    {
        engine::Rect m_Box;
        // Atlas pixels, y down as the atlas is stored.
        engine::Vec2 m_AtlasMin{0.f, 0.f};
        engine::Vec2 m_AtlasMax{0.f, 0.f};
    };

    struct Result
    {
        std::vector<Quad> m_Quads;
        std::vector<std::string> m_Lines;
        // The size the text was drawn at, after any shrinking.
        float m_FontSize = 0.f;
    };

    static Result Layout(const Font& _Font, std::string_view _Text, float _FontSize, const engine::Rect& _Box,
                         engine::Alignment _Alignment);

    // UTF-8 to code points; a broken sequence reads as U+FFFD.
    static std::vector<std::uint32_t> Decode(std::string_view _Text);
    // Width of one line at _FontSize.
    static float Measure(const Font& _Font, const std::vector<std::uint32_t>& _Line, float _FontSize);
};

} // namespace render
