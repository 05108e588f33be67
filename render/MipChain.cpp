/*
 * Makes the next smaller mipmap level of a bitmap by averaging blocks of two by two texels, each
 * channel on its own. A full chain comes from feeding each result back in until it is one texel in
 * size.
 */
#include "render/MipChain.h"

#include <algorithm>
#include <cstdint>

namespace render
{

namespace
{
// Halves round up: 10 and 11 give 11.
int Mean(int _A, int _B)
{
    return (_A + _B + 1) >> 1;
}
} // namespace

Bitmap MipChain::Halve(const Bitmap& _Level)
{
    const int width = _Level.GetWidth();
    const int height = _Level.GetHeight();
    const int channels = _Level.GetChannels();
    // An odd size rounds down, so a width of 5 gives 2 and the fifth column is not read.
    Bitmap half(std::max(1, width / 2), std::max(1, height / 2), channels);
    const std::vector<std::uint8_t>& from = _Level.GetPixels();
    std::vector<std::uint8_t>& to = half.GetPixels();
    auto at = [&](int _X, int _Y, int _Channel)
    { return static_cast<int>(from[static_cast<std::size_t>((_Y * width + _X) * channels + _Channel)]); };
    for (int y = 0; y < half.GetHeight(); ++y)
    {
        // A level one texel high or wide repeats its texel rather than reading past the edge.
        const int top = std::min(2 * y, height - 1), bottom = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < half.GetWidth(); ++x)
        {
            const int left = std::min(2 * x, width - 1), right = std::min(2 * x + 1, width - 1);
            // Averaging in two steps can differ from one mean of four: 0, 1 over 0, 0 gives 1, not
            // 0.
            for (int channel = 0; channel < channels; ++channel)
                to[static_cast<std::size_t>((y * half.GetWidth() + x) * channels + channel)] =
                    static_cast<std::uint8_t>(
                        Mean(Mean(at(left, top, channel), at(right, top, channel)),
                             Mean(at(left, bottom, channel), at(right, bottom, channel))));
        }
    }
    return half;
}

} // namespace render
