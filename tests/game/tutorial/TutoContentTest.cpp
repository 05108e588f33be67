/*
 * Tests the authored tutorials, first as data and then in the running game scene. Playthrough
 * turns a tutorial into day rules and pieces, walks its steps as the player would and records the
 * zone report that passes each step. The parameterised tests then feed those reports to a real
 * TutoManager, so the simulated walk and the manager have to agree step by step. The scene tests
 * load the game through GameSceneRig and read the outcome from the TutoManager, TutoView and
 * ProgressionView instances. Save data and replacement tutorials must be in place before the first
 * frame, because that frame builds the day.
 */
#include "../core/GameSceneRig.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRaycaster.h"
#include "game/GameTypes.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/luggage/LuggageChara.h"
#include "game/luggage/LuggageManager.h"
#include "game/luggage/RuleCheck.h"
#include "game/luggage/RuleMap.h"
#include "game/tutorial/TutoData.h"
#include "game/tutorial/TutoManager.h"
#include "game/tutorial/TutoView.h"
#include "game/ui/ProgressionView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{

using bagcheck_test::GameSceneRig;
using Step = TutoData::Step;
using testing::ElementsAre;
using Texts = std::vector<std::string>;

// Seconds per frame in the scene tests: 60 frames make 1.2 seconds, time for a hand fade to show
// up if one was started.
constexpr float c_Frame = 0.02f;
// The airport level that unlocks weight in the shipped content.
constexpr int c_WeightLevel = 3;

// ---- Each authored tutorial can be played through ----

struct TutorialCase
{
    const char* m_Name;
    const char* m_Path;
    // The key the loaded tutorial must carry; for the machine tutorials it is also the rule that
    // some pieces must fail and others pass.
    const char* m_CharaKey;
    // The opening tutorial teaches taking, both belts and paying; the others teach their machine.
    bool m_IsOpening;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name instead of
// dumping its bytes.
void PrintTo(const TutorialCase& _Case, std::ostream* _Out)
{
    *_Out << _Case.m_Name;
}

// A piece of the day: its characteristics as the day set-up makes them, copies carrying the values.
using Piece = RuleMap;

// Works on a clone because the characteristic belongs to the loaded content and is shared: setting
// the value in place would change it for each rule and piece that refers to the same kind.
std::shared_ptr<LuggageChara> WithValue(const TutoData::CharaValue& _Value)
{
    std::shared_ptr<LuggageChara> copy = _Value.m_Chara->Clone();
    copy->SetValue(_Value.GetValue());
    return copy;
}

// What the player does to pass the steps in order, as the zones report it; the test fails where a
// step cannot be done with the day's passengers and luggage.
class Playthrough
{
public:
    // Only a reference to the tutorial is kept, so the caller must hold the asset for as long as
    // the playthrough is used.
    explicit Playthrough(const TutoData& _Tuto) : m_Tuto(_Tuto)
    {
        for (const TutoData::CharaValue& rule : _Tuto.m_DayRules)
            m_Rules.push_back(WithValue(rule));
        for (const TutoData::PnjSetup& setup : _Tuto.m_DayPnjSetup)
        {
            Piece piece;
            for (const TutoData::CharaValue& chara : setup.m_PnjLuggageChara)
                piece.Add(chara.GetSaveKey(), WithValue(chara));
            m_Pieces.push_back(piece);
        }
    }

    // The luggage passes every rule of the day.
    bool IsGood(const Piece& _Piece) const
    {
        // The loop does not stop at the first failed rule: the value checks are short-circuited
        // from there on, but a rule missing from the piece is still reported for the remaining
        // kinds.
        bool good = true;
        for (const std::shared_ptr<LuggageChara>& rule : m_Rules)
        {
            EXPECT_TRUE(_Piece.Contains(rule->m_SaveKey)) << "a piece lacks the rule " << rule->m_SaveKey;
            good = good && RuleCheck::PassesRule(*rule, _Piece);
        }
        return good;
    }

