/*
 * Draws 32-bit numbers from a seeded generator and shapes them into bounded integers and floats.
 * Scripted results queued beforehand are used up first, in order, without advancing the
 * generator's state.
 */
#include "engine/core/Random.h"

#include <algorithm>

namespace engine
{

void Random::SetSeed(std::uint64_t _Seed)
{
    m_State = 0;
    // The low bit keeps the increment odd, which the generator needs for its full period.
    m_Increment = (_Seed << 1u) | 1u;
    NextUInt();
    m_State += 0x853c49e6748fea9bULL ^ _Seed;
    NextUInt();
}

std::uint32_t Random::NextUInt()
{
    const std::uint64_t old = m_State;
    m_State = old * 6364136223846793005ULL + m_Increment;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a rotation of 0 into a left shift by 0; a shift by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

// Unbiased draw in [0, _Bound) by rejection.
std::uint32_t Random::Bounded(std::uint32_t _Bound)
{
    // This is 2^32 mod _Bound, so _Bound must not be 0. For 10 it is 6: draws 0 to 5 are repeated,
    // leaving 4294967290 values, an exact multiple of 10.
    const std::uint32_t threshold = (0u - _Bound) % _Bound;
    for (;;)
    {
        const std::uint32_t r = NextUInt();
        if (r >= threshold)
            return r % _Bound;
    }
}

int Random::Range(int _Min, int _Max)
{
    if (_Max <= _Min)
        return _Min;
    if (!m_ScriptedRange.empty())
    {
        const int scripted = m_ScriptedRange.front();
        m_ScriptedRange.pop_front();
        return std::clamp(scripted, _Min, _Max - 1);
    }
    // Widened first because the difference can overflow an int.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(_Max) - _Min);
    return static_cast<int>(static_cast<std::int64_t>(_Min) + Bounded(span));
}

float Random::Value()
{
    if (!m_ScriptedValue.empty())
    {
        const float scripted = m_ScriptedValue.front();
        m_ScriptedValue.pop_front();
        return std::clamp(scripted, 0.f, 1.f);
    }
    // 24 bits map exactly onto floats, and dividing by 2^24 - 1 reaches both 0 and 1.
    return static_cast<float>(NextUInt() >> 8u) / static_cast<float>((1u << 24u) - 1u);
}

float Random::Range(float _Min, float _Max)
{
    // Rounding can carry _Min + span * 1 an ulp past _Max: keep the draw inside the range.
    const float value = _Min + (_Max - _Min) * Value();
    return std::clamp(value, std::min(_Min, _Max), std::max(_Min, _Max));
}

void Random::ScriptRange(std::vector<int> _Results)
{
    m_ScriptedRange.insert(m_ScriptedRange.end(), _Results.begin(), _Results.end());
}

void Random::ScriptValue(std::vector<float> _Results)
{
    m_ScriptedValue.insert(m_ScriptedValue.end(), _Results.begin(), _Results.end());
}

} // namespace engine
