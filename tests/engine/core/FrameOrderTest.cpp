/*
 * Ticks a scene of recorders and compares the log they write with the exact call-back order
 * expected. A recorder notes "name.Callback" in the shared m_Log and then runs its hook, through
 * which a test acts in the middle of a frame. The order that emerges within a Tick is input,
 * Start, fixed steps, Update, routines, LateUpdate, queued destructions and last a requested scene
 * load. Awake stands outside this order: it runs as soon as a component is added to an active
 * entity, or when the outermost build ends. Later sections cover delayed starts, destruction and
 * scene changes.
 */
#include "Recorder.h"

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

using bagcheck_test::AddRecorder;
using bagcheck_test::CallLog;
using bagcheck_test::Only;
using bagcheck_test::Recorder;
using bagcheck_test::Since;
using bagcheck_test::TickAndTake;
using engine::Entity;
using engine::Handle;
using engine::NextFrame;
using engine::Routine;
using engine::Scene;

namespace
{

// As long as one fixed step, so a Tick with the default time gives exactly one FixedUpdate.
constexpr float c_OneStep = 0.02f;

// Notes "routine" now and in the routine stage of every later frame.
Routine NoteEveryFrame(Recorder& _Owner)
{
    // The loop has no exit of its own; the routine stops when the component that started it goes.
    for (;;)
    {
        _Owner.Note("routine");
        co_await NextFrame{};
    }
}

// Reads 1 during the first Tick, so hooks can pick the frame they act in by number.
long FrameOf(const Recorder& _Recorder)
{
    return _Recorder.GetScene().GetTime().GetFrameCount();
}

class FrameOrder : public testing::Test
{
protected:
    Recorder& Add(const std::string& _Name, Entity* _Parent = nullptr, Recorder::Hook _Hook = {})
    {
        return AddRecorder(m_Scene, m_Log, _Name, _Parent, std::move(_Hook));
    }
    // The result holds just what this frame added, while m_Log keeps the entries of all frames.
    // Checks made on m_Log itself therefore cut it with Since or Only.
    CallLog Tick(float _Dt = c_OneStep) { return TickAndTake(m_Scene, m_Log, _Dt); }

