/*
 * Loads the real game scene through the rig with a chosen stored airport level and checks what the
 * scene builds from it: the authored levels, the machines, the paid zone, the tutorial's payment
 * step, the way into the next day and the cameras. The tests share one fixture, whose Load must
 * come first, because it fills the airport pointer the other helpers read. What a case needs in
 * the store is written before Load. From there the tests drive the game by changing phases,
 * reporting tutorial zones, giving coins or pressing a key, and tick only where a frame has to
 * pass.
 */
#include "../core/GameSceneRig.h"

#include "engine/core/Entity.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/CustomPackages/FixedWidthCamera.h"
#include "game/core/FSMManager.h"
#include "game/core/GameManager.h"
#include "game/economy/Airport.h"
#include "game/economy/AirportManager.h"
#include "game/economy/IncrementalData.h"
#include "game/economy/IncrementalManager.h"
#include "game/economy/NeedCurrency.h"
#include "game/economy/UnlockManager.h"
#include "game/economy/UnlockView.h"
#include "game/economy/Unlockable.h"
#include "game/economy/UpgradeView.h"
#include "game/fx/MainCamera.h"
#include "game/luggage/LuggageChara.h"
#include "game/passengers/LineManager.h"
#include "game/passengers/PNJLine.h"
#include "game/player/Player.h"
#include "game/stations/DisplayDestination.h"
#include "game/stations/DisplayDrug.h"
#include "game/stations/DisplayHeat.h"
#include "game/stations/DisplaySize.h"
#include "game/stations/DisplayWeapon.h"
#include "game/stations/DisplayWeight.h"
#include "game/stations/DropZone.h"
#include "game/tutorial/TutoManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace
{

using bagcheck_test::GameSceneRig;
using testing::ElementsAreArray;
using testing::UnorderedElementsAre;

// Seconds per tick: the 200 ticks CloseThePopup allows come to 10 seconds of game time.
constexpr float c_Frame = 0.05f;

// The airport of the real game scene, from a stored level.
class AirportSceneTest : public testing::Test
{
protected:
    // A negative level leaves "AirportLvl" out of the store, which is how a first start looks; 0
    // is written like any other level. Returns void because the ASSERT macros need it.
    void Load(int _Level)
    {
        if (_Level >= 0)
            m_Rig.Store().SetInt("AirportLvl", _Level);
        ASSERT_TRUE(m_Rig.LoadGameNow());
        m_Rig.Tick(c_Frame);
        // Not owned, and tied to the scene just loaded: after a reload, ask
        // AirportManager::Instance() again, as the next-day test does.
        m_Airport = AirportManager::Instance();
        ASSERT_NE(m_Airport, nullptr);
        ASSERT_EQ(FSMManager::Instance()->CurrentPhase(), GamePhase::MAIN_MENU);
    }

    // The machines of the current airport model, by the kind they check.
    std::vector<std::string> Machines()
    {
        // One entry per machine, not per kind, so a doubled machine shows as a doubled name. The
        // order follows the calls below and not the scene, so compare it unordered.
        std::vector<std::string> kinds;
        const auto add = [&](const char* _Kind, std::size_t _Count)
        {
            for (std::size_t i = 0; i < _Count; ++i)
                kinds.emplace_back(_Kind);
        };
        const engine::Scene& scene = m_Rig.Scene();
        add("Chara_Dest", scene.FindObjectsOfType<DisplayDestination>().size());
        add("Chara_Size", scene.FindObjectsOfType<DisplaySize>().size());
        add("Chara_Weight", scene.FindObjectsOfType<DisplayWeight>().size());
        add("Chara_Drugs", scene.FindObjectsOfType<DisplayDrug>().size());
        add("Chara_Weapon", scene.FindObjectsOfType<DisplayWeapon>().size());
        add("Chara_Heat", scene.FindObjectsOfType<DisplayHeat>().size());
        return kinds;
    }

    // Dereferences the airport pointer, so it can be called only after Load.
    engine::Entity& Zone() const { return *m_Airport->m_UpgradeCollider; }

    GameSceneRig m_Rig;
    AirportManager* m_Airport = nullptr;
};

// ---- The authored levels ----

TEST_F(AirportSceneTest, EveryLevelAboveTheFirstBringsANewKindWithAShowcase)
{
    Load(-1);
    const std::vector<AirportLvl>& levels = m_Airport->m_AirportLvls;
    // An assertion that stops the test, since levels[0] is read next. Together with the checks
    // that each kind comes once and that there are exactly six, it pins the list to seven levels.
    ASSERT_GE(levels.size(), 7u) << "one level for the start and one for each of the six kinds to unlock";
    EXPECT_FALSE(levels[0].m_UnlockedCurrChara) << "shape and colour are there from the start";
    std::set<std::string> kinds;
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        SCOPED_TRACE("level " + std::to_string(i));
        const AirportLvl& level = levels[i];
        EXPECT_TRUE(level.m_Airport);
        // The start level has no earlier one to compare with and brings no kind.
        if (i > 0)
        {
            EXPECT_GT(level.m_Mulitplier, levels[i - 1].m_Mulitplier) << "a level up pays more";
            ASSERT_TRUE(level.m_UnlockedCurrChara);
            EXPECT_FALSE(level.m_UnlockedCurrChara->m_IsUnlockAtStart);
            // insert() reports false for a key already in the set, so a kind given to two levels
            // fails here.
            EXPECT_TRUE(kinds.insert(level.m_UnlockedCurrChara->m_SaveKey).second) << "each kind once";
            // The showcase is made the way the pop-up makes it.
            engine::Entity* model = level.m_UnlockedCurrChara->m_UnlockablePrefab.Instantiate(m_Rig.Scene());
            ASSERT_NE(model, nullptr);
            const Unlockable* unlockable = model->GetComponent<Unlockable>();
            ASSERT_NE(unlockable, nullptr);
            EXPECT_FALSE(unlockable->m_Desc.empty());
            EXPECT_TRUE(unlockable->m_PivotTr);
            EXPECT_GT(unlockable->m_FieldOfView, 0.f);
            model->Destroy();
        }
        // The last level's price is left out, as no level follows it, and the first has nothing
        // before it: with seven levels, 1 to 5 are compared with the one before.
        if (i + 1 < levels.size() && i > 0)
        {
            EXPECT_GT(level.m_UpgradePrice, levels[i - 1].m_UpgradePrice) << "each level costs more";
        }
        // Wider than the check above, as it takes in the start level: prices 0 to 5 must be above
        // zero.
        if (i + 1 < levels.size())
        {
            EXPECT_GT(level.m_UpgradePrice, 0);
        }
    }
    EXPECT_THAT(kinds, UnorderedElementsAre("Chara_Dest", "Chara_Size", "Chara_Weight", "Chara_Drugs",
                                            "Chara_Weapon", "Chara_Heat"));
}

