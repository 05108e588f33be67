/*
 * Checks what the avatar's position does to the economy: a trigger volume's tag decides whether
 * entering it starts a payment or opens the upgrade panel, and leaving ends either. The tests move
 * the avatar, let a frame run so that the triggers are noticed, and then read the gold, the zone's
 * account and the panel. Earned coins are covered too, which start at the drop target the avatar
 * used last.
 */
#include "../player/PlayerWorld.h"
#include "EconomyWorld.h"

#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "game/economy/IncrementalButton.h"

#include <gtest/gtest.h>

namespace
{

using bagcheck_test::PlayerWorld;
using bagcheck_test::RecordFolders;
using engine::Vec3;

// The three places lie far enough apart that the avatar is in one volume at most. The volumes are
// 2 wide, so the paid zone spans x from -7 to -5 and the upgrade area from 5 to 7.
const Vec3 c_Away(20.f, 0.f, 20.f);
const Vec3 c_ZoneAt(-6.f, 0.f, 0.f);
const Vec3 c_UpgradeAreaAt(6.f, 0.f, 0.f);

// The avatar from its own template among the economy's managers: gold, the upgrade manager and its
// screen, a paid zone and a desk set's upgrade area, each a trigger volume with its tag.
class PlayerEconomyTest : public testing::Test
{
protected:
    // The stored gold is set before the gold manager is added, so that it starts with 1000. The
    // zone gets its save key before its Init, and the avatar comes last and away from both
    // volumes, so that no test begins with a payment running.
    PlayerEconomyTest()
    {
        engine::Scene& scene = m_World.Scene();
        scene.SetResources(&m_Records);
        m_Records.m_Folders["UpgradeLine"] = {bagcheck_test::Record(0, "A", 50, 1.f)};
        m_World.m_World.m_Store.SetInt("Gold", 1000);
        scene.BeginBuild();
        engine::Entity& managers = scene.CreateEntity("EconomyManagers");
        m_Gold = &managers.AddComponent<GoldManager>();
        m_Incremental = &managers.AddComponent<IncrementalManager>();
        engine::Entity& screen = scene.CreateEntity("Upgrade");
        engine::Entity& panel = scene.CreateEntity("Panel", &screen);
        panel.SetActive(false);
        m_View = &screen.AddComponent<UpgradeView>();
        m_View->m_UpgradeLinePanel = &panel;
        m_View->m_ButtonContainer = &panel;
        m_View->m_ButtonPrefab = m_World.m_World.Load("prefabs/economy/IncrementalButton");
        m_Zone = &Volume("NeedCurrency", c_ZoneAt).AddComponent<NeedCurrency>();
        m_Zone->m_SaveKey = "Airport";
        Volume("UpgradeLine", c_UpgradeAreaAt);
        scene.EndBuild();
        m_Zone->Init(100);
        m_Incremental->Init();
        m_Player = &m_World.MakePlayer(c_Away);
    }

    engine::Entity& Volume(const std::string& _Tag, Vec3 _Position)
    {
        engine::Entity& entity = m_World.Scene().CreateEntity(_Tag);
        entity.SetTag(_Tag);
        entity.SetPosition(_Position);
        auto& volume = entity.AddComponent<engine::BoxCollider>();
        volume.SetIsTrigger(true);
        volume.SetSize(Vec3(2.f, 2.f, 2.f));
        volume.SetCenter(Vec3(0.f, 1.f, 0.f));
        return entity;
    }

    // Setting the position alone triggers nothing; the frame that follows lets the volumes notice
    // the avatar.
    void EnterAt(Vec3 _Position)
    {
        m_Player->GetEntity().SetPosition(_Position);
        m_World.Tick();
    }
    void Leave() { EnterAt(c_Away); }
    bool PanelShown() const { return m_View->m_UpgradeLinePanel->IsActiveInHierarchy(); }
    bool ButtonCanTap() const { return m_View->m_Buttons.at(0)->m_Button->m_Interactable; }

