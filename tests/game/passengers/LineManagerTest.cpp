/*
 * Tests how the LineManager makes desk sets from stored values and changes them through purchases.
 * A test usually writes to the store first, then calls MakeManager, which reads those values, and
 * then compares the live lines with the expected state and often with what was saved. The rotation
 * tests pin down which line an upgrade goes to, and others cover the limits, ignored notifications
 * and the replacement of a desk set. The last tests bring in policemen, game phases and the
 * passenger manager.
 */
#include "LineWorld.h"

#include "game/passengers/Desk.h"
#include "game/passengers/PNJManager.h"
#include "game/passengers/Policeman.h"

#include <algorithm>

namespace bagcheck_test
{
namespace
{

// One desk set per possible number of lines, so this is also the largest number of lines.
constexpr int c_DeskSets = 4;
constexpr float c_LineSpacing = 3.5f;
const engine::Vec3 c_DesksPos{2.f, 0.f, 6.f};

class Lines : public LineWorld
{
protected:
    // Stored values must be written before this call, because the lines take theirs when the
    // manager is made. The set at index n of m_Desks is DeskSet_(n + 1), and the list is complete
    // before EndBuild.
    LineManager& MakeManager()
    {
        m_Scene.BeginBuild();
        engine::Entity& entity = m_Scene.CreateEntity("LineManager");
        LineManager& manager = entity.AddComponent<LineManager>();
        manager.m_DesksPos = c_DesksPos;
        for (int count = 1; count <= c_DeskSets; ++count)
            manager.m_Desks.push_back(Load("prefabs/lines/DeskSet_" + std::to_string(count)));
        m_Scene.EndBuild();
        return manager;
    }
    // Counts the lines bought on top of the first: 0 means one line, 3 means four.
    void StoreBoughtLines(int _Bought) { m_Store.SetInt(LineManager::c_NewLineKey, _Bought); }

