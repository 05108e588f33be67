#pragma once

#include "engine/audio/Audio.h"

#include <map>
#include <string>
#include <vector>

namespace platform
{

// The audio service through OpenAL (the desktop's library, or the browser's through Emscripten). With
// no audio device it stays silent and the game plays on.
class OpenALAudio : public engine::Audio
{
public:
    OpenALAudio() = default;
    ~OpenALAudio() override;
    OpenALAudio(const OpenALAudio&) = delete;
    OpenALAudio& operator=(const OpenALAudio&) = delete;

    // Opens the default device; false, with the reason in _Error, when there is none. Sounds added and
    // loops started before are taken over, so the web can open it on the first touch.
    bool Open(std::string* _Error = nullptr);
    bool IsOpen() const { return m_Context != nullptr; }

protected:
    void OnClipAdded(const engine::SoundClip& _Clip) override;
    void OnPlay(const engine::SoundClip& _Clip, float _Gain, float _Pitch) override;
    void OnLoopStarted(const engine::SoundClip& _Clip, float _Gain) override;
    void OnLoopGain(const std::string& _Name, float _Gain) override;
    void OnLoopStopped(const std::string& _Name) override;

private:
    // Simultaneous one-shot sounds; past that the oldest is cut.
    static constexpr int c_VoiceCount = 16;

    unsigned int Buffer(const engine::SoundClip& _Clip);
    unsigned int FreeVoice();
    void Close();

    void* m_Device = nullptr;  // ALCdevice, kept opaque so no AL header leaks out
    void* m_Context = nullptr; // ALCcontext
    std::map<std::string, unsigned int> m_Buffers;
    std::vector<unsigned int> m_Voices;
    std::size_t m_NextVoice = 0;
    std::map<std::string, unsigned int> m_LoopSources;
};

} // namespace platform
