#include "engine/core/Time.h"

#include <algorithm>

namespace engine
{

int Time::BeginFrame(float _Dt)
{
    m_DeltaTime = std::max(0.f, _Dt) * m_TimeScale;
    m_Time += m_DeltaTime;
    ++m_FrameCount;
    m_FixedAccumulator += m_DeltaTime;
    int steps = 0;
    // Small tolerance so that a frame of exactly one fixed step is one step despite rounding.
    constexpr double tolerance = 1e-7;
    while (m_FixedAccumulator + tolerance >= c_FixedDeltaTime && steps < c_MaxFixedStepsPerFrame)
    {
        m_FixedAccumulator -= c_FixedDeltaTime;
        ++steps;
    }
    if (steps == c_MaxFixedStepsPerFrame) // drop the backlog rather than spiral
        m_FixedAccumulator = 0.0;
    m_FixedAccumulator = std::max(0.0, m_FixedAccumulator);
    return steps;
}

void Time::BeginFixedStep()
{
    m_InFixedStep = true;
    m_FixedTime += c_FixedDeltaTime;
}

void Time::Reset()
{
    *this = Time();
}

} // namespace engine
