/*
 * Runs coroutines against a game clock. A Routine owns its frame until Release gives it up; a
 * RoutineCore destroys the frame it was built with. Inside Resume, a co_await reaches the core
 * through the promise and records what to wait for; IsReady then tells when that wait is over.
 */
#include "engine/routine/Routine.h"

#include "engine/core/Time.h"

namespace engine
{

Routine& Routine::operator=(Routine&& _Other) noexcept
{
    if (this != &_Other)
    {
        if (m_Handle)
            m_Handle.destroy();
        m_Handle = _Other.m_Handle;
        _Other.m_Handle = nullptr;
    }
    return *this;
}

Routine::~Routine()
{
    if (m_Handle)
        m_Handle.destroy();
}

Routine::Handle Routine::Release()
{
    Handle handle = m_Handle;
    m_Handle = nullptr;
    return handle;
}

RoutineCore::RoutineCore(Routine::Handle _Handle, Component* _Owner, const Time& _Clock)
    : m_Handle(_Handle), m_Owner(_Owner), m_Clock(&_Clock)
{
    // The awaiters follow this pointer without a check, so it must be set before the first resume.
    if (m_Handle)
        m_Handle.promise().m_Core = this;
}

RoutineCore::~RoutineCore()
{
    DestroyFrame();
}

void RoutineCore::WaitFrame()
{
    m_Wait = RoutineWait::FRAME;
    m_SuspendFrame = m_Clock->GetFrameCount();
}

void RoutineCore::WaitSeconds(float _Seconds)
{
    m_Wait = RoutineWait::SECONDS;
    // The frame is noted as well, so that a wait of zero seconds still lasts until a later frame.
    m_SuspendFrame = m_Clock->GetFrameCount();
    m_Until = m_Clock->GetTimeExact() + static_cast<double>(_Seconds);
}

void RoutineCore::WaitRoutine(std::weak_ptr<RoutineCore> _Other)
{
    m_Wait = RoutineWait::ROUTINE;
    m_SuspendFrame = m_Clock->GetFrameCount();
    m_WaitFor = std::move(_Other);
}

bool RoutineCore::IsReady() const
{
    if (IsFinished() || m_Running)
        return false;
    switch (m_Wait)
    {
    case RoutineWait::NONE:
        return true;
    case RoutineWait::FRAME:
        return m_Clock->GetFrameCount() > m_SuspendFrame;
    case RoutineWait::SECONDS:
        // Single-precision comparison: the game's clock is read in float everywhere else.
        return m_Clock->GetFrameCount() > m_SuspendFrame &&
               static_cast<float>(m_Clock->GetTimeExact()) >= static_cast<float>(m_Until);
    case RoutineWait::ROUTINE:
    {
        auto other = m_WaitFor.lock();
        // A core that is already gone counts as finished, otherwise its waiter would never go on.
        return !other || other->IsFinished();
    }
    }
    return false;
}

bool RoutineCore::IsWaitingFor(const RoutineCore* _Other) const
{
    return m_Wait == RoutineWait::ROUTINE && m_WaitFor.lock().get() == _Other;
}

bool RoutineCore::Resume()
{
    if (IsFinished())
        return true;
    // Cleared before resuming, because the awaiter sets the next wait during resume(); clearing it
    // afterwards would lose that wait.
    m_Wait = RoutineWait::NONE;
    m_Running = true;
    m_Handle.resume();
    m_Running = false;
    if (m_StopRequested || m_Handle.done())
        DestroyFrame();
    return IsFinished();
}

void RoutineCore::Stop()
{
    // A running frame must not be destroyed under itself, so a routine stopped from its own body
    // is only marked, and Resume destroys it once it suspends.
    if (m_Running)
        m_StopRequested = true;
    else
        DestroyFrame();
}

void RoutineCore::DestroyFrame()
{
    if (!m_Handle)
        return;
    Routine::Handle handle = m_Handle;
    // Cleared before destroy(): destructors of the frame's locals may call Stop again, which then
    // finds nothing to destroy twice.
    m_Handle = nullptr;
    handle.destroy();
}

void RoutineHandle::await_suspend(Routine::Handle _Awaiting) const noexcept
{
    _Awaiting.promise().m_Core->WaitRoutine(m_Core);
}

void NextFrame::await_suspend(Routine::Handle _Awaiting) const noexcept
{
    _Awaiting.promise().m_Core->WaitFrame();
}

void WaitForSeconds::await_suspend(Routine::Handle _Awaiting) const noexcept
{
    _Awaiting.promise().m_Core->WaitSeconds(m_Seconds);
}

} // namespace engine
