/*
 * Checks the account of a zone that is paid off in parts, and the trigger volume that opens and
 * closes with the game phase. A zone takes its price at Init, reads what was paid before from the
 * store under "GoldSpent_" plus its save key, and from then on writes each payment back there.
 * Listeners hear of a payment only after it is stored and shown. The save key therefore has to be
 * set before Init.
 */
#include "EconomyWorld.h"

#include "engine/physics/BoxCollider.h"
#include "game/economy/BuyableZone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using bagcheck_test::EconomyWorld;

class PaidZoneTest : public testing::Test
{
protected:
    PaidZoneTest() { m_World.Build(); }

    std::string Counter(const NeedCurrency& _Zone) const { return _Zone.m_UpgradeGoldNb->m_Text; }

    EconomyWorld m_World;
};

// What remains is the price less the stored sum: 300 - 120 = 180, then 100 - 120 = -20.
// Overpayment stays visible as a negative number, and loading must not raise events, or a zone
// already paid off would validate again every day.
TEST_F(PaidZoneTest, InitCountsWhatWasPaidBeforeAndRaisesNothing)
{
    m_World.m_Store.SetInt("GoldSpent_Airport", 120);
    engine::Entity& entity = m_World.m_Scene.CreateEntity("Zone");
    NeedCurrency& zone = entity.AddComponent<NeedCurrency>();
    zone.m_SaveKey = "Airport";
    zone.m_UpgradeGoldNb = &entity.AddComponent<engine::Text>();
    int raised = 0;
    zone.onCurrencyGiven.Subscribe([&](int) { ++raised; });
    zone.onValidated.Subscribe([&] { ++raised; });

    zone.Init(300);
    EXPECT_EQ(zone.GetRemCount(), 180);
    EXPECT_EQ(Counter(zone), "180");

    // Already paid in full on an earlier day: still no event.
    zone.Init(100);
    EXPECT_EQ(zone.GetRemCount(), -20);
    EXPECT_EQ(raised, 0);
}

// The listener copies the counter and the store at the moment of the event, which proves the
// order: the first payment of 100 is already stored as 100 and shown as 200 when it is announced.
TEST_F(PaidZoneTest, EveryPaymentIsStoredShownAndAnnouncedAndThePriceValidatesOnce)
{
    NeedCurrency& zone = m_World.MakeZone("Airport", 300);
    std::vector<int> given;
    std::vector<std::string> counters;
    std::vector<int> storedWhenGiven;
    int validated = 0;
    zone.onCurrencyGiven.Subscribe(
        [&](int _Amount)
        {
            given.push_back(_Amount);
            counters.push_back(Counter(zone));
            storedWhenGiven.push_back(m_World.m_Store.GetInt("GoldSpent_Airport", -1));
        });
    zone.onValidated.Subscribe([&] { ++validated; });

    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(validated, 0);
        zone.GiveCurrency(100);
    }

    EXPECT_EQ(given, (std::vector<int>{100, 100, 100}));
    EXPECT_EQ(counters, (std::vector<std::string>{"200", "100", "0"}));
    EXPECT_EQ(storedWhenGiven, (std::vector<int>{100, 200, 300}));
    EXPECT_EQ(validated, 1);
    EXPECT_EQ(zone.GetRemCount(), 0);

    // Every payment that leaves the zone at or past its price validates again.
    zone.GiveCurrency(5);
    EXPECT_EQ(validated, 2);
    EXPECT_EQ(Counter(zone), "-5");
}

// Reset clears the stored sum as well as the one in memory; otherwise the second zone made here
// with the same key would start at 200 instead of 500.
TEST_F(PaidZoneTest, ResetStartsTheNextPriceFromNothing)
{
    NeedCurrency& zone = m_World.MakeZone("Airport", 300);
    zone.GiveCurrency(300);

    zone.Reset(500);
    EXPECT_EQ(Counter(zone), "500");
    EXPECT_EQ(zone.GetRemCount(), 500);
    EXPECT_EQ(m_World.m_Store.GetInt("GoldSpent_Airport", -1), 0);

    // A later day reads the cleared progress.
    NeedCurrency& again = m_World.MakeZone("Airport", 500);
    EXPECT_EQ(again.GetRemCount(), 500);
}

TEST_F(PaidZoneTest, ZonesWithDifferentKeysKeepTheirOwnProgress)
{
    NeedCurrency& first = m_World.MakeZone("North", 100);
    NeedCurrency& second = m_World.MakeZone("South", 100);
    first.GiveCurrency(40);
    second.GiveCurrency(15);

    EXPECT_EQ(m_World.m_Store.GetInt("GoldSpent_North", -1), 40);
    EXPECT_EQ(m_World.m_Store.GetInt("GoldSpent_South", -1), 15);
    EXPECT_EQ(m_World.MakeZone("North", 100).GetRemCount(), 60);
}

// Only UPGRADE enables the volume and only NEXT_DAY disables it. GAME is run from both starting
// states, because a phase without a rule has to leave the volume as it was.
struct PhaseCase
{
    GamePhase m_Phase;
    bool m_StartsEnabled;
    bool m_Enabled;
};

class BuyableZoneTest : public testing::TestWithParam<PhaseCase>
{
protected:
    EconomyWorld m_World;
};

TEST_P(BuyableZoneTest, OpensForTheUpgradePhaseAndClosesForTheNextDay)
{
    m_World.Build();
    m_World.m_Scene.BeginBuild();
    engine::Entity& entity = m_World.m_Scene.CreateEntity("Buyable");
    auto& volume = entity.AddComponent<engine::BoxCollider>();
    volume.SetIsTrigger(true);
    volume.SetEnabled(GetParam().m_StartsEnabled);
    entity.AddComponent<BuyableZone>().m_Collider = &volume;
    m_World.m_Scene.EndBuild();

    m_World.m_Phases->ChangePhase(GetParam().m_Phase);
    EXPECT_EQ(volume.IsEnabled(), GetParam().m_Enabled);
}

INSTANTIATE_TEST_SUITE_P(
    Phases, BuyableZoneTest,
    testing::Values(PhaseCase{GamePhase::UPGRADE, false, true}, PhaseCase{GamePhase::NEXT_DAY, true, false},
                    PhaseCase{GamePhase::GAME, false, false}, PhaseCase{GamePhase::GAME, true, true},
                    PhaseCase{GamePhase::MAIN_MENU, true, true}, PhaseCase{GamePhase::UNLOCK, false, false}));

TEST(BuyableZone, StopsListeningWhenDestroyed)
{
    EconomyWorld world;
    world.Build();
    world.m_Scene.BeginBuild();
    engine::Entity& entity = world.m_Scene.CreateEntity("Buyable");
    // The volume sits on an entity of its own so that it survives the destruction of the zone and
    // can still be read afterwards. It starts disabled, since a zone that was still listening
    // would enable it on UPGRADE.
    engine::Entity& volumeEntity = world.m_Scene.CreateEntity("Volume");
    auto& volume = volumeEntity.AddComponent<engine::BoxCollider>();
    volume.SetEnabled(false);
    entity.AddComponent<BuyableZone>().m_Collider = &volume;
    world.m_Scene.EndBuild();

    entity.Destroy();
    world.Tick();
    world.m_Phases->ChangePhase(GamePhase::UPGRADE);
    EXPECT_FALSE(volume.IsEnabled());
}

} // namespace