    CallLog m_Log; // before the scene: unloading it at the end still writes here
    Scene m_Scene;
};

// ---- the stages of one frame

TEST_F(FrameOrder, OneFrameRunsItsStagesInOrder)
{
    Add("a", nullptr,
        [](Recorder& _Self, std::string_view _Callback)
        {
            if (_Callback != "Start")
                return;
            // The press is fed before the first Tick, so seeing it here shows that input is
            // sampled before the Start calls.
            if (_Self.GetScene().GetInput().GetPrimaryDown())
                _Self.Note("sees.press");
            // The routine runs up to its first co_await right here, which puts "a.routine" inside
            // the Start stage of the first frame. NextFrame then keeps it out of that frame's own
            // routine stage.
            _Self.StartRoutine(NoteEveryFrame(_Self));
        });
    Add("b", nullptr,
        [](Recorder& _Self, std::string_view _Callback)
        {
            if (_Callback == "LateUpdate" && FrameOf(_Self) == 2)
                _Self.Destroy();
        });
    EXPECT_EQ(m_Log, (CallLog{"a.Awake", "b.Awake"}));

    m_Scene.GetInput().PressPrimary({10.f, 20.f});
    // 0.05 s holds two fixed steps; the 0.01 s left over makes the next 0.05 s frame hold three.
    EXPECT_EQ(Tick(0.05f), (CallLog{"a.Start", "a.sees.press", "a.routine", "b.Start", "a.FixedUpdate",
                                    "b.FixedUpdate", "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                                    "a.LateUpdate", "b.LateUpdate"}));
    // The routine now resumes between the last Update and the first LateUpdate. b asks for its
    // destruction in LateUpdate, so OnDestroy closes the frame.
    EXPECT_EQ(Tick(0.05f), (CallLog{"a.FixedUpdate", "b.FixedUpdate", "a.FixedUpdate", "b.FixedUpdate",
                                    "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.routine",
                                    "a.LateUpdate", "b.LateUpdate", "b.OnDestroy"}));
}

TEST_F(FrameOrder, InputIsSampledOnceAtTheStartOfTheFrame)
{
    Add("r", nullptr,
        [](Recorder& _Self, std::string_view _Callback)
        {
            // The recorder notes the call-back before it runs the hook, so "down" and "up" follow
            // the entry of the call-back that saw them.
            engine::Input& input = _Self.GetScene().GetInput();
            if (input.GetPrimaryDown())
                _Self.Note("down");
            if (input.GetPrimaryUp())
                _Self.Note("up");
            // An event fed in the middle of a frame belongs to the next one.
            if (_Callback == "Update" && FrameOf(_Self) == 1)
                input.ReleasePrimary({0.f, 0.f});
        });
    m_Scene.GetInput().PressPrimary({5.f, 5.f});

    EXPECT_EQ(Tick(), (CallLog{"r.Start", "r.down", "r.FixedUpdate", "r.down", "r.Update", "r.down",
                               "r.LateUpdate", "r.down"}));
    // The release fed during the first frame's Update shows as "up" throughout the second frame,
    // even in FixedUpdate, which comes before Update. In the third frame both edges are gone.
    EXPECT_EQ(Tick(), (CallLog{"r.FixedUpdate", "r.up", "r.Update", "r.up", "r.LateUpdate", "r.up"}));
    EXPECT_EQ(Tick(), (CallLog{"r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(FrameOrder, FixedUpdateSeesTheFixedStepAndUpdateTheFrameTime)
{
    Add("r", nullptr,
        [](Recorder& _Self, std::string_view _Callback)
        {
            // Awake already runs inside Add, before any Tick, so neither of the two times applies
            // to it.
            if (_Callback == "Awake")
                return;
            const float dt = _Self.GetScene().GetTime().GetDeltaTime();
            // Start and LateUpdate are held to the frame time too; only FixedUpdate sees the step.
            const float expected = _Callback == "FixedUpdate" ? 0.02f : 0.05f;
            EXPECT_FLOAT_EQ(dt, expected) << _Callback;
        });
    const CallLog frame = Tick(0.05f);
    // Makes sure the fixed branch of the hook really ran: 0.05 s holds two steps of 0.02 s.
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "r.FixedUpdate"), 2);
}

// ---- creation

TEST_F(FrameOrder, AddingToAnActiveEntityAwakesAtOnce)
{
    m_Log.push_back("before");
    Add("a");
    m_Log.push_back("after");
    EXPECT_EQ(m_Log, (CallLog{"before", "a.Awake", "after"}));
}

TEST_F(FrameOrder, ABuildAwakesNothingUntilItEndsThenInBuildOrder)
{
    m_Scene.BeginBuild();
    m_Scene.BeginBuild(); // nested builds wake at the outermost end
    Recorder& root = Add("root");
    Recorder& child = Add("child", &root.GetEntity(),
                          [](Recorder& _Self, std::string_view _Callback)
                          {
                              if (_Callback == "Awake" && _Self.m_Other)
                                  _Self.Note("sees." + _Self.m_Other->GetName());
                          });
    // Added after child although it sits on root, so the expected order tells build order from
    // tree order: root2 comes last in Awake and in each later stage.
    root.GetEntity().AddComponent<Recorder>(m_Log, "root2");
    // References are filled after everything is built, before the creation call-backs.
    child.m_Other = &root;
    m_Scene.EndBuild();
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(m_Log.empty()) << m_Log.front();

    m_Scene.EndBuild();
    EXPECT_EQ(m_Log, (CallLog{"root.Awake", "child.Awake", "child.sees.root", "root2.Awake"}));
    EXPECT_EQ(Tick(), (CallLog{"root.Start", "child.Start", "root2.Start", "root.FixedUpdate",
                               "child.FixedUpdate", "root2.FixedUpdate", "root.Update", "child.Update",
                               "root2.Update", "root.LateUpdate", "child.LateUpdate", "root2.LateUpdate"}));
}

TEST_F(FrameOrder, AnInactiveEntityAwakesWhenActivatedAndOnlyOnce)
{
    Entity& parent = m_Scene.CreateEntity("parent");
    parent.SetActive(false);
    parent.AddComponent<Recorder>(m_Log, "p");
    // Inactive only through its parent, unlike the sleeper below, which also has its own flag off.
    Recorder& child = Add("c", &parent);
    Recorder& sleeper = Add("s", &child.GetEntity());
    sleeper.GetEntity().SetActive(false); // inactive itself: stays asleep when its parents wake

    EXPECT_TRUE(Tick().empty());
    EXPECT_FALSE(child.HasAwoken());

    // Activation wakes the components at once, parent before child, without waiting for a Tick;
    // their Start still waits for the next frame.
    parent.SetActive(true);
    EXPECT_EQ(m_Log, (CallLog{"p.Awake", "c.Awake"}));
    EXPECT_EQ(Tick(), (CallLog{"p.Start", "c.Start", "p.FixedUpdate", "c.FixedUpdate", "p.Update", "c.Update",
                               "p.LateUpdate", "c.LateUpdate"}));

    // Everything after this mark comes from the second activation, which must bring back the
    // updates but neither Awake nor Start.
    const std::size_t mark = m_Log.size();
    parent.SetActive(false);
    parent.SetActive(true);
    Tick();
    EXPECT_EQ(Since(m_Log, mark), (CallLog{"p.FixedUpdate", "c.FixedUpdate", "p.Update", "c.Update",
                                           "p.LateUpdate", "c.LateUpdate"}));
    EXPECT_FALSE(sleeper.HasAwoken());
}

TEST_F(FrameOrder, AnEntityActivatedDuringABuildAwakesWhenTheBuildEnds)
{
    Entity& waiting = m_Scene.CreateEntity("waiting");
    waiting.SetActive(false);
    waiting.AddComponent<Recorder>(m_Log, "w");

    // w was added long before "built", yet it wakes second: what counts is when a component became
    // due to wake, and w became due only with SetActive inside the build.
    m_Scene.BeginBuild();
    Add("built");
    waiting.SetActive(true);
    EXPECT_TRUE(m_Log.empty());
    m_Scene.EndBuild();
    EXPECT_EQ(m_Log, (CallLog{"built.Awake", "w.Awake"}));
}

// What keeps an awoken component from starting, and how it is lifted.
struct StartBlocker
{
    const char* m_Name;
    // Called with true to block and with false to lift the block. Each entry must be reversible,
    // because the test goes through the cycle twice.
    std::function<void(Recorder&, bool _Blocked)> m_Set;
};

class StartWaits : public FrameOrder, public testing::WithParamInterface<StartBlocker>
{
};

TEST_P(StartWaits, UntilActiveAndEnabledThenRunsOnceBeforeTheFirstUpdate)
{
    // The parent is there for the InactiveParent case, which reaches it through GetParent().
    Entity& parent = m_Scene.CreateEntity("parent");
    Recorder& r = Add("r", &parent);
    // r has already awoken inside Add, so the blocker holds back Start and the updates, not Awake.
    GetParam().m_Set(r, true);
    EXPECT_TRUE(Tick().empty());
    EXPECT_TRUE(Tick().empty());
    EXPECT_FALSE(r.HasStarted());

    GetParam().m_Set(r, false);
    // One FixedUpdate only: the steps of the two blocked frames are not made up for.
    EXPECT_EQ(Tick(), (CallLog{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));

    // Blocking again after the start pauses the updates; lifting it must not bring a second Start.
    GetParam().m_Set(r, true);
    EXPECT_TRUE(Tick().empty());
    GetParam().m_Set(r, false);
    EXPECT_EQ(Tick(), (CallLog{"r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

INSTANTIATE_TEST_SUITE_P(FrameOrder, StartWaits,
                         testing::Values(StartBlocker{"DisabledComponent", [](Recorder& _R, bool _Blocked)
                                                      { _R.SetEnabled(!_Blocked); }},
                                         StartBlocker{"InactiveEntity", [](Recorder& _R, bool _Blocked)
                                                      { _R.GetEntity().SetActive(!_Blocked); }},
                                         StartBlocker{"InactiveParent", [](Recorder& _R, bool _Blocked)
                                                      { _R.GetEntity().GetParent()->SetActive(!_Blocked); }}),
                         [](const testing::TestParamInfo<StartBlocker>& _Info)
                         { return std::string(_Info.param.m_Name); });

// Starts that have waited through idle frames still notice each kind of release, made by another
// component in its Update; the released one starts in the next frame, before its first Update.
struct StartRelease
{
    const char* m_Name;
    // Both actions get the same three objects and use what they need: the waiting recorder, a
    // parent that is inactive from the beginning and one that begins active.
    std::function<void(Recorder& _Waiting, Entity& _OffParent, Entity& _OnParent)> m_Block;
    std::function<void(Recorder& _Waiting, Entity& _OffParent, Entity& _OnParent)> m_Release;
};

class StartReleasedAfterIdleFrames : public FrameOrder, public testing::WithParamInterface<StartRelease>
{
};

TEST_P(StartReleasedAfterIdleFrames, StartsInTheNextFrame)
{
    Entity& offParent = m_Scene.CreateEntity("off");
    Entity& onParent = m_Scene.CreateEntity("on");
    offParent.SetActive(false);
    // Made under the active parent so that it awakes at once and ahead of the releaser; only then
    // is it blocked.
    Recorder& waiting = Add("w", &onParent);
    GetParam().m_Block(waiting, offParent, onParent);
    int frame = 0;
    Add("releaser", nullptr,
        [&](Recorder&, std::string_view _Callback)
        {
            // Counts the releaser's Updates and acts in the fourth, after three idle frames. The
            // call-back test has to come first: the scene outlives the locals of the test body,
            // and the hook is still called with OnDestroy when the scene is unloaded.
            if (_Callback == "Update" && ++frame == 4)
                GetParam().m_Release(waiting, offParent, onParent);
        });
    EXPECT_EQ(Tick(),
              (CallLog{"releaser.Start", "releaser.FixedUpdate", "releaser.Update", "releaser.LateUpdate"}));
    Tick();
    Tick();
    EXPECT_FALSE(waiting.HasStarted());
    // The release happens in this frame's Update, when the Start stage is already over, so w is
    // still missing from the log.
    EXPECT_EQ(Tick(), (CallLog{"releaser.FixedUpdate", "releaser.Update", "releaser.LateUpdate"}));
    // w awoke first, so it keeps its place ahead of the releaser in every stage.
    EXPECT_EQ(Tick(), (CallLog{"w.Start", "w.FixedUpdate", "releaser.FixedUpdate", "w.Update",
                               "releaser.Update", "w.LateUpdate", "releaser.LateUpdate"}));
}

// Each pair blocks and releases by another route: the component's own switch, its entity, its
// parent, or a change of parent. In the last one w ends up with no parent at all, so nothing above
// it can hold it back.
INSTANTIATE_TEST_SUITE_P(
    FrameOrder, StartReleasedAfterIdleFrames,
    testing::Values(StartRelease{"Enabled", [](Recorder& _W, Entity&, Entity&) { _W.SetEnabled(false); },
                                 [](Recorder& _W, Entity&, Entity&) { _W.SetEnabled(true); }},
                    StartRelease{"Activated",
                                 [](Recorder& _W, Entity&, Entity&) { _W.GetEntity().SetActive(false); },
                                 [](Recorder& _W, Entity&, Entity&) { _W.GetEntity().SetActive(true); }},
                    StartRelease{"ParentActivated",
                                 [](Recorder&, Entity&, Entity& _On) { _On.SetActive(false); },
                                 [](Recorder&, Entity&, Entity& _On) { _On.SetActive(true); }},
                    StartRelease{"MovedUnderAnActiveParent",
                                 [](Recorder& _W, Entity& _Off, Entity&) { _W.GetEntity().SetParent(&_Off); },
                                 [](Recorder& _W, Entity&, Entity& _On) { _W.GetEntity().SetParent(&_On); }},
                    StartRelease{"MovedToTheRoots",
                                 [](Recorder& _W, Entity& _Off, Entity&) { _W.GetEntity().SetParent(&_Off); },
                                 [](Recorder& _W, Entity&, Entity&) { _W.GetEntity().SetParent(nullptr); }}),
    [](const testing::TestParamInfo<StartRelease>& _Info) { return std::string(_Info.param.m_Name); });

TEST_F(FrameOrder, ComponentsMadeDuringAWalkJoinTheNextFrame)
{
    bool madeInFixed = false;
    Add("a", nullptr,
        [&](Recorder& _Self, std::string_view _Callback)
        {
            if (FrameOf(_Self) != 1)
                return;
            // The Tick of 0.04 s runs this call-back twice; without the flag a second f would be
            // made in the second step.
            if (_Callback == "FixedUpdate" && !madeInFixed)
            {
                madeInFixed = true;
                Add("f");
            }
            if (_Callback == "Update")
                Add("u");
        });
    // Two fixed steps: f, made in the first, is not in the second.
    EXPECT_EQ(Tick(0.04f), (CallLog{"a.Start", "a.FixedUpdate", "f.Awake", "a.FixedUpdate", "a.Update",
                                    "u.Awake", "a.LateUpdate"}));
    // Both newcomers start now, in the order they were made, and from here on take their places
    // behind a.
    EXPECT_EQ(Tick(),
              (CallLog{"f.Start", "u.Start", "a.FixedUpdate", "f.FixedUpdate", "u.FixedUpdate", "a.Update",
                       "f.Update", "u.Update", "a.LateUpdate", "f.LateUpdate", "u.LateUpdate"}));
}

// ---- destruction

TEST_F(FrameOrder, AComponentDestroyedDuringUpdateLivesUntilTheEndOfTheFrame)
{
    Recorder& a = Add("a");
    Recorder& b = Add("b");
    Add("c");
    // The hook below keeps its own copy of this handle and uses it to ask, after b was destroyed
    // in Update, whether the object still exists in LateUpdate.
    const Handle<Recorder> handle(&b);
    a.SetHook(
        [&b, handle](Recorder& _Self, std::string_view _Callback)
        {
            if (FrameOf(_Self) != 2)
                return;
            if (_Callback == "Update")
                b.Destroy();
            if (_Callback == "LateUpdate")
                _Self.Note(handle ? "sees.b" : "lost.b");
        });
    // Gets the Start calls out of the way, so the hook acts in a frame that holds updates only.
    Tick();

    // b is queued while a updates, before its own turn, so it loses both its Update and its
    // LateUpdate. The object itself stays until the end of the frame, which is why a still notes
    // "sees.b".
    EXPECT_EQ(Tick(), (CallLog{"a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate", "a.Update", "c.Update",
                               "a.LateUpdate", "a.sees.b", "c.LateUpdate", "b.OnDestroy"}));
    EXPECT_FALSE(handle);
    // Destroying a component leaves its entity in the scene, here with nothing on it.
    EXPECT_EQ(m_Scene.Find("b")->GetComponentCount(), 0u);
    EXPECT_EQ(Tick(), (CallLog{"a.FixedUpdate", "c.FixedUpdate", "a.Update", "c.Update", "a.LateUpdate",
                               "c.LateUpdate"}));
}

TEST_F(FrameOrder, DestroyingAnEntityEndsItsComponentsThenItsChildrenDepthFirst)
{
    Recorder& root = Add("root");
    root.GetEntity().AddComponent<Recorder>(m_Log, "root2");
    Recorder& child = Add("child", &root.GetEntity());
    Add("grandchild", &child.GetEntity());
    // Made after grandchild but a direct child of root: depth first means that grandchild ends
    // before it.
    Add("sibling", &root.GetEntity());
    Add("last", nullptr,
        [&](Recorder&, std::string_view _Callback)
        {
            if (_Callback == "LateUpdate")
                root.GetEntity().Destroy();
        });
    const CallLog frame = Tick();
    EXPECT_EQ(frame.back(), "sibling.OnDestroy"); // after every LateUpdate
    EXPECT_EQ(Only(frame, "OnDestroy"), (CallLog{"root.OnDestroy", "root2.OnDestroy", "child.OnDestroy",
                                                 "grandchild.OnDestroy", "sibling.OnDestroy"}));
    // Only "last" remains; the whole tree under root went with the one Destroy call.
    EXPECT_EQ(m_Scene.GetRootCount(), 1u);
    EXPECT_EQ(m_Scene.CountEntities(), 1u);
}

TEST_F(FrameOrder, ADestructionQueuedByOnDestroyRunsInTheSameFrame)
{
    // Made before first, so an order by creation would end it first. The expected log shows the
    // order of the queue instead.
    Recorder& second = Add("second");
    Recorder& first = Add("first", nullptr,
                          [&](Recorder&, std::string_view _Callback)
                          {
                              if (_Callback == "OnDestroy")
                                  second.GetEntity().Destroy();
                          });
    Tick();
    first.Destroy();
    // first was queued before this Tick, so OnDestroy is all it still gets, while second, queued
    // from there, first has its full frame.
    EXPECT_EQ(Tick(), (CallLog{"second.FixedUpdate", "second.Update", "second.LateUpdate", "first.OnDestroy",
                               "second.OnDestroy"}));
    // One entity is left because first.Destroy() removed just the component, whereas second went
    // with its entity.
    EXPECT_EQ(m_Scene.CountEntities(), 1u);
}

TEST_F(FrameOrder, AComponentAddedToADyingEntityByOnDestroyGoesWithIt)
{
    Recorder& dying =
        Add("dying", nullptr,
            [this](Recorder& _Self, std::string_view _Callback)
            {
                if (_Callback != "OnDestroy")
                    return;
                // The newcomer is added while its entity is already being torn down, and it starts
                // an endless routine if it awakes. Were it left behind, the frame after would show
                // its call-backs or a routine still running.
                _Self.GetEntity().AddComponent<Recorder>(m_Log, "late",
                                                         [](Recorder& _Late, std::string_view _LateCallback)
                                                         {
                                                             if (_LateCallback == "Awake")
                                                                 _Late.StartRoutine(NoteEveryFrame(_Late));
                                                         });
            });
    Add("survivor");
    Tick();
    dying.GetEntity().Destroy();
    Tick();
    EXPECT_EQ(m_Scene.CountEntities(), 1u);
    // Neither its call-backs nor its routine may outlive the entity that held it.
    EXPECT_EQ(Tick(), (CallLog{"survivor.FixedUpdate", "survivor.Update", "survivor.LateUpdate"}));
    EXPECT_EQ(m_Scene.GetRoutines().RunningCount(), 0u);
}

TEST_F(FrameOrder, OnDestroyIsNotCalledForAComponentThatNeverAwoke)
{
    // Sets up two components that never awake, one on an inactive entity of its own and one on an
    // inactive child of an active entity, beside one that does.
    Entity& asleep = m_Scene.CreateEntity("asleep");
    asleep.SetActive(false);
    Recorder& lone = asleep.AddComponent<Recorder>(m_Log, "lone");
    Entity& awake = m_Scene.CreateEntity("awake");
    awake.AddComponent<Recorder>(m_Log, "awake");
    Entity& child = m_Scene.CreateEntity("child", &awake);
    child.SetActive(false);
    child.AddComponent<Recorder>(m_Log, "child");
    Tick();

    // Removes only the component; the inactive entity stays and is used again for the unload case
    // below.
    lone.Destroy();
    Tick();
    EXPECT_EQ(asleep.GetComponentCount(), 0u);
    awake.Destroy(); // its inactive child goes with it
    Tick();
    EXPECT_EQ(Only(m_Log, "OnDestroy"), (CallLog{"awake.OnDestroy"}));

    // The third way out: after destroying the component and destroying a parent, unloading the
    // scene must not call OnDestroy on a sleeper either.
    asleep.AddComponent<Recorder>(m_Log, "unloaded");
    m_Scene.Unload();
    EXPECT_EQ(m_Scene.CountEntities(), 0u);
    EXPECT_EQ(Only(m_Log, "OnDestroy"), (CallLog{"awake.OnDestroy"}));
}

// ---- scenes

class SceneLoad : public FrameOrder
{
protected:
    void SetUp() override
    {
        // The builder notes its own call, so the log shows where in the frame a scene is built. It
        // returns false for a name it does not know, which makes the load fail.
        m_Scene.SetBuilder(
            [this](Scene& _Scene, const std::string& _Name)
            {
                m_Log.push_back("build." + _Name);
                if (_Name == "Title")
                {
                    AddRecorder(_Scene, m_Log, "t");
                    AddRecorder(_Scene, m_Log, "u");
                    return true;
                }
                if (_Name == "Game")
                {
                    Recorder& managers = AddRecorder(_Scene, m_Log, "Managers");
                    Recorder& player = AddRecorder(_Scene, m_Log, "Player", &managers.GetEntity());
                    // Hands carries no recorder, so it shows in the entity count and in the path
                    // lookup but not in the log.
                    _Scene.CreateEntity("Hands", &player.GetEntity());
                    return true;
                }
                return false;
            });
    }
};

TEST_F(SceneLoad, ARequestedLoadAppliesAfterTheEndOfFrameDestructions)
{
    // LoadSceneNow builds before it returns, so the Awake entries are there without a Tick. The
    // check is an ASSERT because the lookups below dereference what Find returns.
    ASSERT_TRUE(m_Scene.LoadSceneNow("Title"));
    EXPECT_EQ(m_Log, (CallLog{"build.Title", "t.Awake", "u.Awake"}));
    Tick();

    Recorder& t = *m_Scene.Find("t")->GetComponent<Recorder>();
    Recorder& u = *m_Scene.Find("u")->GetComponent<Recorder>();
    // t and u do not survive the next Tick, so what became of them can be asked only through these
    // handles.
    const Handle<Recorder> oldComponent(&t);
    const Handle<Entity> oldEntity(&u.GetEntity());
    t.SetHook(
        [&u](Recorder& _Self, std::string_view _Callback)
        {
            if (_Callback != "Update")
                return;
            // The load is requested before u is queued for destruction, yet it is applied later: t
            // still gets its LateUpdate, u is destroyed, and only then is the old scene unloaded.
            _Self.GetScene().LoadScene("Game");
            u.GetEntity().Destroy();
        });

    // Once its entity is queued for destruction, u gets no further call-back but OnDestroy.
    EXPECT_EQ(Tick(), (CallLog{"t.FixedUpdate", "u.FixedUpdate", "t.Update", "t.LateUpdate", "u.OnDestroy",
                               "t.OnDestroy", "build.Game", "Managers.Awake", "Player.Awake"}));
    EXPECT_FALSE(oldComponent);
    EXPECT_FALSE(oldEntity);
    EXPECT_EQ(m_Scene.GetName(), "Game");
    EXPECT_EQ(m_Scene.CountEntities(), 3u);
    EXPECT_NE(m_Scene.Find("Managers/Player/Hands"), nullptr);

    // The new scene awoke within the previous Tick but came after its Start stage, so its first
    // Start calls fall in this frame.
    EXPECT_EQ(Tick(),
              (CallLog{"Managers.Start", "Player.Start", "Managers.FixedUpdate", "Player.FixedUpdate",
                       "Managers.Update", "Player.Update", "Managers.LateUpdate", "Player.LateUpdate"}));
}

TEST_F(SceneLoad, AnUnknownSceneLeavesAnEmptySceneAndSaysSo)
{
    ASSERT_TRUE(m_Scene.LoadSceneNow("Title"));
    EXPECT_FALSE(m_Scene.LoadSceneNow("Nowhere"));
    // The old scene is unloaded even though the load failed: nothing of Title remains.
    EXPECT_EQ(m_Scene.CountEntities(), 0u);

    // Created after the failed "Nowhere" load, so the one error counted below comes from loading
    // with no builder set.
    engine::LogCapture capture;
    m_Scene.SetBuilder({});
    EXPECT_FALSE(m_Scene.LoadSceneNow("Game"));
    EXPECT_EQ(capture.Texts(engine::LogLevel::ERROR).size(), 1u);
}

TEST_F(FrameOrder, QuitReachesOnlyAwokenComponents)
{
    Add("a");
    Entity& asleep = m_Scene.CreateEntity("asleep");
    asleep.SetActive(false);
    asleep.AddComponent<Recorder>(m_Log, "asleep");
    Add("b");
    // Leaves out the two Awake entries, so that only the calls made by Quit are compared.
    const std::size_t mark = m_Log.size();
    m_Scene.Quit();
    EXPECT_EQ(Since(m_Log, mark), (CallLog{"a.OnApplicationQuit", "b.OnApplicationQuit"}));
}

} // namespace
