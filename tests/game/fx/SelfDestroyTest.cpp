#include "FxTestScene.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/fx/SelfDestroy.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using bagcheck_test::FxTestScene;
using engine::Entity;
using engine::Handle;

// What was seen of the doomed object, in a log that outlives it: when its destruction call-back ran,
// and, from another object, at which LateUpdates it still existed.
struct Sightings
{
    std::optional<float> m_DestroyedAt;
    std::vector<float> m_SeenInLateUpdate;
};

// Beside the SelfDestroy: notes when it is destroyed.
class DestroyProbe : public engine::Component
{
public:
    explicit DestroyProbe(Sightings& _Sightings) : m_Sightings(&_Sightings) {}
    void OnDestroy() override { m_Sightings->m_DestroyedAt = GetScene().GetTime().GetTime(); }

private:
    Sightings* m_Sightings;
};

// On another object: notes each frame, late, whether the doomed object is still there.
class Watcher : public engine::Component
{
public:
    Watcher(Sightings& _Sightings, Entity& _Watched) : m_Sightings(&_Sightings), m_Watched(&_Watched) {}
    void LateUpdate() override
    {
        if (m_Watched)
            m_Sightings->m_SeenInLateUpdate.push_back(GetScene().GetTime().GetTime());
    }

private:
    Sightings* m_Sightings;
    Handle<Entity> m_Watched;
};

struct LifeCase
{
    const char* m_Name;
    // Frames run before the object is made.
    int m_FramesBefore;
    // None keeps the component's own default.
    std::optional<float> m_Delay;
    float m_Dt;
    // The last frame's time at which it is still there; it goes in the next frame.
    float m_LastSeenAt;
};

void PrintTo(const LifeCase& _Case, std::ostream* _Out)
{
    *_Out << _Case.m_Name;
}

class SelfDestroyLife : public FxTestScene, public testing::WithParamInterface<LifeCase>
{
};

TEST_P(SelfDestroyLife, StaysUntilTheDelayIsPassedThenGoesAtTheEndOfThatFrame)
{
    const LifeCase& c = GetParam();
    Tick(c.m_Dt, c.m_FramesBefore);
    Sightings sightings;
    Entity& object = AddObject();
    SelfDestroy& self = object.AddComponent<SelfDestroy>();
    object.AddComponent<DestroyProbe>(sightings);
    m_Scene.CreateEntity("Watcher").AddComponent<Watcher>(sightings, object);
    if (c.m_Delay)
        self.m_Delay = *c.m_Delay;
    const Handle<Entity> handle(&object);

    while (m_Scene.GetTime().GetTime() < c.m_LastSeenAt)
    {
        Tick(c.m_Dt);
        ASSERT_TRUE(handle) << "gone at " << m_Scene.GetTime().GetTime();
    }
    ASSERT_EQ(m_Scene.GetTime().GetTime(), c.m_LastSeenAt);
    EXPECT_FALSE(sightings.m_DestroyedAt);

    Tick(c.m_Dt);
    EXPECT_FALSE(handle);
    const float goneAt = c.m_LastSeenAt + c.m_Dt;
    EXPECT_EQ(sightings.m_DestroyedAt, goneAt);
    // Still there for the rest of the frame that decided it.
    ASSERT_FALSE(sightings.m_SeenInLateUpdate.empty());
    EXPECT_EQ(sightings.m_SeenInLateUpdate.back(), goneAt);
}

INSTANTIATE_TEST_SUITE_P(SelfDestroy, SelfDestroyLife,
                         testing::Values(
                             // Unless the scene says otherwise it lasts one second: there at exactly 1 s.
                             LifeCase{"DefaultDelayIsOneSecond", 0, std::nullopt, 0.25f, 1.f},
                             LifeCase{"OneSecondInEighths", 0, 1.f, 0.125f, 1.f},
                             // Counted from when it was made, not from the start of the game.
                             LifeCase{"CountsFromCreation", 8, 0.5f, 0.125f, 1.5f},
                             LifeCase{"NoDelayGoesInTheFirstFrame", 0, 0.f, 0.25f, 0.f}),
                         [](const testing::TestParamInfo<LifeCase>& _Info) { return _Info.param.m_Name; });

class SelfDestroyTest : public FxTestScene
{
};

TEST_F(SelfDestroyTest, TakesOnlyItsOwnObject)
{
    Entity& parent = AddObject("Parent");
    Entity& doomed = m_Scene.CreateEntity("Doomed", &parent);
    doomed.AddComponent<SelfDestroy>().m_Delay = 0.5f;
    Entity& sibling = m_Scene.CreateEntity("Sibling", &parent);
    const Handle<Entity> doomedHandle(&doomed);

    Tick(0.25f, 3);
    EXPECT_FALSE(doomedHandle);
    EXPECT_EQ(parent.GetChildCount(), 1u);
    EXPECT_EQ(parent.GetChild(0), &sibling);
}

} // namespace