    PlayerWorld m_World;
    RecordFolders m_Records;
    GoldManager* m_Gold = nullptr;
    IncrementalManager* m_Incremental = nullptr;
    UpgradeView* m_View = nullptr;
    NeedCurrency* m_Zone = nullptr;
    Player* m_Player = nullptr;
};

// The price of 100 is split into ten coins of 10. The entering frame pays the first and two more
// frames make it 30. The second visit splits the missing 70 anew into ten coins of 7, for which 12
// frames are enough.
TEST_F(PlayerEconomyTest, StandingInAPaidZonePaysAndLeavingStopsThePaymentAtOnce)
{
    // One coin a frame.
    m_Player->m_Gold->m_AnimDelay = PlayerWorld::c_Frame;
    EnterAt(c_ZoneAt);
    EXPECT_TRUE(m_Player->m_Gold->IsGivingCurrency());
    m_World.Tick(2);
    ASSERT_EQ(m_Zone->m_MoneyHolded, 30);

    Leave();
    EXPECT_FALSE(m_Player->m_Gold->IsGivingCurrency());
    m_World.Tick(5);
    EXPECT_EQ(m_Zone->m_MoneyHolded, 30);
    EXPECT_EQ(m_Gold->GetGoldAmount(), 970);
    EXPECT_EQ(m_World.m_World.m_Store.GetInt("GoldSpent_Airport", -1), 30);

    // A later visit pays what is still missing.
    EnterAt(c_ZoneAt);
    m_World.Tick(12);
    EXPECT_EQ(m_Zone->GetRemCount(), 0);
    EXPECT_EQ(m_Gold->GetGoldAmount(), 900);
}

// The avatar leaves before the phase changes, so the panel is opened by a fresh entry and not by
// the phase change itself.
TEST_F(PlayerEconomyTest, TheUpgradeAreaOpensThePanelOnlyInTheUpgradePhase)
{
    m_World.m_Phases->ChangePhase(GamePhase::GAME);
    EnterAt(c_UpgradeAreaAt);
    EXPECT_FALSE(PanelShown());
    Leave();

    m_World.m_Phases->ChangePhase(GamePhase::UPGRADE);
    EnterAt(c_UpgradeAreaAt);
    EXPECT_TRUE(PanelShown());
    Leave();
    EXPECT_FALSE(PanelShown());
}

// The balance is brought to 0 and then to 50, exactly the upgrade's price. No Refresh is called
// after the second change, so only entering the area can have updated the button.
TEST_F(PlayerEconomyTest, EnteringTheUpgradeAreaBringsTheButtonsUpToDate)
{
    m_Gold->ChangeGoldAmount(-1000);
    m_Incremental->Refresh();
    ASSERT_FALSE(ButtonCanTap());
    m_Gold->ChangeGoldAmount(50);

    m_World.m_Phases->ChangePhase(GamePhase::UPGRADE);
    EnterAt(c_UpgradeAreaAt);
    EXPECT_TRUE(ButtonCanTap());
}

// The drop zone is entered and left first, because the avatar must remember its target after
// walking away. Of the 3 gold, one coin is paid at once, giving 1001, and the other two follow
// within the ten frames.
TEST_F(PlayerEconomyTest, EarnedCoinsFlyFromTheLastDropTargetToTheAvatar)
{
    DropZone& zone = m_World.MakeZone(Vec3(0.f));
    EnterAt(Vec3(0.f));
    Leave();
    const engine::Entity& owner = *m_Player->GetCurrentDropZone();
    ASSERT_EQ(&owner, &PlayerWorld::OwnerOf(zone)->GetEntity());
    // A slow flight, so that the coin is still where it started.
    m_Player->m_Gold->m_AnimDuration = 1000.f;

    m_Player->EarnMoney(3);
    EXPECT_EQ(m_Gold->GetGoldAmount(), 1001);
    std::vector<engine::Entity*> coins;
    m_World.Scene().ForEachEntity(
        [&coins](engine::Entity& _Entity)
        {
            if (_Entity.GetName() == "Coin")
                coins.push_back(&_Entity);
        });
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_NEAR(engine::Math::Distance(coins[0]->GetPosition(), owner.GetPosition()), 0.f, 0.01f);

    m_World.Tick(10);
    EXPECT_EQ(m_Gold->GetGoldAmount(), 1003);
}

} // namespace
