/*
 * Checks the synthesiser that mixes notes into 16-bit clips, by measuring the samples it builds.
 * Tone makes a note and Peak measures the loudest sample in a span, so tests can compare spans
 * without knowing exact waveforms. Sample positions come from seconds times the sample rate.
 */
#include "engine/audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{

using engine::SoundSynth;
using engine::SynthNote;
using engine::Wave;

SynthNote Tone(Wave _Wave, float _Start, float _Duration, float _Gain)
{
    SynthNote note;
    note.m_Wave = _Wave;
    note.m_Start = _Start;
    note.m_Duration = _Duration;
    note.m_Gain = _Gain;
    return note;
}

// The span excludes _To and is cut at the clip's end; an empty one gives 0.
int Peak(const engine::SoundClip& _Clip, std::size_t _From, std::size_t _To)
{
    int peak = 0;
    for (std::size_t i = _From; i < _To && i < _Clip.m_Samples.size(); ++i)
        peak = std::max(peak, std::abs(static_cast<int>(_Clip.m_Samples[i])));
    return peak;
}

TEST(SoundSynthTest, TheClipHasTheAskedLengthRateAndLoopFlag)
{
    const engine::SoundClip clip = SoundSynth(10000, 0.5f).Build("A", true);
    EXPECT_EQ(clip.m_Name, "A");
    EXPECT_EQ(clip.m_SampleRate, 10000);
    EXPECT_EQ(clip.m_Samples.size(), 5000u);
    EXPECT_TRUE(clip.m_Loop);
    EXPECT_FLOAT_EQ(clip.GetDuration(), 0.5f);
}

TEST(SoundSynthTest, ANoteSoundsOnlyInItsOwnSpan)
{
    const engine::SoundClip clip =
        SoundSynth(10000, 1.f).Add(Tone(Wave::SQUARE, 0.25f, 0.5f, 0.5f)).Build("A");
    // At 10000 samples per second the note covers samples 2500 up to 7500, from 0.25 for 0.5
    // seconds.
    EXPECT_EQ(Peak(clip, 0, 2500), 0);
    EXPECT_GT(Peak(clip, 2500, 5000), 10000);
    EXPECT_EQ(Peak(clip, 7500, 10000), 0);
}

TEST(SoundSynthTest, ANoteRunningPastTheEndIsCutAndLoudMixesAreClipped)
{
    SoundSynth synth(10000, 0.1f);
    for (int i = 0; i < 4; ++i)
        synth.Add(Tone(Wave::SQUARE, 0.f, 5.f, 0.9f));
    const engine::SoundClip clip = synth.Build("A");
    EXPECT_EQ(clip.m_Samples.size(), 1000u);
    EXPECT_EQ(Peak(clip, 0, 1000), 32767);
}

TEST(SoundSynthTest, TheSameNotesGiveTheSameSamplesAndNoiseVaries)
{
    const auto make = []
    {
        return SoundSynth(8000, 0.2f)
            .Add(Tone(Wave::NOISE, 0.f, 0.2f, 0.5f))
            .Add(Tone(Wave::TRIANGLE, 0.f, 0.2f, 0.3f))
            .Build("A");
    };
    const engine::SoundClip first = make();
    EXPECT_EQ(first.m_Samples, make().m_Samples);
    // Counts the samples that are not zero, leaving out the first and last. The clip has 0.2 *
    // 8000 = 1600 samples.
    const auto distinct = std::count_if(first.m_Samples.begin() + 1, first.m_Samples.end() - 1,
                                        [](std::int16_t _Sample) { return _Sample != 0; });
    EXPECT_GT(distinct, 1000);
}

TEST(SoundSynthTest, TheEnvelopeFadesEachNoteToSilence)
{
    SynthNote note = Tone(Wave::SINE, 0.f, 0.5f, 0.8f);
    // A steady pitch leaves the envelope as the cause of the fall in peaks.
    note.m_FreqFrom = note.m_FreqTo = 200.f;
    const engine::SoundClip clip = SoundSynth(10000, 0.5f).Add(note).Build("A");
    EXPECT_GT(Peak(clip, 0, 1000), Peak(clip, 4000, 5000));
    EXPECT_LT(Peak(clip, 4900, 5000), 500);
}

} // namespace