    static std::vector<int> Steps(const LineManager& _Manager)
    {
        std::vector<int> steps;
        for (const auto& [index, line] : _Manager.m_Lines)
            steps.push_back(line->GetStep());
        return steps;
    }
    static std::vector<int> Slots(const LineManager& _Manager)
    {
        std::vector<int> slots;
        for (const auto& [index, line] : _Manager.m_Lines)
            slots.push_back(line->GetSlotNb());
        return slots;
    }
    // Asks the SaveManager instead of the lines, so a purchase that changed a line without saving
    // it would show up as a difference from Steps.
    std::vector<int> StoredSteps(std::size_t _Count) const
    {
        std::vector<int> steps;
        for (std::size_t i = 0; i < _Count; ++i)
            steps.push_back(m_Save->GetLineStep(static_cast<int>(i)));
        return steps;
    }
    std::vector<int> StoredSlots(std::size_t _Count) const
    {
        std::vector<int> slots;
        for (std::size_t i = 0; i < _Count; ++i)
            slots.push_back(m_Save->GetLineSpotNb(static_cast<int>(i)));
        return slots;
    }
    int TopStep(const LineManager& _Manager) const
    {
        return static_cast<int>(_Manager.GetLine(0)->m_DeskSteps.size()) - 1;
    }
};

class DeskSetOfStep : public Lines, public testing::WithParamInterface<int>
{
};

TEST_P(DeskSetOfStep, MadeFromTheStoredNewLineStep)
{
    const int bought = GetParam();
    StoreBoughtLines(bought);
    LineManager& manager = MakeManager();

    EXPECT_EQ(manager.m_DeskLvl, bought);
    ASSERT_TRUE(manager.m_CurrentDesk);
    const engine::Entity& desk = *manager.m_CurrentDesk;
    EXPECT_EQ(desk.GetName(), "DeskSet_" + std::to_string(bought + 1));
    EXPECT_EQ(desk.GetParent(), &manager.GetEntity());
    ExpectAt(desk.GetLocalPosition(), c_DesksPos, "desk set position");
    EXPECT_EQ(manager.GetUpgradeTarget(), &desk);
    EXPECT_NE(desk.GetComponent<Desk>(), nullptr);

    ASSERT_EQ(manager.m_Lines.size(), static_cast<std::size_t>(bought + 1));
    for (int k = 0; k <= bought; ++k)
    {
        const PNJLine* line = manager.GetLine(k);
        ASSERT_NE(line, nullptr) << k;
        EXPECT_EQ(line->GetLineId(), k);
        EXPECT_EQ(line->GetEntity().GetName(), "Line_" + std::to_string(k));
        // Every set keeps each line where the smaller sets have it.
        ExpectAt(line->GetEntity().GetPosition(), c_DesksPos + engine::Vec3(c_LineSpacing * k, 0.f, 0.f),
                 "line " + std::to_string(k));
        EXPECT_EQ(line->GetStep(), 0);
        EXPECT_EQ(line->GetSlotNb(), 1);
    }
    // An index just past the last line gives null rather than the last line.
    EXPECT_EQ(manager.GetLine(bought + 1), nullptr);
    // Comparing addresses shows that GetLines hands out the manager's own container, not a copy.
    EXPECT_EQ(&manager.GetLines(), &manager.m_Lines);
}

// Runs with 0 to 3 bought lines, one run for each desk set.
INSTANTIATE_TEST_SUITE_P(Bought, DeskSetOfStep, testing::Range(0, c_DeskSets));

TEST_F(Lines, EachLineReadsItsOwnStoredValues)
{
    StoreBoughtLines(2);
    StoreLine(0, 2, 4);
    StoreLine(2, 1, 3);
    LineManager& manager = MakeManager();
    EXPECT_EQ(Steps(manager), std::vector<int>({2, 0, 1}));
    EXPECT_EQ(Slots(manager), std::vector<int>({4, 1, 3}));
}

// Nine bought lines would ask for a tenth set. The number is held to the last set there is, which
// gives four lines.
TEST_F(Lines, AStepBeyondTheDeskSetsMakesTheLargestSet)
{
    StoreBoughtLines(9);
    LineManager& manager = MakeManager();
    EXPECT_EQ(manager.m_Lines.size(), static_cast<std::size_t>(c_DeskSets));
    EXPECT_TRUE(manager.IsMaxLine());
}

// Values by line index, before and after a single purchase. The length of m_Before also sets how
// many lines the test creates.
struct RotationCase
{
    std::vector<int> m_Before;
    std::vector<int> m_After;
};

class StepRotation : public Lines, public testing::WithParamInterface<RotationCase>
{
};

// -1 in a case stands for the top desk step.
TEST_P(StepRotation, TheLinesBehindLineZeroCatchUpFirst)
{
    const RotationCase& test = GetParam();
    StoreBoughtLines(static_cast<int>(test.m_Before.size()) - 1);
    // The top step comes from the content, so a first manager is made just to read it. It is
    // destroyed and a tick passes before the manager under test is made, so that the two don't
    // exist side by side.
    LineManager& probe = MakeManager();
    const int top = TopStep(probe);
    probe.GetEntity().Destroy();
    Tick();
    // Replaces each negative entry with the top step and leaves the others alone, so a case holds
    // however many steps the content has.
    auto resolve = [top](std::vector<int> _Steps)
    {
        for (int& step : _Steps)
            step = step < 0 ? top : step;
        return _Steps;
    };
    const std::vector<int> before = resolve(test.m_Before);
    // Saved before the second manager is made, since that is when the lines read their steps.
    for (std::size_t k = 0; k < before.size(); ++k)
        m_Save->SetLineStep(static_cast<int>(k), before[k]);
    LineManager& manager = MakeManager();
    ASSERT_EQ(Steps(manager), before);

    manager.IncreaseLineStep();
    EXPECT_EQ(Steps(manager), resolve(test.m_After));
    EXPECT_EQ(StoredSteps(before.size()), resolve(test.m_After));
}

// The last case reaches step 3 below or at the top, so the content needs a top step of at least 3
// for it to hold.
INSTANTIATE_TEST_SUITE_P(
    Steps, StepRotation,
    testing::Values(RotationCase{{1, 1, 0}, {1, 1, 1}}, RotationCase{{1, 0, 0}, {1, 1, 0}},
                    RotationCase{{1, 1, 1}, {2, 1, 1}}, RotationCase{{0, 0, 0}, {1, 0, 0}},
                    RotationCase{{2, 1, 2}, {2, 2, 2}}, RotationCase{{0, 1, 0}, {1, 1, 0}},
                    RotationCase{{0}, {1}}, RotationCase{{-1, -1, -1}, {-1, -1, -1}},
                    RotationCase{{-1, 1}, {-1, 2}}, RotationCase{{-1, -1, 2, 2}, {-1, -1, 3, 2}}));

TEST_F(Lines, AllLinesAtTheTopStepIsTheLimit)
{
    StoreBoughtLines(1);
    LineManager& manager = MakeManager();
    const int top = TopStep(manager);
    EXPECT_FALSE(manager.IsMaxStep());
    // Two lines starting at 0 need 2 * top purchases in all. With a top of 4, seven of them leave
    // {4, 3}, the eighth reaches the limit, and a ninth must change nothing.
    for (int i = 0; i < 2 * top - 1; ++i)
        manager.IncreaseLineStep();
    EXPECT_EQ(Steps(manager), std::vector<int>({top, top - 1}));
    EXPECT_FALSE(manager.IsMaxStep());
    manager.IncreaseLineStep();
    EXPECT_TRUE(manager.IsMaxStep());
    manager.IncreaseLineStep();
    EXPECT_EQ(Steps(manager), std::vector<int>({top, top}));
}

class SlotRotation : public Lines, public testing::WithParamInterface<RotationCase>
{
};

// -1 in a case stands for the largest number of places.
TEST_P(SlotRotation, TheLinesWithFewerPlacesThanLineZeroCatchUpFirst)
{
    const RotationCase& test = GetParam();
    StoreBoughtLines(static_cast<int>(test.m_Before.size()) - 1);
    // Written as a fixed number so the cases can be resolved before a manager exists; the check
    // against m_NbNodeMax below fails if the content says otherwise.
    const int max = 5;
    auto resolve = [max](std::vector<int> _Slots)
    {
        for (int& slot : _Slots)
            slot = slot < 0 ? max : slot;
        return _Slots;
    };
    const std::vector<int> before = resolve(test.m_Before);
    for (std::size_t k = 0; k < before.size(); ++k)
        m_Save->SetLineSpotNb(static_cast<int>(k), before[k]);
    LineManager& manager = MakeManager();
    ASSERT_EQ(manager.GetLine(0)->m_Path->m_NbNodeMax, max);
    ASSERT_EQ(Slots(manager), before);

    manager.BuyNewSlot();
    EXPECT_EQ(Slots(manager), resolve(test.m_After));
    EXPECT_EQ(StoredSlots(before.size()), resolve(test.m_After));
}

INSTANTIATE_TEST_SUITE_P(Slots, SlotRotation,
                         testing::Values(RotationCase{{2, 1}, {2, 2}}, RotationCase{{2, 2}, {3, 2}},
                                         RotationCase{{1, 1}, {2, 1}}, RotationCase{{-1, -1}, {-1, -1}},
                                         RotationCase{{-1, 4}, {-1, -1}}, RotationCase{{3, 3, 1}, {3, 3, 2}},
                                         RotationCase{{3, 1, 1}, {3, 2, 1}}, RotationCase{{1, 3}, {2, 3}}));

TEST_F(Lines, AllQueuesFullIsTheLimit)
{
    StoreBoughtLines(1);
    StoreLine(0, 0, 5);
    StoreLine(1, 0, 4);
    LineManager& manager = MakeManager();
    EXPECT_FALSE(manager.IsMaxSlot());
    manager.BuyNewSlot();
    EXPECT_TRUE(manager.IsMaxSlot());
}

// m_Unlocked is the last argument of IncrementalLevelUp: false stands for a notification at
// start-up, which must not count as a purchase.
struct NotificationCase
{
    const char* m_Name;
    std::string m_Key;
    bool m_Unlocked;
};

class IgnoredNotification : public Lines, public testing::WithParamInterface<NotificationCase>
{
};

TEST_P(IgnoredNotification, ChangesNothing)
{
    const NotificationCase& test = GetParam();
    StoreBoughtLines(1);
    LineManager& manager = MakeManager();
    const engine::Entity* desk = manager.m_CurrentDesk.Get();
    // Taken after the manager is made, so writes during its creation don't count and only the
    // notification is measured.
    const int writes = m_Store.WriteCount();

    manager.IncrementalLevelUp(test.m_Key, 1, 1.f, test.m_Unlocked);
    Tick();
    EXPECT_EQ(manager.m_CurrentDesk.Get(), desk);
    EXPECT_EQ(manager.m_DeskLvl, 1);
    EXPECT_EQ(Steps(manager), std::vector<int>({0, 0}));
    EXPECT_EQ(Slots(manager), std::vector<int>({1, 1}));
    EXPECT_EQ(m_Store.WriteCount(), writes);
}

// Keys must match exactly: other letter case or a trailing space is enough for a key to be
// ignored. The names become part of the test names, where gtest allows only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Notifications, IgnoredNotification,
                         testing::Values(NotificationCase{"NewLineAtStartUp", "NEW_LINE", false},
                                         NotificationCase{"StepAtStartUp", "LINE_MULTIPLIER", false},
                                         NotificationCase{"SlotAtStartUp", "BUY_SLOT", false},
                                         NotificationCase{"NoKey", "", true},
                                         NotificationCase{"OtherKey", "AIRPORT", true},
                                         NotificationCase{"OtherCase", "new_line", true},
                                         NotificationCase{"LongerKey", "NEW_LINE ", true}),
                         [](const testing::TestParamInfo<NotificationCase>& _Info)
                         { return _Info.param.m_Name; });

TEST_F(Lines, PurchasesOfAStepAndOfAPlaceGoToLineZeroFirst)
{
    LineManager& manager = MakeManager();
    manager.IncrementalLevelUp("LINE_MULTIPLIER", 1, 2.f, true);
    manager.IncrementalLevelUp("BUY_SLOT", 1, 2.f, true);
    EXPECT_EQ(Steps(manager), std::vector<int>({1}));
    EXPECT_EQ(Slots(manager), std::vector<int>({2}));
}

// Three steps bought for two lines go 0, 1, then 0 again, which leaves {2, 1}, and one more place
// gives {2, 1}. The larger set must show these values again for the old lines, with step 0 and one
// place for the new one.
TEST_F(Lines, ANewLineReplacesTheDeskSetAndRereadsTheStoredValues)
{
    StoreBoughtLines(1);
    LineManager& manager = MakeManager();
    manager.IncreaseLineStep();
    manager.IncreaseLineStep();
    manager.IncreaseLineStep();
    manager.BuyNewSlot();
    const std::vector<int> steps = Steps(manager);
    const std::vector<int> slots = Slots(manager);
    // A handle rather than a pointer, so the end of the test can see that the entity is gone. The
    // same holds for the passenger below.
    engine::Handle<engine::Entity> oldDesk(manager.m_CurrentDesk);
    PNJ& waiting = MakePassenger(&manager.GetLine(0)->GetEntity());
    const engine::Handle<PNJ> passenger(&waiting);

    // The steps bought above played their own effects; they are gone by now.
    Tick(30);
    // The upgrade manager stores the step before it tells the listeners.
    StoreBoughtLines(2);
    manager.IncrementalLevelUp("NEW_LINE", 2, 2.f, true);

    EXPECT_EQ(manager.m_DeskLvl, 2);
    ASSERT_TRUE(manager.m_CurrentDesk);
    // The manager has already moved to the new set within the call; the old one is only required
    // to be gone after the next tick.
    EXPECT_NE(manager.m_CurrentDesk.Get(), oldDesk.Get());
    EXPECT_EQ(manager.m_CurrentDesk->GetName(), "DeskSet_3");
    EXPECT_EQ(manager.GetUpgradeTarget(), manager.m_CurrentDesk.Get());
    ASSERT_EQ(manager.m_Lines.size(), 3u);
    EXPECT_EQ(Steps(manager), std::vector<int>({steps[0], steps[1], 0}));
    EXPECT_EQ(Slots(manager), std::vector<int>({slots[0], slots[1], 1}));
    for (const auto& [index, line] : manager.m_Lines)
        EXPECT_TRUE(line->GetEntity().IsChildOf(manager.m_CurrentDesk.Get())) << index;

    // One effect, at the new last line's desk.
    std::vector<engine::Entity*> effects;
    for (std::size_t i = 0; i < m_Scene.GetRootCount(); ++i)
        if (m_Scene.GetRoot(i)->GetName() == "DeskFX")
            effects.push_back(m_Scene.GetRoot(i));
    ASSERT_EQ(effects.size(), 1u);
    ExpectAt(effects[0]->GetPosition(), manager.GetLine(2)->m_DeskSpot->GetPosition(), "effect");

    Tick();
    EXPECT_FALSE(oldDesk) << "the old set goes, with its lines";
    EXPECT_FALSE(passenger) << "and the passengers standing in them";
}

// Starts with all four lines, so the purchase has no larger set to move to and must keep the same
// desk entity.
TEST_F(Lines, NoNewLinePastTheLastDeskSet)
{
    StoreBoughtLines(c_DeskSets - 1);
    LineManager& manager = MakeManager();
    const engine::Entity* desk = manager.m_CurrentDesk.Get();
    EXPECT_TRUE(manager.IsMaxLine());
    manager.BuyLine();
    Tick();
    EXPECT_EQ(manager.m_CurrentDesk.Get(), desk);
    EXPECT_EQ(manager.m_Lines.size(), static_cast<std::size_t>(c_DeskSets));
}

TEST_F(Lines, EachLinesPolicemanWalksItsOwnPathToItsWaitingPoint)
{
    StoreBoughtLines(c_DeskSets - 1);
    LineManager& manager = MakeManager();
    Desk& desk = *manager.m_CurrentDesk->GetComponent<Desk>();
    // Agent, speed and the link between the two components are set inside one build, before the
    // policeman is placed on a path.
    auto makePoliceman = [this]() -> Policeman&
    {
        m_Scene.BeginBuild();
        engine::Entity& entity = m_Scene.CreateEntity("Policeman");
        NodeAgent& agent = entity.AddComponent<NodeAgent>();
        agent.m_Speed = 3.f;
        Policeman& policeman = entity.AddComponent<Policeman>();
        policeman.m_NodeAgent = &agent;
        m_Scene.EndBuild();
        return policeman;
    };

    // The shipped desk sets have no path of their own: a policeman whose passenger has no line stays
    // where it was made.
    Policeman& stray = makePoliceman();
    manager.PlacePoliceman(stray);
    EXPECT_FALSE(stray.GetNodeAgent()->m_NextNode);

    std::vector<Policeman*> policemen;
    for (int k = 0; k < c_DeskSets; ++k)
    {
        const auto& path = manager.GetLine(k)->m_Path->m_PolicemanPath;
        Policeman& policeman = makePoliceman();
        // Puts the agent on the path's first node and heads it for the second, where it already
        // counts as an occupant. The count must be 1 for each line; two lines sharing that node
        // would give 2 on the later one.
        desk.PlaceNewPoliceman(*policeman.GetNodeAgent(), &path);
        ExpectAt(policeman.GetEntity().GetPosition(), path[0]->GetEntity().GetPosition(),
                 "at the first node");
        EXPECT_EQ(policeman.GetNodeAgent()->m_NextNode.Get(), path[1].Get());
        EXPECT_EQ(path[1]->GetOccupiedCount(), 1);
        policemen.push_back(&policeman);
    }

    // Long enough for the policemen to reach their stops before the checks below.
    Tick(200);
    for (int k = 0; k < c_DeskSets; ++k)
    {
        const NodeAgent& agent = *policemen[static_cast<std::size_t>(k)]->GetNodeAgent();
        const auto& path = manager.GetLine(k)->m_Path->m_PolicemanPath;
        EXPECT_TRUE(agent.IsPaused()) << k;
        ASSERT_TRUE(agent.m_CurrentNode) << k;
        EXPECT_EQ(agent.m_CurrentNode->GetEntity().GetName(), "Node_Arresting") << k;
        // The waiting nodes all bear the same name, so finding the node in this line's own path is
        // what proves that the policeman didn't end up in another line.
        EXPECT_NE(std::find(path.begin(), path.end(), agent.m_CurrentNode), path.end()) << "line " << k;
        EXPECT_TRUE(policemen[static_cast<std::size_t>(k)]->IsInPlace()) << k;
    }
}

// Two phases, one set before the manager is made and one after, with the expected state of the
// trigger in each.
struct TriggerCase
{
    GamePhase m_AtCreation;
    GamePhase m_Then;
    bool m_OpenAtCreation;
    bool m_OpenAfter;
};

class UpgradeTrigger : public Lines, public testing::WithParamInterface<TriggerCase>
{
};

TEST_P(UpgradeTrigger, OpensForTheUpgradePhaseAndStaysOpen)
{
    const TriggerCase& test = GetParam();
    // Changed before the manager exists, so the first check shows what a new desk set makes of a
    // phase that is already running, not its reaction to a change.
    m_Phases->ChangePhase(test.m_AtCreation);
    LineManager& manager = MakeManager();
    const engine::Entity& trigger = *manager.m_CurrentDesk->GetComponent<Desk>()->m_UpgradeTrigger;
    EXPECT_EQ(trigger.CompareTag("UpgradeLine"), true);
    EXPECT_EQ(trigger.IsActiveSelf(), test.m_OpenAtCreation);
    m_Phases->ChangePhase(test.m_Then);
    EXPECT_EQ(trigger.IsActiveSelf(), test.m_OpenAfter);
}

// UPGRADE opens the area whether it comes before or after creation, and going on to UNLOCK or
// NEXT_DAY doesn't close it. A set first made in UNLOCK starts closed.
INSTANTIATE_TEST_SUITE_P(Phases, UpgradeTrigger,
                         testing::Values(TriggerCase{GamePhase::MAIN_MENU, GamePhase::GAME, false, false},
                                         TriggerCase{GamePhase::GAME, GamePhase::UPGRADE, false, true},
                                         TriggerCase{GamePhase::UPGRADE, GamePhase::UNLOCK, true, true},
                                         TriggerCase{GamePhase::UPGRADE, GamePhase::NEXT_DAY, true, true},
                                         TriggerCase{GamePhase::UNLOCK, GamePhase::MAIN_MENU, false, false}));

// The new set is made in the middle of the upgrade phase and no further phase change follows, so
// it must open its area on its own.
TEST_F(Lines, ABoughtLineOpensItsUpgradeAreaInTheUpgradePhase)
{
    m_Phases->ChangePhase(GamePhase::UPGRADE);
    LineManager& manager = MakeManager();
    manager.BuyLine();
    EXPECT_TRUE(manager.m_CurrentDesk->GetComponent<Desk>()->m_UpgradeTrigger->IsActiveSelf());
}

// With the passenger manager: its policemen walk the current desk set's path, and a new line sends them
// away before the desk set is replaced.
class LinesWithPassengers : public Lines
{
protected:
    // One prefab for each list leaves only a single choice for each sort of character.
    PNJManager& MakePassengerManager()
    {
        m_Scene.BeginBuild();
        PNJManager& passengers = m_Scene.CreateEntity("PNJManager").AddComponent<PNJManager>();
        passengers.m_PnjPrefabs = {Load("prefabs/passengers/Passenger_Casual")};
        passengers.m_VIPPnj = {Load("prefabs/passengers/Passenger_VIP")};
        passengers.m_PolicemenPrefab = {Load("prefabs/passengers/Policeman")};
        m_Scene.EndBuild();
        return passengers;
    }
};

TEST_F(LinesWithPassengers, ANewLineSendsThePolicemenAway)
{
    PNJManager& passengers = MakePassengerManager();
    LineManager& manager = MakeManager();
    // A policeman appears only after a full round: one passenger, one piece of luggage given to
    // them, and then a result of LUGGAGE_NOTOK_NOTSEND for that piece. Each step needs the one
    // before.
    ASSERT_EQ(passengers.GeneratePNJ(), 1);
    m_Luggages->GenerateLuggage(1);
    passengers.AssociateLuggage(true);
    passengers.LuggageSended(0, 0, LuggageManager::LuggageResult::LUGGAGE_NOTOK_NOTSEND);
    // The handle turns empty when the policeman is destroyed, which the check after the tick
    // relies on.
    const engine::Handle<Policeman> policeman(passengers.GetPoliceman(0));
    ASSERT_TRUE(policeman);
    // Sent along the path of its passenger's line.
    EXPECT_EQ(policeman->m_NodeAgent->m_NextNode.Get(), manager.GetLine(0)->m_Path->m_PolicemanPath[1].Get());

    // Stored before the notification, as in a real purchase, so the manager finds the new number
    // of lines when it makes the larger set.
    StoreBoughtLines(1);
    manager.IncrementalLevelUp("NEW_LINE", 1, 2.f, true);
    Tick();
    EXPECT_FALSE(policeman);
    EXPECT_EQ(manager.m_Lines.size(), 2u);
}

} // namespace
} // namespace bagcheck_test
