/*
 * Loads the whole game scene through the rig, runs it at several frame times and loads it twice
 * more, first at the end of a frame and then immediately. The entity count of the first load is
 * the yardstick for the later ones, and the log is read at the end.
 */
#include "GameSceneRig.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/FSMManager.h"
#include "game/core/SaveManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using bagcheck_test::GameSceneRig;
using engine::LogCapture;
using engine::LogLevel;
using testing::IsEmpty;

// The frame times the game meets: the fixed step itself, a phone's 60 Hz, and a long stall that
// needs several fixed steps.
constexpr float c_Frames[] = {0.02f, 1.f / 60.f, 0.25f};

TEST(GameScene, LoadsTicksAndLoadsAgainCleanly)
{
    // Made before the rig, so messages from its construction and from the first load are captured
    // too.
    LogCapture log;
    GameSceneRig rig;

    ASSERT_TRUE(rig.LoadGameNow()) << (rig.Library().GetLastError() ? rig.Library().GetLastError()->ToString()
                                                                    : "");
    const std::size_t entities = rig.Scene().CountEntities();
    EXPECT_GT(entities, 0u);
    EXPECT_NE(FSMManager::Instance(), nullptr);
    EXPECT_NE(SaveManager::Instance(), nullptr);

    for (float frame : c_Frames)
        rig.Tick(frame, 50);

    rig.LoadGameAtEndOfFrame(0.02f);
    EXPECT_EQ(rig.Scene().GetLoadCount(), 2);
    EXPECT_EQ(rig.Scene().CountEntities(), entities) << "the reload left objects behind or lost some";
    for (float frame : c_Frames)
        rig.Tick(frame, 50);

    ASSERT_TRUE(rig.LoadGameNow());
    EXPECT_EQ(rig.Scene().GetLoadCount(), 3);
    EXPECT_EQ(rig.Scene().CountEntities(), entities);
    rig.Tick(0.02f, 10);

    EXPECT_THAT(log.Texts(LogLevel::ERROR), IsEmpty());
    EXPECT_THAT(log.Texts(LogLevel::WARNING), IsEmpty());
    rig.DestroyScene();
    // The event is static and outlives the scene, so a subscriber left over can be told only once
    // the objects are gone.
    EXPECT_FALSE(FSMManager::onGamePhaseChanged.HasSubscribers());
}

} // namespace
