#include "GameSceneRig.h"

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "game/core/FSMManager.h"
#include "game/core/GamePhase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace
{

using bagcheck_test::GameSceneRig;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr float c_Frame = 0.25f;

struct PhaseEvent
{
    std::string m_Listener;
    GamePhase m_Old;
    GamePhase m_New;
    // CurrentPhase as the listener read it inside its call-back.
    GamePhase m_Current;

    bool operator==(const PhaseEvent&) const = default;
};

void PrintTo(const PhaseEvent& _Event, std::ostream* _Out)
{
    *_Out << _Event.m_Listener << ": " << GamePhaseName(_Event.m_Old) << " -> " << GamePhaseName(_Event.m_New)
          << " (current " << GamePhaseName(_Event.m_Current) << ")";
}

// Subscribes when created, as the game's listeners do, and writes every phase change it hears to a log
// that outlives it.
class PhaseListener : public engine::Component
{
public:
    PhaseListener(std::vector<PhaseEvent>& _Events, std::string _Name)
        : m_Events(&_Events), m_Name(std::move(_Name))
    {
    }

    void Awake() override
    {
        FSMManager::onGamePhaseChanged.Subscribe(
            this,
            [this](GamePhase _Old, GamePhase _New)
            {
                const FSMManager* fsm = FSMManager::Instance();
                m_Events->push_back(
                    {m_Name, _Old, _New, fsm ? fsm->CurrentPhase() : static_cast<GamePhase>(-1)});
            });
    }

private:
    std::vector<PhaseEvent>* m_Events;
    std::string m_Name;
};

void AddListener(engine::Scene& _Scene, std::vector<PhaseEvent>& _Events, const std::string& _Name)
{
    _Scene.CreateEntity(_Name).AddComponent<PhaseListener>(_Events, _Name);
}

PhaseEvent Heard(std::string _Listener, GamePhase _Old, GamePhase _New)
{
    // Inside the call-back the phase in force is still the old one.
    return {std::move(_Listener), _Old, _New, _Old};
}

// The event is class-wide and outlives scenes: every test must leave it without subscribers.
class FSMManagerTest : public testing::Test
{
protected:
    void TearDown() override
    {
        m_Rig.DestroyScene();
        EXPECT_FALSE(FSMManager::onGamePhaseChanged.HasSubscribers());
    }

    // The game scene with a listener created after every object of the scene.
    void LoadWithListener()
    {
        m_Rig.SetAfterBuild([this](engine::Scene& _Scene) { AddListener(_Scene, m_Events, "after"); });
        ASSERT_TRUE(m_Rig.LoadGameNow());
    }

    FSMManager& Fsm()
    {
        FSMManager* fsm = FSMManager::Instance();
        EXPECT_NE(fsm, nullptr);
        return *fsm;
    }

    GameSceneRig m_Rig;
    std::vector<PhaseEvent> m_Events;
};

TEST_F(FSMManagerTest, FirstEventAfterALoadIsMainMenuToMainMenuOnceTheSceneHasStarted)
{
    // One listener created before the scene's objects, one after: both have subscribed by the time
    // the phase is first announced.
    m_Rig.SetBeforeBuild([this](engine::Scene& _Scene) { AddListener(_Scene, m_Events, "before"); });
    LoadWithListener();
    EXPECT_THAT(m_Events, IsEmpty()) << "announced before every object was created";
    EXPECT_EQ(Fsm().CurrentPhase(), GamePhase::MAIN_MENU);

    m_Rig.Tick(c_Frame);
    EXPECT_THAT(m_Events, ElementsAre(Heard("before", GamePhase::MAIN_MENU, GamePhase::MAIN_MENU),
                                      Heard("after", GamePhase::MAIN_MENU, GamePhase::MAIN_MENU)));

    m_Rig.Tick(c_Frame, 10);
    EXPECT_EQ(m_Events.size(), 2u) << "the first phase is announced once";
}

TEST_F(FSMManagerTest, ListenersSeeTheOldPhaseWhileTheyRun)
{
    LoadWithListener();
    m_Rig.Tick(c_Frame);
    m_Events.clear();

    const std::vector<GamePhase> run = {GamePhase::GAME, GamePhase::UPGRADE, GamePhase::UNLOCK,
                                        GamePhase::NEXT_DAY, GamePhase::MAIN_MENU};
    std::vector<PhaseEvent> expected;
    GamePhase previous = GamePhase::MAIN_MENU;
    for (GamePhase phase : run)
    {
        Fsm().ChangePhase(phase);
        EXPECT_EQ(Fsm().CurrentPhase(), phase);
        expected.push_back(Heard("after", previous, phase));
        previous = phase;
    }
    EXPECT_EQ(m_Events, expected);
}

TEST_F(FSMManagerTest, RequestingTheCurrentPhaseAgainAnnouncesItAgain)
{
    LoadWithListener();
    m_Rig.Tick(c_Frame);
    m_Events.clear();

    Fsm().ChangePhase(GamePhase::GAME);
    Fsm().ChangePhase(GamePhase::GAME);
    EXPECT_THAT(m_Events, ElementsAre(Heard("after", GamePhase::MAIN_MENU, GamePhase::GAME),
                                      Heard("after", GamePhase::GAME, GamePhase::GAME)));
}

TEST_F(FSMManagerTest, AnyPhaseIsAcceptedWithoutListeners)
{
    ASSERT_TRUE(m_Rig.LoadGameNow());
    m_Rig.Tick(c_Frame);
    // No transition table: a jump backwards or to the same phase is taken as asked.
    for (GamePhase phase : {GamePhase::UNLOCK, GamePhase::GAME, GamePhase::GAME, GamePhase::MAIN_MENU})
    {
        Fsm().ChangePhase(phase);
        EXPECT_EQ(Fsm().CurrentPhase(), phase);
    }
}

TEST_F(FSMManagerTest, ListenersOfAnUnloadedSceneStopHearing)
{
    LoadWithListener();
    m_Rig.Tick(c_Frame);
    ASSERT_EQ(m_Events.size(), 1u);

    // The next load has no listener: the old one went with its scene.
    m_Rig.SetAfterBuild({});
    m_Rig.LoadGameAtEndOfFrame(c_Frame);
    m_Rig.Tick(c_Frame);
    Fsm().ChangePhase(GamePhase::GAME);
    EXPECT_EQ(m_Events.size(), 1u);
}

TEST_F(FSMManagerTest, EveryLoadStartsAFreshPhaseMachineHeardOnlyByItsOwnListeners)
{
    LoadWithListener();
    m_Rig.Tick(c_Frame);
    Fsm().ChangePhase(GamePhase::UPGRADE);
    m_Events.clear();

    for (int load = 0; load < 2; ++load)
    {
        m_Rig.LoadGameAtEndOfFrame(c_Frame);
        EXPECT_EQ(Fsm().CurrentPhase(), GamePhase::MAIN_MENU);
        m_Rig.Tick(c_Frame);
        Fsm().ChangePhase(GamePhase::GAME);
        // One listener per load hears each change: none left over from the scenes before.
        EXPECT_THAT(m_Events, ElementsAre(Heard("after", GamePhase::MAIN_MENU, GamePhase::MAIN_MENU),
                                          Heard("after", GamePhase::MAIN_MENU, GamePhase::GAME)));
        m_Events.clear();
    }
}

} // namespace
