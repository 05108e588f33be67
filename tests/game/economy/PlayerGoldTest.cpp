/*
 * Checks how gold moves in streams of coins, both earned and paid. An amount is split into coins,
 * the first is handled at once and one more follows each frame; every coin also starts a flight
 * that is only for show, since the balance changes at launch and not on arrival. A payment stream
 * adds rules of its own: it runs one at a time, gives the coin to the zone before taking it from
 * the balance, and stops when the avatar leaves or the gold runs short.
 */
#include "EconomyWorld.h"

#include "engine/math/Math.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace
{

using bagcheck_test::EconomyWorld;
using engine::Vec3;

// Each coin is worth the total divided by the largest count, rounded down, and the rest goes into
// one extra coin: 47 over 10 gives ten coins of 4 and one of 7. A total below the count becomes
// coins of 1, and a total of 0 or less gives none.
struct SplitCase
{
    int m_Total;
    int m_NbCoinMax;
    std::vector<int> m_Coins;
};

class CoinSplitTest : public testing::TestWithParam<SplitCase>
{
};

TEST_P(CoinSplitTest, TheCoinsAddUpToTheTotal)
{
    const SplitCase& c = GetParam();
    const std::vector<int> coins = PlayerGold::SplitCoins(c.m_Total, c.m_NbCoinMax);
    EXPECT_EQ(coins, c.m_Coins);
    if (c.m_Total > 0)
    {
        EXPECT_EQ(std::accumulate(coins.begin(), coins.end(), 0), c.m_Total);
    }
}

// Builds the expected list of equal coins, with the odd coin for the rest appended. The count is
// cast to an unsigned size and so must not be negative.
std::vector<int> Repeat(int _Count, int _Value, std::vector<int> _Then = {})
{
    std::vector<int> coins(static_cast<std::size_t>(_Count), _Value);
    coins.insert(coins.end(), _Then.begin(), _Then.end());
    return coins;
}

INSTANTIATE_TEST_SUITE_P(Cases, CoinSplitTest,
                         testing::Values(SplitCase{47, 10, Repeat(10, 4, {7})},
                                         SplitCase{40, 10, Repeat(10, 4)}, SplitCase{10, 10, Repeat(10, 1)},
                                         SplitCase{11, 10, Repeat(10, 1, {1})},
                                         SplitCase{7, 10, Repeat(7, 1)}, SplitCase{1, 10, {1}},
                                         SplitCase{0, 10, {}}, SplitCase{-5, 10, {}},
                                         // A largest count below 1 would divide by zero.
                                         SplitCase{5, 0, {5}}, SplitCase{5, -3, {5}}));

class PlayerGoldTest : public testing::Test
{
protected:
    PlayerGoldTest()
    {
        m_World.Build();
        m_Station = &m_World.m_Scene.CreateEntity("Station");
        m_Station->SetPosition(Vec3(3.f, 1.f, 2.f));
    }

    int Balance() const { return m_World.m_Gold->GetGoldAmount(); }
    PlayerGold& Coins() { return *m_World.m_Coins; }

    EconomyWorld m_World;
    engine::Entity* m_Station = nullptr;
};

// The first entries are taken before any frame runs, so the stream must pay its first coin inside
// GetCurrency. Ten coins of 4 reach 40, the eleventh adds 7, and the two further frames must
// change nothing.
TEST_F(PlayerGoldTest, EarningRaisesTheBalanceCoinByCoinBeforeEachCoinFlies)
{
    // Long flights, so that every coin of the stream is still in the air at its end.
    Coins().m_AnimDuration = 10.f;
    Coins().GetCurrency(47, m_Station);

    std::vector<int> balances = {Balance()};
    std::vector<std::size_t> coins = {m_World.Coins().size()};
    for (int frame = 0; frame < 12; ++frame)
    {
        m_World.Tick();
        balances.push_back(Balance());
        coins.push_back(m_World.Coins().size());
    }
    EXPECT_EQ(balances, (std::vector<int>{4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 47, 47, 47}));
    EXPECT_EQ(coins, (std::vector<std::size_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11, 11}));
    EXPECT_EQ(m_World.m_GoldText->m_Text, "47");
    EXPECT_EQ(m_World.m_Store.GetInt("Gold", 0), 47);
}

