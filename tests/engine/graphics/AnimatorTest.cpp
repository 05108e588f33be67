/*
 * Checks that an animator attached to a scene entity takes the latest trigger as its state, while
 * a running total and a bounded history record the triggers fired.
 */
#include "engine/graphics/Animator.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

TEST(Animator, TheLastTriggerIsTheStateAndItsTimeIsKept)
{
    engine::Scene scene;
    auto& animator = scene.CreateEntity("Passenger").AddComponent<engine::Animator>();
    EXPECT_EQ(animator.GetState(), "");

    scene.Tick(0.25f);
    animator.SetTrigger("Walk");
    scene.Tick(0.25f);
    animator.SetTrigger("Idle");

    EXPECT_EQ(animator.GetState(), "Idle");
    // Both 0.25 ticks count, one before any trigger, so changing state does not restart the time.
    EXPECT_FLOAT_EQ(animator.GetStateTime(), 0.5f);
    EXPECT_EQ(animator.GetTriggerCount(), 2);
    EXPECT_EQ(animator.GetHistory(), (std::vector<std::string>{"Walk", "Idle"}));
}

TEST(Animator, TheHistoryKeepsOnlyTheMostRecentTriggers)
{
    engine::Scene scene;
    auto& animator = scene.CreateEntity("Belt").AddComponent<engine::Animator>();
    for (int i = 0; i < 40; ++i)
        animator.SetTrigger("T" + std::to_string(i));

    EXPECT_EQ(animator.GetTriggerCount(), 40);
    // With 40 triggers and 16 kept, the oldest left is 40 - 16 = T24.
    ASSERT_EQ(animator.GetHistory().size(), 16u);
    EXPECT_EQ(animator.GetHistory().front(), "T24");
    EXPECT_EQ(animator.GetHistory().back(), "T39");
}

} // namespace
