/*
 * Tests the airport's level from setup to the end of a level-up, on a small world with three
 * levels instead of the full game scene. A test stores a level, initialises the manager, then
 * drives it through phase changes, payments or a direct request to go up. The level-up is a timed
 * sequence, so tests advance game time and check the state between steps: the cover, the stored
 * level, the camera, the unlocked kind, the pop-up and finally the next day. Phase, payment and
 * tutorial events link the manager to the rest of the world.
 */
#include "AirportWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{

using bagcheck_test::AirportWorld;
using testing::ElementsAre;
using testing::IsEmpty;

class AirportManagerTest : public AirportWorld
{
protected:
    void SetUp() override { Build(); }

    // The store and the three levels must be in place before Init, which picks the level, its
    // model, its text and its price from them. The number is written as given, so -1 puts a real
    // negative value under the key, unlike a store that lacks it.
    void InitAt(int _StoredLevel)
    {
        m_Store.SetInt("AirportLvl", _StoredLevel);
        UseThreeLevels();
        m_Airport->Init();
    }

    // The zone and its display must switch together; _When tells which moment failed, since one
    // test calls this several times.
    void ExpectZoneShown(bool _Shown, const std::string& _When)
    {
        EXPECT_EQ(Zone().IsActiveSelf(), _Shown) << _When;
        EXPECT_EQ(Display().IsActiveSelf(), _Shown) << _When;
    }

    // Frames for _Seconds of game time.
    void RunFor(float _Seconds) { Tick(static_cast<int>(_Seconds / c_Frame + 0.5f)); }
};

// ---- Setting up the day's level ----

struct StoredLevelCase
{
    const char* m_Name;
    int m_Stored;
    int m_Level;
    const char* m_Text;
    float m_Multiplier;
    bool m_ZoneInUpgrade;
    int m_Price; // what the zone asks, when it is open
};

// GoogleTest finds this by argument type and prints the name in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const StoredLevelCase& _Case, std::ostream* _Out)
{
    *_Out << _Case.m_Name;
}

// The base is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class AirportStoredLevel : public AirportManagerTest, public testing::WithParamInterface<StoredLevelCase>
{
};

TEST_P(AirportStoredLevel, SetsTheLevelItsModelItsPriceAndItsZone)
{
    const StoredLevelCase& c = GetParam();
    InitAt(c.m_Stored);
    EXPECT_EQ(m_Airport->GetCurrAirportLvl(), c.m_Level);
    EXPECT_EQ(LevelText(), c.m_Text);
    EXPECT_FLOAT_EQ(m_Airport->GetCurrentMultiplier(), c.m_Multiplier);
    // The base price is 12 at every level; what grows with the level is the multiplier, kept as a
    // separate number.
    EXPECT_EQ(m_Airport->GetLuggageBasePrice(), 12);
    EXPECT_THAT(Models(), ElementsAre("Model_" + std::to_string(c.m_Level)));
    ASSERT_NE(m_Airport->GetCurrentAirport(), nullptr);

    // Hidden until the upgrade phase, whatever the level; a change to GAME does not open it.
    ExpectZoneShown(false, "after Init");
    FSMManager::Instance()->ChangePhase(GamePhase::GAME);
    ExpectZoneShown(false, "in GAME");
    // The manager reacts inside ChangePhase, so no frame is needed before the zone is checked.
    FSMManager::Instance()->ChangePhase(GamePhase::UPGRADE);
    ExpectZoneShown(c.m_ZoneInUpgrade, "in UPGRADE");
    EXPECT_EQ(Counter().IsActiveSelf(), c.m_ZoneInUpgrade) << "the counter";
    if (c.m_ZoneInUpgrade)
    {
        EXPECT_EQ(Account().GetRemCount(), c.m_Price);
    }
}

// With three levels the valid indexes are 0 to 2: -1 becomes 0 and 7 becomes 2. The text shows the
// index plus one, so level 2 reads "3".
INSTANTIATE_TEST_SUITE_P(
    Airport, AirportStoredLevel,
    testing::Values(StoredLevelCase{"FreshStore", -1, 0, "1", 1.f, true, 100},
                    StoredLevelCase{"Middle", 1, 1, "2", 1.5f, true, 250},
                    StoredLevelCase{"TopLevelAsksNothing", 2, 2, "3", 2.f, false, 0},
                    // A level list shortened after the level was stored: the top of the list.
                    StoredLevelCase{"BeyondTheList", 7, 2, "3", 2.f, false, 0}),
    [](const testing::TestParamInfo<StoredLevelCase>& _Info) { return std::string(_Info.param.m_Name); });

