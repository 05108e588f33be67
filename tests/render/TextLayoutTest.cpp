/*
 * Checks how text is broken into lines, sized and placed in a box, and how UTF-8 bytes become code
 * points. The layout tests share a fixture that loads the font before each test; they call Layout
 * and judge the returned lines, font size and glyph quads, the last mostly through their common
 * bounds. The decoding test needs no font and stands outside the fixture. Coordinates have y up,
 * so a box's maximum y is its top.
 */
#include "render/TextLayout.h"

#include <gtest/gtest.h>

namespace
{
using engine::Alignment;
using engine::Rect;
using engine::Vec2;
using render::TextLayout;

class TextLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(
            m_Font.Load(BAGCHECK_CONTENT_DIR "/fonts/DejaVuSans-Bold.ttf", 64.f, m_Atlas, 0, 640, error))
            << error;
    }

    // Smallest box around all the quads. It starts inside out so that the first quad sets both
    // corners, and a result without quads leaves it that way.
    static Rect Bounds(const TextLayout::Result& _Result)
    {
        Rect bounds{Vec2(1e9f), Vec2(-1e9f)};
        for (const TextLayout::Quad& quad : _Result.m_Quads)
        {
            bounds.m_Min = glm::min(bounds.m_Min, quad.m_Box.m_Min);
            bounds.m_Max = glm::max(bounds.m_Max, quad.m_Box.m_Max);
        }
        return bounds;
    }

    render::Bitmap m_Atlas{1024, 1024, 1};
    render::Font m_Font;
};

// The text is too long for one line of 420 but each word fits, so wrapping alone must solve it:
// several lines, with the font size still 40.
TEST_F(TextLayoutTest, WrapsAtSpacesToTheBoxWidth)
{
    const Rect box{Vec2(0, 0), Vec2(420, 600)};
    const TextLayout::Result result = TextLayout::Layout(
        m_Font, "Refuse the bags that are not going where the flight goes", 40.f, box, Alignment::UPPER_LEFT);
    ASSERT_GT(result.m_Lines.size(), 1u);
    // Measured at the size the layout settled on, not the size asked for, since Layout may shrink
    // the text.
    for (const std::string& line : result.m_Lines)
        EXPECT_LE(TextLayout::Measure(m_Font, TextLayout::Decode(line), result.m_FontSize), 420.f) << line;
    EXPECT_FLOAT_EQ(result.m_FontSize, 40.f);
    EXPECT_LE(Bounds(result).m_Max.x, 420.f);
    // Upper alignment: the first line hangs from the box's top.
    EXPECT_LE(Bounds(result).m_Max.y, 600.f);
    // With the check above, this puts the top of the text between 560 and 600, within one font
    // size of the box's top.
    EXPECT_GT(Bounds(result).m_Max.y, 600.f - 40.f);
}

// One word offers no space to break at, so the only way into a width of 150 is a smaller font. The
// bounds may overshoot by one unit on either side.
TEST_F(TextLayoutTest, AWordWiderThanTheBoxShrinksTheText)
{
    const Rect box{Vec2(0, 0), Vec2(150, 100)};
    const TextLayout::Result result =
        TextLayout::Layout(m_Font, "CONTINUE", 64.f, box, Alignment::MIDDLE_CENTER);
    EXPECT_LT(result.m_FontSize, 64.f);
    EXPECT_GE(Bounds(result).m_Min.x, -1.f);
    EXPECT_LE(Bounds(result).m_Max.x, 151.f);
}

