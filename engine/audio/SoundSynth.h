#pragma once

#include "engine/audio/SoundClip.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{

enum class Wave : int
{
    SINE = 0,
    SQUARE = 1,
    TRIANGLE = 2,
    SAW = 3,
    NOISE = 4
};

// One voice of a synthesised sound: a wave gliding from one frequency to another under an envelope
// that rises over m_Attack seconds and falls to silence at the end of the note.
struct SynthNote
{
    Wave m_Wave = Wave::SINE;
    float m_Start = 0.f; // seconds into the sound
    float m_Duration = 0.1f;
    float m_FreqFrom = 440.f;
    float m_FreqTo = 440.f;
    float m_Gain = 0.5f;
    float m_Attack = 0.005f;
    float m_Decay = 1.f; // exponent of the fall: 1 linear, higher dies faster
    float m_VibratoHz = 0.f;
    float m_VibratoDepth = 0.f; // fraction of the frequency
    float m_Smoothing = 0.f;    // noise only: 0 white, towards 1 duller
};

// Mixes notes into a clip. Deterministic: the same notes give the same samples.
class SoundSynth
{
public:
    SoundSynth(int _SampleRate, float _Duration);

    SoundSynth& Add(const SynthNote& _Note);
    // Clipped into 16 bits.
    SoundClip Build(std::string _Name, bool _Loop = false) const;

    const std::vector<float>& GetMix() const { return m_Mix; }

private:
    float Sample(Wave _Wave, float _Phase, float& _Noise, std::uint32_t& _Seed, float _Smoothing) const;

    int m_SampleRate;
    std::vector<float> m_Mix;
    std::uint32_t m_Seed = 0x1234567u;
};

} // namespace engine