// Here the key is absent, and Init must leave it so; reading the default level may not write it
// back.
TEST_F(AirportManagerTest, AFreshStoreIsLevelZero)
{
    UseThreeLevels();
    m_Airport->Init();
    EXPECT_EQ(m_Airport->GetCurrAirportLvl(), 0);
    EXPECT_EQ(LevelText(), "1");
    EXPECT_FALSE(m_Store.HasKey("AirportLvl")) << "setting up stores nothing";
}

TEST_F(AirportManagerTest, SettingUpMarksTheCurrentLevelsKindOnly)
{
    // As after a restart between storing the level and marking its kind.
    InitAt(2);
    // The saved key is "Chara_" followed by the kind's own key, which already begins with Chara_,
    // hence the doubled prefix.
    EXPECT_EQ(Stored("Chara_Chara_Weight"), 1);
    EXPECT_TRUE(m_Weight->IsUnlocked());
    EXPECT_FALSE(m_Size->IsUnlocked()) << "the levels below are marked when each is reached";
}

// Earlier payments count against the current level's price: 250 for level 1 less the 40 already
// spent leaves 210.
TEST_F(AirportManagerTest, TheZoneGoesOnFromWhatWasPaidBefore)
{
    m_Store.SetInt("GoldSpent_Airport", 40);
    InitAt(1);
    EXPECT_EQ(Account().GetRemCount(), 210);
}

// ---- Going up a level ----

TEST_F(AirportManagerTest, TheUnlockSequenceRunsStepByStepToItsPopup)
{
    InitAt(0);
    FSMManager::Instance()->ChangePhase(GamePhase::UPGRADE);
    // The level-up is requested directly, without paying, so the spent amount is planted by hand
    // to show that step 2 resets it.
    m_Store.SetInt("GoldSpent_Airport", 100);
    std::vector<GamePhase> phases;
    // Subscribed after the change to UPGRADE, so the first phase recorded is the one the level-up
    // causes.
    FSMManager::onGamePhaseChanged.Subscribe(&m_Airport->GetEntity(),
                                             [&](GamePhase, GamePhase _New) { phases.push_back(_New); });

    // The level in memory rises inside this call, while the stored level, the text and the model
    // stay old until step 2. The two therefore differ for one second.
    m_Airport->GoToNextLevel();
    // Step 1, inside the call.
    EXPECT_THAT(phases, ElementsAre(GamePhase::UNLOCK));
    EXPECT_EQ(m_Airport->GetCurrAirportLvl(), 1);
    EXPECT_TRUE(TransitionView::Instance()->IsVisible());
    EXPECT_EQ(Stored("AirportLvl"), 0) << "the level is stored once the cover is up";
    EXPECT_EQ(LevelText(), "1");
    EXPECT_THAT(Models(), ElementsAre("Model_0"));

    // RunFor rounds to whole frames. Stopping at 0.75 seconds and adding 0.25 checks both sides of
    // the one-second wait.
    RunFor(0.75f);
    EXPECT_EQ(LevelText(), "1") << "step 2 waits one second";
    RunFor(0.25f);
    // Step 2: under the cover the airport is replaced.
    EXPECT_EQ(Camera().GetCameraState(), CameraState::UPGRADE_AIRPORT);
    EXPECT_EQ(LevelText(), "2");
    EXPECT_THAT(Models(), ElementsAre("Model_1"));
    EXPECT_EQ(Stored("AirportLvl"), 1);
    EXPECT_EQ(Stored("GoldSpent_Airport"), 0) << "the next price starts from nothing";
    EXPECT_EQ(Account().GetRemCount(), 250);
    ASSERT_NE(m_Airport->GetCurrentAirport(), nullptr);
    EXPECT_EQ(m_Airport->GetCurrentAirport()->m_UnlockEffect->GetPlayCount(), 1);
    EXPECT_FALSE(TransitionView::Instance()->IsVisible());
    EXPECT_FALSE(m_Size->IsUnlocked()) << "the kind is marked in step 4";

    RunFor(1.f);
    // Step 3: the camera follows the new machine's spot.
    EXPECT_EQ(Camera().GetCameraState(), CameraState::IN_GAME);
    EXPECT_EQ(Camera().GetTarget(), m_Airport->GetCurrentAirport()->m_NewMachineSpot.Get());
    EXPECT_FALSE(m_Size->IsUnlocked());

    RunFor(1.f);
    // Step 4: the kind is unlocked and handed over to the next day.
    EXPECT_TRUE(m_Size->IsUnlocked());
    // This key carries the kind across the scene reload, where objects in memory are lost.
    EXPECT_EQ(m_Store.GetString("UnlockedCheck"), "Chara_Size");
    EXPECT_FALSE(Popup().IsVisible());

    RunFor(0.5f);
    // Step 5: the pop-up presents the kind's showcase model.
    EXPECT_TRUE(Popup().IsVisible());
    EXPECT_EQ(Popup().m_DescText->m_Text, "About Chara_Size");
    EXPECT_TRUE(ShowcaseCamera().IsEnabled());
    EXPECT_FLOAT_EQ(ShowcaseCamera().m_FieldOfView, 28.f);
    EXPECT_EQ(Phase(), GamePhase::UNLOCK) << "the game waits for the pop-up to be closed";

    // Closing the pop-up is what ends the sequence; until then the phase stays UNLOCK however long
    // the game runs.
    Popup().OnClosed();
    EXPECT_THAT(phases, ElementsAre(GamePhase::UNLOCK, GamePhase::NEXT_DAY));
    EXPECT_FALSE(ShowcaseCamera().IsEnabled());
}

