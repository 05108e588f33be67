/*
 * Checks that SetColor gives a particle system one plain start colour, whichever of the four
 * colour modes it was in before. Each run sets up a playing system, recolours it once, then
 * compares the mode, the colour, the playback settings and the play state with what went in.
 */
#include "game/fx/ExtensionMethodsParticle.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/math/MathTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using engine::Color;
using engine::ParticleSystem;
using engine::StartColorMode;

class SetColorFromMode : public testing::TestWithParam<StartColorMode>
{
};

TEST_P(SetColorFromMode, LeavesOnePlainColourAndEveryOtherSetting)
{
    ParticleSystem system;
    system.m_Duration = 2.5f;
    system.m_BurstCount = 7;
    system.m_StartSpeed = 4.f;
    system.m_StartSize = 0.5f;
    system.m_StartLifetime = 1.5f;
    system.m_PlayOnAwake = true;
    system.m_StartColorMode = GetParam();
    system.m_StartColor = Color(0.f, 0.f, 1.f, 1.f);
    system.m_StartColorMin = Color(0.f, 1.f, 0.f, 1.f);
    system.m_StartColorMax = Color(1.f, 1.f, 0.f, 0.5f);
    // Playing before the recolouring lets the checks at the end tell a system left running from
    // one that was stopped or started again.
    system.Play();

    // The alpha of 0.75 differs from the blue's 1, so keeping the old alpha would fail too.
    const Color red(1.f, 0.f, 0.f, 0.75f);
    ExtensionMethodsParticle::SetColor(system, red);

    EXPECT_EQ(system.m_StartColorMode, StartColorMode::COLOR);
    EXPECT_EQ(system.m_StartColor, red);
    EXPECT_EQ(system.m_Duration, 2.5f);
    EXPECT_EQ(system.m_BurstCount, 7);
    EXPECT_EQ(system.m_StartSpeed, 4.f);
    EXPECT_EQ(system.m_StartSize, 0.5f);
    EXPECT_EQ(system.m_StartLifetime, 1.5f);
    EXPECT_TRUE(system.m_PlayOnAwake);
    // A playing effect goes on playing, without a new burst.
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_EQ(system.GetPlayCount(), 1);
}

std::string ModeName(const testing::TestParamInfo<StartColorMode>& _Info)
{
    // Indexed by the enum's integer value, so the order must match the enum and a new mode needs
    // its own entry here.
    const char* const names[] = {"Color", "Gradient", "TwoColors", "RandomInGradient"};
    return names[static_cast<int>(_Info.param)];
}

INSTANTIATE_TEST_SUITE_P(ExtensionMethodsParticle, SetColorFromMode,
                         testing::Values(StartColorMode::COLOR, StartColorMode::GRADIENT,
                                         StartColorMode::TWO_COLORS, StartColorMode::RANDOM_IN_GRADIENT),
                         ModeName);

} // namespace
