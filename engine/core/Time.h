#pragma once

namespace engine
{

// Game time of one scene. Kept in double so that long sessions do not drift; read in float like the
// rest of the game's arithmetic.
class Time
{
public:
    static constexpr float c_FixedDeltaTime = 0.02f;
    static constexpr int c_MaxFixedStepsPerFrame = 8;

    float GetTime() const { return static_cast<float>(m_Time); }
    double GetTimeExact() const { return m_Time; }
    // The frame's duration; inside fixed steps, the fixed step.
    float GetDeltaTime() const { return m_InFixedStep ? c_FixedDeltaTime : m_DeltaTime; }
    float GetFixedDeltaTime() const { return c_FixedDeltaTime; }
    float GetFixedTime() const { return static_cast<float>(m_FixedTime); }
    long GetFrameCount() const { return m_FrameCount; }
    float GetTimeScale() const { return m_TimeScale; }
    void SetTimeScale(float _Scale) { m_TimeScale = _Scale < 0.f ? 0.f : _Scale; }

    // Starts a frame of _Dt real seconds; returns how many fixed steps it holds.
    int BeginFrame(float _Dt);
    void BeginFixedStep();
    void EndFixedSteps() { m_InFixedStep = false; }
    void Reset();

private:
    double m_Time = 0.0;
    double m_FixedTime = 0.0;
    double m_FixedAccumulator = 0.0;
    float m_DeltaTime = 0.f;
    float m_TimeScale = 1.f;
    long m_FrameCount = 0;
    bool m_InFixedStep = false;
};

} // namespace engine