    // Judges the piece by one kind alone. A key that is not among the day's rules counts as
    // passed, so a tutorial without its own rule ends up with no failing piece, which the caller
    // reports.
    bool PassesRule(const Piece& _Piece, const std::string& _Key) const
    {
        for (const std::shared_ptr<LuggageChara>& rule : m_Rules)
            if (rule->m_SaveKey == _Key)
                return RuleCheck::PassesRule(*rule, _Piece);
        return true;
    }

    // Walks the steps; each one yields the report that passes it (none for the next-day step).
    void Walk()
    {
        const auto& steps = m_Tuto.m_TutoSteps;
        for (std::size_t i = 0; i < steps.size(); ++i)
        {
            SCOPED_TRACE("step " + std::to_string(i) + " " + TutoStepName(steps[i].m_Step));
            Do(steps[i], i + 1 == steps.size());
            // A failed ASSERT inside Do returns from Do only. Without this check the walk would go
            // on with a held piece or counters that no longer make sense.
            if (testing::Test::HasFatalFailure())
                return;
        }
    }

    const TutoData& m_Tuto;
    std::vector<std::shared_ptr<LuggageChara>> m_Rules;
    std::vector<Piece> m_Pieces;
    // Zone name and characteristic key, in step order. Each step but the next-day one adds exactly
    // one entry, so entry i is the report for step i as long as the next-day step comes last.
    std::vector<std::pair<std::string, std::string>> m_Reports;
    std::vector<Step> m_Verdicts;
    // Both the number of pieces taken and the index of the next one, since passengers are served
    // in list order.
    int m_Taken = 0;
    // Index into m_Pieces of the piece the avatar carries, or -1 for empty hands.
    int m_Held = -1;
    int m_Judged = 0;
    bool m_Paid = false;
    // Pieces that went into their tutorial's machine before their verdict.
    int m_CheckedBeforeVerdict = 0;
    // Whether the held piece has been in the tutorial's own machine; it starts afresh with each
    // piece taken.
    bool m_HeldChecked = false;

private:
    // Checks that the step can be done in the present state, then updates that state and records
    // the report. It returns void because the ASSERT macros need that.
    void Do(const TutoData::TutoStep& _Step, bool _IsLast)
    {
        const int count = static_cast<int>(m_Pieces.size());
        switch (_Step.m_Step)
        {
        case Step::GET_LUGGAGE:
            ASSERT_EQ(m_Held, -1) << "the avatar still carries a piece";
            ASSERT_LT(m_Taken, count) << "no passenger is left to take luggage from";
            ASSERT_FALSE(m_Paid) << "luggage is taken in the day, before the upgrade phase";
            // The first take holds piece 0 and leaves m_Taken at 1; the bound check above keeps
            // the index inside m_Pieces.
            m_Held = m_Taken++;
            m_HeldChecked = false;
            m_Reports.emplace_back("Line", "");
            break;
        case Step::CHECK_CHARA:
        {
            ASSERT_NE(m_Held, -1) << "nothing to put into the machine";
            // Checked before the next line dereferences it: a machine step without a linked kind
            // ends the step here.
            ASSERT_TRUE(_Step.m_LinkMachine);
            const std::string& key = _Step.m_LinkMachine->m_SaveKey;
            // Only these machines answer a machine step.
            EXPECT_THAT(key, testing::AnyOf("Chara_Drugs", "Chara_Weapon", "Chara_Weight"));
            EXPECT_EQ(std::count_if(m_Rules.begin(), m_Rules.end(),
                                    [&](const auto& _R) { return _R->m_SaveKey == key; }),
                      1)
                << "the machine's kind is not among the day's rules";
            // The scanner reports only a piece that lists the weapon kind.
            EXPECT_TRUE(m_Pieces[static_cast<std::size_t>(m_Held)].Contains(key));
            // Once set, the flag survives a later visit to another machine, while a visit to
            // another machine alone does not set it.
            m_HeldChecked = m_HeldChecked || key == m_Tuto.m_CharaKey;
            m_Reports.emplace_back("Check", key);
            break;
        }
        case Step::LUGGAGE_OK:
        case Step::LUGGAGE_NOT_OK:
        {
            ASSERT_NE(m_Held, -1) << "nothing to put on a belt";
            // The right belt is worked out from the rules and not taken from the step, so an
            // authored verdict that contradicts the luggage is caught here.
            const bool good = IsGood(m_Pieces[static_cast<std::size_t>(m_Held)]);
            // Only the highlighted belt takes the piece: it must be the right one.
            EXPECT_EQ(good, _Step.m_Step == Step::LUGGAGE_OK)
                << "piece " << m_Held << " goes by the wrong belt";
            m_CheckedBeforeVerdict += m_HeldChecked ? 1 : 0;
            m_Verdicts.push_back(_Step.m_Step);
            m_Held = -1;
            ++m_Judged;
            m_Reports.emplace_back(_Step.m_Step == Step::LUGGAGE_OK ? "ConveyorOK" : "ConveyorNOTOK", "");
            break;
        }
        case Step::UPGRADE_AIRPORT:
            // The count is of judged pieces, not taken ones, so a piece still in hand also blocks
            // the payment.
            ASSERT_EQ(m_Judged, count) << "the airport is paid in the upgrade phase, after every passenger";
            m_Paid = true;
            m_Reports.emplace_back("UpgradeAirport", "");
            break;
        case Step::NEXT_DAY:
            // No report is recorded here, which leaves m_Reports one shorter than the list of
            // steps.
            EXPECT_TRUE(_IsLast) << "nothing passes the next-day step: the day ends";
            EXPECT_EQ(m_Judged, count) << "passengers are left when the day ends";
            break;
        }
    }
};

class TutorialContent : public testing::TestWithParam<TutorialCase>
{
protected:
    // The library refers to m_Types, which is why m_Types is declared before it; the game's types
    // are registered in the body, before a test loads its first asset.
    TutorialContent() : m_Library(BAGCHECK_CONTENT_DIR, m_Types)
    {
        RegisterGameTypes(m_Types);
        // GoogleTest builds a new fixture for each test, so each one begins with an empty
        // in-memory store and no tutorial marked as done.
        m_Scene.SetStore(&m_Store);
        engine::Entity& managers = m_Scene.CreateEntity("Managers");
        m_Scene.BeginBuild();
        managers.AddComponent<SaveManager>();
        m_Manager = &managers.AddComponent<TutoManager>();
        m_Scene.EndBuild();
    }

