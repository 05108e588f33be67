/*
 * Runs the loaded game scene with its own upgrade records and checks what the economy shows and
 * stores. Tests write gold, steps and line sizes into the rig's store first, then call Load, which
 * loads the scene, builds the buttons and keeps the view. From there they tap buttons or change
 * gold and compare the texts, the stored values and the lines held by LineManager. Values meant to
 * be there from the start must be stored before Load. Two parameterised suites check that a
 * button's promised gain matches the next purchase.
 */
#include "../core/GameSceneRig.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/GoldManager.h"
#include "game/economy/IncrementalButton.h"
#include "game/economy/IncrementalData_BuyLine.h"
#include "game/economy/IncrementalData_LineMultiplier.h"
#include "game/economy/IncrementalData_NewSpot.h"
#include "game/economy/IncrementalManager.h"
#include "game/economy/PlayerGold.h"
#include "game/economy/UpgradeView.h"
#include "game/passengers/LineManager.h"
#include "game/passengers/PNJLine.h"
#include "game/player/Player.h"
#include "game/ui/TopView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using bagcheck_test::GameSceneRig;

// The real game scene and its upgrade records.
class EconomySceneTest : public testing::Test
{
protected:
    // Loads the day and builds the upgrade buttons, as the day set-up does.
    void Load()
    {
        // ASSERT macros return from the enclosing function, so Load has to be void and hands its
        // result over through m_View.
        ASSERT_TRUE(m_Rig.LoadGameNow());
        m_Rig.Tick(0.02f);
        ASSERT_NE(IncrementalManager::Instance(), nullptr);
        // Init makes the buttons, so Button and Price have nothing to index before it has run.
        IncrementalManager::Instance()->Init();
        m_View = UpgradeView::Instance();
        ASSERT_NE(m_View, nullptr);
    }
    // Index 0 is the new line, 1 the desk and 2 the queue place. With at(), a missing button
    // throws and fails the test instead of reading past the end.
    IncrementalButton& Button(std::size_t _Index) { return *m_View->m_Buttons.at(_Index).Get(); }
    std::string Price(std::size_t _Index) { return Button(_Index).m_PriceText->m_Text; }

    GameSceneRig m_Rig;
    // Borrowed from the scene and fetched only in Load; a later scene load does not renew it.
    UpgradeView* m_View = nullptr;
};

TEST_F(EconomySceneTest, TheThreeUpgradesLoadAsTheirKindsOncePerKey)
{
    const auto records = m_Rig.Scene().GetResources()->LoadAll(IncrementalManager::c_ResourceFolder);
    ASSERT_EQ(records.size(), 3u);
    std::vector<std::string> keys;
    for (const auto& asset : records)
    {
        const auto* record = dynamic_cast<const IncrementalData*>(asset.get());
        ASSERT_NE(record, nullptr) << asset->GetAssetPath();
        keys.push_back(record->m_Key);
        EXPECT_GT(record->m_BasePrice, 0) << record->m_Key;
        // The factor is raised to the step in the price, so a value below 1 would make later
        // purchases cheaper.
        EXPECT_GE(record->m_Factor, 1.f) << record->m_Key;
        EXPECT_FALSE(record->m_NameText.empty()) << record->m_Key;
        if (record->m_Key == LineManager::c_NewLineKey)
            EXPECT_NE(dynamic_cast<const IncrementalData_BuyLine*>(record), nullptr);
        else if (record->m_Key == LineManager::c_LineMultiplierKey)
            EXPECT_NE(dynamic_cast<const IncrementalData_LineMultiplier*>(record), nullptr);
        else if (record->m_Key == LineManager::c_BuySlotKey)
            EXPECT_NE(dynamic_cast<const IncrementalData_NewSpot*>(record), nullptr);
        else
            ADD_FAILURE() << "unexpected key " << record->m_Key;
    }
    // Sorting frees the comparison from the load order. Comparing the whole list also catches a
    // repeated key: NEW_LINE twice without BUY_SLOT would still count three records, but would not
    // match here.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"BUY_SLOT", "LINE_MULTIPLIER", "NEW_LINE"}));
}

