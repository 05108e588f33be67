/*
 * Drives the tutorial manager through a whole tutorial day: choosing the day's tutorial, moving
 * through its steps as zones are reported, and announcing the current step to listeners. The
 * fixture builds a small scene with an in-memory store, a SaveManager, the manager under test and
 * a view with its hand group. A test fills m_TutoList and calls MustUseTuto first, because that
 * call selects the tutorial and puts the step back to 0; EnterZone and HideZone then act on that
 * choice. Announcements travel through an event shared by all tests, so a recorder subscribes for
 * its own lifetime and notes what it hears.
 */
#include "game/tutorial/TutoManager.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/ui/UIGroup.h"
#include "game/core/SaveManager.h"
#include "game/luggage/LuggageDrugs.h"
#include "game/luggage/LuggageWeight.h"
#include "game/tutorial/TutoData.h"
#include "game/tutorial/TutoView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Step = TutoData::Step;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using Texts = std::vector<std::string>;

// Every step announcement while it lives, as "STEP" or "STEP link-key".
class Announcements
{
public:
    // The handler captures this, so the recorder must stay at one address for as long as it is
    // subscribed. That is why copying is deleted below.
    Announcements()
        : m_Id(TutoManager::onTutoAdvance.Subscribe(
              [this](Step _Step, const LuggageChara* _Chara)
              {
                  m_Log.push_back(std::string(TutoStepName(_Step)) + (_Chara ? " " + _Chara->m_SaveKey : ""));
                  // Raw pointers kept for comparing identity, not for ownership. The steps and the
                  // fixture hold the shared pointers that keep these kinds alive.
                  m_Links.push_back(_Chara);
              }))
    {
    }
    // onTutoAdvance is static and outlives every recorder. A handler left behind would write into
    // a destroyed object on the next announcement, and would also break the test that requires no
    // subscribers.
    ~Announcements() { TutoManager::onTutoAdvance.Unsubscribe(m_Id); }
    Announcements(const Announcements&) = delete;
    Announcements& operator=(const Announcements&) = delete;

    Texts m_Log;
    std::vector<const LuggageChara*> m_Links;

private:
    // Declared last so that m_Log and m_Links already exist when the constructor subscribes.
    engine::SubscriptionId m_Id;
};

class TutoManagerTest : public testing::Test
{
protected:
    // The store is attached before any component is added. The hand group is created ahead of the
    // view that points to it, and the view receives that pointer before EndBuild closes the build.
    TutoManagerTest()
    {
        m_Scene.SetStore(&m_Store);
        engine::Entity& managers = m_Scene.CreateEntity("Managers");
        engine::Entity& screen = m_Scene.CreateEntity("Tuto");
        m_HandGroup = &m_Scene.CreateEntity("HandGroup", &screen).AddComponent<engine::UIGroup>();
        m_Scene.BeginBuild();
        managers.AddComponent<SaveManager>();
        m_Manager = &managers.AddComponent<TutoManager>();
        TutoView& view = screen.AddComponent<TutoView>();
        view.m_HandGroup = m_HandGroup;
        m_Scene.EndBuild();
        m_Weight->m_SaveKey = "Chara_Weight";
        m_Drugs->m_SaveKey = "Chara_Drugs";
    }

    static std::shared_ptr<TutoData> Tuto(const std::string& _CharaKey,
                                          std::vector<TutoData::TutoStep> _Steps = {})
    {
        auto tuto = std::make_shared<TutoData>();
        tuto->m_CharaKey = _CharaKey;
        tuto->m_TutoSteps = std::move(_Steps);
        return tuto;
    }

    // Unlocked kinds as the day set-up passes them: only their save keys matter here.
    static std::vector<std::shared_ptr<LuggageChara>> Unlocked(const Texts& _Keys)
    {
        std::vector<std::shared_ptr<LuggageChara>> kinds;
        for (const std::string& key : _Keys)
        {
            auto kind = std::make_shared<LuggageDrugs>();
            kind->m_SaveKey = key;
            kinds.push_back(kind);
        }
        return kinds;
    }