// The station is turned by 90 degrees, yet the coin must keep the identity rotation: it takes the
// origin's position but not its orientation.
TEST_F(PlayerGoldTest, EarnedCoinsStartAtTheOriginAlignedWithTheWorld)
{
    m_Station->SetEulerAngles(Vec3(0.f, 90.f, 0.f));
    Coins().GetCurrency(1, m_Station);

    const std::vector<engine::Entity*> coins = m_World.Coins();
    ASSERT_EQ(coins.size(), 1u);
    // The first step of the flight has run: a quarter of the way.
    const Vec3 start = m_Station->GetPosition();
    const Vec3 anchor = Coins().m_TargetTr->GetPosition();
    EXPECT_NEAR(engine::Math::Distance(coins[0]->GetPosition(), start + (anchor - start) * 0.25f), 0.f,
                1e-5f);
    EXPECT_NEAR(engine::Math::Angle(coins[0]->GetRotation(), engine::Quat(1.f, 0.f, 0.f, 0.f)), 0.f, 1e-3f);
}

TEST_F(PlayerGoldTest, WithoutAnOriginTheCoinsStillPayAndStartAtTheAnchor)
{
    Coins().GetCurrency(3, nullptr);
    m_World.Tick(3);
    EXPECT_EQ(Balance(), 3);
}

// Both streams pay a first coin of 1 at once, hence 2. Unlike payments, a second earning must not
// be dropped while the first still runs, so the balance ends at 3 + 2 = 5.
TEST_F(PlayerGoldTest, EarningStreamsOverlap)
{
    Coins().GetCurrency(3, m_Station);
    Coins().GetCurrency(2, m_Station);
    EXPECT_EQ(Balance(), 2);
    m_World.Tick(4);
    EXPECT_EQ(Balance(), 5);
}

// Position, height and scale all follow the same progress. At a quarter the coin is at x = 4 *
// 0.25 = 1, raised by 2 * 0.25 = 0.5, and scaled by 1 + (3 - 1) * 0.25 = 1.5 on top of its own
// scale of 2.
TEST_F(PlayerGoldTest, ACoinHomesOnItsMovingTargetAndGoesTheFrameAfterItArrives)
{
    Coins().m_AnimHeight = 2.f;
    Coins().m_AnimHeightCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    Coins().m_AnimScaleFactor = 3.f;
    engine::Entity& coin = m_World.m_Scene.CreateEntity("Coin");
    coin.SetPosition(Vec3(0.f));
    coin.SetLocalScale(Vec3(2.f));
    const engine::Quat turned = engine::Math::Euler(0.f, 30.f, 0.f);
    coin.SetRotation(turned);
    engine::Entity& target = m_World.m_Scene.CreateEntity("Target");
    target.SetPosition(Vec3(4.f, 0.f, 0.f));

    // Half a second at an eighth a frame: the first step (at once) reaches a quarter.
    Coins().StartRoutine(Coins().MoveCurrency(&coin, &target));
    EXPECT_NEAR(engine::Math::Distance(coin.GetPosition(), Vec3(1.f, 0.5f, 0.f)), 0.f, 1e-5f);
    EXPECT_NEAR(coin.GetLocalScale().x, 2.f * (1.f + 2.f * 0.25f), 1e-5f);

    // The target is read anew each step; the start stays where the flight began.
    target.SetPosition(Vec3(0.f, 0.f, 8.f));
    m_World.Tick();
    EXPECT_NEAR(engine::Math::Distance(coin.GetPosition(), Vec3(0.f, 1.f, 4.f)), 0.f, 1e-5f);
    EXPECT_NEAR(coin.GetLocalScale().y, 2.f * (1.f + 2.f * 0.5f), 1e-5f);

    m_World.Tick(2);
    EXPECT_NEAR(engine::Math::Distance(coin.GetPosition(), Vec3(0.f, 2.f, 8.f)), 0.f, 1e-5f);
    EXPECT_NEAR(engine::Math::Angle(coin.GetRotation(), turned), 0.f, 1e-3f);
    // The coin is still there in the frame it arrives, so it is seen on its target once before it
    // goes.
    EXPECT_EQ(m_World.Coins().size(), 1u);

    m_World.Tick();
    EXPECT_TRUE(m_World.Coins().empty());
}