TEST_F(EconomySceneTest, TheDayShowsTheStoredGoldAndOneButtonPerUpgrade)
{
    // 100 gold has to cover each of the three base prices, because the loop below expects all the
    // buttons to be tappable.
    m_Rig.Store().SetInt("Gold", 100);
    Load();

    ASSERT_NE(GoldManager::Instance(), nullptr);
    EXPECT_EQ(GoldManager::Instance()->GetGoldAmount(), 100);
    EXPECT_EQ(TopView::Instance()->m_Gold->m_Text, "100");
    ASSERT_EQ(m_View->m_Buttons.size(), 3u);
    EXPECT_EQ(Button(0).m_NameText->m_Text, "NEW LINE");
    EXPECT_EQ(Button(1).m_NameText->m_Text, "BETTER DESK");
    EXPECT_EQ(Button(2).m_NameText->m_Text, "QUEUE PLACE");
    for (std::size_t i = 0; i < 3; ++i)
    {
        // No step is stored, so the price shown is the base price. Buttons and m_Incrementals
        // share their index.
        EXPECT_EQ(Price(i), std::to_string(m_View->m_Incrementals[i]->m_BasePrice));
        EXPECT_TRUE(Button(i).m_Button->m_Interactable) << i;
        EXPECT_EQ(Button(i).GetEntity().GetParent(), m_View->m_ButtonContainer.Get());
    }
    // The panel waits for the avatar in the upgrade area.
    EXPECT_FALSE(m_View->m_UpgradeLinePanel->IsActiveSelf());

    // The avatar's coins land on its anchor.
    const PlayerGold* coins = Player::Instance()->m_Gold.Get();
    ASSERT_NE(coins, nullptr);
    EXPECT_TRUE(coins->m_Coin);
    EXPECT_TRUE(coins->m_TargetTr->IsChildOf(&Player::Instance()->GetEntity()));
}

TEST_F(EconomySceneTest, GoldThatArrivesWhileThePanelIsOpenMakesItsUpgradesBuyable)
{
    m_Rig.Store().SetInt("Gold", 0);
    Load();
    m_View->RefreshButtons();
    m_View->ChangeUpgradeLinePanelVisibleState(true);
    for (std::size_t i = 0; i < 3; ++i)
        ASSERT_FALSE(Button(i).m_Button->m_Interactable) << i;

    // The last verdict's coins land after the avatar stepped into the area.
    GoldManager::Instance()->ChangeGoldAmount(100000);
    // No refresh is called after the gold changes, so the balance change itself has to reach the
    // buttons.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(Button(i).m_Button->m_Interactable) << i;

    // Brings the balance back to 0, which shows that the buttons also lock again.
    GoldManager::Instance()->ChangeGoldAmount(-100000);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(Button(i).m_Button->m_Interactable) << i;
}

TEST_F(EconomySceneTest, TheDeskAndQueueUpgradesReadMaxOnceEveryLineIsFull)
{
    // With this much gold, the desk button can only be locked because its steps are used up, not
    // because of its price.
    m_Rig.Store().SetInt("Gold", 100000);
    m_Rig.Store().SetInt("LineStep_0", 3);
    m_Rig.Store().SetInt("NbRankInLine_0", 5);
    Load();
    ASSERT_TRUE(LineManager::Instance()->IsMaxStep());
    ASSERT_TRUE(LineManager::Instance()->IsMaxSlot());

    EXPECT_NE(Price(0), "MAX");
    EXPECT_EQ(Price(1), "MAX");
    EXPECT_EQ(Price(2), "MAX");
    EXPECT_FALSE(Button(1).m_Button->m_Interactable);
}

TEST_F(EconomySceneTest, BuyingANewLineReplacesTheDeskSetAndItsStepIsReadTheNextDay)
{
    m_Rig.Store().SetInt("Gold", 100);
    Load();
    // Count and price are taken before the tap, since the purchase changes both.
    const std::size_t lines = LineManager::Instance()->GetLines().size();
    const int price = m_View->m_Incrementals[0]->GetPrice(0);

    Button(0).OnButtonTap();

    EXPECT_EQ(GoldManager::Instance()->GetGoldAmount(), 100 - price);
    EXPECT_EQ(m_Rig.Store().GetInt("NEW_LINE", 0), 1);
    EXPECT_EQ(LineManager::Instance()->GetLines().size(), lines + 1);
    EXPECT_EQ(Price(0), std::to_string(m_View->m_Incrementals[0]->GetPrice(1)));

    // Loads the scene again without going through Load, so m_View is not fetched anew. The checks
    // after this ask the singletons instead.
    m_Rig.LoadGameAtEndOfFrame(0.02f);
    EXPECT_EQ(LineManager::Instance()->m_DeskLvl, 1);
    EXPECT_EQ(GoldManager::Instance()->GetGoldAmount(), 100 - price);
}

