#pragma once

#include "engine/audio/SoundClip.h"

#include <map>
#include <set>
#include <string>

namespace engine
{

// The audio service: named sounds played once or looped, a master volume and a mute. The rules
// (unknown names ignored, mute silences everything, loops resume on unmute) live here; a backend only
// makes the noise.
class Audio
{
public:
    virtual ~Audio() = default;

    // Adds a clip, or replaces the one of the same name.
    void AddClip(const SoundClip& _Clip);
    bool HasClip(const std::string& _Name) const { return m_Clips.count(_Name) > 0; }

    // _Volume scales the master volume; _Pitch 1 plays the clip as made, 2 an octave up.
    void Play(const std::string& _Name, float _Volume = 1.f, float _Pitch = 1.f);
    // A loop keeps playing until stopped; starting a running loop only changes its volume.
    void StartLoop(const std::string& _Name, float _Volume = 1.f);
    void StopLoop(const std::string& _Name);
    // Asked for, whether or not it can be heard now (it is silent while muted).
    bool IsLoopWanted(const std::string& _Name) const { return m_Loops.count(_Name) > 0; }

    // Clamped to [0, 1].
    void SetVolume(float _Volume);
    float GetVolume() const { return m_Volume; }
    void SetMuted(bool _Muted);
    bool IsMuted() const { return m_Muted; }

protected:
    // For a backend that starts after sounds were added (a browser allows audio only after the first
    // touch): hands it every clip and the loops that should be sounding.
    void CatchUpBackend();

    virtual void OnClipAdded(const SoundClip& _Clip) = 0;
    virtual void OnPlay(const SoundClip& _Clip, float _Gain, float _Pitch) = 0;
    virtual void OnLoopStarted(const SoundClip& _Clip, float _Gain) = 0;
    virtual void OnLoopGain(const std::string& _Name, float _Gain) = 0;
    virtual void OnLoopStopped(const std::string& _Name) = 0;

private:
    bool IsAudible() const { return !m_Muted && m_Volume > 0.f; }
    void SilenceLoops();
    void ResumeLoops();

    std::map<std::string, SoundClip> m_Clips;
    std::map<std::string, float> m_Loops;  // wanted loops and their own volumes
    std::set<std::string> m_SoundingLoops; // the ones the backend is playing
    float m_Volume = 1.f;
    bool m_Muted = false;
};

} // namespace engine
