/*
 * Upper-cases a copy byte by byte; the unsigned char cast matters because std::toupper is
 * undefined for negative values.
 */
#include "game/ui/UpperCase.h"

#include <cctype>

std::string UpperCase(const std::string& _Text)
{
    std::string upper = _Text;
    for (char& letter : upper)
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return upper;
}