    // The day of a tutorial with these steps, chosen as the opening one.
    void StartDay(std::vector<TutoData::TutoStep> _Steps)
    {
        // The list is replaced and not appended to, and the fixture's store starts empty.
        // Chara_Shape is therefore not done, and MustUseTuto picks it even with nothing unlocked.
        m_Manager->m_TutoList = {Tuto("Chara_Shape", std::move(_Steps))};
        // A failed ASSERT leaves only this helper, which must return void for it to compile; the
        // calling test would carry on.
        ASSERT_NE(m_Manager->MustUseTuto({}), nullptr);
    }

    engine::MemoryKeyValueStore m_Store;
    engine::Scene m_Scene;
    // Address of a component added to an entity of m_Scene, so it is valid no longer than the
    // scene is.
    TutoManager* m_Manager = nullptr;
    engine::UIGroup* m_HandGroup = nullptr;
    // Shared so that a step can link to the very object that a test later compares by address.
    std::shared_ptr<LuggageWeight> m_Weight = std::make_shared<LuggageWeight>();
    std::shared_ptr<LuggageDrugs> m_Drugs = std::make_shared<LuggageDrugs>();
};

// --- Choosing the day's tutorial ---

struct ChoiceCase
{
    const char* m_Name;
    // List order matters as well as content: m_Chosen is a position in it, and a later qualifying
    // entry wins over an earlier one.
    std::vector<std::pair<std::string, bool>> m_List; // m_CharaKey, done
    Texts m_Unlocked;
    int m_Chosen; // index into the list, -1 for none
    std::string m_HandOverAfter;
    bool m_HandStarts; // only while the opening tutorial is not done
};

class ChoiceTest : public TutoManagerTest, public testing::WithParamInterface<ChoiceCase>
{
};

TEST_P(ChoiceTest, ChoosesTheOpeningUntilDoneUnlessALaterQualifyingTutorialTakesOver)
{
    const ChoiceCase& c = GetParam();
    for (const auto& [key, done] : c.m_List)
    {
        // One step is enough here, since these cases look at which tutorial is chosen and not at
        // progress through it.
        m_Manager->m_TutoList.push_back(Tuto(key, {{Step::GET_LUGGAGE, nullptr}}));
        if (done)
            m_Store.SetInt("Tuto_" + key, 1);
    }
    // Every case starts with a pending hand-over, so the later check can tell "dropped", which
    // reads as "none", from "left alone", which still reads Chara_Weight.
    m_Store.SetString("UnlockedCheck", "Chara_Weight");

    const engine::AssetRef<TutoData> chosen = m_Manager->MustUseTuto(Unlocked(c.m_Unlocked));

    // The negative index is handled first, because casting -1 to size_t below would index far past
    // the end of the list.
    if (c.m_Chosen < 0)
    {
        EXPECT_EQ(chosen, nullptr);
        EXPECT_FALSE(m_Manager->IsTutoOnGoing());
        EXPECT_EQ(m_Manager->GetCurrentTuto(), nullptr);
    }
    else
    {
        const auto& expected = m_Manager->m_TutoList[static_cast<std::size_t>(c.m_Chosen)];
        // Compares pointers: the manager must return the entry of its own list, not an equal copy.
        EXPECT_EQ(chosen, expected);
        EXPECT_TRUE(m_Manager->IsTutoOnGoing());
        EXPECT_EQ(m_Manager->GetCurrentTuto(), expected.get());
        EXPECT_EQ(m_Manager->GetCurrentStep(), 0);
    }
    EXPECT_EQ(m_Store.GetString("UnlockedCheck"), c.m_HandOverAfter);
    // The hand's opacity is read after one short tick, so the test asks whether the hand has begun
    // to appear, not whether it is fully shown.
    m_Scene.Tick(0.02f);
    EXPECT_EQ(m_HandGroup->m_Alpha > 0.f, c.m_HandStarts) << "hand opacity " << m_HandGroup->m_Alpha;
}

