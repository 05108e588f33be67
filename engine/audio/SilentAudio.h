#pragma once

#include "engine/audio/Audio.h"

#include <set>
#include <string>
#include <vector>

namespace engine
{

// Makes no noise and remembers what would have been heard: the headless runner and the tests.
class SilentAudio : public Audio
{
public:
    struct Played
    {
        std::string m_Name;
        float m_Gain; // master volume times the sound's own
        float m_Pitch;
    };

    const std::vector<Played>& GetPlayed() const { return m_Played; }
    // The names alone, in order.
    std::vector<std::string> GetPlayedNames() const;
    void ClearPlayed() { m_Played.clear(); }
    // Heard now: wanted, and neither muted nor at zero volume.
    bool IsLoopSounding(const std::string& _Name) const { return m_Sounding.count(_Name) > 0; }

protected:
    void OnClipAdded(const SoundClip&) override {}
    void OnPlay(const SoundClip& _Clip, float _Gain, float _Pitch) override;
    void OnLoopStarted(const SoundClip& _Clip, float) override { m_Sounding.insert(_Clip.m_Name); }
    void OnLoopGain(const std::string&, float) override {}
    void OnLoopStopped(const std::string& _Name) override { m_Sounding.erase(_Name); }

private:
    std::vector<Played> m_Played;
    std::set<std::string> m_Sounding;
};

} // namespace engine