// The price at level 0 is 100: after 60 nothing happens, and the next 40 complete it and start the
// sequence within the same call.
TEST_F(AirportManagerTest, PayingThePriceStartsTheSequence)
{
    InitAt(0);
    FSMManager::Instance()->ChangePhase(GamePhase::UPGRADE);
    Account().GiveCurrency(60);
    EXPECT_EQ(Phase(), GamePhase::UPGRADE);
    Account().GiveCurrency(40);
    EXPECT_EQ(Phase(), GamePhase::UNLOCK);
    EXPECT_EQ(m_Airport->GetCurrAirportLvl(), 1);
}

// From level 1 the level-up reaches index 2, the last one, so there is no further price to show
// and the displays go before the cover has done its work.
TEST_F(AirportManagerTest, ReachingTheTopLevelHidesTheZonesDisplaysAtOnceAndStillPresentsTheKind)
{
    InitAt(1);
    FSMManager::Instance()->ChangePhase(GamePhase::UPGRADE);
    ASSERT_TRUE(Counter().IsActiveSelf());

    m_Airport->GoToNextLevel();
    EXPECT_EQ(Phase(), GamePhase::UNLOCK);
    EXPECT_TRUE(m_Airport->IsTopLevel());
    EXPECT_FALSE(Counter().IsActiveSelf());
    EXPECT_FALSE(Display().IsActiveSelf());

    // Covers the whole sequence: three waits of one second and a last one of half a second before
    // the pop-up.
    RunFor(3.5f);
    EXPECT_EQ(Stored("AirportLvl"), 2);
    EXPECT_TRUE(m_Weight->IsUnlocked());
    ASSERT_TRUE(Popup().IsVisible());
    EXPECT_FLOAT_EQ(ShowcaseCamera().m_FieldOfView, 34.f);
    Popup().OnClosed();
    EXPECT_EQ(Phase(), GamePhase::NEXT_DAY);
}

TEST_F(AirportManagerTest, AtTheTopLevelGoingUpStartsNothing)
{
    InitAt(2);
    m_Airport->GoToNextLevel();
    EXPECT_EQ(Phase(), GamePhase::MAIN_MENU);
    EXPECT_EQ(m_Airport->GetCurrAirportLvl(), 2);
    EXPECT_FALSE(Counter().IsActiveSelf());
    EXPECT_FALSE(Display().IsActiveSelf());
    // Four seconds is longer than the full sequence, so a level-up started by mistake would have
    // shown its pop-up by now.
    RunFor(4.f);
    EXPECT_FALSE(Popup().IsVisible());
    EXPECT_EQ(Stored("AirportLvl"), 2);
}