// Two cases separate rules that are easy to mix up. In TwoQualifyingTheLaterInTheListWins the
// unlocked keys come as drugs, then weight, yet index 2 (drugs) wins: the order of m_TutoList
// decides, not the order of unlocking. In ALaterQualifyingTutorialReplacesTheOpening index 1 is
// chosen, yet the hand still starts and the hand-over becomes "none": those two effects depend on
// the opening tutorial being not done, not on which tutorial is finally chosen.
INSTANTIATE_TEST_SUITE_P(
    Lists, ChoiceTest,
    testing::Values(
        // The opening tutorial is not done: it is chosen whatever is unlocked, and the hand-over dropped.
        ChoiceCase{"OpeningWhateverIsUnlocked",
                   {{"Chara_Shape", false}, {"Chara_Weight", false}},
                   {"Chara_Color"},
                   0,
                   "none",
                   true},
        ChoiceCase{"OpeningWithNothingUnlocked", {{"Chara_Shape", false}}, {}, 0, "none", true},
        ChoiceCase{"OpeningWhenItsOwnKindIsUnlocked",
                   {{"Chara_Shape", false}, {"Chara_Weight", false}},
                   {"Chara_Shape"},
                   0,
                   "none",
                   true},
        ChoiceCase{"ALaterQualifyingTutorialReplacesTheOpening",
                   {{"Chara_Shape", false}, {"Chara_Weight", false}},
                   {"Chara_Shape", "Chara_Weight"},
                   1,
                   "none",
                   true},
        // The opening tutorial is done: the hand-over stays for the ordinary day to spend.
        ChoiceCase{"OpeningDoneAndWeightJustUnlocked",
                   {{"Chara_Shape", true}, {"Chara_Weight", false}, {"Chara_Drugs", false}},
                   {"Chara_Shape", "Chara_Color", "Chara_Weight"},
                   1,
                   "Chara_Weight",
                   false},
        ChoiceCase{"TwoQualifyingTheLaterInTheListWins",
                   {{"Chara_Shape", true}, {"Chara_Weight", false}, {"Chara_Drugs", false}},
                   {"Chara_Drugs", "Chara_Weight"},
                   2,
                   "Chara_Weight",
                   false},
        ChoiceCase{"ADoneTutorialNeverQualifies",
                   {{"Chara_Shape", true}, {"Chara_Weight", false}, {"Chara_Drugs", true}},
                   {"Chara_Weight", "Chara_Drugs"},
                   1,
                   "Chara_Weight",
                   false},
        ChoiceCase{"NothingUnlockedQualifies",
                   {{"Chara_Shape", true}, {"Chara_Weight", false}},
                   {"Chara_Shape", "Chara_Color"},
                   -1,
                   "Chara_Weight",
                   false},
        ChoiceCase{"AllDone",
                   {{"Chara_Shape", true}, {"Chara_Weight", true}},
                   {"Chara_Shape", "Chara_Weight"},
                   -1,
                   "Chara_Weight",
                   false},
        ChoiceCase{"NoTutorials", {}, {"Chara_Shape"}, -1, "Chara_Weight", false}),
    [](const testing::TestParamInfo<ChoiceCase>& _Info) { return std::string(_Info.param.m_Name); });

TEST_F(TutoManagerTest, ChoosingAgainStartsFromTheFirstStep)
{
    StartDay({{Step::GET_LUGGAGE, nullptr}, {Step::LUGGAGE_OK, nullptr}, {Step::NEXT_DAY, nullptr}});
    // "Line" passes GET_LUGGAGE (0 to 1) and "ConveyorOK" passes LUGGAGE_OK (1 to 2).
    m_Manager->EnterZone("Line");
    m_Manager->EnterZone("ConveyorOK");
    // Fatal, because a reset to 0 proves nothing unless the step had really moved first.
    ASSERT_EQ(m_Manager->GetCurrentStep(), 2);

    ASSERT_NE(m_Manager->MustUseTuto({}), nullptr);

    EXPECT_EQ(m_Manager->GetCurrentStep(), 0);
}

// --- Progress through the steps ---

struct ProgressCase
{
    const char* m_Name;
    // Replayed in order. An empty characteristic stands for a zone that reports none.
    std::vector<std::pair<std::string, std::string>> m_Reports; // zone, characteristic
    // Zero-based index of the step that is current after the last report.
    int m_Step;
    Texts m_Announced;
};

class ProgressTest : public TutoManagerTest, public testing::WithParamInterface<ProgressCase>
{
};

