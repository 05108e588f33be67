#pragma once

#include "engine/core/Handle.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/math/MathTypes.h"

#include <cstdint>
#include <vector>

namespace engine
{
class Scene;
}

namespace render
{

// The particles of the scene's particle systems, simulated on the renderer's side: a system that was
// played since the last look bursts from where its entity stands. Its own random source, so drawing
// never changes the game's draws.
class ParticleBursts
{
public:
    struct Particle
    {
        engine::Vec3 m_Position{0.f, 0.f, 0.f};
        engine::Vec3 m_Velocity{0.f, 0.f, 0.f};
        engine::Color m_Color{1.f, 1.f, 1.f, 1.f};
        float m_Size = 0.1f;
        float m_Age = 0.f;
        float m_Lifetime = 1.f;
    };

    static constexpr float c_Gravity = 6.f;
    // Bursts beyond this many live particles are cut short, so a flood of effects stays cheap.
    static constexpr std::size_t c_MaxParticles = 2000;

    // Looks for new plays and moves every particle on by _Dt seconds.
    void Update(const engine::Scene& _Scene, float _Dt);
    const std::vector<Particle>& GetParticles() const { return m_Particles; }
    // The size a particle is drawn at now: shrinking to nothing over its life.
    static float DrawnSize(const Particle& _Particle);

private:
    struct Watched
    {
        engine::Handle<engine::ParticleSystem> m_System;
        int m_PlayCount = 0;
    };

    void Burst(const engine::ParticleSystem& _System);
    float NextFloat();
    engine::Color StartColor(const engine::ParticleSystem& _System, int _Index);

    std::vector<Watched> m_Watched;
    std::vector<Particle> m_Particles;
    std::uint32_t m_Seed = 0x2545F491u;
};

} // namespace render