struct LevelCase
{
    int m_Level;
    // The order matters for the last entry only: it must be the kind this level brings, because
    // the test looks up that kind's unlock in the store.
    std::vector<std::string> m_Machines;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failing case would not be named by its level.
void PrintTo(const LevelCase& _Case, std::ostream* _Out)
{
    *_Out << "level " << _Case.m_Level;
}

// The fixture is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class AirportSceneLevel : public AirportSceneTest, public testing::WithParamInterface<LevelCase>
{
};

// A machine comes with the level that unlocks its kind and stays in every later model.
TEST_P(AirportSceneLevel, TheModelHoldsTheMachinesOfTheKindsUnlockedSoFar)
{
    const LevelCase& c = GetParam();
    Load(c.m_Level);
    // The sign counts from one: stored level 3 shows "4".
    EXPECT_EQ(m_Airport->m_UpgradeText->m_Text, std::to_string(c.m_Level + 1));
    EXPECT_THAT(Machines(), testing::UnorderedElementsAreArray(c.m_Machines));
    Airport* airport = m_Airport->GetCurrentAirport();
    ASSERT_NE(airport, nullptr);
    // Level 0 has an empty list, on which back() would be undefined.
    if (!c.m_Machines.empty())
    {
        // Only the level was stored, so the mark must come from loading. The kind's own key
        // already starts with "Chara_": level 2 reads "Chara_Chara_Size".
        EXPECT_EQ(m_Rig.Store().GetInt("Chara_" + c.m_Machines.back()), 1) << "the level's kind is unlocked";
    }
    // Every zone of the model inside the hall, where the avatar can reach it.
    for (const DropZone* zone : airport->GetEntity().GetComponentsInChildren<DropZone>(true))
    {
        // Only the floor position is held to the hall's limits; the height is not checked.
        const engine::Vec3 at = zone->GetEntity().GetPosition();
        EXPECT_TRUE(at.x > -9.f && at.x < 21.5f && at.z > 0.5f && at.z < 14.f)
            << zone->GetEntity().GetName() << " at " << at.x << ", " << at.z;
    }
}

// Each list is the one before plus one kind at its end, so a new level needs both its own case and
// that order.
INSTANTIATE_TEST_SUITE_P(
    Airport, AirportSceneLevel,
    testing::Values(LevelCase{0, {}}, LevelCase{1, {"Chara_Dest"}},
                    LevelCase{2, {"Chara_Dest", "Chara_Size"}},
                    LevelCase{3, {"Chara_Dest", "Chara_Size", "Chara_Weight"}},
                    LevelCase{4, {"Chara_Dest", "Chara_Size", "Chara_Weight", "Chara_Drugs"}},
                    LevelCase{5, {"Chara_Dest", "Chara_Size", "Chara_Weight", "Chara_Drugs", "Chara_Weapon"}},
                    LevelCase{6,
                              {"Chara_Dest", "Chara_Size", "Chara_Weight", "Chara_Drugs", "Chara_Weapon",
                               "Chara_Heat"}}));

// ---- The paid zone ----

TEST_F(AirportSceneTest, OnAFreshStoreTheZoneAsksTheFirstPriceInTheUpgradePhaseOnly)
{
    Load(-1);
    EXPECT_EQ(m_Airport->GetCurrAirportLvl(), 0);
    EXPECT_EQ(m_Airport->m_UpgradeText->m_Text, "1");
    EXPECT_FALSE(Zone().IsActiveSelf());
    FSMManager::Instance()->ChangePhase(GamePhase::GAME);
    m_Rig.Tick(c_Frame);
    EXPECT_FALSE(Zone().IsActiveSelf());
    // No tick follows: the zone has to open within the phase change itself.
    FSMManager::Instance()->ChangePhase(GamePhase::UPGRADE);
    EXPECT_TRUE(Zone().IsActiveInHierarchy());
    EXPECT_TRUE(Zone().CompareTag("NeedCurrency"));
    EXPECT_TRUE(m_Airport->m_UpgradeCounter->IsActiveInHierarchy());
    // Nothing has been paid yet, so the whole price remains. It is read from the level data, so a
    // new price does not break the test.
    EXPECT_EQ(m_Airport->m_NeedCurrency->GetRemCount(), m_Airport->m_AirportLvls[0].m_UpgradePrice);
}

TEST_F(AirportSceneTest, AtTheTopLevelNoZoneIsEverShown)
{
    // Index 6 is the last of the seven levels, shown as "7"; there is no further level to pay for.
    Load(6);
    FSMManager::Instance()->ChangePhase(GamePhase::UPGRADE);
    EXPECT_FALSE(m_Airport->m_UpgradeUI->IsActiveInHierarchy());
    EXPECT_FALSE(m_Airport->m_UpgradeCounter->IsActiveSelf());
    EXPECT_EQ(m_Airport->m_UpgradeText->m_Text, "7");
}

// The opening tutorial's payment step, reached by reporting its earlier steps done.
TEST_F(AirportSceneTest, TheFirstCoinPassesTheTutorialsPaymentStep)
{
    Load(-1);
    TutoManager& tuto = *TutoManager::Instance();
    ASSERT_TRUE(tuto.IsTutoOnGoing());
    FSMManager::Instance()->ChangePhase(GamePhase::UPGRADE);
    // The order of the reports matters, and "Line" comes twice because it is a step of its own
    // each time. The assertion after the loop confirms that the payment step was reached before
    // anything is paid.
    for (const char* zone : {"Line", "ConveyorOK", "Line", "ConveyorNOTOK"})
        tuto.EnterZone(zone);
    ASSERT_EQ(tuto.GetCurrentTuto()->m_TutoSteps[tuto.GetCurrentStep()].m_Step,
              TutoData::Step::UPGRADE_AIRPORT);
    EXPECT_EQ(m_Airport->m_TutoUpgradeAnimator->GetState(), "Pulse");
    EXPECT_EQ(Player::Instance()->GetArrowTutoTarget(), &Zone());

    // Paid straight into the zone, without walking the avatar there. No tick follows, so the step,
    // the animation and the arrow must all change within this call.
    m_Airport->m_NeedCurrency->GiveCurrency(1);
    EXPECT_EQ(tuto.GetCurrentTuto()->m_TutoSteps[tuto.GetCurrentStep()].m_Step, TutoData::Step::NEXT_DAY);
    EXPECT_EQ(m_Airport->m_TutoUpgradeAnimator->GetState(), "Stop");
    EXPECT_EQ(Player::Instance()->GetArrowTutoTarget(), nullptr);
    EXPECT_EQ(FSMManager::Instance()->CurrentPhase(), GamePhase::UPGRADE) << "one coin buys no level";
}

// Whether the opening tutorial's payment step waits for a coin: only while one can be paid. Purchases
// wait for it too, so that none leaves the step without a coin to pay.
struct PaymentStepCase
{
    const char* m_Name;
    int m_Level; // -1: none stored
    int m_Gold;
    // While true, the next-day button stays hidden and no upgrade can be bought, until one coin is
    // paid.
    bool m_Waits;
};

// These cases have no name generator, so the printed name is what tells them apart in the output.
void PrintTo(const PaymentStepCase& _Case, std::ostream* _Out)
{
    *_Out << _Case.m_Name;
}

class AirportScenePaymentStep : public AirportSceneTest, public testing::WithParamInterface<PaymentStepCase>
{
protected:
    // Looks the step up anew at each call, so it can be compared before and after a coin. It needs
    // a tutorial under way, as the current one is dereferenced.
    TutoData::Step Step() const
    {
        const TutoManager& tuto = *TutoManager::Instance();
        return tuto.GetCurrentTuto()->m_TutoSteps[tuto.GetCurrentStep()].m_Step;
    }
    // Asks each record about the step it stands at and stops at the first that can be bought; with
    // no records the answer is false.
    static bool AnyBuyable()
    {
        for (const auto& record : UpgradeView::Instance()->m_Incrementals)
            if (record->IsBuyable(record->GetStep()))
                return true;
        return false;
    }
};

TEST_P(AirportScenePaymentStep, WaitsForACoinOnlyWhileOneCanBePaid)
{
    const PaymentStepCase& c = GetParam();
    // Stored before Load, because the scene is built from what the store holds at that moment.
    m_Rig.Store().SetInt("Gold", c.m_Gold);
    Load(c.m_Level);
    TutoManager& tuto = *TutoManager::Instance();
    ASSERT_TRUE(tuto.IsTutoOnGoing());
    ASSERT_EQ(tuto.GetCurrentTuto(), tuto.m_TutoList.front().get()) << "the opening tutorial";
    // Here the zones are reported during GAME and UPGRADE follows, the reverse of the single-coin
    // test above; both orders must end at the payment step.
    FSMManager::Instance()->ChangePhase(GamePhase::GAME);
    for (const char* zone : {"Line", "ConveyorOK", "Line", "ConveyorNOTOK"})
        tuto.EnterZone(zone);
    FSMManager::Instance()->ChangePhase(GamePhase::UPGRADE);
    ASSERT_EQ(Step(), TutoData::Step::UPGRADE_AIRPORT);
    const engine::Entity& nextDay = *UpgradeView::Instance()->m_NextDayButton;

    // A few frames let the step pass by itself where no coin can be paid, and show that it holds
    // where one can.
    m_Rig.Tick(c_Frame, 3);

    EXPECT_EQ(Step(), c.m_Waits ? TutoData::Step::UPGRADE_AIRPORT : TutoData::Step::NEXT_DAY);
    EXPECT_EQ(nextDay.IsActiveSelf(), !c.m_Waits);
    // Fails only when the step waits and something can be bought; for the cases that do not wait
    // it says nothing about purchases.
    EXPECT_FALSE(c.m_Waits && AnyBuyable()) << "a purchase could leave no coin for the airport";
    // The remaining checks pay a coin, which the other cases cannot do: one has no gold, the other
    // no zone.
    if (!c.m_Waits)
        return;
    m_Airport->m_NeedCurrency->GiveCurrency(1);
    EXPECT_EQ(Step(), TutoData::Step::NEXT_DAY);
    EXPECT_TRUE(nextDay.IsActiveSelf());
    EXPECT_TRUE(AnyBuyable()) << "the step passed, the purchases are open again";
}

// The opening day earns 20, the price of a queue place.
INSTANTIATE_TEST_SUITE_P(Cases, AirportScenePaymentStep,
                         testing::Values(PaymentStepCase{"TheDaysGold", -1, 20, true},
                                         PaymentStepCase{"NoGold", -1, 0, false},
                                         PaymentStepCase{"TopLevelNoZone", 6, 500, false}));

// ---- The development key, through to the next day ----

struct NextDayCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* m_Name;
    int m_From;
    // The kind that level m_From + 1 brings: from 2 the airport goes to 3, which adds
    // "Chara_Weight".
    const char* m_Unlocked;
    bool m_TutorialDay; // the unlocked kind has a tutorial day not yet played
};

