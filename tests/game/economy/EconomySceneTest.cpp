/*
 * Checks gold, upgrade records and upgrade buttons in the game's own scene, loaded through
 * GameSceneRig. A test first writes the saved state to the rig's store, then calls Load, which
 * brings up the scene, runs a frame and has IncrementalManager set up the buttons. Buttons and
 * records share an index, so Button(i) shows m_Incrementals[i]. Purchases go through OnButtonTap
 * and are then checked in the managers, the store and the texts.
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
#include "game/player/Player.h"
#include "game/ui/TopView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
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
        ASSERT_TRUE(m_Rig.LoadGameNow());
        // One short frame lets the scene's components start before Init works with them.
        m_Rig.Tick(0.02f);
        ASSERT_NE(IncrementalManager::Instance(), nullptr);
        IncrementalManager::Instance()->Init();
        m_View = UpgradeView::Instance();
        ASSERT_NE(m_View, nullptr);
    }
    // at() throws on a bad index, so a missing button ends the test instead of reading past the
    // list.
    IncrementalButton& Button(std::size_t _Index) { return *m_View->m_Buttons.at(_Index).Get(); }
    std::string Price(std::size_t _Index) { return Button(_Index).m_PriceText->m_Text; }

    GameSceneRig m_Rig;
    UpgradeView* m_View = nullptr;
};

TEST_F(EconomySceneTest, TheThreeUpgradesLoadAsTheirKindsOncePerKey)
{
    // The records are read straight from the resource folder, so this test needs no Load.
    const auto records = m_Rig.Scene().GetResources()->LoadAll(IncrementalManager::c_ResourceFolder);
    ASSERT_EQ(records.size(), 3u);
    std::vector<std::string> keys;
    for (const auto& asset : records)
    {
        // LoadAll hands out plain assets, and the cast gives null for one that isn't an upgrade
        // record.
        const auto* record = dynamic_cast<const IncrementalData*>(asset.get());
        ASSERT_NE(record, nullptr) << asset->GetAssetPath();
        keys.push_back(record->m_Key);
        EXPECT_GT(record->m_BasePrice, 0) << record->m_Key;
        EXPECT_GE(record->m_Factor, 1.f) << record->m_Key;
        EXPECT_FALSE(record->m_NameText.empty()) << record->m_Key;
        // The key decides which class is expected, so a record with the right key that loaded as
        // another kind fails here.
        if (record->m_Key == LineManager::c_NewLineKey)
            EXPECT_NE(dynamic_cast<const IncrementalData_BuyLine*>(record), nullptr);
        else if (record->m_Key == LineManager::c_LineMultiplierKey)
            EXPECT_NE(dynamic_cast<const IncrementalData_LineMultiplier*>(record), nullptr);
        else if (record->m_Key == LineManager::c_BuySlotKey)
            EXPECT_NE(dynamic_cast<const IncrementalData_NewSpot*>(record), nullptr);
        else
            ADD_FAILURE() << "unexpected key " << record->m_Key;
    }
    // Sorting makes the check independent of load order. As there are exactly three records, a
    // repeated key would also push out another and break the comparison.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"BUY_SLOT", "LINE_MULTIPLIER", "NEW_LINE"}));
}

TEST_F(EconomySceneTest, TheDayShowsTheStoredGoldAndOneButtonPerUpgrade)
{
    // Stored before Load, because the gold manager reads its balance when it is created.
    m_Rig.Store().SetInt("Gold", 100);
    Load();

    ASSERT_NE(GoldManager::Instance(), nullptr);
    EXPECT_EQ(GoldManager::Instance()->GetGoldAmount(), 100);
    EXPECT_EQ(TopView::Instance()->m_Gold->m_Text, "100");
    ASSERT_EQ(m_View->m_Buttons.size(), 3u);
    // The other tests rely on this order when they use the indices 0, 1 and 2.
    EXPECT_EQ(Button(0).m_NameText->m_Text, "NEW LINE");
    EXPECT_EQ(Button(1).m_NameText->m_Text, "BETTER DESK");
    EXPECT_EQ(Button(2).m_NameText->m_Text, "QUEUE PLACE");
    for (std::size_t i = 0; i < 3; ++i)
    {
        // Nothing has been bought in this store, so the price shown is still the base price.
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

TEST_F(EconomySceneTest, TheDeskAndQueueUpgradesReadMaxOnceEveryLineIsFull)
{
    m_Rig.Store().SetInt("Gold", 100000);
    m_Rig.Store().SetInt("LineStep_0", 3);
    m_Rig.Store().SetInt("NbRankInLine_0", 5);
    Load();
    ASSERT_TRUE(LineManager::Instance()->IsMaxStep());
    ASSERT_TRUE(LineManager::Instance()->IsMaxSlot());

    // Filling the existing lines doesn't use up the purchase of new ones, so this button keeps a
    // price.
    EXPECT_NE(Price(0), "MAX");
    EXPECT_EQ(Price(1), "MAX");
    EXPECT_EQ(Price(2), "MAX");
    EXPECT_FALSE(Button(1).m_Button->m_Interactable);
}

TEST_F(EconomySceneTest, BuyingANewLineReplacesTheDeskSetAndItsStepIsReadTheNextDay)
{
    m_Rig.Store().SetInt("Gold", 100);
    Load();
    const std::size_t lines = LineManager::Instance()->GetLines().size();
    // Taken before the tap, at step 0, which is the price the tap will charge.
    const int price = m_View->m_Incrementals[0]->GetPrice(0);

    Button(0).OnButtonTap();

    EXPECT_EQ(GoldManager::Instance()->GetGoldAmount(), 100 - price);
    // The store keeps the number of purchases under the record's key, so the next price is the one
    // for step 1.
    EXPECT_EQ(m_Rig.Store().GetInt("NEW_LINE", 0), 1);
    EXPECT_EQ(LineManager::Instance()->GetLines().size(), lines + 1);
    EXPECT_EQ(Price(0), std::to_string(m_View->m_Incrementals[0]->GetPrice(1)));

    // Loading again replaces the scene, so the instances are fetched anew below and m_View is no
    // longer used. The desk level and the gold can now only come from the store.
    m_Rig.LoadGameAtEndOfFrame(0.02f);
    EXPECT_EQ(LineManager::Instance()->m_DeskLvl, 1);
    EXPECT_EQ(GoldManager::Instance()->GetGoldAmount(), 100 - price);
}

} // namespace