    // The failure recorded here is not fatal and the null reference is still returned, so callers
    // must check it before use.
    engine::AssetRef<TutoData> Load(const std::string& _Path)
    {
        engine::ContentError error;
        engine::AssetRef<TutoData> tuto = m_Library.LoadAsset<TutoData>(_Path, error);
        EXPECT_NE(tuto, nullptr) << error.ToString();
        return tuto;
    }

    engine::TypeRegistry m_Types;
    engine::ContentLibrary m_Library;
    engine::MemoryKeyValueStore m_Store;
    engine::Scene m_Scene;
    TutoManager* m_Manager = nullptr;
};

TEST_P(TutorialContent, LoadsForItsKindWithTheShapeRuleFirst)
{
    const TutorialCase& c = GetParam();
    const engine::AssetRef<TutoData> tuto = Load(c.m_Path);
    ASSERT_NE(tuto, nullptr);

    EXPECT_EQ(tuto->m_CharaKey, c.m_CharaKey);
    ASSERT_FALSE(tuto->m_DayRules.empty());
    EXPECT_EQ(tuto->m_DayRules[0].GetSaveKey(), "Chara_Shape");
    Texts keys;
    for (const TutoData::CharaValue& rule : tuto->m_DayRules)
        keys.push_back(rule.GetSaveKey());
    // A repeated key collapses in the set: three rules with one kind listed twice give a set of 2
    // against a list of 3.
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size())
        << "a kind is listed twice";
    // The opening tutorial is left out because its key is the shape, already required as the first
    // rule above.
    if (!c.m_IsOpening)
    {
        EXPECT_THAT(keys, testing::Contains(c.m_CharaKey)) << "the tutorial's own kind is a rule of its day";
    }
    std::string error;
    EXPECT_TRUE(tuto->Validate(error)) << error;
}