// A day with drugs in its luggage: take it, weigh it, refuse it, then the upgrade phase's two steps.
TEST_P(ProgressTest, AdvancesOnlyOnTheStepsOwnReportAndAnnouncesTheCurrentStepEachTime)
{
    const ProgressCase& c = GetParam();
    StartDay({{Step::GET_LUGGAGE, nullptr},
              {Step::CHECK_CHARA, m_Weight},
              {Step::LUGGAGE_NOT_OK, nullptr},
              {Step::UPGRADE_AIRPORT, nullptr},
              {Step::NEXT_DAY, nullptr}});
    // Created after StartDay, so the log holds what the reports cause and nothing from choosing
    // the tutorial.
    Announcements announced;

    for (const auto& [zone, chara] : c.m_Reports)
        m_Manager->EnterZone(zone, chara);

    EXPECT_EQ(m_Manager->GetCurrentStep(), c.m_Step);
    // Matches order and count, so a missing or doubled announcement fails even when the final step
    // is right.
    EXPECT_THAT(announced.m_Log, ElementsAreArray(c.m_Announced));
}

// In these cases each report yields exactly one announcement, naming the step that is current
// after it, whether or not the step moved. Take TheWrongBelt: "Line" moves 0 to 1 and announces
// the weight check, "Check" with Chara_Weight moves 1 to 2 and announces LUGGAGE_NOT_OK, and
// "ConveyorOK" does not match that step, so the index stays at 2 and LUGGAGE_NOT_OK is announced
// again. Three reports, three entries. A new case should keep the two lists equally long unless
// its reports run past the last step.
INSTANTIATE_TEST_SUITE_P(
    Reports, ProgressTest,
    testing::Values(
        ProgressCase{"TakingTheLuggage", {{"Line", ""}}, 1, {"CHECK_CHARA Chara_Weight"}},
        ProgressCase{"TheLinkedMachine",
                     {{"Line", ""}, {"Check", "Chara_Weight"}},
                     2,
                     {"CHECK_CHARA Chara_Weight", "LUGGAGE_NOT_OK"}},
        // Another machine's report re-announces the weight step.
        ProgressCase{"AnotherMachine",
                     {{"Line", ""}, {"Check", "Chara_Drugs"}},
                     1,
                     {"CHECK_CHARA Chara_Weight", "CHECK_CHARA Chara_Weight"}},
        ProgressCase{"ACheckWithoutItsCharacteristic",
                     {{"Line", ""}, {"Check", ""}},
                     1,
                     {"CHECK_CHARA Chara_Weight", "CHECK_CHARA Chara_Weight"}},
        ProgressCase{"TheWrongBelt",
                     {{"Line", ""}, {"Check", "Chara_Weight"}, {"ConveyorOK", ""}},
                     2,
                     {"CHECK_CHARA Chara_Weight", "LUGGAGE_NOT_OK", "LUGGAGE_NOT_OK"}},
        ProgressCase{
            "NamesAreComparedExactly", {{"line", ""}, {"Line ", ""}}, 0, {"GET_LUGGAGE", "GET_LUGGAGE"}},
        ProgressCase{"ALaterStepsReportDoesNotSkipAhead",
                     {{"UpgradeAirport", ""}, {"Check", "Chara_Weight"}},
                     0,
                     {"GET_LUGGAGE", "GET_LUGGAGE"}},
        ProgressCase{"TheWholeDay",
                     {{"Line", ""}, {"Check", "Chara_Weight"}, {"ConveyorNOTOK", ""}, {"UpgradeAirport", ""}},
                     4,
                     {"CHECK_CHARA Chara_Weight", "LUGGAGE_NOT_OK", "UPGRADE_AIRPORT", "NEXT_DAY"}},
        // No zone passes the next-day step: the day ends instead.
        ProgressCase{"NothingPassesTheNextDayStep",
                     {{"Line", ""},
                      {"Check", "Chara_Weight"},
                      {"ConveyorNOTOK", ""},
                      {"UpgradeAirport", ""},
                      {"UpgradeAirport", ""},
                      {"Line", ""}},
                     4,
                     {"CHECK_CHARA Chara_Weight", "LUGGAGE_NOT_OK", "UPGRADE_AIRPORT", "NEXT_DAY", "NEXT_DAY",
                      "NEXT_DAY"}}),
    [](const testing::TestParamInfo<ProgressCase>& _Info) { return std::string(_Info.param.m_Name); });

