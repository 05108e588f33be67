#include "GameSceneRig.h"

#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/FSMManager.h"
#include "game/core/SaveManager.h"
#include "game/core/SingletonMB.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace
{

using bagcheck_test::GameSceneRig;
using engine::Entity;
using engine::Handle;
using engine::LogCapture;
using engine::LogLevel;
using testing::IsEmpty;

const std::string c_DuplicateWarning = "There is more than one manager of this type in this scene : ";

template <class T> std::string ClassName()
{
    if constexpr (std::is_same_v<T, FSMManager>)
        return "FSMManager";
    else
        return "SaveManager";
}

// The lookup's state is static per type: run every case on two managers, so that a shared cache or a
// wrong name in the warning shows.
template <class T> class SingletonLookup : public testing::Test
{
protected:
    T& AddManager(const std::string& _Name, Entity* _Parent = nullptr)
    {
        return m_Scene.CreateEntity(_Name, _Parent).template AddComponent<T>();
    }

    LogCapture m_Log;
    engine::Scene m_Scene;
};

class ManagerNames
{
public:
    template <class T> static std::string GetName(int) { return ClassName<T>(); }
};

using ManagerTypes = testing::Types<FSMManager, SaveManager>;
TYPED_TEST_SUITE(SingletonLookup, ManagerTypes, ManagerNames);

TYPED_TEST(SingletonLookup, IsNoneWithoutAManagerAndNeverCreatesOne)
{
    this->m_Scene.CreateEntity("Other");
    EXPECT_EQ(TypeParam::Instance(), nullptr);
    EXPECT_EQ(this->m_Scene.CountEntities(), 1u);

    // A miss is not remembered: the manager added afterwards is found.
    TypeParam& added = this->AddManager("Managers");
    EXPECT_EQ(TypeParam::Instance(), &added);
    EXPECT_THAT(this->m_Log.Lines(), IsEmpty());
}

TYPED_TEST(SingletonLookup, FindsTheManagerDeepInTheTree)
{
    Entity& root = this->m_Scene.CreateEntity("Root");
    Entity& middle = this->m_Scene.CreateEntity("Middle", &root);
    TypeParam& manager = this->AddManager("Managers", &middle);

    EXPECT_EQ(TypeParam::Instance(), &manager);
    EXPECT_EQ(TypeParam::Instance(), &manager);
    EXPECT_THAT(this->m_Log.Lines(), IsEmpty());
}

TYPED_TEST(SingletonLookup, InactiveAtTheFirstLookupIsNotFound)
{
    // Its own flag off, then a parent's flag off: both make the object inactive in the hierarchy.
    Entity& own = this->AddManager("Own").GetEntity();
    own.SetActive(false);
    EXPECT_EQ(TypeParam::Instance(), nullptr);
    own.Destroy();
    this->m_Scene.Tick(0.25f);

    Entity& parent = this->m_Scene.CreateEntity("Parent");
    TypeParam& child = this->AddManager("Child", &parent);
    parent.SetActive(false);
    EXPECT_EQ(TypeParam::Instance(), nullptr);

    parent.SetActive(true);
    EXPECT_EQ(TypeParam::Instance(), &child);
}

TYPED_TEST(SingletonLookup, AnInactiveFirstLeavesTheActiveSecondWithoutWarning)
{
    this->AddManager("Inactive").GetEntity().SetActive(false);
    TypeParam& active = this->AddManager("Active");

    EXPECT_EQ(TypeParam::Instance(), &active);
    EXPECT_THAT(this->m_Log.Lines(), IsEmpty());
}

TYPED_TEST(SingletonLookup, AfterTheCachedOneIsDestroyedTheNextLookupFindsAnother)
{
    TypeParam& first = this->AddManager("First");
    ASSERT_EQ(TypeParam::Instance(), &first);
    TypeParam& second = this->AddManager("Second");
    const Handle<TypeParam> firstHandle(&first);

    first.GetEntity().Destroy();
    // Destruction waits for the end of the frame; until then the object is still the live one.
    EXPECT_EQ(TypeParam::Instance(), &first);
    this->m_Scene.Tick(0.25f);

    EXPECT_FALSE(firstHandle);
    EXPECT_EQ(TypeParam::Instance(), &second);

    second.GetEntity().Destroy();
    this->m_Scene.Tick(0.25f);
    EXPECT_EQ(TypeParam::Instance(), nullptr);
    // The cache was filled only while a single manager existed.
    EXPECT_THAT(this->m_Log.Lines(), IsEmpty());
}

TYPED_TEST(SingletonLookup, TwoManagersWarnOnceAndTheFirstIsUsed)
{
    TypeParam& first = this->AddManager("First");
    this->AddManager("Second");

    EXPECT_EQ(TypeParam::Instance(), &first);
    ASSERT_EQ(this->m_Log.Lines().size(), 1u);
    EXPECT_EQ(this->m_Log.Lines()[0].m_Level, LogLevel::WARNING);
    EXPECT_EQ(this->m_Log.Lines()[0].m_Text, c_DuplicateWarning + ClassName<TypeParam>());

    // Served from the cache from now on.
    EXPECT_EQ(TypeParam::Instance(), &first);
    EXPECT_EQ(TypeParam::Instance(), &first);
    EXPECT_EQ(this->m_Log.Lines().size(), 1u);
}

TYPED_TEST(SingletonLookup, ResolveTakesTheHeldObjectWhileItLivesThenTheInstance)
{
    TypeParam& first = this->AddManager("First");
    ASSERT_EQ(TypeParam::Instance(), &first);
    TypeParam& held = this->AddManager("Held");
    const Handle<TypeParam> handle(&held);
    EXPECT_EQ(TypeParam::Resolve(handle), &held) << "the held object, though another is the instance";
    EXPECT_EQ(TypeParam::Resolve(Handle<TypeParam>()), &first) << "nothing held";

    held.GetEntity().Destroy();
    this->m_Scene.Tick(0.25f);
    EXPECT_EQ(TypeParam::Resolve(handle), &first) << "the held object is gone";
}

TYPED_TEST(SingletonLookup, SetActiveSwitchesTheInstancesObject)
{
    TypeParam::SetActive(false); // no instance: nothing to do
    TypeParam& manager = this->AddManager("Managers");

    TypeParam::SetActive(false);
    EXPECT_FALSE(manager.GetEntity().IsActiveSelf());
    // The cached object is still the instance while it is inactive, so it can be switched back on.
    EXPECT_EQ(TypeParam::Instance(), &manager);
    TypeParam::SetActive(true);
    EXPECT_TRUE(manager.GetEntity().IsActiveInHierarchy());
    EXPECT_THAT(this->m_Log.Lines(), IsEmpty());
}

TEST(SingletonMB, EachTypeHasItsOwnInstance)
{
    engine::Scene scene;
    FSMManager& fsm = scene.CreateEntity("Fsm").AddComponent<FSMManager>();

    EXPECT_EQ(SaveManager::Instance(), nullptr);
    EXPECT_EQ(FSMManager::Instance(), &fsm);
    SaveManager& save = scene.CreateEntity("Save").AddComponent<SaveManager>();
    EXPECT_EQ(SaveManager::Instance(), &save);
    EXPECT_EQ(FSMManager::Instance(), &fsm);
}

// A type of its own, so that the quit flag, which nothing resets, touches no real manager.
class QuitProbe : public SingletonMB<QuitProbe>
{
};

TEST(SingletonMB, QuittingDoesNotChangeTheLookup)
{
    engine::Scene scene;
    QuitProbe& probe = scene.CreateEntity("Probe").AddComponent<QuitProbe>();
    scene.Quit();

    EXPECT_TRUE(QuitProbe::IsQuitting());
    EXPECT_EQ(QuitProbe::Instance(), &probe);
    probe.GetEntity().Destroy();
    scene.Tick(0.25f);
    EXPECT_EQ(QuitProbe::Instance(), nullptr);
}

enum class ReloadWay
{
    LOAD_NOW,
    LOAD_AT_END_OF_FRAME
};

class SingletonReload : public testing::TestWithParam<ReloadWay>
{
protected:
    void Reload()
    {
        if (GetParam() == ReloadWay::LOAD_NOW)
            ASSERT_TRUE(m_Rig.LoadGameNow());
        else
            m_Rig.LoadGameAtEndOfFrame(0.25f);
    }

    GameSceneRig m_Rig;
};

TEST_P(SingletonReload, InstanceIsTheNewScenesObject)
{
    ASSERT_TRUE(m_Rig.LoadGameNow());
    m_Rig.Tick(0.25f);
    for (int load = 2; load <= 4; ++load)
    {
        const Handle<FSMManager> oldFsm(FSMManager::Instance());
        const Handle<SaveManager> oldSave(SaveManager::Instance());
        ASSERT_TRUE(oldFsm);
        ASSERT_TRUE(oldSave);
        // Marks the old manager, so that a stale one read after the reload would be told apart.
        oldFsm->ChangePhase(GamePhase::GAME);

        Reload();
        ASSERT_EQ(m_Rig.Scene().GetLoadCount(), load);

        EXPECT_FALSE(oldFsm);
        EXPECT_FALSE(oldSave);
        // With the sanitizers a freed object's address is not reused, so a stale cache shows here.
        EXPECT_EQ(FSMManager::Instance(), m_Rig.Scene().FindObjectOfType<FSMManager>());
        EXPECT_EQ(SaveManager::Instance(), m_Rig.Scene().FindObjectOfType<SaveManager>());
        ASSERT_NE(FSMManager::Instance(), nullptr);
        EXPECT_EQ(FSMManager::Instance()->CurrentPhase(), GamePhase::MAIN_MENU);
        EXPECT_FALSE(FSMManager::Instance()->GetEntity().IsDestroyQueued());
        m_Rig.Tick(0.25f);
    }
}

INSTANTIATE_TEST_SUITE_P(GameScene, SingletonReload,
                         testing::Values(ReloadWay::LOAD_NOW, ReloadWay::LOAD_AT_END_OF_FRAME),
                         [](const testing::TestParamInfo<ReloadWay>& _Info)
                         {
                             return _Info.param == ReloadWay::LOAD_NOW ? std::string("LoadSceneNow")
                                                                       : std::string("LoadSceneThenTick");
                         });

} // namespace
