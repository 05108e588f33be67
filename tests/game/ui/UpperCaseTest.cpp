#include "game/ui/UpperCase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct UpperCaseCase
{
    std::string m_Text;
    std::string m_Upper;
};

TEST(UpperCaseTest, EveryScriptOfTheFontGetsItsCapitals)
{
    const std::vector<UpperCaseCase> cases = {
        {"Paris", "PARIS"},
        {"New York 2", "NEW YORK 2"},
        {"Zürich", "ZÜRICH"}, // Latin-1: the second byte of ü is not a letter
        {"àéîõøþ", "ÀÉÎÕØÞ"},
        {"ÿ", "Ÿ"},                    // Latin-1 letter whose capital is in Latin Extended-A
        {"Straße", "STRASSE"},         // a capital of two letters
        {"ÀÉÎ", "ÀÉÎ"},                // already capitals
        {"× ÷ µ", "× ÷ Μ"},            // signs stay; the micro sign is a Greek mu
        {"Łódź", "ŁÓDŹ"},              // Latin Extended-A, odd-even pairs
        {"ıstanbul ŉ", "ISTANBUL ʼN"}, // dotless i; ŉ has no capital of its own
        {"ǆ ǅ", "Ǆ Ǆ"},                // a title-case letter is raised too
        {"Αθήνα", "ΑΘΉΝΑ"},            // Greek, with tonos
        {"Ὀδυσσεύς", "ὈΔΥΣΣΕΎΣ"},      // final sigma, and Greek Extended
        {"Москва", "МОСКВА"},          // Cyrillic
        {"Київ ёж ђ", "КИЇВ ЁЖ Ђ"},    // Cyrillic outside the basic alphabet
        {"ﬁ", "FI"},                   // a ligature
        {"Việt", "VIỆT"},              // Latin Extended Additional
        {"Երևան", "ԵՐԵՒԱՆ"},           // Armenian, with its ligature ech-yiwn
    };
    for (const UpperCaseCase& c : cases)
        EXPECT_EQ(UpperCase(c.m_Text), c.m_Upper) << c.m_Text;
}

TEST(UpperCaseTest, BytesThatAreNoLetterPassThrough)
{
    const std::vector<UpperCaseCase> cases = {
        {"", ""},
        {"a\xC3", "A\xC3"}, // a sequence cut short at the end
        {"\xC3x", "\xC3X"}, // a lead byte without its continuation
        {"\xBC"
         "a",
         "\xBC"
         "A"},                                      // a stray continuation byte
        {"\xC0\xB5", "\xC0\xB5"},                   // an overlong form of "5" is not a letter
        {"\xED\xA0\x80", "\xED\xA0\x80"},           // a surrogate
        {"\xF0\x9F\x98\x80x", "\xF0\x9F\x98\x80X"}, // four bytes, no case, kept whole
        {"\xE1\x83\x90", "\xE1\x83\x90"},           // Georgian: its capitals are not in the font, so it stays
    };
    for (const UpperCaseCase& c : cases)
        EXPECT_EQ(UpperCase(c.m_Text), c.m_Upper) << testing::PrintToString(c.m_Text);
}
} // namespace