TEST_F(TextLayoutTest, WrappingTallerThanTheBoxShrinksTheTextInstead)
{
    // A counter's label in a one-line box: two wrapped lines would spill onto the value beside it.
    const Rect box{Vec2(0, 0), Vec2(130, 40)};
    const TextLayout::Result label =
        TextLayout::Layout(m_Font, "AIRPORT LVL", 26.f, box, Alignment::MIDDLE_CENTER);
    // A smaller size together with a single line shows that the text was shrunk instead of wrapped
    // at its space.
    EXPECT_LT(label.m_FontSize, 26.f);
    EXPECT_EQ(label.m_Lines.size(), 1u);
    EXPECT_GE(Bounds(label).m_Min.y, -1.f);
    EXPECT_LE(Bounds(label).m_Max.y, 41.f);
    EXPECT_LE(Bounds(label).m_Max.x, 131.f);

    // Its own line breaks stay, even when they overflow: only the wrapping is undone.
    const TextLayout::Result broken =
        TextLayout::Layout(m_Font, "A\nB\nC", 26.f, box, Alignment::MIDDLE_CENTER);
    // Three lines at size 26 need about 78 units in a box 40 high, yet the size must not change.
    EXPECT_FLOAT_EQ(broken.m_FontSize, 26.f);
    EXPECT_EQ(broken.m_Lines.size(), 3u);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheLineInTheBox)
{
    const Rect box{Vec2(100, 100), Vec2(900, 300)};
    struct Case
    {
        Alignment m_Alignment;
        bool m_FlushLeft;
        bool m_FlushRight;
    };
    // Neither flag set means centred; the loop picks its check from the flags.
    const Case cases[] = {{Alignment::MIDDLE_LEFT, true, false},
                          {Alignment::MIDDLE_CENTER, false, false},
                          {Alignment::MIDDLE_RIGHT, false, true}};
    for (const Case& c : cases)
    {
        const Rect bounds = Bounds(TextLayout::Layout(m_Font, "DAY 1", 48.f, box, c.m_Alignment));
        // Gaps to the box's sides at x = 100 and x = 900. Their difference is twice the text's
        // offset from the centre at 500, so the tolerance of 8 lets a centred line sit up to 4
        // units off.
        const float leftGap = bounds.m_Min.x - 100.f;
        const float rightGap = 900.f - bounds.m_Max.x;
        if (c.m_FlushLeft)
            EXPECT_NEAR(leftGap, 0.f, 6.f);
        else if (c.m_FlushRight)
            EXPECT_NEAR(rightGap, 0.f, 6.f);
        else
            EXPECT_NEAR(leftGap, rightGap, 8.f);
        // Vertically centred in every case.
        EXPECT_NEAR(bounds.GetCenter().y, 200.f, 8.f);
    }
}

TEST_F(TextLayoutTest, EmptyTextOrNoSizeGivesNothing)
{
    const Rect box{Vec2(0, 0), Vec2(100, 100)};
    EXPECT_TRUE(TextLayout::Layout(m_Font, "", 40.f, box, Alignment::MIDDLE_CENTER).m_Quads.empty());
    EXPECT_TRUE(TextLayout::Layout(m_Font, "A", 0.f, box, Alignment::MIDDLE_CENTER).m_Quads.empty());
    // Spaces advance but draw nothing; newlines start lines.
    const TextLayout::Result lines = TextLayout::Layout(m_Font, "A\nB", 40.f, box, Alignment::MIDDLE_CENTER);
    // Two lines but only two quads: the newline starts a line without adding a quad of its own.
    EXPECT_EQ(lines.m_Lines.size(), 2u);
    EXPECT_EQ(lines.m_Quads.size(), 2u);
}

TEST(TextDecode, Utf8SequencesAndBrokenBytes)
{
    struct Case
    {
        const char* m_Text;
        std::vector<std::uint32_t> m_Expected;
    };
    // C3 A9 gives (0x03 << 6) | 0x29 = 0xE9. A broken sequence yields one U+FFFD and decoding
    // resumes at the next byte, so the '(' after a lone C3 survives. The literal "\xFF" "A" is
    // split because A is a hex digit and would otherwise join the escape.
    const Case cases[] = {
        {"AB", {'A', 'B'}},
        {"\xC3\xA9t\xC3\xA9", {0xE9, 't', 0xE9}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xC3", {0xFFFD}},
        {"\xC3(", {0xFFFD, '('}},
        {"\xFF"
         "A",
         {0xFFFD, 'A'}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextLayout::Decode(c.m_Text), c.m_Expected) << c.m_Text;
}
} // namespace
