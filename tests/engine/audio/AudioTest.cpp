/*
 * Checks the bookkeeping of an audio backend that records sounds: which one-shots were played and
 * at what gain, and which loops are wanted or sounding. A loop stays wanted from StartLoop until
 * StopLoop, while mute and zero volume change just whether it sounds. The fixture registers one
 * plain clip and one looping clip before each test.
 */
#include "engine/audio/SilentAudio.h"
#include "engine/audio/SoundSynth.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using testing::ElementsAre;
using testing::IsEmpty;

engine::SoundClip Clip(const char* _Name, bool _Loop = false)
{
    // The note lasts as long as the clip, 0.05 seconds.
    engine::SynthNote note;
    note.m_Duration = 0.05f;
    return engine::SoundSynth(8000, 0.05f).Add(note).Build(_Name, _Loop);
}

class AudioTest : public testing::Test
{
protected:
    AudioTest()
    {
        m_Audio.AddClip(Clip("Beep"));
        m_Audio.AddClip(Clip("Hum", true));
    }

    engine::SilentAudio m_Audio;
};

TEST_F(AudioTest, PlaysKnownSoundsInOrderAndIgnoresUnknownNames)
{
    m_Audio.Play("Beep");
    m_Audio.Play("Nope");
    m_Audio.Play("Beep", 0.5f, 1.5f);
    ASSERT_THAT(m_Audio.GetPlayedNames(), ElementsAre("Beep", "Beep"));
    // Index 1 is the third call, since "Nope" left no entry.
    EXPECT_FLOAT_EQ(m_Audio.GetPlayed()[1].m_Gain, 0.5f);
    EXPECT_FLOAT_EQ(m_Audio.GetPlayed()[1].m_Pitch, 1.5f);
    m_Audio.StartLoop("Nope");
    EXPECT_FALSE(m_Audio.IsLoopWanted("Nope"));
}

TEST_F(AudioTest, TheMasterVolumeScalesEverySoundAndIsClamped)
{
    m_Audio.SetVolume(0.5f);
    m_Audio.Play("Beep", 0.5f);
    m_Audio.Play("Beep", 3.f); // a sound cannot be louder than the master volume
    ASSERT_EQ(m_Audio.GetPlayed().size(), 2u);
    // The gain is clamped before the master volume scales it: 0.5 * 0.5 = 0.25, while 3 becomes 1
    // and then 0.5. Clamping afterwards would give 1.
    EXPECT_FLOAT_EQ(m_Audio.GetPlayed()[0].m_Gain, 0.25f);
    EXPECT_FLOAT_EQ(m_Audio.GetPlayed()[1].m_Gain, 0.5f);
    m_Audio.SetVolume(7.f);
    EXPECT_FLOAT_EQ(m_Audio.GetVolume(), 1.f);
    m_Audio.SetVolume(-1.f);
    EXPECT_FLOAT_EQ(m_Audio.GetVolume(), 0.f);
}

TEST_F(AudioTest, MuteSilencesOneShotsAndLoopsAndUnmuteResumesTheWantedLoops)
{
    m_Audio.StartLoop("Hum");
    EXPECT_TRUE(m_Audio.IsLoopSounding("Hum"));
    m_Audio.SetMuted(true);
    m_Audio.Play("Beep");
    EXPECT_THAT(m_Audio.GetPlayed(), IsEmpty());
    EXPECT_FALSE(m_Audio.IsLoopSounding("Hum"));
    EXPECT_TRUE(m_Audio.IsLoopWanted("Hum")) << "still asked for, only silent";

    m_Audio.SetMuted(false);
    EXPECT_TRUE(m_Audio.IsLoopSounding("Hum"));
    // The "Beep" played while muted was dropped, not queued, so just this one is listed.
    m_Audio.Play("Beep");
    EXPECT_THAT(m_Audio.GetPlayedNames(), ElementsAre("Beep"));
}

TEST_F(AudioTest, ALoopStartedWhileMutedWaitsAndAStoppedOneDoesNotComeBack)
{
    m_Audio.SetMuted(true);
    m_Audio.StartLoop("Hum");
    EXPECT_FALSE(m_Audio.IsLoopSounding("Hum"));
    m_Audio.SetMuted(false);
    EXPECT_TRUE(m_Audio.IsLoopSounding("Hum"));

    m_Audio.StopLoop("Hum");
    // The loop is no longer wanted, so a round of mute and unmute has nothing to resume.
    m_Audio.SetMuted(true);
    m_Audio.SetMuted(false);
    EXPECT_FALSE(m_Audio.IsLoopSounding("Hum"));
}

TEST_F(AudioTest, ZeroVolumeActsAsMuteForLoops)
{
    m_Audio.StartLoop("Hum");
    m_Audio.SetVolume(0.f);
    m_Audio.Play("Beep");
    EXPECT_FALSE(m_Audio.IsLoopSounding("Hum"));
    EXPECT_THAT(m_Audio.GetPlayed(), IsEmpty());
    m_Audio.SetVolume(0.4f);
    EXPECT_TRUE(m_Audio.IsLoopSounding("Hum"));
}

} // namespace
