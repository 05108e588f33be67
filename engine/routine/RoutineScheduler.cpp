#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

namespace engine
{

RoutineHandle RoutineScheduler::Start(Component* _Owner, Routine _Routine)
{
    auto core = std::make_shared<RoutineCore>(_Routine.Release(), _Owner, m_Clock);
    m_Routines.push_back(core);
    ++m_Depth;
    Step(core);
    --m_Depth;
    Compact();
    return RoutineHandle(core);
}

void RoutineScheduler::Stop(const RoutineHandle& _Routine)
{
    if (auto core = _Routine.GetCore().lock())
        core->Stop();
}

void RoutineScheduler::StopAll(const Component* _Owner)
{
    // Stopping runs the frames' destructors, which may start or stop routines: walk a copy.
    std::vector<std::shared_ptr<RoutineCore>> owned;
    for (const auto& core : m_Routines)
        if (core->GetOwner() == _Owner && !core->IsFinished())
            owned.push_back(core);
    for (const auto& core : owned)
        core->Stop();
    Compact();
}

void RoutineScheduler::Tick()
{
    ++m_Depth;
    const std::size_t count = m_Routines.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // Most routines are still waiting: hold a share of one only while it runs.
        if (!m_Routines[i]->IsReady())
            continue;
        std::shared_ptr<RoutineCore> core = m_Routines[i];
        Step(core);
    }
    --m_Depth;
    Compact();
}

void RoutineScheduler::Clear()
{
    // Frames are destroyed one by one; a destructor that reaches the scheduler sees a consistent list.
    while (!m_Routines.empty())
    {
        std::shared_ptr<RoutineCore> core = m_Routines.back();
        m_Routines.pop_back();
        core->Stop();
    }
}

std::size_t RoutineScheduler::RunningCount() const
{
    return static_cast<std::size_t>(std::count_if(m_Routines.begin(), m_Routines.end(),
                                                  [](const auto& _Core) { return !_Core->IsFinished(); }));
}

void RoutineScheduler::Step(const std::shared_ptr<RoutineCore>& _Core)
{
    if (_Core->Resume())
        ResumeWaitersOf(_Core.get());
}

void RoutineScheduler::ResumeWaitersOf(const RoutineCore* _Finished)
{
    for (std::size_t i = 0; i < m_Routines.size(); ++i)
    {
        std::shared_ptr<RoutineCore> core = m_Routines[i];
        if (core->IsWaitingFor(_Finished) && !core->IsRunning() && !core->IsFinished())
            Step(core);
    }
}

void RoutineScheduler::Compact()
{
    if (m_Depth > 0)
        return;
    std::erase_if(m_Routines, [](const auto& _Core) { return _Core->IsFinished() && !_Core->IsRunning(); });
}

} // namespace engine
