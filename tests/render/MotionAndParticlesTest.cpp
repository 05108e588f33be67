/*
 * Checks the poses computed for named motions and the particles spawned by bursts. A pose is asked
 * for directly by figure, motion name and time, so the tests sample whichever instants they need
 * without stepping anything. Bursts keep state between calls: Play on a component requests one,
 * and the next Update spawns its particles, which later updates age and remove.
 */
#include "render/ParticleBursts.h"
#include "render/ProceduralMotion.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

namespace
{
using render::Pose;
using render::ProceduralMotion;

TEST(ProceduralMotion, WalksBobAboveTheFloorAndIdlesStayInPlace)
{
    float highest = 0.f;
    // Samples one second at 60 steps, from 0 to 59/60. The floor bound must hold at every sample,
    // while the highest point proves that the walk bobs at all.
    for (int i = 0; i < 60; ++i)
    {
        const float t = static_cast<float>(i) / 60.f;
        const Pose walk = ProceduralMotion::Evaluate("Passenger", "Walk", t, 0.f);
        EXPECT_GE(walk.m_Offset.y, 0.f);
        highest = std::max(highest, walk.m_Offset.y);
        const Pose idle = ProceduralMotion::Evaluate("Passenger", "Idle_LookAround", t, 0.f);
        EXPECT_FLOAT_EQ(idle.m_Offset.y, 0.f);
        EXPECT_NEAR(idle.m_Scale.y, 1.f, 0.03f);
    }
    EXPECT_GT(highest, 0.03f);
}

TEST(ProceduralMotion, PulseBeatsUntilStopped)
{
    float largest = 1.f;
    for (int i = 0; i < 36; ++i)
    {
        const Pose pulse = ProceduralMotion::Evaluate("Station", "Pulse", static_cast<float>(i) / 60.f, 0.f);
        EXPECT_GE(pulse.m_Scale.x, 1.f);
        largest = std::max(largest, pulse.m_Scale.x);
    }
    EXPECT_GT(largest, 1.05f);
    // 0.3 s falls inside the span sampled above (0 to 35/60 s), so the rest pose comes from the
    // motion name and not from the time.
    const Pose stopped = ProceduralMotion::Evaluate("Station", "Stop", 0.3f, 0.f);
    EXPECT_EQ(stopped.m_Scale, engine::Vec3(1.f));
    EXPECT_EQ(stopped.m_Offset, engine::Vec3(0.f));
}

TEST(ProceduralMotion, AngryFiguresAndAlertDogsMove)
{
    const Pose angry = ProceduralMotion::Evaluate("Passenger", "Angry", 0.05f, 0.f);
    EXPECT_NE(angry.m_Euler.y, 0.f);
    const Pose alert = ProceduralMotion::Evaluate("Dog", "Alert", 0.1f, 0.f);
    EXPECT_GT(alert.m_Offset.y, 0.f);
    // The alert calms down after a while.
    EXPECT_FLOAT_EQ(ProceduralMotion::Evaluate("Dog", "Alert", 5.f, 0.f).m_Offset.y, 0.f);
}

TEST(ParticleBursts, BurstsOncePerPlayAndTheParticlesDie)
{
    engine::Scene scene;
    engine::Entity& entity = scene.CreateEntity("Sparks");
    // Away from the origin, so the position check below shows that particles start at their
    // entity.
    entity.SetLocalPosition(engine::Vec3(2.f, 1.f, 3.f));
    auto& system = entity.AddComponent<engine::ParticleSystem>();
    system.m_BurstCount = 12;
    system.m_StartLifetime = 0.5f;
    render::ParticleBursts bursts;

    bursts.Update(scene, 0.f);
    EXPECT_TRUE(bursts.GetParticles().empty());
    system.Play();
    // A zero time step spawns the burst without ageing it, which lets the start position be
    // compared exactly.
    bursts.Update(scene, 0.f);
    ASSERT_EQ(bursts.GetParticles().size(), 12u);
    EXPECT_EQ(bursts.GetParticles()[0].m_Position, engine::Vec3(2.f, 1.f, 3.f));
    // At 0.1 s of a 0.5 s lifetime all 12 are still alive, already drawn smaller than their start
    // size, and the single Play has not burst again.
    bursts.Update(scene, 0.1f);
    EXPECT_EQ(bursts.GetParticles().size(), 12u);
    for (const auto& particle : bursts.GetParticles())
        EXPECT_LT(render::ParticleBursts::DrawnSize(particle), system.m_StartSize);
    // Brings the age to 1.1 s, past the 0.5 s lifetime.
    bursts.Update(scene, 1.f);
    EXPECT_TRUE(bursts.GetParticles().empty());
    system.Play();
    bursts.Update(scene, 0.f);
    EXPECT_EQ(bursts.GetParticles().size(), 12u);
}

TEST(ParticleBursts, TwoColourModePicksOnlyThoseColours)
{
    engine::Scene scene;
    auto& system = scene.CreateEntity("Confetti").AddComponent<engine::ParticleSystem>();
    system.m_BurstCount = 40;
    system.m_StartColorMode = engine::StartColorMode::TWO_COLORS;
    system.m_StartColorMin = engine::Color(1.f, 0.85f, 0.2f, 1.f);
    system.m_StartColorMax = engine::Color(1.f, 1.f, 1.f, 1.f);
    render::ParticleBursts bursts;
    system.Play();
    bursts.Update(scene, 0.f);
    int gold = 0;
    for (const auto& particle : bursts.GetParticles())
    {
        // Exact comparison: a blend of the two colours would match neither and fail.
        const bool isGold = particle.m_Color == system.m_StartColorMin;
        EXPECT_TRUE(isGold || particle.m_Color == system.m_StartColorMax);
        gold += isGold ? 1 : 0;
    }
    // Together these bounds require at least one particle of each colour among the 40; a picker
    // stuck on one colour would give 0 or 40.
    EXPECT_GT(gold, 0);
    EXPECT_LT(gold, 40);
}
} // namespace
