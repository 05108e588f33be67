/*
 * Keeps the wanted loops apart from those the backend is playing and turns calls into On... events
 * for it. m_SoundingLoops is a subset of m_Loops and is empty while muted or at zero volume, so
 * crossing that border in SetVolume or SetMuted stops or restarts the loops. Gains handed to the
 * backend are already multiplied by the master volume.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

namespace engine
{

void Audio::AddClip(const SoundClip& _Clip)
{
    m_Clips[_Clip.m_Name] = _Clip;
    OnClipAdded(_Clip);
}

// A one-shot asked for while inaudible is dropped, not postponed. A _Volume above 1 counts as 1,
// so master 0.5 with 3 gives gain 0.5.
void Audio::Play(const std::string& _Name, float _Volume, float _Pitch)
{
    const auto clip = m_Clips.find(_Name);
    if (clip == m_Clips.end() || !IsAudible() || _Volume <= 0.f || _Pitch <= 0.f)
        return;
    OnPlay(clip->second, m_Volume * std::min(_Volume, 1.f), _Pitch);
}

void Audio::StartLoop(const std::string& _Name, float _Volume)
{
    const auto clip = m_Clips.find(_Name);
    if (clip == m_Clips.end())
        return;
    const float volume = std::clamp(_Volume, 0.f, 1.f);
    // Stored before the audibility test, so a loop asked for while muted starts on unmute.
    m_Loops[_Name] = volume;
    if (!IsAudible())
        return;
    if (m_SoundingLoops.count(_Name))
        OnLoopGain(_Name, m_Volume * volume);
    else
    {
        m_SoundingLoops.insert(_Name);
        OnLoopStarted(clip->second, m_Volume * volume);
    }
}

void Audio::StopLoop(const std::string& _Name)
{
    m_Loops.erase(_Name);
    if (m_SoundingLoops.erase(_Name) > 0)
        OnLoopStopped(_Name);
}

void Audio::SetVolume(float _Volume)
{
    // Read before m_Volume changes; afterwards the silent-to-audible step could not be told from a
    // plain change of gain.
    const bool wasAudible = IsAudible();
    m_Volume = std::clamp(_Volume, 0.f, 1.f);
    if (!IsAudible())
        SilenceLoops();
    else if (!wasAudible)
        ResumeLoops();
    else
        for (const std::string& name : m_SoundingLoops)
            OnLoopGain(name, m_Volume * m_Loops[name]);
}

void Audio::SetMuted(bool _Muted)
{
    if (_Muted == m_Muted)
        return;
    const bool wasAudible = IsAudible();
    m_Muted = _Muted;
    if (!IsAudible())
        SilenceLoops();
    else if (!wasAudible)
        ResumeLoops();
}

void Audio::CatchUpBackend()
{
    for (const auto& [name, clip] : m_Clips)
        OnClipAdded(clip);
    // at() finds the clip because StartLoop refuses names without one.
    for (const std::string& name : m_SoundingLoops)
        OnLoopStarted(m_Clips.at(name), m_Volume * m_Loops[name]);
}

void Audio::SilenceLoops()
{
    for (const std::string& name : m_SoundingLoops)
        OnLoopStopped(name);
    m_SoundingLoops.clear();
}

void Audio::ResumeLoops()
{
    for (const auto& [name, volume] : m_Loops)
    {
        m_SoundingLoops.insert(name);
        OnLoopStarted(m_Clips.at(name), m_Volume * volume);
    }
}

} // namespace engine