// What each upgrade's button says the next purchase gives, for stored line sizes and steps.
struct GainCase
{
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
    const char* m_Name;
    std::vector<std::pair<std::string, int>> m_Stored;
    // The expected gain texts; an empty one means that the upgrade has nothing left to give.
    std::string m_NewLine;
    std::string m_BetterDesk;
    std::string m_QueuePlace;
};

class EconomySceneGainTest : public EconomySceneTest, public testing::WithParamInterface<GainCase>
{
};

TEST_P(EconomySceneGainTest, EachButtonShowsWhatItsNextPurchaseGives)
{
    for (const auto& [key, value] : GetParam().m_Stored)
        m_Rig.Store().SetInt(key, value);
    Load();

    EXPECT_EQ(Button(0).m_GainText->m_Text, GetParam().m_NewLine);
    EXPECT_EQ(Button(1).m_GainText->m_Text, GetParam().m_BetterDesk);
    EXPECT_EQ(Button(2).m_GainText->m_Text, GetParam().m_QueuePlace);
}

// Desk steps pay x1, x1.25, x1.5 and x2: the third purchase on one line reaches x2, not 1 + 3 x 0.25.
INSTANTIATE_TEST_SUITE_P(
    Lines, EconomySceneGainTest,
    testing::Values(
        GainCase{"Fresh", {}, "2 LINES", "x1.25", "+1"},
        GainCase{"ThirdDeskStep", {{"LINE_MULTIPLIER", 2}, {"LineStep_0", 2}}, "2 LINES", "x2", "+1"},
        GainCase{"TopDesk", {{"LineStep_0", 3}, {"NbRankInLine_0", 5}}, "2 LINES", "", ""},
        GainCase{"SecondLineBehind",
                 {{"NEW_LINE", 1}, {"LINE_MULTIPLIER", 1}, {"LineStep_0", 1}, {"NbRankInLine_0", 2}},
                 "3 LINES",
                 "LINE 2 x1.25",
                 "LINE 2 +1"},
        GainCase{"TwoLinesLevel",
                 {{"NEW_LINE", 1}, {"LINE_MULTIPLIER", 2}, {"LineStep_0", 1}, {"LineStep_1", 1}},
                 "3 LINES",
                 "LINE 1 x1.5",
                 "LINE 1 +1"}),
    [](const testing::TestParamInfo<GainCase>& _Info) { return _Info.param.m_Name; });

// Bought one after the other, every desk step pays what its button said before the purchase.
class EconomySceneDeskGainTest : public EconomySceneTest, public testing::WithParamInterface<int>
{
};

TEST_P(EconomySceneDeskGainTest, EveryDeskPurchasePaysWhatItsButtonSaid)
{
    m_Rig.Store().SetInt("Gold", 1000000);
    // One line exists without any purchase, so four lines need a stored 3.
    m_Rig.Store().SetInt("NEW_LINE", GetParam() - 1);
    Load();
    const LineManager* lines = LineManager::Instance();
    ASSERT_EQ(lines->GetLines().size(), static_cast<std::size_t>(GetParam()));

    int purchases = 0;
    while (!lines->IsMaxStep())
    {
        // Stops an endless loop if taps no longer advance. Four lines with three steps each take
        // 12 purchases, well below the bound.
        ASSERT_LT(purchases, 20) << "the desks never reach their top step";
        // Must be read before the tap, which replaces it with the gain of the following purchase.
        const std::string said = Button(1).m_GainText->m_Text;
        std::vector<float> before;
        for (const auto& [index, line] : lines->GetLines())
            before.push_back(line->GetMultiplier());

        Button(1).OnButtonTap();
        ++purchases;

        int changed = -1;
        // The index of a line is used as its position in before, so the lines must be numbered
        // from 0 and visited in that order.
        for (const auto& [index, line] : lines->GetLines())
            if (line->GetMultiplier() != before[static_cast<std::size_t>(index)])
                changed = index;
        ASSERT_GE(changed, 0) << "purchase " << purchases << " changed no desk";
        const std::string paid =
            "x" + IncrementalData::ShortDecimal(lines->GetLine(changed)->GetMultiplier());
        EXPECT_EQ(said, GetParam() > 1 ? "LINE " + std::to_string(changed + 1) + " " + paid : paid)
            << "purchase " << purchases;
    }
    EXPECT_EQ(Button(1).m_GainText->m_Text, "");
    EXPECT_EQ(Price(1), "MAX");
}

INSTANTIATE_TEST_SUITE_P(LineCounts, EconomySceneDeskGainTest, testing::Values(1, 2, 4));

} // namespace