TEST_F(TutoManagerTest, TheAnnouncementCarriesTheStepsOwnLinkedKind)
{
    // Both steps have the same kind of action and differ in their link alone, so a wrong link
    // cannot hide behind a different step name.
    StartDay({{Step::CHECK_CHARA, m_Drugs}, {Step::CHECK_CHARA, m_Weight}});
    Announcements announced;

    // Announces step 0 with the drugs link without moving; the report that follows passes that
    // step and announces step 1 with the weight link.
    m_Manager->HideZone();
    m_Manager->EnterZone("Check", "Chara_Drugs");

    EXPECT_THAT(announced.m_Links, ElementsAre(m_Drugs.get(), m_Weight.get()));
}

TEST_F(TutoManagerTest, TheReportThatPassesTheLastStepAnnouncesNothingNorDoLaterOnes)
{
    // Unlike the other days this one does not end on NEXT_DAY, so a zone report can pass its last
    // step.
    StartDay({{Step::GET_LUGGAGE, nullptr}, {Step::LUGGAGE_OK, nullptr}});
    Announcements announced;
    m_Manager->EnterZone("Line");
    ASSERT_THAT(announced.m_Log, ElementsAre("LUGGAGE_OK"));

    // The first report moves the index from 1 to 2, which equals the number of steps, so no
    // current step is left to announce. The three calls after it must neither move the index nor
    // announce anything.
    m_Manager->EnterZone("ConveyorOK");
    m_Manager->EnterZone("ConveyorOK");
    m_Manager->EnterZone("Line");
    m_Manager->HideZone();

    EXPECT_EQ(m_Manager->GetCurrentStep(), 2) << "the step never runs past the end";
    EXPECT_THAT(announced.m_Log, ElementsAre("LUGGAGE_OK"));
    // Having passed every step is not the same as having no tutorial: the choice made by
    // MustUseTuto still stands.
    EXPECT_TRUE(m_Manager->IsTutoOnGoing()) << "the day stays a tutorial day";
}

TEST_F(TutoManagerTest, HideZoneAnnouncesTheCurrentStepAgain)
{
    StartDay({{Step::GET_LUGGAGE, nullptr}, {Step::CHECK_CHARA, m_Weight}});
    Announcements announced;

    // Three calls, three entries: HideZone repeats step 0, "Line" moves to step 1 and announces
    // it, and the second HideZone repeats step 1.
    m_Manager->HideZone();
    m_Manager->EnterZone("Line");
    m_Manager->HideZone();

    EXPECT_THAT(announced.m_Log,
                ElementsAre("GET_LUGGAGE", "CHECK_CHARA Chara_Weight", "CHECK_CHARA Chara_Weight"));
    EXPECT_EQ(m_Manager->GetCurrentStep(), 1) << "announcing moves nothing";
}

TEST_F(TutoManagerTest, WithoutListenersTheStepsStillAdvance)
{
    StartDay({{Step::GET_LUGGAGE, nullptr}, {Step::LUGGAGE_OK, nullptr}, {Step::NEXT_DAY, nullptr}});
    // Confirms the premise before relying on it. The event is shared, so a recorder still
    // subscribed elsewhere would make this test meaningless.
    ASSERT_FALSE(TutoManager::onTutoAdvance.HasSubscribers());

    m_Manager->HideZone();
    m_Manager->EnterZone("Line");
    m_Manager->EnterZone("ConveyorOK");

    EXPECT_EQ(m_Manager->GetCurrentStep(), 2);
}

TEST_F(TutoManagerTest, AnOrdinaryDayIgnoresReports)
{
    m_Manager->m_TutoList = {};
    // An empty list gives null, and the call is still made so that the manager has taken its
    // decision for the day.
    ASSERT_EQ(m_Manager->MustUseTuto({}), nullptr);
    Announcements announced;

    m_Manager->HideZone();
    m_Manager->EnterZone("Line");

    EXPECT_THAT(announced.m_Log, IsEmpty());
    // Index 0 is also what a freshly chosen tutorial reports, so the step alone cannot tell an
    // ordinary day from a tutorial day; IsTutoOnGoing or GetCurrentTuto can.
    EXPECT_EQ(m_Manager->GetCurrentStep(), 0);
}

} // namespace
