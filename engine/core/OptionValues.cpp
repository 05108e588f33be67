/*
 * Converts option text to numbers with the C library, reporting failure by return value; sizes are
 * read as two whole numbers.
 */
#include "engine/core/OptionValues.h"

#include <cerrno>
#include <cstdlib>

namespace engine
{

bool OptionValues::ReadNumber(const std::string& _Text, double& _Out)
{
    char* end = nullptr;
    // strtod sets errno on overflow but never clears it, so a stale error would refuse good text.
    errno = 0;
    _Out = std::strtod(_Text.c_str(), &end);
    return !_Text.empty() && end && *end == '\0' && errno == 0;
}

bool OptionValues::ReadWhole(const std::string& _Text, unsigned long long _Max, unsigned long long& _Out)
{
    // Without this, strtoull would take "-5" and wrap it to a huge value.
    if (_Text.empty() || _Text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    errno = 0;
    _Out = std::strtoull(_Text.c_str(), nullptr, 10);
    return errno == 0 && _Out <= _Max;
}

bool OptionValues::ReadSize(const std::string& _Text, unsigned long long _Min, unsigned long long _Max,
                            int& _Width, int& _Height)
{
    const std::size_t x = _Text.find('x');
    unsigned long long width = 0;
    unsigned long long height = 0;
    // "800x600x2" splits at the first x, then "600x2" fails the digit check.
    if (x == std::string::npos || !ReadWhole(_Text.substr(0, x), _Max, width) ||
        !ReadWhole(_Text.substr(x + 1), _Max, height) || width < _Min || height < _Min)
        return false;
    // Reached only when both sides pass, so a refused size leaves the outputs untouched; _Max must
    // fit an int.
    _Width = static_cast<int>(width);
    _Height = static_cast<int>(height);
    return true;
}

} // namespace engine
