#include "engine/core/Recorder.h"

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <string>

using bagcheck_test::AddRecorder;
using bagcheck_test::CallLog;
using bagcheck_test::Only;
using bagcheck_test::Recorder;
using bagcheck_test::TickAndTake;
using engine::Entity;
using engine::Handle;
using engine::Scene;

namespace
{

TEST(DestroyImmediateTest, RunsTheDestructionCallBacksAndFreesTheTreeBeforeReturning)
{
    CallLog log; // outlives the scene, whose end logs destructions
    Scene scene;
    Entity& parent = scene.CreateEntity("Parent");
    Recorder& child = AddRecorder(scene, log, "child", &parent);
    AddRecorder(scene, log, "grandchild", &child.GetEntity());
    const Handle<Entity> handle(&child.GetEntity());
    scene.Tick(0.016f);

    log.clear();
    scene.DestroyImmediate(child.GetEntity());
    EXPECT_EQ(log, (CallLog{"child.OnDestroy", "grandchild.OnDestroy"}));
    EXPECT_FALSE(handle);
    EXPECT_EQ(parent.GetChildCount(), 0u);
    EXPECT_TRUE(TickAndTake(scene, log, 0.016f).empty());
}

TEST(DestroyImmediateTest, AnEntityAlreadyQueuedForTheEndOfTheFrameIsDestroyedOnce)
{
    CallLog log; // outlives the scene, whose end logs destructions
    Scene scene;
    Recorder& doomed = AddRecorder(scene, log, "doomed");
    doomed.GetEntity().Destroy();
    scene.DestroyImmediate(doomed.GetEntity());
    scene.Tick(0.016f);
    EXPECT_EQ(Only(log, "OnDestroy"), (CallLog{"doomed.OnDestroy"}));
}

TEST(DestroyImmediateTest, AComponentMadeButNotYetStartedNeverStarts)
{
    CallLog log; // outlives the scene, whose end logs destructions
    Scene scene;
    Recorder& fresh = AddRecorder(scene, log, "fresh");
    scene.DestroyImmediate(fresh.GetEntity());
    scene.Tick(0.016f);
    EXPECT_TRUE(Only(log, "Start").empty());
}

class DestroyDuringWalkTest : public testing::TestWithParam<const char*>
{
};

// The first of three recorders destroys the second at once from inside one per-step call-back: the
// second misses that step, the third still gets it, and later frames run on as usual.
TEST_P(DestroyDuringWalkTest, TheOthersOfTheWalkStillRun)
{
    const std::string step = GetParam();
    CallLog log; // outlives the scene, whose end logs destructions
    Scene scene;
    Handle<Entity> second;
    bool done = false;
    AddRecorder(scene, log, "first", nullptr,
                [&](Recorder&, std::string_view _Callback)
                {
                    if (_Callback == step && !done && second)
                    {
                        done = true;
                        scene.DestroyImmediate(*second);
                    }
                });
    second = &AddRecorder(scene, log, "second").GetEntity();
    AddRecorder(scene, log, "third");

    const CallLog frame = TickAndTake(scene, log, 0.021f);
    EXPECT_EQ(Only(frame, step), (CallLog{"first." + step, "third." + step}));
    EXPECT_EQ(Only(frame, "OnDestroy"), (CallLog{"second.OnDestroy"}));
    EXPECT_EQ(Only(TickAndTake(scene, log, 0.021f), step), (CallLog{"first." + step, "third." + step}));
    EXPECT_EQ(scene.GetRootCount(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Steps, DestroyDuringWalkTest,
                         testing::Values("FixedUpdate", "Update", "LateUpdate"));

} // namespace
