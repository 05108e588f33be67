/*
 * Adds notes into a float mix and converts it to 16-bit samples in Build. The mix may exceed [-1,
 * 1] until then, so overlapping notes are clipped once, as a sum.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{
constexpr float c_TwoPi = 6.28318530718f;
} // namespace

// 22050 Hz for 0.1 s gives 2205 samples; a negative duration gives none.
SoundSynth::SoundSynth(int _SampleRate, float _Duration)
    : m_SampleRate(std::max(_SampleRate, 1)),
      m_Mix(static_cast<std::size_t>(std::max(0.f, _Duration) * static_cast<float>(m_SampleRate)), 0.f)
{
}

float SoundSynth::Sample(Wave _Wave, float _Phase, float& _Noise, std::uint32_t& _Seed,
                         float _Smoothing) const
{
    switch (_Wave)
    {
    case Wave::SINE:
        return std::sin(c_TwoPi * _Phase);
    case Wave::SQUARE:
        return _Phase < 0.5f ? 1.f : -1.f;
    case Wave::TRIANGLE:
        // Starts at its peak: phase 0 gives 1, phase 0.5 gives -1.
        return 4.f * std::fabs(_Phase - 0.5f) - 1.f;
    case Wave::SAW:
        return 2.f * _Phase - 1.f;
    case Wave::NOISE:
    {
        _Seed = _Seed * 1664525u + 1013904223u;
        // The upper 24 bits divided by 2^23, less 1, lie in [-1, 1).
        const float white = static_cast<float>(_Seed >> 8) / 8388608.f - 1.f;
        _Noise = _Noise * _Smoothing + white * (1.f - _Smoothing);
        return _Noise;
    }
    }
    return 0.f;
}

SoundSynth& SoundSynth::Add(const SynthNote& _Note)
{
    const float rate = static_cast<float>(m_SampleRate);
    const auto first = static_cast<long>(std::max(0.f, _Note.m_Start) * rate);
    const auto count = static_cast<long>(std::max(0.f, _Note.m_Duration) * rate);
    float phase = 0.f;
    float noise = 0.f;
    std::uint32_t seed = m_Seed;
    // A note running past the mix is cut off, but its glide and envelope still follow its full
    // length.
    for (long i = 0; i < count && first + i < static_cast<long>(m_Mix.size()); ++i)
    {
        const float t = static_cast<float>(i) / rate;
        const float progress = static_cast<float>(i) / static_cast<float>(count);
        float freq = _Note.m_FreqFrom + (_Note.m_FreqTo - _Note.m_FreqFrom) * progress;
        freq *= 1.f + _Note.m_VibratoDepth * std::sin(c_TwoPi * _Note.m_VibratoHz * t);
        const float attack = _Note.m_Attack > 0.f ? std::min(1.f, t / _Note.m_Attack) : 1.f;
        // Halfway through, a decay of 1 leaves 0.5 and a decay of 2 leaves 0.25.
        const float envelope = attack * std::pow(1.f - progress, _Note.m_Decay);
        m_Mix[static_cast<std::size_t>(first + i)] +=
            _Note.m_Gain * envelope * Sample(_Note.m_Wave, phase, noise, seed, _Note.m_Smoothing);
        // Summing small steps keeps the wave continuous while the frequency glides; the floor
        // below keeps the phase in [0, 1) for Sample.
        phase += freq / rate;
        phase -= std::floor(phase);
    }
    // Each noisy note gets its own stretch of the sequence.
    m_Seed = m_Seed * 22695477u + 1u;
    return *this;
}

SoundClip SoundSynth::Build(std::string _Name, bool _Loop) const
{
    SoundClip clip;
    clip.m_Name = std::move(_Name);
    clip.m_SampleRate = m_SampleRate;
    clip.m_Loop = _Loop;
    clip.m_Samples.reserve(m_Mix.size());
    // Scaling by 32767 keeps 1 in range; 0.5 becomes 16383.
    for (const float value : m_Mix)
        clip.m_Samples.push_back(static_cast<std::int16_t>(std::clamp(value, -1.f, 1.f) * 32767.f));
    return clip;
}

} // namespace engine
