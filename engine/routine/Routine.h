#pragma once

#include "engine/routine/CoroutineShim.h"

#include <exception>
#include <memory>

namespace engine
{

class Component;
class RoutineCore;
class Time;

// The coroutine type of every routine: `Routine Fly() { ...; co_await NextFrame{}; ... }`.
// A Routine does nothing until it is given to Component::StartRoutine, which runs its first step at once.
class Routine
{
public:
    struct promise_type
    {
        RoutineCore* m_Core = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& _Other) noexcept : m_Handle(_Other.m_Handle) { _Other.m_Handle = nullptr; }
    Routine& operator=(Routine&& _Other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine frame over to its new owner.
    Handle Release();

private:
    explicit Routine(Handle _Handle) : m_Handle(_Handle) {}
    Handle m_Handle;
};

enum class RoutineWait
{
    NONE,
    FRAME,
    SECONDS,
    ROUTINE
};

// Scheduler-side state of one started routine; it owns the coroutine frame.
class RoutineCore
{
public:
    RoutineCore(Routine::Handle _Handle, Component* _Owner, const Time& _Clock);
    ~RoutineCore();
    RoutineCore(const RoutineCore&) = delete;
    RoutineCore& operator=(const RoutineCore&) = delete;

    Component* GetOwner() const { return m_Owner; }
    bool IsFinished() const { return !m_Handle; }
    bool IsRunning() const { return m_Running; }

    void WaitFrame();
    void WaitSeconds(float _Seconds);
    void WaitRoutine(std::weak_ptr<RoutineCore> _Other);
    bool IsReady() const;
    bool IsWaitingFor(const RoutineCore* _Other) const;

    // Runs the next step; returns true when the routine has ended (returned or was stopped).
    bool Resume();
    // Ends the routine where it is; a routine that stops itself ends once its current step returns.
    void Stop();

private:
    void DestroyFrame();

    Routine::Handle m_Handle;
    Component* m_Owner;
    const Time* m_Clock;
    RoutineWait m_Wait = RoutineWait::NONE;
    double m_Until = 0.0;
    long m_SuspendFrame = 0;
    std::weak_ptr<RoutineCore> m_WaitFor;
    bool m_Running = false;
    bool m_StopRequested = false;
};

// A weak reference to a started routine: `co_await` it to wait for its end.
class RoutineHandle
{
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineCore> _Core) : m_Core(std::move(_Core)) {}

    bool IsRunning() const
    {
        auto core = m_Core.lock();
        return core && !core->IsFinished();
    }
    const std::weak_ptr<RoutineCore>& GetCore() const { return m_Core; }
    bool operator==(const RoutineHandle& _Other) const { return m_Core.lock() == _Other.m_Core.lock(); }

    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle _Awaiting) const noexcept;
    void await_resume() const noexcept {}

private:
    std::weak_ptr<RoutineCore> m_Core;
};

// co_await NextFrame{}: resume in the next frame's routine stage.
struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle _Awaiting) const noexcept;
    void await_resume() const noexcept {}
};

// co_await WaitForSeconds{s}: resume at the first routine stage at least s seconds of game time later.
struct WaitForSeconds
{
    float m_Seconds = 0.f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle _Awaiting) const noexcept;
    void await_resume() const noexcept {}
};

} // namespace engine
