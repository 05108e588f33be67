#pragma once

#include <string>

namespace engine
{

// Reading the values of command-line options strictly: a value that does not fit is refused, never
// rounded, truncated or cast out of range.
class OptionValues
{
public:
    // Frame times a day can be played at: below the shortest, game time hardly moves and a day never ends.
    static constexpr double c_ShortestDt = 0.001;
    static constexpr double c_LongestDt = 1.0;

    // A whole decimal number, nothing after it.
    static bool ReadNumber(const std::string& _Text, double& _Out);
    // Digits only: a sign, a fraction or an exponent is refused rather than rounded.
    static bool ReadWhole(const std::string& _Text, unsigned long long _Max, unsigned long long& _Out);
    // WIDTHxHEIGHT, each from _Min to _Max.
    static bool ReadSize(const std::string& _Text, unsigned long long _Min, unsigned long long _Max,
                         int& _Width, int& _Height);
    static bool IsFrameTime(double _Seconds) { return _Seconds >= c_ShortestDt && _Seconds <= c_LongestDt; }
};

} // namespace engine
