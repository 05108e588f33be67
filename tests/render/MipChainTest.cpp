#include "render/MipChain.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace
{
using render::Bitmap;
using render::MipChain;

Bitmap Coverage(int _Width, int _Height, std::initializer_list<std::uint8_t> _Values)
{
    Bitmap bitmap(_Width, _Height, 1);
    std::copy(_Values.begin(), _Values.end(), bitmap.GetPixels().begin());
    return bitmap;
}

// Texels read back from glGenerateMipmap on Mesa's software renderer: the mean of each row's pair, rounded
// half up, then the rounded mean of the rows. A plain rounded mean of the four is one lower in each of
// the last three, which is what the upload must not drift to.
TEST(MipChain, HalvesAsTheSoftwareRendererDoes)
{
    struct Case
    {
        std::array<std::uint8_t, 4> m_Texels; // top left, top right, bottom left, bottom right
        std::uint8_t m_Expected;
    };
    const Case cases[] = {{{0, 0, 0, 0}, 0},         {{255, 255, 255, 255}, 255}, {{0, 1, 0, 0}, 1},
                          {{245, 67, 88, 82}, 121},  {{242, 120, 116, 91}, 143},  {{130, 3, 152, 72}, 90},
                          {{115, 169, 124, 25}, 109}};
    for (const Case& c : cases)
    {
        const Bitmap half =
            MipChain::Halve(Coverage(2, 2, {c.m_Texels[0], c.m_Texels[1], c.m_Texels[2], c.m_Texels[3]}));
        ASSERT_EQ(half.GetWidth(), 1);
        ASSERT_EQ(half.GetHeight(), 1);
        EXPECT_EQ(half.GetPixels()[0], c.m_Expected) << int(c.m_Texels[0]) << ' ' << int(c.m_Texels[1]) << ' '
                                                     << int(c.m_Texels[2]) << ' ' << int(c.m_Texels[3]);
    }
}

// Each channel of an RGBA texel is its own mean, and each output texel reads its own two by two block.
TEST(MipChain, KeepsChannelsAndBlocksApart)
{
    Bitmap rgba(4, 2, 4);
    std::vector<std::uint8_t>& pixels = rgba.GetPixels();
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y)
        {
            std::uint8_t* texel = &pixels[static_cast<std::size_t>((y * 4 + x) * 4)];
            texel[0] = x < 2 ? 200 : 10;
            texel[1] = static_cast<std::uint8_t>(y * 100);
            texel[2] = static_cast<std::uint8_t>(x * 60);
            texel[3] = 255;
        }
    const Bitmap half = MipChain::Halve(rgba);
    ASSERT_EQ(half.GetWidth(), 2);
    ASSERT_EQ(half.GetHeight(), 1);
    const std::vector<std::uint8_t> expected = {200, 50, 30, 255, 10, 50, 150, 255};
    EXPECT_EQ(half.GetPixels(), expected);
}

// A side already one texel long stays one long while the other halves, down to the last 1 × 1 level.
TEST(MipChain, NarrowLevelsRepeatTheirEdge)
{
    Bitmap level = Coverage(1, 4, {10, 21, 100, 200});
    level = MipChain::Halve(level);
    ASSERT_EQ(level.GetWidth(), 1);
    ASSERT_EQ(level.GetHeight(), 2);
    EXPECT_EQ(level.GetPixels(), (std::vector<std::uint8_t>{16, 150}));
    level = MipChain::Halve(level);
    ASSERT_EQ(level.GetHeight(), 1);
    EXPECT_EQ(level.GetPixels()[0], 83);
    level = MipChain::Halve(level);
    EXPECT_EQ(level.GetWidth(), 1);
    EXPECT_EQ(level.GetHeight(), 1);
    EXPECT_EQ(level.GetPixels()[0], 83);
}
} // namespace