void PrintTo(const NextDayCase& _Case, std::ostream* _Out)
{
    *_Out << _Case.m_Name;
}

class AirportSceneNextDay : public AirportSceneTest, public testing::WithParamInterface<NextDayCase>
{
protected:
    void CloseThePopup()
    {
        UnlockView& popup = *UnlockView::Instance();
        // Waits until the pop-up is both shown and at rest, with a limit on the ticks so that a
        // pop-up that never opens fails the assertion below instead of hanging the run.
        for (int i = 0; i < 200 && (!popup.IsVisible() || popup.IsInTransition()); ++i)
            m_Rig.Tick(c_Frame);
        ASSERT_TRUE(popup.IsVisible());
        engine::Button* close = popup.GetEntity().GetComponentInChildren<engine::Button>();
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(close->Click());
    }
};

TEST_P(AirportSceneNextDay, TheKeyUnlocksTheNextKindAndTheNextDayStartsWithIt)
{
    const NextDayCase& c = GetParam();
    // Marks the opening tutorial as played, so that it does not take the place of the day under
    // test.
    m_Rig.Store().SetInt("Tuto_Chara_Shape", 1);
    // Separate from the airport's level: this number goes from 4 to 5 in both cases, whatever
    // level the airport starts at.
    m_Rig.Store().SetInt("Level", 4);
    Load(c.m_From);
    std::vector<GamePhase> phases;
    // Subscribed after Load, so the list holds only the phases the key and the pop-up set off.
    FSMManager::onGamePhaseChanged.Subscribe(&m_Airport->GetEntity(),
                                             [&](GamePhase, GamePhase _New) { phases.push_back(_New); });

    // Pressed before the tick, so that the frame run next sees it.
    m_Rig.Scene().GetInput().PressKey(engine::Key::U);
    m_Rig.Tick(c_Frame);
    EXPECT_EQ(FSMManager::Instance()->CurrentPhase(), GamePhase::UNLOCK);
    CloseThePopup();
    EXPECT_THAT(phases, ElementsAreArray({GamePhase::UNLOCK, GamePhase::NEXT_DAY}));
    // Read before the reload: the new scene is built from the store, so the level, the unlock and
    // the day must be written by now.
    EXPECT_EQ(m_Rig.Store().GetInt("AirportLvl"), c.m_From + 1);
    EXPECT_EQ(m_Rig.Store().GetInt("Chara_" + std::string(c.m_Unlocked)), 1);
    EXPECT_EQ(m_Rig.Store().GetInt("Level"), 5);

    // The scene reloads at the end of the frame and builds the next day.
    m_Rig.Tick(c_Frame);
    // The tick before ends the frame in which the scene is replaced; this one runs a frame of the
    // new scene.
    m_Rig.Tick(c_Frame);
    // One load from the fixture and one from the game. Without the second, the checks below would
    // read the old scene's managers.
    ASSERT_EQ(m_Rig.Scene().GetLoadCount(), 2);
    const GameManager& game = *GameManager::Instance();
    // Asked for again because m_Airport pointed into the scene that was replaced.
    EXPECT_EQ(AirportManager::Instance()->GetCurrAirportLvl(), c.m_From + 1);
    EXPECT_EQ(game.MustUseTuto(), c.m_TutorialDay);
    if (c.m_TutorialDay)
    {
        EXPECT_EQ(game.GetCurrentTuto()->m_CharaKey, c.m_Unlocked);
        // The rules and the hand-over below are checked for an ordinary day only.
        return;
    }
    // Stops here when there are no rules, since begin() is dereferenced next.
    ASSERT_FALSE(game.GetRules().Empty());
    EXPECT_EQ(game.GetRules().begin()->first, c.m_Unlocked) << "the new kind is the day's first rule";
    EXPECT_EQ(m_Rig.Store().GetString("UnlockedCheck"), "none");
}

