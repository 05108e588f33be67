/*
 * Builds the game's sound clips in code, with no recorded files. Each builder layers tones and
 * noise, given by start, length, frequency and gain, in a SoundSynth of fixed duration and turns
 * it into a named clip. Make gathers the results and AddTo hands them to the audio. Times are in
 * seconds, and the notes are laid out to end within their clip.
 */
#include "game/audio/GameSounds.h"

#include "engine/audio/Audio.h"
#include "engine/audio/SoundSynth.h"

#include <cmath>

namespace
{
using engine::SoundSynth;
using engine::SynthNote;
using engine::Wave;

constexpr int c_Rate = GameSounds::c_SampleRate;

// The tone goes from _From to _To; equal values hold it steady. Attack, smoothing and vibrato keep
// the defaults of SynthNote unless a builder sets them on the result.
SynthNote Note(Wave _Wave, float _Start, float _Duration, float _From, float _To, float _Gain,
               float _Decay = 1.f)
{
    SynthNote note;
    note.m_Wave = _Wave;
    note.m_Start = _Start;
    note.m_Duration = _Duration;
    note.m_FreqFrom = _From;
    note.m_FreqTo = _To;
    note.m_Gain = _Gain;
    note.m_Decay = _Decay;
    return note;
}

// Noise has no pitch, so both frequencies are passed as 0 and _Smoothing shapes the sound instead.
SynthNote Noise(float _Start, float _Duration, float _Gain, float _Smoothing, float _Decay = 1.f)
{
    SynthNote note = Note(Wave::NOISE, _Start, _Duration, 0.f, 0.f, _Gain, _Decay);
    note.m_Smoothing = _Smoothing;
    return note;
}

// Equal temperament from A4; _Semitones may be negative.
float Pitch(int _Semitones)
{
    // 12 gives 880 Hz, -12 gives 220 Hz and -9 about 261.6 Hz, which is middle C.
    return 440.f * std::pow(2.f, static_cast<float>(_Semitones) / 12.f);
}

engine::SoundClip Tap()
{
    return SoundSynth(c_Rate, 0.06f)
        .Add(Note(Wave::SINE, 0.f, 0.05f, 1400.f, 1000.f, 0.5f, 3.f))
        .Build("Tap");
}

engine::SoundClip PickUp()
{
    return SoundSynth(c_Rate, 0.12f)
        .Add(Note(Wave::TRIANGLE, 0.f, 0.11f, 320.f, 640.f, 0.5f, 1.5f))
        .Build("PickUp");
}

engine::SoundClip PutDown()
{
    return SoundSynth(c_Rate, 0.14f)
        .Add(Note(Wave::TRIANGLE, 0.f, 0.12f, 420.f, 180.f, 0.5f, 2.f))
        .Add(Noise(0.f, 0.06f, 0.3f, 0.8f, 3.f))
        .Build("PutDown");
}

engine::SoundClip Belt()
{
    SynthNote rumble = Note(Wave::SAW, 0.f, 1.f, 55.f, 55.f, 0.25f, 0.6f);
    rumble.m_Attack = 0.1f;
    SynthNote rattle = Noise(0.f, 1.f, 0.12f, 0.9f, 0.6f);
    rattle.m_Attack = 0.1f;
    return SoundSynth(c_Rate, 1.f).Add(rumble).Add(rattle).Build("Belt");
}

// Whole cycles in one second, so that the loop has no seam.
engine::SoundClip ScannerHum()
{
    SynthNote low = Note(Wave::SINE, 0.f, 1.f, 110.f, 110.f, 0.25f, 0.f);
    // A fade-in would be heard as a dip at every repeat of the loop, so the attack is set to 0 on
    // both tones.
    low.m_Attack = 0.f;
    SynthNote high = Note(Wave::SINE, 0.f, 1.f, 220.f, 220.f, 0.1f, 0.f);
    high.m_Attack = 0.f;
    return SoundSynth(c_Rate, 1.f).Add(low).Add(high).Build("ScannerHum", true);
}

engine::SoundClip ScannerBeep()
{
    // Two beeps, from 0 to 0.1 and from 0.15 to 0.27, with a short silence between them.
    return SoundSynth(c_Rate, 0.3f)
        .Add(Note(Wave::SQUARE, 0.f, 0.1f, 1760.f, 1760.f, 0.25f, 0.3f))
        .Add(Note(Wave::SQUARE, 0.15f, 0.12f, 1760.f, 1760.f, 0.25f, 0.3f))
        .Build("ScannerBeep");
}

engine::SoundClip GaugeTick()
{
    return SoundSynth(c_Rate, 0.03f)
        .Add(Note(Wave::SQUARE, 0.f, 0.015f, 3000.f, 3000.f, 0.2f, 4.f))
        .Add(Noise(0.f, 0.01f, 0.2f, 0.f, 4.f))
        .Build("GaugeTick");
}

engine::SoundClip Sniff()
{
    SoundSynth synth(c_Rate, 0.45f);
    for (int i = 0; i < 3; ++i)
    {
        // The puffs start at 0, 0.15 and 0.3; the last ends at 0.39, within the 0.45 of the clip.
        SynthNote puff = Noise(0.15f * static_cast<float>(i), 0.09f, 0.35f, 0.6f, 1.5f);
        puff.m_Attack = 0.03f;
        synth.Add(puff);
    }
    return synth.Build("Sniff");
}

engine::SoundClip Bark()
{
    SoundSynth synth(c_Rate, 0.45f);
    // The second bark starts at 0.22, after the first has ended at 0.14, and is over at 0.36.
    for (const float start : {0.f, 0.22f})
    {
        synth.Add(Note(Wave::SQUARE, start, 0.14f, 420.f, 230.f, 0.3f, 1.5f));
        synth.Add(Noise(start, 0.1f, 0.25f, 0.4f, 2.f));
    }
    return synth.Build("Bark");
}

// Pitched up by the caller along a stream.
engine::SoundClip Coin()
{
    // The second note starts exactly where the first ends, and ends with the clip at 0.12.
    return SoundSynth(c_Rate, 0.12f)
        .Add(Note(Wave::SQUARE, 0.f, 0.04f, 1319.f, 1319.f, 0.18f, 0.5f))
        .Add(Note(Wave::SQUARE, 0.04f, 0.08f, 1976.f, 1976.f, 0.18f, 1.5f))
        .Build("Coin");
}

engine::SoundClip Right()
{
    SoundSynth synth(c_Rate, 0.8f);
    const int notes[] = {3, 7, 10}; // C, E, G an octave above middle
    // Each note starts 0.09 later and is as much shorter, so all three end together at 0.6. The
    // added 12 lifts them one more octave: the first is 15 semitones above A4, about 1047 Hz.
    for (int i = 0; i < 3; ++i)
        synth.Add(Note(Wave::SINE, 0.09f * static_cast<float>(i), 0.6f - 0.09f * static_cast<float>(i),
                       Pitch(notes[i] + 12), Pitch(notes[i] + 12), 0.3f, 2.f));
    return synth.Build("Right");
}

engine::SoundClip Mistake()
{
    // The two tones stay 5 Hz apart at both ends of their fall, which makes them beat roughly
    // against each other.
    return SoundSynth(c_Rate, 0.5f)
        .Add(Note(Wave::SQUARE, 0.f, 0.45f, 150.f, 130.f, 0.25f, 0.4f))
        .Add(Note(Wave::SAW, 0.f, 0.45f, 155.f, 135.f, 0.2f, 0.4f))
        .Build("Mistake");
}

engine::SoundClip Whistle()
{
    SynthNote tone = Note(Wave::SINE, 0.f, 0.55f, 2600.f, 2500.f, 0.3f, 0.3f);
    tone.m_VibratoHz = 28.f;
    tone.m_VibratoDepth = 0.04f;
    tone.m_Attack = 0.02f;
    return SoundSynth(c_Rate, 0.6f).Add(tone).Add(Noise(0.f, 0.55f, 0.06f, 0.f, 0.3f)).Build("Whistle");
}

engine::SoundClip Fanfare()
{
    SoundSynth synth(c_Rate, 1.1f);
    const int notes[] = {-9, -5, -2, 3}; // C, E, G, C
    for (int i = 0; i < 4; ++i)
    {
        // Starts are 0, 0.13, 0.26 and 0.39. The first three notes last 0.12 and leave a gap of
        // 0.01; the last is held for 0.6 and ends at 0.99, within the 1.1 of the clip.
        const float start = 0.13f * static_cast<float>(i);
        const float length = i == 3 ? 0.6f : 0.12f;
        synth.Add(
            Note(Wave::TRIANGLE, start, length, Pitch(notes[i] + 12), Pitch(notes[i] + 12), 0.35f, 0.8f));
        // A quiet square wave doubles each note one octave below the triangle.
        synth.Add(Note(Wave::SQUARE, start, length, Pitch(notes[i]), Pitch(notes[i]), 0.08f, 0.8f));
    }
    return synth.Build("Fanfare");
}

engine::SoundClip Swoosh()
{
    SynthNote air = Noise(0.f, 0.6f, 0.5f, 0.85f, 1.2f);
    air.m_Attack = 0.25f;
    return SoundSynth(c_Rate, 0.6f).Add(air).Build("Swoosh");
}

engine::SoundClip Purchase()
{
    // The second, higher note follows the first without a gap and ends at 0.28.
    return SoundSynth(c_Rate, 0.3f)
        .Add(Note(Wave::SQUARE, 0.f, 0.08f, 988.f, 988.f, 0.2f, 0.5f))
        .Add(Note(Wave::SQUARE, 0.08f, 0.2f, 1319.f, 1319.f, 0.2f, 1.5f))
        .Build("Purchase");
}

engine::SoundClip TutoStep()
{
    return SoundSynth(c_Rate, 0.35f)
        .Add(Note(Wave::SINE, 0.f, 0.3f, 1568.f, 1568.f, 0.3f, 2.5f))
        .Build("TutoStep");
}

// Eight bars of two seconds: a soft arpeggio over C, A minor, F and G; every note ends inside its slot,
// so the loop has no seam.
engine::SoundClip Music()
{
    constexpr float c_Step = 0.25f;
    const int chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};
    SoundSynth synth(c_Rate, 16.f);
    for (int bar = 0; bar < 8; ++bar)
    {
        // The four chords are played twice over the eight bars.
        const int* chord = chords[bar % 4];
        for (int step = 0; step < 8; ++step)
        {
            const float start = static_cast<float>(bar * 8 + step) * c_Step;
            // The three chord notes repeat in turn, and the last two steps of a bar go an octave
            // up: step 6 plays chord[0] + 12 and step 7 chord[1] + 12.
            const int note = chord[step % 3] + (step >= 6 ? 12 : 0);
            // A note sounds for 0.225 of its 0.25 slot. The last one starts at 15.75 and ends at
            // 15.975, before the loop point at 16.
            synth.Add(Note(Wave::TRIANGLE, start, c_Step * 0.9f, Pitch(note), Pitch(note), 0.12f, 1.5f));
        }
        // One bass note per bar, an octave below the chord's first note. It lasts 1.9 of the bar's
        // 2 seconds, so the last ends at 15.9.
        SynthNote bass = Note(Wave::SINE, static_cast<float>(bar) * 2.f, 1.9f, Pitch(chord[0] - 12),
                              Pitch(chord[0] - 12), 0.15f, 0.7f);
        bass.m_Attack = 0.05f;
        synth.Add(bass);
    }
    return synth.Build("Music", true);
}
} // namespace

// A new builder must be listed here, or its clip never reaches the audio. Every call synthesises
// all the clips again.
std::vector<engine::SoundClip> GameSounds::Make()
{
    return {Tap(),       PickUp(),  PutDown(), Belt(),     ScannerHum(), ScannerBeep(),
            GaugeTick(), Sniff(),   Bark(),    Coin(),     Right(),      Mistake(),
            Whistle(),   Fanfare(), Swoosh(),  Purchase(), TutoStep(),   Music()};
}

void GameSounds::AddTo(engine::Audio& _Audio)
{
    for (const engine::SoundClip& clip : Make())
        _Audio.AddClip(clip);
}
