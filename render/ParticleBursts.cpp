/*
 * Turns the play counts of the scene's particle systems into short-lived sparks. Update compares
 * each system's count with the last one seen and bursts on a change, then moves all particles, new
 * ones included, and removes the expired. The systems share one capped particle list, and
 * particles carry their own colour, size and lifetime, so they live on after their system is gone.
 */
#include "render/ParticleBursts.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace render
{

float ParticleBursts::NextFloat()
{
    // xorshift32: enough for sparks, and independent of the game's random source.
    m_Seed ^= m_Seed << 13;
    m_Seed ^= m_Seed >> 17;
    m_Seed ^= m_Seed << 5;
    // The low 24 bits fit a float exactly, giving 0 to 1 with both ends included. The seed must
    // never be 0, since xorshift would stay there.
    return static_cast<float>(m_Seed & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

engine::Color ParticleBursts::StartColor(const engine::ParticleSystem& _System, int _Index)
{
    switch (_System.m_StartColorMode)
    {
    case engine::StartColorMode::GRADIENT:
    {
        // A burst of 5 gets 0, 0.25, 0.5, 0.75 and 1; a single particle gets 0, which avoids a
        // division by zero.
        const float t = _System.m_BurstCount > 1
                            ? static_cast<float>(_Index) / static_cast<float>(_System.m_BurstCount - 1)
                            : 0.f;
        return glm::mix(_System.m_StartColorMin, _System.m_StartColorMax, t);
    }
    case engine::StartColorMode::TWO_COLORS:
        return NextFloat() < 0.5f ? _System.m_StartColorMin : _System.m_StartColorMax;
    case engine::StartColorMode::RANDOM_IN_GRADIENT:
        return glm::mix(_System.m_StartColorMin, _System.m_StartColorMax, NextFloat());
    case engine::StartColorMode::COLOR:
    default:
        return _System.m_StartColor;
    }
}

void ParticleBursts::Burst(const engine::ParticleSystem& _System)
{
    const engine::Vec3 origin = _System.GetEntity().GetPosition();
    const int count = std::clamp(_System.m_BurstCount, 0, static_cast<int>(c_MaxParticles));
    for (int i = 0; i < count && m_Particles.size() < c_MaxParticles; ++i)
    {
        // Upwards in a wide cone, at 60-100 per cent of the start speed.
        const float angle = NextFloat() * engine::Math::c_Pi * 2.f;
        // Against the upward 1, this tilts the direction between about 19 and 45 degrees from the
        // vertical.
        const float spread = 0.35f + NextFloat() * 0.65f;
        const engine::Vec3 direction =
            glm::normalize(engine::Vec3(std::cos(angle) * spread, 1.f, std::sin(angle) * spread));
        Particle particle;
        particle.m_Position = origin;
        particle.m_Velocity = direction * _System.m_StartSpeed * (0.6f + 0.4f * NextFloat());
        particle.m_Color = StartColor(_System, i);
        particle.m_Size = std::max(0.f, _System.m_StartSize);
        // The floor of 0.05 also keeps DrawnSize from dividing by zero.
        particle.m_Lifetime = std::max(0.05f, _System.m_StartLifetime * (0.75f + 0.25f * NextFloat()));
        m_Particles.push_back(particle);
    }
}

void ParticleBursts::Update(const engine::Scene& _Scene, float _Dt)
{
    // Forget systems that are gone, so that a new one at the same address starts fresh.
    m_Watched.erase(
        std::remove_if(m_Watched.begin(), m_Watched.end(), [](const Watched& _W) { return !_W.m_System; }),
        m_Watched.end());
    for (engine::ParticleSystem* system : _Scene.FindObjectsOfType<engine::ParticleSystem>())
    {
        auto found = std::find_if(m_Watched.begin(), m_Watched.end(),
                                  [system](const Watched& _W) { return _W.m_System.Get() == system; });
        if (found == m_Watched.end())
        {
            // Starting from 0 lets a system that played before it was first seen still burst.
            m_Watched.push_back(Watched{engine::Handle<engine::ParticleSystem>(system), 0});
            // push_back can move the elements, so the iterator is taken anew.
            found = m_Watched.end() - 1;
        }
        if (system->GetPlayCount() != found->m_PlayCount)
        {
            // Stored even when no burst follows. Several plays between two updates make one burst.
            found->m_PlayCount = system->GetPlayCount();
            if (system->IsPlaying())
                Burst(*system);
        }
    }
    for (Particle& particle : m_Particles)
    {
        particle.m_Age += _Dt;
        particle.m_Velocity.y -= c_Gravity * _Dt;
        particle.m_Position += particle.m_Velocity * _Dt;
        // Sparks settle on the floor rather than falling through it.
        if (particle.m_Position.y < 0.02f)
        {
            particle.m_Position.y = 0.02f;
            // A spark falling at 2 goes back up at 0.3: halved to 1, then times 0.3.
            particle.m_Velocity *= 0.5f;
            particle.m_Velocity.y = std::abs(particle.m_Velocity.y) * 0.3f;
        }
    }
    m_Particles.erase(std::remove_if(m_Particles.begin(), m_Particles.end(),
                                     [](const Particle& _P) { return _P.m_Age >= _P.m_Lifetime; }),
                      m_Particles.end());
}

float ParticleBursts::DrawnSize(const Particle& _Particle)
{
    // Half-way through its life a particle still has 1 - 0.25 = 0.75 of its size.
    const float life = std::clamp(_Particle.m_Age / _Particle.m_Lifetime, 0.f, 1.f);
    return _Particle.m_Size * (1.f - life * life);
}

} // namespace render