INSTANTIATE_TEST_SUITE_P(Airport, AirportSceneNextDay,
                         testing::Values(NextDayCase{"DestinationThenAnOrdinaryDay", 0, "Chara_Dest", false},
                                         NextDayCase{"WeightThenItsTutorialDay", 2, "Chara_Weight", true}),
                         [](const testing::TestParamInfo<NextDayCase>& _Info)
                         { return std::string(_Info.param.m_Name); });

// ---- The cameras of the scene ----

TEST_F(AirportSceneTest, TheGameCameraIsTheMainOneAndThePopupsIsOff)
{
    Load(-1);
    const std::vector<engine::Camera*> cameras = m_Rig.Scene().FindObjectsOfType<engine::Camera>();
    // Both entries are indexed below, so any other count has to end the test.
    ASSERT_EQ(cameras.size(), 2u);
    MainCamera* main = MainCamera::Instance();
    ASSERT_NE(main, nullptr);
    // The renderer draws through the first enabled camera.
    EXPECT_EQ(cameras[0], engine::Camera::Main(m_Rig.Scene()));
    EXPECT_EQ(&cameras[0]->GetEntity(), &main->GetEntity());
    EXPECT_FALSE(cameras[1]->IsEnabled());
    const auto* fixed = main->GetEntity().GetComponent<FixedWidthCamera>();
    ASSERT_NE(fixed, nullptr);
    // The vertical angle is not authored but follows from the fixed horizontal one and the aspect,
    // so the expected value is computed for whatever aspect the rig has.
    EXPECT_FLOAT_EQ(cameras[0]->m_FieldOfView,
                    FixedWidthCamera::calcVertivalFOV(fixed->m_HorizontalFOV, cameras[0]->GetAspect()));
}