// A duration of 0 leaves nothing to divide the elapsed time by, so the flight has to count as
// finished in its first step, which StartRoutine runs before it returns.
TEST_F(PlayerGoldTest, AFlightWithoutDurationArrivesAtOnce)
{
    Coins().m_AnimDuration = 0.f;
    engine::Entity& coin = m_World.m_Scene.CreateEntity("Coin");
    Coins().StartRoutine(Coins().MoveCurrency(&coin, m_Station));
    EXPECT_NEAR(engine::Math::Distance(coin.GetPosition(), m_Station->GetPosition()), 0.f, 1e-5f);
    m_World.Tick();
    EXPECT_TRUE(m_World.Coins().empty());
}

// The station moves after the flight's first step and is destroyed in the same frame. A flight
// that remembered only where the target was at launch would land at (3, 1, 2) instead.
TEST_F(PlayerGoldTest, ACoinWhoseTargetGoesLandsWhereTheTargetWasLast)
{
    engine::Entity& coin = m_World.m_Scene.CreateEntity("Coin");
    Coins().StartRoutine(Coins().MoveCurrency(&coin, m_Station));
    const Vec3 last(-2.f, 0.f, 5.f);
    m_Station->SetPosition(last);
    m_Station->Destroy();
    m_World.Tick(3);
    EXPECT_NEAR(engine::Math::Distance(coin.GetPosition(), last), 0.f, 1e-5f);
    m_World.Tick();
    EXPECT_TRUE(m_World.Coins().empty());
}

// Paying: the avatar's balance against a zone's account.
class PayingTest : public PlayerGoldTest
{
protected:
    // The stored sum has to be written before the zone is made, because the zone reads it then and
    // not later.
    NeedCurrency& Zone(int _Price, int _StoredPaid = 0)
    {
        if (_StoredPaid != 0)
            m_World.m_Store.SetInt("GoldSpent_Airport", _StoredPaid);
        return m_World.MakeZone("Airport", _Price);
    }
    // The manager only knows relative changes, so the difference to the current balance is passed;
    // this also reaches negative balances.
    void SetBalance(int _Gold) { m_World.m_Gold->ChangeGoldAmount(_Gold - Balance()); }
};

// The zone misses 100 but only 25 are there, so 25 is paid, as ten coins of 2 and one of 5. That
// takes eleven steps, the first of them inside SendCurrency.
TEST_F(PayingTest, ThePaymentIsWhatTheZoneMissesAtMostTheBalance)
{
    NeedCurrency& zone = Zone(100);
    SetBalance(25);

    Coins().SendCurrency(zone);
    EXPECT_TRUE(Coins().IsGivingCurrency());
    m_World.Tick(12);

    EXPECT_EQ(Balance(), 0);
    EXPECT_EQ(zone.GetRemCount(), 75);
    EXPECT_EQ(m_World.m_Store.GetInt("GoldSpent_Airport", -1), 25);
    EXPECT_EQ(m_World.m_Store.GetInt("Gold", -1), 0);
    EXPECT_FALSE(Coins().IsGivingCurrency());
}

// Ten coins of 3 are given while the balance still reads 500, 497 and so on down to 473. The last
// one validates the zone at 473 as well, so a listener to onValidated sees a balance that lacks
// the final deduction to 470.
TEST_F(PayingTest, EachCoinReachesTheZoneBeforeTheBalanceGoesDown)
{
    NeedCurrency& zone = Zone(30);
    SetBalance(500);
    std::vector<int> given;
    std::vector<int> balanceWhenGiven;
    zone.onCurrencyGiven.Subscribe(
        [&](int _Amount)
        {
            given.push_back(_Amount);
            balanceWhenGiven.push_back(Balance());
        });
    int balanceWhenValidated = -1;
    zone.onValidated.Subscribe([&] { balanceWhenValidated = Balance(); });

    Coins().SendCurrency(zone);
    m_World.Tick(12);

    EXPECT_EQ(given, std::vector<int>(10, 3));
    std::vector<int> expected;
    for (int coin = 0; coin < 10; ++coin)
        expected.push_back(500 - 3 * coin);
    EXPECT_EQ(balanceWhenGiven, expected);
    EXPECT_EQ(balanceWhenValidated, 473);
    EXPECT_EQ(Balance(), 470);
}

