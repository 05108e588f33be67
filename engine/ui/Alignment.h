#pragma once

namespace engine
{

// Where content sits inside a rectangle: of a text in its box, of a layout's children in the container.
// Authored as the number.
enum class Alignment : int
{
    UPPER_LEFT = 0,
    UPPER_CENTER = 1,
    UPPER_RIGHT = 2,
    MIDDLE_LEFT = 3,
    MIDDLE_CENTER = 4,
    MIDDLE_RIGHT = 5,
    LOWER_LEFT = 6,
    LOWER_CENTER = 7,
    LOWER_RIGHT = 8
};

// 0 for the left (or lower) side, 0.5 for the centre, 1 for the right (or upper) side.
inline float HorizontalFactor(Alignment _Alignment)
{
    return static_cast<float>(static_cast<int>(_Alignment) % 3) * 0.5f;
}
inline float VerticalFactor(Alignment _Alignment)
{
    return 1.f - static_cast<float>(static_cast<int>(_Alignment) / 3) * 0.5f;
}

} // namespace engine
