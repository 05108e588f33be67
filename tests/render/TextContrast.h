#pragma once

// The contrast of a text against what lies behind it, as the accessibility guidelines measure it:
// relative luminances of sRGB colours, 1 : 1 (none) to 21 : 1 (black on white).

#include <algorithm>
#include <cmath>

namespace bagcheck_test
{

inline float LinearChannel(float _Channel)
{
    return _Channel <= 0.04045f ? _Channel / 12.92f : std::pow((_Channel + 0.055f) / 1.055f, 2.4f);
}

inline float RelativeLuminance(float _R, float _G, float _B)
{
    return 0.2126f * LinearChannel(_R) + 0.7152f * LinearChannel(_G) + 0.0722f * LinearChannel(_B);
}

inline float ContrastRatio(float _LuminanceA, float _LuminanceB)
{
    return (std::max(_LuminanceA, _LuminanceB) + 0.05f) / (std::min(_LuminanceA, _LuminanceB) + 0.05f);
}

} // namespace bagcheck_test
