#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{

// One sound as mono 16-bit samples, ready for any backend.
struct SoundClip
{
    std::string m_Name;
    int m_SampleRate = 22050;
    std::vector<std::int16_t> m_Samples;
    bool m_Loop = false;

    float GetDuration() const
    {
        return m_SampleRate > 0 ? static_cast<float>(m_Samples.size()) / static_cast<float>(m_SampleRate)
                                : 0.f;
    }
};

} // namespace engine
