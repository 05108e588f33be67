#pragma once

#include <cstdint>
#include <deque>
#include <vector>

namespace engine
{

// The one seedable random source of a scene (PCG32, so a seed gives the same draws on every
// platform). Tests may script the next results of each kind of draw.
class Random
{
public:
    explicit Random(std::uint64_t _Seed = 1) { SetSeed(_Seed); }

    void SetSeed(std::uint64_t _Seed);

    // Uniform integer in [_Min, _Max); _Min when _Max <= _Min.
    int Range(int _Min, int _Max);
    // Uniform float in [0, 1], both ends included.
    float Value();
    // Uniform float in [_Min, _Max].
    float Range(float _Min, float _Max);

    // Scripted results are returned, in order, before any generated one (integers are clamped into
    // the asked range so a script can never yield an impossible value).
    void ScriptRange(std::vector<int> _Results);
    void ScriptValue(std::vector<float> _Results);
    bool HasScript() const { return !m_ScriptedRange.empty() || !m_ScriptedValue.empty(); }

    std::uint32_t NextUInt();

private:
    std::uint32_t Bounded(std::uint32_t _Bound);

    std::uint64_t m_State = 0;
    std::uint64_t m_Increment = 0;
    std::deque<int> m_ScriptedRange;
    std::deque<float> m_ScriptedValue;
};

} // namespace engine