// Three coins of 10 are out when the payment stops. A flight now takes eight frames, so all three
// are still in the air after three more, and gone after another seven.
TEST_F(PayingTest, LeavingPartWayKeepsWhatWasPaidOnBothSidesAndTheCoinsInTheAirLand)
{
    NeedCurrency& zone = Zone(100);
    SetBalance(1000);
    Coins().m_AnimDuration = 1.f;

    Coins().SendCurrency(zone);
    m_World.Tick(2);
    ASSERT_EQ(zone.m_MoneyHolded, 30);
    Coins().StopGiveCurrency();
    EXPECT_FALSE(Coins().IsGivingCurrency());
    const std::size_t inTheAir = m_World.Coins().size();
    EXPECT_EQ(inTheAir, 3u);

    m_World.Tick(3);
    EXPECT_EQ(Balance(), 970);
    EXPECT_EQ(zone.GetRemCount(), 70);
    EXPECT_EQ(m_World.m_Store.GetInt("Gold", -1), 970);
    EXPECT_EQ(m_World.m_Store.GetInt("GoldSpent_Airport", -1), 30);
    // Still flying, and no coin was added.
    EXPECT_EQ(m_World.Coins().size(), 3u);
    m_World.Tick(7);
    EXPECT_TRUE(m_World.Coins().empty());
}

// A second stream would pay the 80 still missing on top of the first one's remaining coins and
// take the zone well past its price.
TEST_F(PayingTest, ASecondPaymentWhilePayingIsIgnored)
{
    NeedCurrency& zone = Zone(100);
    SetBalance(1000);
    int validated = 0;
    zone.onValidated.Subscribe([&] { ++validated; });

    Coins().SendCurrency(zone);
    m_World.Tick();
    Coins().SendCurrency(zone);
    m_World.Tick(12);

    EXPECT_EQ(zone.m_MoneyHolded, 100);
    EXPECT_EQ(Balance(), 900);
    EXPECT_EQ(validated, 1);
}

TEST_F(PayingTest, AfterAStreamEndsANewOneMayStart)
{
    NeedCurrency& zone = Zone(100);
    SetBalance(20);
    Coins().SendCurrency(zone);
    m_World.Tick(12);
    ASSERT_EQ(zone.GetRemCount(), 80);

    m_World.m_Gold->ChangeGoldAmount(30);
    Coins().SendCurrency(zone);
    m_World.Tick(12);
    EXPECT_EQ(zone.GetRemCount(), 50);
    EXPECT_EQ(Balance(), 0);
}

// A payment is the smaller of the balance and the missing amount, and nothing is sent when that is
// 0 or less. The last row has 140 paid of 100, so the missing amount is -40.
struct NothingToPayCase
{
    int m_Balance;
    int m_Price;
    int m_StoredPaid;
};

// The fixture it extends is already a gtest Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class NothingToPayTest : public PayingTest, public testing::WithParamInterface<NothingToPayCase>
{
};

TEST_P(NothingToPayTest, SendsNoCoinAndStaysIdle)
{
    NeedCurrency& zone = Zone(GetParam().m_Price, GetParam().m_StoredPaid);
    SetBalance(GetParam().m_Balance);
    int given = 0;
    zone.onCurrencyGiven.Subscribe([&](int) { ++given; });

    Coins().SendCurrency(zone);
    EXPECT_FALSE(Coins().IsGivingCurrency());
    m_World.Tick(2);

    EXPECT_EQ(given, 0);
    EXPECT_EQ(Balance(), GetParam().m_Balance);
    EXPECT_TRUE(m_World.Coins().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, NothingToPayTest,
                         testing::Values(NothingToPayCase{0, 100, 0},     // an empty purse
                                         NothingToPayCase{-20, 100, 0},   // in debt
                                         NothingToPayCase{500, 100, 100}, // already paid
                                         NothingToPayCase{500, 100, 140}));

// The payment of 50 runs in coins of 5, two of which are paid when the balance drops to 3. The
// coin size is fixed at the start, so the stream ends there and does not pay the last 3 as a
// smaller coin.
TEST_F(PayingTest, SpendingElsewhereDuringAPaymentEndsItRatherThanGoingIntoDebt)
{
    NeedCurrency& zone = Zone(100);
    SetBalance(50);
    Coins().SendCurrency(zone);
    m_World.Tick();
    ASSERT_EQ(Balance(), 40);
    // A purchase leaves less than the next coin of 5.
    m_World.m_Gold->ChangeGoldAmount(-37);
    m_World.Tick(12);

    EXPECT_EQ(Balance(), 3);
    EXPECT_EQ(zone.m_MoneyHolded, 10);
    EXPECT_FALSE(Coins().IsGivingCurrency());
}

} // namespace
