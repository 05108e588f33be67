#pragma once

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace engine
{

// How a particle's start colour is chosen.
enum class StartColorMode : int
{
    COLOR = 0,             // one colour
    GRADIENT = 1,          // along a gradient from m_StartColorMin to m_StartColorMax over the effect
    TWO_COLORS = 2,        // at random between two colours
    RANDOM_IN_GRADIENT = 3 // at random along the gradient
};

// A particle burst, as data: the renderer spawns and draws the particles while it is playing.
class ParticleSystem : public Component
{
public:
    void Visit(FieldVisitor& _Visitor) override
    {
        _Visitor.Field("m_Duration", m_Duration);
        _Visitor.Field("m_BurstCount", m_BurstCount);
        _Visitor.Field("m_StartSpeed", m_StartSpeed);
        _Visitor.Field("m_StartSize", m_StartSize);
        _Visitor.Field("m_StartLifetime", m_StartLifetime);
        _Visitor.Field("m_StartColorMode", m_StartColorMode);
        _Visitor.Field("m_StartColor", m_StartColor);
        _Visitor.Field("m_StartColorMin", m_StartColorMin);
        _Visitor.Field("m_StartColorMax", m_StartColorMax);
        _Visitor.Field("m_PlayOnAwake", m_PlayOnAwake);
    }

    void Awake() override
    {
        if (m_PlayOnAwake)
            Play();
    }

    void Play()
    {
        m_IsPlaying = true;
        ++m_PlayCount;
    }
    void Stop() { m_IsPlaying = false; }
    bool IsPlaying() const { return m_IsPlaying; }
    // How many times Play was called: the renderer starts a new burst when it changes.
    int GetPlayCount() const { return m_PlayCount; }

    float m_Duration = 1.f;
    int m_BurstCount = 20;
    float m_StartSpeed = 3.f;
    float m_StartSize = 0.2f;
    float m_StartLifetime = 1.f;
    StartColorMode m_StartColorMode = StartColorMode::COLOR;
    Color m_StartColor{1.f, 1.f, 1.f, 1.f};
    Color m_StartColorMin{1.f, 1.f, 1.f, 1.f};
    Color m_StartColorMax{1.f, 1.f, 1.f, 1.f};
    bool m_PlayOnAwake = false;

private:
    bool m_IsPlaying = false;
    int m_PlayCount = 0;
};

} // namespace engine
