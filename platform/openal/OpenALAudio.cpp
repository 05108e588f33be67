/*
 * Plays the engine's clips through OpenAL. A clip's samples go into one buffer kept under the
 * clip's name; one-shots share a fixed pool of sources, while a running loop has a source of its
 * own. Open sets up the device, the context and the pool, then calls CatchUpBackend for what came
 * earlier; until then the hooks do nothing. A clip needs its buffer from OnClipAdded before OnPlay
 * or OnLoopStarted can use it.
 */
#include "platform/openal/OpenALAudio.h"

#include <AL/al.h>
#include <AL/alc.h>

namespace platform
{

namespace
{
ALCdevice* AsDevice(void* _Device)
{
    return static_cast<ALCdevice*>(_Device);
}
ALCcontext* AsContext(void* _Context)
{
    return static_cast<ALCcontext*>(_Context);
}
} // namespace

OpenALAudio::~OpenALAudio()
{
    Close();
}

bool OpenALAudio::Open(std::string* _Error)
{
    if (IsOpen())
        return true;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device)
    {
        if (_Error)
            *_Error = "no audio device could be opened; the game plays without sound";
        return false;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // A context may exist here and still fail to become current, so the cleanup tests for it and
    // destroys it before closing the device.
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE)
    {
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        if (_Error)
            *_Error = "the audio device refused a context; the game plays without sound";
        return false;
    }
    m_Device = device;
    m_Context = context;
    m_Voices.assign(c_VoiceCount, 0);
    alGenSources(c_VoiceCount, m_Voices.data());
    // Without a pool OnPlay drops its sounds, but Open still succeeds: loops make their own
    // sources and do not need it.
    if (alGetError() != AL_NO_ERROR)
        m_Voices.clear();
    // Must follow the assignment of m_Context, because the hooks test IsOpen and would return
    // early while it is null.
    CatchUpBackend();
    return true;
}

void OpenALAudio::Close()
{
    if (!IsOpen())
        return;
    for (auto& [name, source] : m_LoopSources)
    {
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    m_LoopSources.clear();
    if (!m_Voices.empty())
    {
        for (const ALuint voice : m_Voices)
            alSourceStop(voice);
        alDeleteSources(static_cast<ALsizei>(m_Voices.size()), m_Voices.data());
    }
    m_Voices.clear();
    // Buffers go after the sources, since OpenAL refuses to delete a buffer that is still attached
    // to one.
    for (auto& [name, buffer] : m_Buffers)
        alDeleteBuffers(1, &buffer);
    m_Buffers.clear();
    // The context must stop being current before it is destroyed, and the device can close only
    // once its context is gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(AsContext(m_Context));
    alcCloseDevice(AsDevice(m_Device));
    m_Context = nullptr;
    m_Device = nullptr;
}

// Returns 0 for a clip without a buffer; OpenAL never gives that name to a generated one.
unsigned int OpenALAudio::Buffer(const engine::SoundClip& _Clip)
{
    const auto found = m_Buffers.find(_Clip.m_Name);
    return found == m_Buffers.end() ? 0u : found->second;
}

void OpenALAudio::OnClipAdded(const engine::SoundClip& _Clip)
{
    if (!IsOpen() || _Clip.m_Samples.empty())
        return;
    ALuint buffer = Buffer(_Clip);
    if (buffer == 0)
    {
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR)
            return;
        m_Buffers[_Clip.m_Name] = buffer;
    }
    // The size is in bytes, not samples: 1000 samples of 16 bits make 2000.
    alBufferData(buffer, AL_FORMAT_MONO16, _Clip.m_Samples.data(),
                 static_cast<ALsizei>(_Clip.m_Samples.size() * sizeof(_Clip.m_Samples[0])),
                 _Clip.m_SampleRate);
}

// Needs a non-empty pool, which OnPlay checks before calling; the index and the modulo below rely
// on it.
unsigned int OpenALAudio::FreeVoice()
{
    for (const ALuint voice : m_Voices)
    {
        // Preset so that a failed query, which leaves the variable alone, counts the voice as
        // free.
        ALint state = AL_STOPPED;
        alGetSourcei(voice, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING)
            return voice;
    }
    // With every voice playing, the pool is cut in turn: m_NextVoice goes from 0 to 15 and then
    // back to 0.
    const ALuint oldest = m_Voices[m_NextVoice];
    m_NextVoice = (m_NextVoice + 1) % m_Voices.size();
    // Stopped first, because a playing source does not accept the new buffer that OnPlay attaches.
    alSourceStop(oldest);
    return oldest;
}

void OpenALAudio::OnPlay(const engine::SoundClip& _Clip, float _Gain, float _Pitch)
{
    const ALuint buffer = Buffer(_Clip);
    if (!IsOpen() || m_Voices.empty() || buffer == 0)
        return;
    const ALuint voice = FreeVoice();
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(voice, AL_LOOPING, AL_FALSE);
    alSourcef(voice, AL_GAIN, _Gain);
    alSourcef(voice, AL_PITCH, _Pitch);
    alSourcePlay(voice);
}

void OpenALAudio::OnLoopStarted(const engine::SoundClip& _Clip, float _Gain)
{
    const ALuint buffer = Buffer(_Clip);
    // One loop per clip name: starting one that already runs changes nothing, not even its gain.
    if (!IsOpen() || buffer == 0 || m_LoopSources.count(_Clip.m_Name))
        return;
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR)
        return;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, AL_TRUE);
    alSourcef(source, AL_GAIN, _Gain);
    alSourcePlay(source);
    m_LoopSources[_Clip.m_Name] = source;
}

void OpenALAudio::OnLoopGain(const std::string& _Name, float _Gain)
{
    if (const auto found = m_LoopSources.find(_Name); found != m_LoopSources.end())
        alSourcef(found->second, AL_GAIN, _Gain);
}

void OpenALAudio::OnLoopStopped(const std::string& _Name)
{
    const auto found = m_LoopSources.find(_Name);
    if (found == m_LoopSources.end())
        return;
    alSourceStop(found->second);
    // The id is read from the map entry itself, so the entry is erased only afterwards.
    alDeleteSources(1, &found->second);
    m_LoopSources.erase(found);
}

} // namespace platform
