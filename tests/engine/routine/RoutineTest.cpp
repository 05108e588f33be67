/*
 * Checks coroutine routines that belong to a component: when their steps run, what they can wait
 * for and what ends them. Routines and recorder components write short marks into one shared log,
 * and the tests compare that log with an exact expected order, so a step in the wrong place fails
 * as surely as a missing one. The fixture sets up a scene with a recorder named "o"; a test starts
 * routines on it, ticks frame by frame and looks for the marks between "o.Update" and
 * "o.LateUpdate", where the routine stage lies.
 */
#include "../core/Recorder.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using bagcheck_test::AddRecorder;
using bagcheck_test::CallLog;
using bagcheck_test::Recorder;
using bagcheck_test::TickAndTake;
using engine::Component;
using engine::Entity;
using engine::NextFrame;
using engine::Routine;
using engine::RoutineHandle;
using engine::Scene;
using engine::WaitForSeconds;

namespace
{

// Also one fixed step: in the physics tests 50 steps at 2 units a second cover 2 units. The
// FixedUpdate case below relies on this, as its hook starts a routine at every fixed step of frame
// 1 and the expected log has room for one.
constexpr float c_Frame = 0.02f;

// Writes "<name>.~local" when the routine's frame is destroyed, however it ends.
struct Trace
{
    // Must outlive the routine's frame, since the destructor writes through it.
    CallLog* m_Log;
    std::string m_Name;
    ~Trace() { m_Log->push_back(m_Name + ".~local"); }
};

// "<name>.0" at once, "<name>.1" after the first frame waited, ..., then "<name>.end".
Routine Frames(CallLog& _Log, std::string _Name, int _Waits)
{
    // With no waits the loop is skipped and the routine ends in its first step; with 2 it writes
    // .0 at the start, .1 one frame later and .end the frame after. The name is taken by value
    // because the coroutine lives on after the caller's temporary string is gone.
    for (int i = 0; i < _Waits; ++i)
    {
        _Log.push_back(_Name + "." + std::to_string(i));
        co_await NextFrame{};
    }
    _Log.push_back(_Name + ".end");
}

// Marks both sides of a single wait, so the frame that holds ".wake" is the frame in which the
// wait ended.
Routine Sleep(CallLog& _Log, std::string _Name, float _Seconds)
{
    _Log.push_back(_Name + ".sleep");
    co_await WaitForSeconds{_Seconds};
    _Log.push_back(_Name + ".wake");
}

Routine Forever(CallLog& _Log, std::string _Name)
{
    // The loop below has no way out, so "~local" can only come from the routine being ended from
    // outside.
    const Trace trace{&_Log, _Name};
    for (;;)
    {
        _Log.push_back(_Name + ".step");
        co_await NextFrame{};
    }
}

// Starts _Child on _Owner and waits for its end.
Routine AwaitChild(Component& _Owner, CallLog& _Log, Routine _Child, RoutineHandle* _Started = nullptr)
{
    _Log.push_back("parent.start");
    // The child's first step runs inside this call, so its first mark lands between "parent.start"
    // and whatever follows the wait.
    const RoutineHandle child = _Owner.StartRoutine(std::move(_Child));
    // Handed out before the wait, so that the test can use the child's handle while the parent is
    // suspended.
    if (_Started)
        *_Started = child;
    co_await child;
    _Log.push_back("parent.after");
}

Routine AwaitHandle(CallLog& _Log, RoutineHandle _Other)
{
    co_await _Other;
    _Log.push_back("waiter.after");
}

// _Self is a reference because the handle does not exist until StartRoutine returns, which is
// after this routine's first step. It is read only after the first wait, when the caller has
// assigned it; a copy would still be empty.
Routine StopsItself(Component& _Owner, CallLog& _Log, const RoutineHandle& _Self, bool _All)
{
    const Trace trace{&_Log, "r"};
    co_await NextFrame{};
    if (_All)
        _Owner.StopAllRoutines();
    else
        _Owner.StopRoutine(_Self);
    _Log.push_back("r.after.stop"); // the rest of this step still runs
    // The stop asked for above takes effect at this suspension, so the routine is never resumed
    // past it.
    co_await NextFrame{};
    _Log.push_back("r.never");
}

Routine StartsAnother(Component& _Owner, CallLog& _Log)
{
    // Waits first so that the inner routine is started from within the routine stage and not from
    // the test's own StartRoutine call.
    co_await NextFrame{};
    _Owner.StartRoutine(Frames(_Log, "inner", 1));
}

// The frame without its fixed steps and starts: what remains brackets the routine stage.
CallLog Stages(const CallLog& _Frame)
{
    CallLog kept;
    // The search is case-sensitive and looks anywhere in the entry: "o.Start" is dropped while
    // "parent.start" stays.
    for (const std::string& entry : _Frame)
        if (entry.find(".FixedUpdate") == std::string::npos && entry.find(".Start") == std::string::npos)
            kept.push_back(entry);
    return kept;
}

bool Contains(const CallLog& _Log, const std::string& _Entry)
{
    return std::find(_Log.begin(), _Log.end(), _Entry) != _Log.end();
}

class RoutineTest : public testing::Test
{
protected:
    void SetUp() override { m_Owner = &AddRecorder(m_Scene, m_Log, "o"); }
    // Returns only what this frame wrote. Marks written earlier are not in the result, so tests
    // that compare m_Log itself clear it first.
    CallLog Tick(float _Dt = c_Frame) { return Stages(TickAndTake(m_Scene, m_Log, _Dt)); }
    std::size_t Running() { return m_Scene.GetRoutines().RunningCount(); }