TEST_P(TutorialContent, ItsStepsCanBePassedInOrderWithItsPassengersLuggage)
{
    const TutorialCase& c = GetParam();
    const engine::AssetRef<TutoData> tuto = Load(c.m_Path);
    ASSERT_NE(tuto, nullptr);
    ASSERT_FALSE(tuto->m_TutoSteps.empty());

    Playthrough play(*tuto);
    play.Walk();
    // Fatal failures inside Walk do not leave this test by themselves; the totals below mean
    // nothing after a walk that was cut short.
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_EQ(play.m_Taken, static_cast<int>(play.m_Pieces.size())) << "a passenger's luggage is never taken";
    EXPECT_EQ(tuto->m_TutoSteps.back().m_Step, Step::NEXT_DAY)
        << "the last step sends the player to the next day";
    // Both belts are shown at least once.
    EXPECT_THAT(play.m_Verdicts, testing::Contains(Step::LUGGAGE_OK));
    EXPECT_THAT(play.m_Verdicts, testing::Contains(Step::LUGGAGE_NOT_OK));
    if (c.m_IsOpening)
    {
        EXPECT_TRUE(play.m_Paid) << "the opening tutorial teaches paying into the airport";
    }
    else
    {
        EXPECT_EQ(play.m_CheckedBeforeVerdict, play.m_Judged) << "every piece visits the new machine first";
        // Counts the pieces that fail the new machine's rule. The count must lie strictly between
        // 0 and the number of pieces: with two pieces, exactly one has to fail.
        int failsOwnRule = 0;
        for (const Piece& piece : play.m_Pieces)
            failsOwnRule += play.PassesRule(piece, c.m_CharaKey) ? 0 : 1;
        EXPECT_GT(failsOwnRule, 0) << "no piece shows what the new machine finds";
        EXPECT_LT(failsOwnRule, static_cast<int>(play.m_Pieces.size())) << "no piece passes the new machine";
    }

    // The manager takes the same reports one step at a time and reaches the next-day step.
    m_Manager->m_TutoList = {tuto};
    // The reports count on the manager starting at step 0 of this tutorial: report 0 must bring it
    // to step 1, report 1 to step 2.
    ASSERT_EQ(m_Manager->MustUseTuto({}), tuto);
    for (std::size_t i = 0; i < play.m_Reports.size(); ++i)
    {
        m_Manager->EnterZone(play.m_Reports[i].first, play.m_Reports[i].second);
        ASSERT_EQ(m_Manager->GetCurrentStep(), static_cast<int>(i) + 1)
            << "report " << play.m_Reports[i].first << " " << play.m_Reports[i].second
            << " did not pass step " << i;
    }
    // Steps of take, check, belt and next day give three reports, and the manager rests on step 3,
    // the last index of four.
    EXPECT_EQ(m_Manager->GetCurrentStep(), static_cast<int>(tuto->m_TutoSteps.size()) - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Tutorials, TutorialContent,
    testing::Values(TutorialCase{"Opening", "data/tutorials/Opening", "Chara_Shape", true},
                    TutorialCase{"Drugs", "data/tutorials/Drugs", "Chara_Drugs", false},
                    TutorialCase{"Weapon", "data/tutorials/Weapon", "Chara_Weapon", false},
                    TutorialCase{"Weight", "data/tutorials/Weight", "Chara_Weight", false}),
    [](const testing::TestParamInfo<TutorialCase>& _Info) { return std::string(_Info.param.m_Name); });

// ---- The tutorials in the game scene ----

class TutoGameScene : public testing::Test
{
protected:
    TutoGameScene() : m_Library(BAGCHECK_CONTENT_DIR, m_Types) { RegisterGameTypes(m_Types); }

    std::shared_ptr<const LuggageChara> Kind(const std::string& _Name)
    {
        engine::ContentError error;
        auto kind = m_Library.LoadAsset<LuggageChara>("data/chara/" + _Name, error);
        EXPECT_NE(kind, nullptr) << error.ToString();
        return kind;
    }

    // Loads the game; _Prepare runs on the loaded scene before its first frame builds the day.
    void StartGame(const std::function<void()>& _Prepare = {})
    {
        ASSERT_TRUE(m_Rig.LoadGameNow());
        if (_Prepare)
            _Prepare();
        m_Rig.Tick(c_Frame);
        ASSERT_NE(TutoManager::Instance(), nullptr);
        ASSERT_NE(TutoView::Instance(), nullptr);
    }

    static Texts RuleKeys()
    {
        Texts keys;
        for (const RuleMap::Entry& rule : GameManager::Instance()->GetRules())
            keys.push_back(rule.first);
        return keys;
    }

    // A mark whose entity is gone is listed as "destroyed", so a stale handle shows up in the
    // comparison instead of being dereferenced.
    static Texts Marks()
    {
        Texts names;
        for (const engine::Handle<engine::Entity>& mark : ProgressionView::Instance()->m_PictoList)
            names.push_back(mark ? mark->GetName() : "destroyed");
        return names;
    }

    // The -1 stands for a missing group. It cannot be mistaken for a hidden hand, so a test that
    // expects 0 fails when the group is not wired up.
    static float HandAlpha()
    {
        const engine::UIGroup* group = TutoView::Instance()->m_HandGroup.Get();
        return group ? group->m_Alpha : -1.f;
    }

    engine::TypeRegistry m_Types;
    engine::ContentLibrary m_Library;
    GameSceneRig m_Rig;
};

TEST_F(TutoGameScene, TheSceneListsTheOpeningFirstThenOneTutorialPerMachineAndGivesTheManagerItsScreen)
{
    StartGame();
    const TutoManager& manager = *TutoManager::Instance();

    Texts paths;
    for (const engine::AssetRef<TutoData>& tuto : manager.m_TutoList)
        paths.push_back(tuto ? tuto->GetAssetPath() : "none");
    // Order and number both matter here, and an entry that did not load appears as "none".
    EXPECT_THAT(paths, ElementsAre("data/tutorials/Opening", "data/tutorials/Drugs", "data/tutorials/Weapon",
                                   "data/tutorials/Weight"));
    EXPECT_EQ(manager.m_View.Get(), TutoView::Instance());
}

TEST_F(TutoGameScene, TheFirstDayIsTheOpeningTutorialAndTheHandFadesInOverTheJoystickWithoutTakingTouches)
{
    StartGame();
    TutoView& view = *TutoView::Instance();
    ASSERT_TRUE(TutoManager::Instance()->IsTutoOnGoing());
    EXPECT_EQ(TutoManager::Instance()->GetCurrentTuto()->m_CharaKey, "Chara_Shape");
    EXPECT_THAT(RuleKeys(), ElementsAre("Chara_Shape"));

    view.Show();
    m_Rig.Tick(c_Frame, 60);

    EXPECT_TRUE(view.IsHandGroupShowed());
    const engine::RectTransform* hand = view.m_HandTr.Get();
    ASSERT_NE(hand, nullptr);
    const engine::Vec2 point = hand->GetCanvasRect().GetCenter();
    // Takes each graphic hit at the hand's centre and climbs its parents to the root. Meeting the
    // view on the way means the graphic lies under the tutorial screen; hits on other parts of the
    // interface are allowed.
    for (const engine::Graphic* hit : engine::UIRaycaster::RaycastAll(m_Rig.Scene(), point))
        for (const engine::Entity* e = &hit->GetEntity(); e; e = e->GetParent())
            EXPECT_NE(e, &view.GetEntity()) << "the hand takes the touch meant for the joystick";
}

TEST_F(TutoGameScene, OnceTheOpeningIsDoneAnOrdinaryDayLeavesTheHandHidden)
{
    // The opening is marked as done before the first frame, so the day is built as an ordinary one
    // instead of the opening tutorial.
    StartGame([] { SaveManager::Instance()->SetTutoCharaDone("Chara_Shape"); });
    m_Rig.Tick(c_Frame, 60);

    EXPECT_FALSE(TutoManager::Instance()->IsTutoOnGoing());
    EXPECT_EQ(HandAlpha(), 0.f);
}

TEST_F(TutoGameScene, TheDayAfterWeightIsUnlockedIsTheWeightTutorialWithItsRulesAndLuggage)
{
    StartGame(
        []
        {
            SaveManager::Instance()->SetTutoCharaDone("Chara_Shape");
            // The level whose sequence unlocks weight: a kind ahead of the airport is locked again.
            SaveManager::Instance()->SaveAirportLvl(c_WeightLevel);
            SaveManager::Instance()->SetCharaUnlocked("Chara_Weight");
        });
    m_Rig.Tick(c_Frame, 60);

    ASSERT_TRUE(TutoManager::Instance()->IsTutoOnGoing());
    EXPECT_EQ(TutoManager::Instance()->GetCurrentTuto()->m_CharaKey, "Chara_Weight");
    EXPECT_THAT(RuleKeys(), ElementsAre("Chara_Shape", "Chara_Weight"));
    EXPECT_EQ(HandAlpha(), 0.f) << "the hand is for the opening day only";

    // The first piece is too heavy, the second passes.
    TutoManager::Instance()->GenerateRulePicto(0);
    TutoManager::Instance()->GenerateRulePicto(1);
    // Each call appends one mark per rule, shape then weight: the first piece gives good and bad,
    // the second good and good.
    EXPECT_THAT(Marks(), ElementsAre("GoodMark", "BadMark", "GoodMark", "GoodMark"));
}

// Three rules, each failed by one of the pieces, so that a mark out of order shows.
TEST_F(TutoGameScene, RulePictogramsShowEachRuleOfTheDayInOrderForThePieceTaken)
{
    StartGame(
        [this]
        {
            const auto shape = Kind("Shape");
            const auto drugs = Kind("Drugs");
            const auto weight = Kind("Weight");
            auto tuto = std::make_shared<TutoData>();
            tuto->m_CharaKey = "Chara_Drugs";
            // The shape value names the shape that is refused, the weight value is the highest
            // weight let through, and 0 for drugs means none may be carried.
            tuto->m_DayRules = {{shape, 2}, {drugs, 0}, {weight, 20}};
            // The first piece has the refused shape 2, no drugs and 25 against a limit of 20: bad,
            // good, bad. The second has shape 0, drugs and a weight of exactly 20, which still
            // passes: good, bad, good.
            tuto->m_DayPnjSetup = {{{{shape, 2}, {drugs, 0}, {weight, 25}}},
                                   {{{shape, 0}, {drugs, 1}, {weight, 20}}}};
            tuto->m_TutoSteps = {{Step::GET_LUGGAGE, nullptr}, {Step::NEXT_DAY, nullptr}};
            // Replaces the authored list before the first frame, so this tutorial is the only one
            // the day can be built from.
            TutoManager::Instance()->m_TutoList = {tuto};
        });
    TutoManager& manager = *TutoManager::Instance();
    ASSERT_TRUE(manager.IsTutoOnGoing());

    manager.GenerateRulePicto(0);
    EXPECT_THAT(Marks(), ElementsAre("BadMark", "GoodMark", "BadMark"));
    manager.GenerateRulePicto(1);
    // The marks of the first piece stay in front and those of the second follow, so the list grows
    // and is not replaced.
    EXPECT_THAT(Marks(), ElementsAre("BadMark", "GoodMark", "BadMark", "GoodMark", "BadMark", "GoodMark"));
    m_Rig.Tick(c_Frame);
    // Two pieces times three rules: the container must hold the same six marks as the list once a
    // frame has run.
    EXPECT_EQ(ProgressionView::Instance()->m_PictoContainer->GetChildCount(), 6u);
}

TEST_F(TutoGameScene, AnOrdinaryDayShowsNoPictograms)
{
    StartGame([] { SaveManager::Instance()->SetTutoCharaDone("Chara_Shape"); });
    ASSERT_FALSE(TutoManager::Instance()->IsTutoOnGoing());

    // Asking for marks without a running tutorial must be harmless and leave the list empty.
    TutoManager::Instance()->GenerateRulePicto(0);

    EXPECT_TRUE(Marks().empty());
}

} // namespace
