/*
 * Runs each character of the shipped font through UpperCase and compares the result with the C
 * library's case table. Utf8 turns a code point into the text that UpperCase takes, and CodePoints
 * turns the answer back into numbers. The fixture opens the font and a UTF-8 locale before the
 * test and frees the locale after it.
 */
#include "game/ui/UpperCase.h"

#include <gtest/gtest.h>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <locale.h>
#include <wctype.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// The lead byte's high bits tell the length and each further byte carries six bits: U+00E9 becomes
// C3 A9.
std::string Utf8(char32_t _Code)
{
    std::string text;
    if (_Code < 0x80)
        text += static_cast<char>(_Code);
    else if (_Code < 0x800)
        text += {static_cast<char>(0xC0 | (_Code >> 6)), static_cast<char>(0x80 | (_Code & 0x3F))};
    else if (_Code < 0x10000)
        text += {static_cast<char>(0xE0 | (_Code >> 12)), static_cast<char>(0x80 | ((_Code >> 6) & 0x3F)),
                 static_cast<char>(0x80 | (_Code & 0x3F))};
    else
        text += {static_cast<char>(0xF0 | (_Code >> 18)), static_cast<char>(0x80 | ((_Code >> 12) & 0x3F)),
                 static_cast<char>(0x80 | ((_Code >> 6) & 0x3F)), static_cast<char>(0x80 | (_Code & 0x3F))};
    return text;
}

// The reverse of Utf8. Expects whole, valid sequences, as it checks neither the length nor the
// following bytes.
std::vector<char32_t> CodePoints(const std::string& _Text)
{
    std::vector<char32_t> codes;
    for (std::size_t i = 0; i < _Text.size();)
    {
        const auto lead = static_cast<unsigned char>(_Text[i]);
        const std::size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        // The mask drops the length bits of the lead byte: C3 gives 3, and with A9 (3 << 6) | 0x29
        // = 0xE9.
        char32_t code = lead & (0x7Fu >> extra);
        for (std::size_t k = 1; k <= extra; ++k)
            code = (code << 6) | (static_cast<unsigned char>(_Text[i + k]) & 0x3Fu);
        codes.push_back(code);
        i += extra + 1;
    }
    return codes;
}

// The shipped font against the C library's own case table: every letter it has becomes the capital
// the library gives, when the font has that capital, and nothing it yields is a glyph the font lacks.
class UpperCaseFontTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::ifstream file(BAGCHECK_CONTENT_DIR "/fonts/DejaVuSans-Bold.ttf", std::ios::binary);
        m_Data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        ASSERT_FALSE(m_Data.empty());
        ASSERT_TRUE(stbtt_InitFont(&m_Font, m_Data.data(), stbtt_GetFontOffsetForIndex(m_Data.data(), 0)));
        // A locale object of its own leaves the process's global locale alone.
        m_Locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        ASSERT_NE(m_Locale, static_cast<locale_t>(nullptr)) << "the C.UTF-8 locale is part of the C library";
    }
    void TearDown() override
    {
        // TearDown also runs when an assert stopped SetUp early, and the locale is then still
        // null.
        if (m_Locale)
            freelocale(m_Locale);
    }

    // Glyph 0 is the font's "missing glyph", so it means that the character is absent.
    bool Has(char32_t _Code) { return stbtt_FindGlyphIndex(&m_Font, static_cast<int>(_Code)) != 0; }

    // m_Font keeps a pointer into these bytes, so they must stay unchanged while it is in use.
    std::vector<unsigned char> m_Data;
    stbtt_fontinfo m_Font{};
    locale_t m_Locale = nullptr;
};

TEST_F(UpperCaseFontTest, EveryLetterOfTheFontBecomesTheCapitalItHas)
{
    int letters = 0;
    for (char32_t code = 1; code < 0x30000; ++code)
    {
        // Surrogates are not characters and have no valid UTF-8 form.
        if ((code >= 0xD800 && code <= 0xDFFF) || !Has(code))
            continue;
        const std::vector<char32_t> upper = CodePoints(UpperCase(Utf8(code)));
        for (const char32_t part : upper)
            EXPECT_TRUE(Has(part)) << std::hex << "U+" << unsigned(code) << " gives U+" << unsigned(part)
                                   << ", not in the font";
        if (upper.size() != 1)
            continue; // capitals of several letters are the table test's
        const auto library = static_cast<char32_t>(towupper_l(static_cast<wint_t>(code), m_Locale));
        // A letter whose capital the font lacks must stay as it is. Characters without case come
        // back unchanged from the library, so they must pass through too.
        const char32_t expected = Has(library) ? library : code;
        EXPECT_EQ(unsigned(upper[0]), unsigned(expected)) << std::hex << "U+" << unsigned(code);
        // Counts only characters that changed, so the final check fails if UpperCase does nothing.
        letters += upper[0] != code;
    }
    // Latin-1, Latin Extended-A, Greek and Cyrillic alone have some 300.
    EXPECT_GT(letters, 300);
}
} // namespace
