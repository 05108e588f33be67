#pragma once

#include "engine/routine/Routine.h"

#include <memory>
#include <vector>

namespace engine
{

class Component;
class Time;

// Runs the routines of one scene: each started routine runs its first step at once, then resumes in
// the routine stage of the frame when its wait is over. A routine that waits for another resumes as
// soon as the other ends.
class RoutineScheduler
{
public:
    explicit RoutineScheduler(const Time& _Clock) : m_Clock(_Clock) {}
    ~RoutineScheduler() { Clear(); }
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component* _Owner, Routine _Routine);
    void Stop(const RoutineHandle& _Routine);
    void StopAll(const Component* _Owner);
    // The routine stage of a frame; routines started during it wait for the next frame.
    void Tick();
    void Clear();
    std::size_t RunningCount() const;

private:
    void Step(const std::shared_ptr<RoutineCore>& _Core);
    void ResumeWaitersOf(const RoutineCore* _Finished);
    void Compact();

    const Time& m_Clock;
    std::vector<std::shared_ptr<RoutineCore>> m_Routines;
    int m_Depth = 0;
};

} // namespace engine
