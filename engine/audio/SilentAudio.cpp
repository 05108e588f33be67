/*
 * Records the sounds that passed the rules of Audio::Play, so a muted or unknown sound leaves no
 * entry in the list.
 */
#include "engine/audio/SilentAudio.h"

namespace engine
{

std::vector<std::string> SilentAudio::GetPlayedNames() const
{
    std::vector<std::string> names;
    names.reserve(m_Played.size());
    for (const Played& played : m_Played)
        names.push_back(played.m_Name);
    return names;
}

void SilentAudio::OnPlay(const SoundClip& _Clip, float _Gain, float _Pitch)
{
    m_Played.push_back({_Clip.m_Name, _Gain, _Pitch});
}

} // namespace engine