    CallLog m_Log; // before the scene: unloading it at the end still writes here
    Scene m_Scene;
    // The scene owns it; after a test has it destroyed and the frame has ended, the pointer must
    // not be used.
    Recorder* m_Owner = nullptr;
};

// ---- starting and waiting

TEST_F(RoutineTest, TheFirstStepRunsInsideStartRoutine)
{
    m_Log.clear();
    m_Log.push_back("before");
    const RoutineHandle waiting = m_Owner->StartRoutine(Frames(m_Log, "r", 1));
    m_Log.push_back("after");
    const RoutineHandle done = m_Owner->StartRoutine(Frames(m_Log, "s", 0));
    EXPECT_EQ(m_Log, (CallLog{"before", "r.0", "after", "s.end"}));
    EXPECT_TRUE(waiting.IsRunning());
    EXPECT_FALSE(done.IsRunning()); // it ended in its first step
    EXPECT_EQ(Running(), 1u);
}

struct StartStage
{
    const char* m_Name;
    std::string m_Callback; // empty: between frames, before the first one
};

class NextFrameFrom : public RoutineTest, public testing::WithParamInterface<StartStage>
{
};

TEST_P(NextFrameFrom, ResumesInTheNextFramesRoutineStage)
{
    const std::string callback = GetParam().m_Callback;
    m_Owner->SetHook(
        [callback](Recorder& _Self, std::string_view _Callback)
        {
            // The hook runs at every call-back of every frame; without the frame check each later
            // frame would start another routine.
            if (_Callback == callback && _Self.GetScene().GetTime().GetFrameCount() == 1)
                _Self.StartRoutine(Frames(_Self.GetLog(), "r", 2));
        });
    // Here the first Tick below is frame 1; in the other cases frame 1 is spent on the start and
    // that Tick is frame 2.
    if (callback.empty())
    {
        m_Owner->StartRoutine(Frames(m_Log, "r", 2));
    }
    else
    {
        const CallLog first = TickAndTake(m_Scene, m_Log, c_Frame);
        const auto at = std::find(first.begin(), first.end(), "o." + callback);
        ASSERT_NE(at, first.end());
        // Guards the dereference below in case nothing was logged after the call-back.
        ASSERT_NE(at + 1, first.end());
        EXPECT_EQ(*(at + 1), "r.0"); // at once, inside the call-back
        // Update comes before the routine stage of the same frame, so a routine started there must
        // be held back or it would take two steps in one frame.
        EXPECT_FALSE(Contains(first, "r.1"));
    }
    EXPECT_EQ(Tick(), (CallLog{"o.Update", "r.1", "o.LateUpdate"}));
    EXPECT_EQ(Tick(), (CallLog{"o.Update", "r.end", "o.LateUpdate"}));
    EXPECT_EQ(Running(), 0u);
}

INSTANTIATE_TEST_SUITE_P(RoutineTest, NextFrameFrom,
                         testing::Values(StartStage{"BetweenFrames", ""}, StartStage{"Start", "Start"},
                                         StartStage{"FixedUpdate", "FixedUpdate"},
                                         StartStage{"Update", "Update"},
                                         StartStage{"LateUpdate", "LateUpdate"}),
                         [](const testing::TestParamInfo<StartStage>& _Info)
                         { return std::string(_Info.param.m_Name); });

TEST_F(RoutineTest, ARoutineStartedInTheRoutineStageWaitsForTheNextOne)
{
    m_Owner->StartRoutine(StartsAnother(*m_Owner, m_Log));
    // "inner.end" is absent here: the running stage does not pick up a routine that was added
    // during it.
    EXPECT_EQ(Tick(), (CallLog{"o.Update", "inner.0", "o.LateUpdate"}));
    EXPECT_EQ(Tick(), (CallLog{"o.Update", "inner.end", "o.LateUpdate"}));
}

struct SleepCase
{
    const char* m_Name;
    float m_Dt;
    float m_Seconds;
    bool m_StartInFirstUpdate; // otherwise before the first frame
    float m_TimeScale;
    // Counted from 1, the first frame ticked.
    long m_WakeFrame;
};

class WaitForSecondsIn : public RoutineTest, public testing::WithParamInterface<SleepCase>
{
};

TEST_P(WaitForSecondsIn, GameTimeWakesInTheRoutineStage)
{
    const SleepCase c = GetParam();
    m_Scene.GetTime().SetTimeScale(c.m_TimeScale);
    if (c.m_StartInFirstUpdate)
        m_Owner->SetHook(
            [c](Recorder& _Self, std::string_view _Callback)
            {
                if (_Callback == "Update" && _Self.GetScene().GetTime().GetFrameCount() == 1)
                    _Self.StartRoutine(Sleep(_Self.GetLog(), "r", c.m_Seconds));
            });
    else
        m_Owner->StartRoutine(Sleep(m_Log, "r", c.m_Seconds));

    long woke = 0;
    // Goes two frames past the expected one, so that a slightly late wake is reported by its frame
    // number; 0 means it did not wake in that span.
    for (long frame = 1; frame <= c.m_WakeFrame + 2 && woke == 0; ++frame)
    {
        const CallLog stages = Tick(c.m_Dt);
        if (!Contains(stages, "r.wake"))
            continue;
        woke = frame;
        EXPECT_EQ(stages, (CallLog{"o.Update", "r.wake", "o.LateUpdate"}));
    }
    EXPECT_EQ(woke, c.m_WakeFrame);
}

// The frame lengths are exact binary fractions, so their sums meet the limits exactly. For 0.3 s
// in quarters, 0.25 is too little and 0.5 is enough: frame 2. A wait begun in frame 1's Update
// does not count that frame, so 0.5 s in eighths takes four more and wakes in frame 5. At half
// speed a quarter-second frame adds 0.125 s, so 0.5 s takes four.
INSTANTIATE_TEST_SUITE_P(
    RoutineTest, WaitForSecondsIn,
    testing::Values(SleepCase{"HalfSecondInQuarters", 0.25f, 0.5f, false, 1.f, 2},
                    SleepCase{"OneFrameExactly", 0.25f, 0.25f, false, 1.f, 1},
                    SleepCase{"PartOfAFrameRoundsUp", 0.25f, 0.3f, false, 1.f, 2},
                    SleepCase{"ZeroIsTheNextFrame", 0.25f, 0.f, false, 1.f, 1},
                    SleepCase{"ZeroFromUpdateIsNotThisFrame", 0.25f, 0.f, true, 1.f, 2},
                    SleepCase{"CountedFromTheStartingFrame", 0.25f, 0.25f, true, 1.f, 2},
                    SleepCase{"OneSecondInEighths", 0.125f, 1.f, false, 1.f, 8},
                    SleepCase{"HalfSecondFromUpdateInEighths", 0.125f, 0.5f, true, 1.f, 5},
                    SleepCase{"HalfSpeedTakesTwiceTheFrames", 0.25f, 0.5f, false, 0.5f, 4}),
    [](const testing::TestParamInfo<SleepCase>& _Info) { return std::string(_Info.param.m_Name); });

TEST_F(RoutineTest, AwaitingARoutineContinuesInTheFrameItEnds)
{
    m_Log.clear();
    m_Owner->StartRoutine(AwaitChild(*m_Owner, m_Log, Frames(m_Log, "child", 2)));
    // Frames(...) is evaluated before the parent starts, yet "child.0" comes second: calling a
    // routine function runs none of its body until StartRoutine.
    EXPECT_EQ(m_Log, (CallLog{"parent.start", "child.0"}));
    EXPECT_EQ(Tick(), (CallLog{"o.Update", "child.1", "o.LateUpdate"}));
    EXPECT_EQ(Tick(), (CallLog{"o.Update", "child.end", "parent.after", "o.LateUpdate"}));
    EXPECT_EQ(Running(), 0u);
}

TEST_F(RoutineTest, AwaitingARoutineThatHasEndedContinuesAtOnce)
{
    m_Log.clear();
    const RoutineHandle parent =
        m_Owner->StartRoutine(AwaitChild(*m_Owner, m_Log, Frames(m_Log, "child", 0)));
    // The child ends within the parent's first step, so the parent does not suspend and ends in
    // that step too.
    EXPECT_EQ(m_Log, (CallLog{"parent.start", "child.end", "parent.after"}));
    EXPECT_FALSE(parent.IsRunning());

    m_Log.clear();
    // An empty handle counts as ended, so waiting on it cannot hang.
    m_Owner->StartRoutine(AwaitHandle(m_Log, RoutineHandle()));
    EXPECT_EQ(m_Log, (CallLog{"waiter.after"}));
}

TEST_F(RoutineTest, AwaitingARoutineOfAnotherOwnerAlsoEndsWithIt)
{
    Recorder& other = AddRecorder(m_Scene, m_Log, "p");
    // The waiter belongs to "o" and the child to "p"; the wait goes by the handle, whoever owns
    // the routine.
    const RoutineHandle otherRoutine = other.StartRoutine(Frames(m_Log, "child", 1));
    m_Owner->StartRoutine(AwaitHandle(m_Log, otherRoutine));
    EXPECT_EQ(Tick(),
              (CallLog{"o.Update", "p.Update", "child.end", "waiter.after", "o.LateUpdate", "p.LateUpdate"}));
}

TEST_F(RoutineTest, AStoppedRoutineCountsAsEndedForItsWaiters)
{
    RoutineHandle child;
    m_Owner->StartRoutine(AwaitChild(*m_Owner, m_Log, Forever(m_Log, "child"), &child));
    m_Owner->SetHook(
        [&child](Recorder& _Self, std::string_view _Callback)
        {
            if (_Callback == "Update")
                _Self.StopRoutine(child);
        });
    // No "child.step" appears, because the child is stopped in Update, ahead of the routine stage.
    EXPECT_EQ(Tick(), (CallLog{"o.Update", "child.~local", "parent.after", "o.LateUpdate"}));
    EXPECT_EQ(Running(), 0u);
}

// ---- ending

TEST_F(RoutineTest, StopRoutineEndsItWhereItIs)
{
    const RoutineHandle handle = m_Owner->StartRoutine(Forever(m_Log, "r"));
    EXPECT_EQ(Tick(), (CallLog{"o.Update", "r.step", "o.LateUpdate"}));
    m_Log.clear();
    m_Owner->StopRoutine(handle);
    EXPECT_EQ(m_Log, (CallLog{"r.~local"})); // its locals are gone at once
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(Tick(), (CallLog{"o.Update", "o.LateUpdate"}));

    m_Owner->StopRoutine(handle); // again, or with none: nothing happens
    m_Owner->StopRoutine(RoutineHandle());
    EXPECT_EQ(Tick(), (CallLog{"o.Update", "o.LateUpdate"}));
}

TEST_F(RoutineTest, StopAllRoutinesEndsOnlyThisComponentsRoutines)
{
    Recorder& other = AddRecorder(m_Scene, m_Log, "p");
    m_Owner->StartRoutine(Forever(m_Log, "a"));
    other.StartRoutine(Forever(m_Log, "keep"));
    // Started after the other component's routine, so the stop has to pick by owner and not take a
    // contiguous run.
    m_Owner->StartRoutine(Forever(m_Log, "b"));
    m_Log.clear();
    m_Owner->StopAllRoutines();
    EXPECT_EQ(m_Log, (CallLog{"a.~local", "b.~local"}));
    EXPECT_EQ(Tick(), (CallLog{"o.Update", "p.Update", "keep.step", "o.LateUpdate", "p.LateUpdate"}));
}

struct SelfStop
{
    const char* m_Name;
    bool m_All;
    CallLog m_Stopping; // the frame it stops itself in
    CallLog m_After;
};

class StoppingItself : public RoutineTest, public testing::WithParamInterface<SelfStop>
{
};

TEST_P(StoppingItself, EndsWhenItsCurrentStepReturns)
{
    // Has the same owner and started first, so it steps before "r". When "r" stops everything,
    // this one is suspended and can be destroyed on the spot, while "r" has to finish its step
    // first.
    m_Owner->StartRoutine(Forever(m_Log, "q"));
    RoutineHandle self;
    self = m_Owner->StartRoutine(StopsItself(*m_Owner, m_Log, self, GetParam().m_All));
    EXPECT_EQ(Tick(), GetParam().m_Stopping);
    EXPECT_EQ(Tick(), GetParam().m_After);
    EXPECT_FALSE(Contains(m_Log, "r.never"));
    EXPECT_FALSE(self.IsRunning());
}

INSTANTIATE_TEST_SUITE_P(
    RoutineTest, StoppingItself,
    testing::Values(SelfStop{"StopRoutine",
                             false,
                             {"o.Update", "q.step", "r.after.stop", "r.~local", "o.LateUpdate"},
                             {"o.Update", "q.step", "o.LateUpdate"}},
                    SelfStop{"StopAllRoutines",
                             true,
                             {"o.Update", "q.step", "q.~local", "r.after.stop", "r.~local", "o.LateUpdate"},
                             {"o.Update", "o.LateUpdate"}}),
    [](const testing::TestParamInfo<SelfStop>& _Info) { return std::string(_Info.param.m_Name); });

struct Ending
{
    const char* m_Name;
    std::function<void(Scene&, Recorder&)> m_End;
};

class OwnerEnding : public RoutineTest, public testing::WithParamInterface<Ending>
{
};

TEST_P(OwnerEnding, EndsItsRoutinesForGood)
{
    // The parent exists so that the endings which act on it reach the owner only through the
    // hierarchy.
    Entity& parent = m_Scene.CreateEntity("parent");
    Recorder& owner = AddRecorder(m_Scene, m_Log, "w", &parent);
    const RoutineHandle handle = owner.StartRoutine(Forever(m_Log, "r"));
    Tick();

    GetParam().m_End(m_Scene, owner);
    // Component and entity destruction is carried out at the end of a frame, so the checks wait
    // for one; deactivation has already acted by now.
    Tick();
    EXPECT_TRUE(Contains(m_Log, "r.~local"));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(Running(), 0u);

    // Steps taken before the ending stay in the log, so the test checks that their count stops
    // growing.
    const auto steps = std::count(m_Log.begin(), m_Log.end(), "r.step");
    Tick();
    Tick();
    EXPECT_EQ(std::count(m_Log.begin(), m_Log.end(), "r.step"), steps);
}

INSTANTIATE_TEST_SUITE_P(
    RoutineTest, OwnerEnding,
    testing::Values(Ending{"ComponentDestroyed", [](Scene&, Recorder& _Owner) { _Owner.Destroy(); }},
                    Ending{"EntityDestroyed", [](Scene&, Recorder& _Owner) { _Owner.GetEntity().Destroy(); }},
                    Ending{"ParentDestroyed",
                           [](Scene&, Recorder& _Owner) { _Owner.GetEntity().GetParent()->Destroy(); }},
                    Ending{"SceneUnloaded", [](Scene& _Scene, Recorder&) { _Scene.Unload(); }},
                    Ending{"EntityDeactivated",
                           [](Scene&, Recorder& _Owner) { _Owner.GetEntity().SetActive(false); }},
                    Ending{"ParentDeactivated", [](Scene&, Recorder& _Owner)
                           { _Owner.GetEntity().GetParent()->SetActive(false); }}),
    [](const testing::TestParamInfo<Ending>& _Info) { return std::string(_Info.param.m_Name); });

TEST_F(RoutineTest, DeactivatingEndsThemAtOnceAndReactivatingDoesNotResume)
{
    const RoutineHandle handle = m_Owner->StartRoutine(Forever(m_Log, "r"));
    m_Log.clear();
    m_Owner->GetEntity().SetActive(false);
    EXPECT_EQ(m_Log, (CallLog{"r.~local"}));
    m_Owner->GetEntity().SetActive(true);
    // No "r.step": deactivation ended the routine and did not merely pause it.
    EXPECT_EQ(Tick(), (CallLog{"o.Update", "o.LateUpdate"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, DisablingTheComponentLetsThemRun)
{
    m_Owner->StartRoutine(Forever(m_Log, "r"));
    m_Owner->SetEnabled(false);
    // The component's own call-backs are gone but its routine still steps, unlike on an inactive
    // entity.
    EXPECT_EQ(Tick(), (CallLog{"r.step"}));
}

TEST_F(RoutineTest, DestroyingTheOwnerMidFrameEndsThemAtTheEndOfTheFrame)
{
    m_Owner->StartRoutine(Forever(m_Log, "r"));
    // LateUpdate follows the routine stage, so "r" still takes its step in this frame before the
    // owner goes.
    AddRecorder(m_Scene, m_Log, "d", nullptr,
                [this](Recorder&, std::string_view _Callback)
                {
                    if (_Callback == "LateUpdate")
                        m_Owner->Destroy();
                });
    const CallLog frame = Tick();
    ASSERT_GE(frame.size(), 2u);
    // Stopped before the owner's destruction call-back, so that OnDestroy sees no routine of its own.
    EXPECT_EQ(CallLog(frame.end() - 2, frame.end()), (CallLog{"r.~local", "o.OnDestroy"}));
}

TEST_F(RoutineTest, ARoutineStartedByOnDestroyIsEndedToo)
{
    m_Owner->SetHook(
        [](Recorder& _Self, std::string_view _Callback)
        {
            if (_Callback == "OnDestroy")
                _Self.StartRoutine(Forever(_Self.GetLog(), "late"));
        });
    m_Owner->Destroy();
    const CallLog frame = Tick();
    // The routine's first step runs at once inside OnDestroy, after the owner's earlier routines
    // were stopped, so routines have to be ended again once that call-back returns.
    EXPECT_EQ(CallLog(frame.end() - 3, frame.end()), (CallLog{"o.OnDestroy", "late.step", "late.~local"}));
    EXPECT_EQ(Running(), 0u);
}

TEST_F(RoutineTest, StartRoutineOnAnInactiveEntityFailsWithAnError)
{
    Entity& asleep = m_Scene.CreateEntity("Sleeper");
    asleep.SetActive(false);
    Recorder& owner = asleep.AddComponent<Recorder>(m_Log, "s");
    m_Log.clear();

    // In place before the call, so that it catches the error logged by it.
    engine::LogCapture capture;
    const RoutineHandle handle = owner.StartRoutine(Frames(m_Log, "r", 1));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(m_Log.empty()); // not even its first step ran
    const std::vector<std::string> errors = capture.Texts(engine::LogLevel::ERROR);
    ASSERT_EQ(errors.size(), 1u);
    // The message must name the entity, so that the failed start can be traced to it.
    EXPECT_NE(errors[0].find("'Sleeper'"), std::string::npos) << errors[0];
    EXPECT_EQ(Running(), 0u);
}

} // namespace