// A second level-up before the scene reloads would skip a level's kind for good.
TEST_F(AirportManagerTest, OneLevelUpPerDayEvenIfAskedAgain)
{
    InitAt(0);
    // The repeated requests come at 0.5 seconds, before the new level is stored, and at 4 seconds,
    // with the pop-up due but not closed. Both must be ignored: level 1 stays, and the kind of
    // level 2 remains locked.
    m_Airport->GoToNextLevel();
    RunFor(0.5f);
    m_Airport->GoToNextLevel();
    RunFor(3.5f);
    m_Airport->GoToNextLevel();
    RunFor(4.f);
    EXPECT_EQ(m_Airport->GetCurrAirportLvl(), 1);
    EXPECT_EQ(Stored("AirportLvl"), 1);
    EXPECT_TRUE(m_Size->IsUnlocked());
    EXPECT_FALSE(m_Weight->IsUnlocked());
    EXPECT_EQ(m_Store.GetString("UnlockedCheck"), "Chara_Size");
    EXPECT_THAT(Models(), ElementsAre("Model_1"));
}

TEST_F(AirportManagerTest, ALevelWithoutAKindEndsTheDayInsteadOfWaiting)
{
    InitAt(0);
    // Cleared on the level being entered, not the current one, as the kind comes from the new
    // level. With no kind there is no pop-up to close, so the sequence itself has to move on to
    // NEXT_DAY.
    m_Airport->m_AirportLvls[1].m_UnlockedCurrChara = nullptr;
    m_Airport->GoToNextLevel();
    RunFor(3.5f);
    EXPECT_EQ(Phase(), GamePhase::NEXT_DAY);
    EXPECT_FALSE(Popup().IsVisible());
    EXPECT_FALSE(m_Store.HasKey("UnlockedCheck"));
}

// ---- The tutorial's payment step ----

TEST_F(AirportManagerTest, TheTutorialsPaymentStepPulsesTheZoneUntilTheFirstCoin)
{
    InitAt(0);
    FSMManager::Instance()->ChangePhase(GamePhase::UPGRADE);
    // An unrelated step comes first, to show that the manager answers to its own step only.
    TutoManager::onTutoAdvance.Raise(TutoData::Step::LUGGAGE_OK, nullptr);
    EXPECT_FALSE(m_Airport->IsTutoUpgrade());
    EXPECT_EQ(ZoneAnimator().GetTriggerCount(), 0);

    TutoManager::onTutoAdvance.Raise(TutoData::Step::UPGRADE_AIRPORT, nullptr);
    EXPECT_TRUE(m_Airport->IsTutoUpgrade());
    EXPECT_EQ(ZoneAnimator().GetState(), "Pulse");

    // One coin, far below the price, passes the step.
    Account().GiveCurrency(1);
    EXPECT_FALSE(m_Airport->IsTutoUpgrade());
    EXPECT_EQ(ZoneAnimator().GetState(), "Stop");
    Account().GiveCurrency(1);
    // The two triggers are the pulse and the stop; a third would mean that each coin triggers the
    // animator again.
    EXPECT_EQ(ZoneAnimator().GetTriggerCount(), 2) << "later coins change nothing";
}

TEST_F(AirportManagerTest, ADestroyedManagerHearsNothingMore)
{
    InitAt(0);
    ASSERT_TRUE(Account().onValidated.HasSubscribers());
    ASSERT_TRUE(Account().onCurrencyGiven.HasSubscribers());
    m_Airport->Destroy();
    // Destruction is followed by one frame before the checks. The tutorial event is static and
    // outlives the manager, so a callback left on it would run on a destroyed object.
    Tick();
    EXPECT_FALSE(Account().onValidated.HasSubscribers());
    EXPECT_FALSE(Account().onCurrencyGiven.HasSubscribers());
    EXPECT_FALSE(TutoManager::onTutoAdvance.HasSubscribers());
    Account().GiveCurrency(500);
    FSMManager::Instance()->ChangePhase(GamePhase::UPGRADE);
    EXPECT_EQ(Phase(), GamePhase::UPGRADE);
}

} // namespace
