/*
 * Spells out a place in a document by following the steps from the innermost to the root twice:
 * once to add up the length, once to write the characters.
 */
#include "engine/content/JsonPath.h"

#include <charconv>
#include <cstring>

namespace engine
{

namespace
{
// Dividing by ten gives 120, 12, 1, so three digits; 0 still counts as one. ToString needs the
// exact width that to_chars fills.
std::size_t DigitsOf(std::size_t _Index)
{
    std::size_t digits = 1;
    for (; _Index >= 10; _Index /= 10)
        ++digits;
    return digits;
}
} // namespace

std::string JsonPath::ToString() const
{
    // Sized first and written from the end, so that the text is allocated once.
    std::size_t size = 0;
    for (const JsonPath* step = this; step; step = step->m_Parent)
        size += step->m_IsIndex ? 1 + DigitsOf(step->m_Index) : (step->m_IsKey ? 1 : 0) + step->m_Text.size();
    std::string text(size, '\0');
    char* end = text.data() + size;
    for (const JsonPath* step = this; step; step = step->m_Parent)
    {
        if (step->m_IsIndex)
        {
            char* start = end - DigitsOf(step->m_Index);
            std::to_chars(start, end, step->m_Index);
            end = start;
        }
        else
        {
            end -= step->m_Text.size();
            if (!step->m_Text.empty())
                std::memcpy(end, step->m_Text.data(), step->m_Text.size());
        }
        if (step->m_IsIndex || step->m_IsKey)
            *--end = '/';
    }
    return text;
}

} // namespace engine