// In play the portrait view frames the avatar with the line it serves and the belt it sends to.
TEST_F(AirportSceneTest, ThePlayViewFramesTheAvatarTheFirstLineAndTheSendBelt)
{
    Load(-1);
    const MainCamera& main = *MainCamera::Instance();
    const engine::Camera& camera = *engine::Camera::Main(m_Rig.Scene());
    const engine::Vec3 avatar = Player::Instance()->GetEntity().GetPosition();
    // Built from the in-game settings and not read from the camera, because Load leaves the game
    // in the main menu.
    const engine::Vec3 eye = avatar + main.m_InGameOffset;
    const engine::Quat look = engine::Math::Euler(main.m_InGameRot);
    // Half the view's height at distance 1. With a 60 degree angle it is tan(30°), about 0.577; an
    // aspect of 0.5 then gives a half width of about 0.289.
    const float halfHeight = std::tan(camera.m_FieldOfView * engine::Math::c_Deg2Rad * 0.5f);
    const float halfWidth = halfHeight * camera.GetAspect();
    const auto inView = [&](engine::Vec3 _Point)
    {
        // Turns the offset from the eye into the camera's own axes, with z pointing ahead. Testing
        // z first rejects points behind the eye and keeps the divisions away from zero. With the
        // half sizes 0.289 and 0.577, a point at (1, 1, 4) gives 0.25 and 0.25 and is in view; (2,
        // 1, 4) gives 0.5 across and is not.
        const engine::Vec3 view = glm::inverse(look) * (_Point - eye);
        return view.z > 0.f && std::abs(view.x / view.z) < halfWidth &&
               std::abs(view.y / view.z) < halfHeight;
    };
    EXPECT_TRUE(inView(avatar));
    EXPECT_TRUE(inView(LineManager::Instance()->GetLine(0)->m_DropZone->GetEntity().GetPosition()));
    EXPECT_TRUE(inView(m_Rig.Scene().Find("BeltSend")->GetPosition()));
}

} // namespace
