#include "engine/core/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using engine::Component;
using engine::Event;
using engine::Scene;
using engine::SubscriptionId;

namespace
{

using Calls = std::vector<std::string>;

class EventTest : public testing::Test
{
protected:
    // A subscriber that logs its name and then runs _Then (once per raise).
    SubscriptionId Add(const std::string& _Name, std::function<void()> _Then = {})
    {
        // The name and the extra action are copied into the subscriber, since the arguments of Add
        // are gone by the time the event is raised.
        return m_Event.Subscribe(
            [this, _Name, _Then](int _Value)
            {
                m_Calls.push_back(_Name + std::to_string(_Value));
                // Calling an empty std::function throws, so the default of no action has to be
                // tested for.
                if (_Then)
                    _Then();
            });
    }
    Calls Raise(int _Value)
    {
        // Only raises made through this helper clear the log. A nested raise calls m_Event
        // directly, so its entries land among those of the outer one.
        m_Calls.clear();
        m_Event.Raise(_Value);
        return m_Calls;
    }

    Event<int> m_Event;
    Calls m_Calls;
};

TEST_F(EventTest, RaisesSubscribersInOrderWithTheArguments)
{
    Add("a");
    Add("b");
    Add("c");
    EXPECT_EQ(Raise(1), (Calls{"a1", "b1", "c1"}));
    EXPECT_EQ(Raise(2), (Calls{"a2", "b2", "c2"}));
}

TEST_F(EventTest, RaisingWithNoSubscribersDoesNothing)
{
    EXPECT_FALSE(m_Event.HasSubscribers());
    EXPECT_TRUE(Raise(1).empty());

    const SubscriptionId id = Add("a");
    EXPECT_TRUE(m_Event.HasSubscribers());
    m_Event.Unsubscribe(id);
    m_Event.Unsubscribe(id + 100); // unknown ids are ignored
    EXPECT_FALSE(m_Event.HasSubscribers());
    EXPECT_TRUE(Raise(2).empty());

    Add("b");
    m_Event.Clear();
    EXPECT_TRUE(Raise(3).empty());
}

// b leaves, or removes someone else, while the event is being raised.
struct Removal
{
    const char* m_Name;
    int m_Removed; // 0: a, 1: b itself, 2: c
    Calls m_During;
    Calls m_After;
};

class EventRemoval : public EventTest, public testing::WithParamInterface<Removal>
{
};

TEST_P(EventRemoval, DuringARaiseIsSafeAndSkipsTheRemovedOne)
{
    SubscriptionId ids[3] = {};
    ids[0] = Add("a");
    // ids is captured by reference because ids[1] and ids[2] are filled in only after this lambda
    // is made; a copy would hold zeros for them.
    ids[1] = Add("b", [this, &ids] { m_Event.Unsubscribe(ids[GetParam().m_Removed]); });
    ids[2] = Add("c");
    EXPECT_EQ(Raise(1), GetParam().m_During);
    EXPECT_EQ(Raise(2), GetParam().m_After);
}

// b acts in the middle of the raise: a has already run, so removing it shows only in the second
// raise, while c loses its turn at once.
INSTANTIATE_TEST_SUITE_P(EventTest, EventRemoval,
                         testing::Values(Removal{"Earlier", 0, {"a1", "b1", "c1"}, {"b2", "c2"}},
                                         Removal{"Itself", 1, {"a1", "b1", "c1"}, {"a2", "c2"}},
                                         Removal{"Later", 2, {"a1", "b1"}, {"a2", "b2"}}),
                         [](const testing::TestParamInfo<Removal>& _Info)
                         { return std::string(_Info.param.m_Name); });

TEST_F(EventTest, ASubscriberAddedDuringARaiseWaitsForTheNextOne)
{
    // Without this flag the second raise would subscribe another "late" as well.
    bool added = false;
    Add("a",
        [this, &added]
        {
            if (!added)
                Add("late");
            added = true;
        });
    Add("b");
    EXPECT_EQ(Raise(1), (Calls{"a1", "b1"}));
    EXPECT_EQ(Raise(2), (Calls{"a2", "b2", "late2"}));
}

TEST_F(EventTest, ARaiseFromInsideARaiseRunsToTheEnd)
{
    int depth = 0;
    Add("a",
        [this, &depth]
        {
            // Only the very first call of a raises again; without the counter the recursion would
            // not end. By Raise(2) depth is already 2, so no 9 appears.
            if (depth++ == 0)
                m_Event.Raise(9);
        });
    // The lambda takes b by reference inside b's own initialiser, which works because it reads b
    // only when raised, after Subscribe has returned.
    const SubscriptionId b = Add("b", [this, &b] { m_Event.Unsubscribe(b); });
    Add("c");
    // The inner raise removes b; the outer one then skips it.
    EXPECT_EQ(Raise(1), (Calls{"a1", "a9", "b9", "c9", "c1"}));
    EXPECT_EQ(Raise(2), (Calls{"a2", "c2"}));
}

class Listener : public Component
{
};

TEST_F(EventTest, ASubscriberBoundToAnOwnerLeavesWhenTheOwnerIsDestroyed)
{
    Scene scene;
    Listener& listener = scene.CreateEntity("listener").AddComponent<Listener>();
    Listener& other = scene.CreateEntity("other").AddComponent<Listener>();
    m_Event.Subscribe(&listener, [this](int _Value) { m_Calls.push_back("owned" + std::to_string(_Value)); });
    m_Event.Subscribe(&other, [this](int _Value) { m_Calls.push_back("other" + std::to_string(_Value)); });
    Add("free");

    // Destroy only queues the entity; its subscription ends when the Tick below carries the
    // destruction out.
    listener.GetEntity().Destroy();
    EXPECT_EQ(Raise(1), (Calls{"owned1", "other1", "free1"})); // still there until the end of the frame
    scene.Tick(0.02f);
    EXPECT_EQ(Raise(2), (Calls{"other2", "free2"}));

    m_Event.Unsubscribe(&other);
    EXPECT_EQ(Raise(3), (Calls{"free3"}));
}

// Raises an event from its own destruction, as a dying manager may tell the others it goes.
class RaiseOnDestroy : public Component
{
public:
    std::function<void()> m_OnDestroy;
    void OnDestroy() override { m_OnDestroy(); }
};

TEST_F(EventTest, AnOwnerWhoseDestructionHasBegunHearsNothingRaisedLaterInThePass)
{
    Scene scene;
    Listener& gone = scene.CreateEntity("gone").AddComponent<Listener>();
    Listener& later = scene.CreateEntity("later").AddComponent<Listener>();
    Listener& stays = scene.CreateEntity("stays").AddComponent<Listener>();
    RaiseOnDestroy& raiser = scene.CreateEntity("raiser").AddComponent<RaiseOnDestroy>();
    m_Event.Subscribe(&gone, [this](int _Value) { m_Calls.push_back("gone" + std::to_string(_Value)); });
    m_Event.Subscribe(&later, [this](int _Value) { m_Calls.push_back("later" + std::to_string(_Value)); });
    m_Event.Subscribe(&stays, [this](int _Value) { m_Calls.push_back("stays" + std::to_string(_Value)); });
    const engine::Handle<Listener> goneHandle(&gone);
    bool goneReachable = false;
    raiser.m_OnDestroy = [this, &goneHandle, &goneReachable]
    {
        goneReachable = goneHandle.Get() != nullptr;
        m_Event.Raise(7);
    };

    // One pass, in this order: "gone" is destroyed before the raiser, "later" after it.
    gone.GetEntity().Destroy();
    raiser.GetEntity().Destroy();
    later.GetEntity().Destroy();
    scene.Tick(0.02f);

    // "later" has not begun to go when the raiser speaks, so it still hears, as it would have
    // before its own clean-up; "gone" is deaf although its handle still reaches it.
    EXPECT_EQ(m_Calls, (Calls{"later7", "stays7"}));
    EXPECT_TRUE(goneReachable);
    EXPECT_EQ(Raise(8), (Calls{"stays8"}));
}

TEST_F(EventTest, AClassWideEventOutlivesTheSceneOfItsSubscribers)
{
    // Events live in classes (static), scenes come and go.
    {
        Scene scene;
        Listener& listener = scene.CreateEntity("listener").AddComponent<Listener>();
        m_Event.Subscribe(&listener, [this](int) { m_Calls.push_back("owned"); });
        EXPECT_TRUE(m_Event.HasSubscribers());
    }
    // Nothing was unsubscribed by hand: the end of the scene destroyed the listener, and that
    // removed its subscription.
    EXPECT_FALSE(m_Event.HasSubscribers());
    EXPECT_TRUE(Raise(1).empty());
}

} // namespace
