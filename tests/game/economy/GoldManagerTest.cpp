/*
 * Tests how GoldManager works out earnings, decides whether a price can be paid, and stores and
 * shows the balance. The arithmetic is covered by tables of cases, with Earning called as a static
 * function and CanBuy on a manager outside any scene. The other tests use EconomyWorld, where one
 * change must reach the balance, the store and the top bar's text together.
 */
#include "EconomyWorld.h"

#include "game/economy/AirportManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace
{

using bagcheck_test::EconomyWorld;

constexpr int c_IntMax = std::numeric_limits<int>::max();
constexpr int c_IntMin = std::numeric_limits<int>::min();

// The first four fields are passed to Earning in this order.
struct EarningCase
{
    float m_Airport;
    int m_BasePrice;
    float m_PNJ;
    float m_Line;
    int m_Expected;
};

class EarningTest : public testing::TestWithParam<EarningCase>
{
};

TEST_P(EarningTest, MultipliesInSinglePrecisionAndTruncatesTowardZero)
{
    const EarningCase& c = GetParam();
    EXPECT_EQ(GoldManager::Earning(c.m_Airport, c.m_BasePrice, c.m_PNJ, c.m_Line), c.m_Expected);
}

// In the first case 1.5 * 10 is 15, and times 1.2 is 18. For -7.9 truncation gives -7, where
// rounding down would give -8. Converting a float beyond the int range is undefined in C++, so
// products like 1e31 have to be limited before the cast.
INSTANTIATE_TEST_SUITE_P(
    Cases, EarningTest,
    testing::Values(EarningCase{1.5f, 10, 1.f, 1.2f, 18},          // the worked example
                    EarningCase{1.f, 1, 9.99f, 1.f, 9},            // never rounded up
                    EarningCase{1.f, 10, 0.79f, 1.f, 7},           // 7.9 gives 7
                    EarningCase{1.f, 10, 2.5f, 1.25f, 31},         // 31.25, a VIP at a better desk
                    EarningCase{1.f, 10, -0.79f, 1.f, -7},         // toward zero, also below it
                    EarningCase{0.f, 10, 1.f, 1.f, 0},             // an airport that pays nothing
                    EarningCase{1e30f, 10, 1.f, 1.f, c_IntMax},    // beyond the int range: held
                    EarningCase{-1e30f, 10, 1.f, 1.f, c_IntMin})); // at its limits

TEST(GoldManagerEarning, TakesTheAirportsMultiplierAndBasePriceAndNothingWithoutAnAirport)
{
    EconomyWorld world;
    world.Build();
    EXPECT_EQ(world.m_Gold->CalculateEarning(2.5f, 1.25f), 0);

    // The airport joins a scene that is already running, so the manager has to look for it at the
    // time of the call.
    world.m_Scene.BeginBuild();
    AirportManager& airport = world.m_Scene.CreateEntity("Airport").AddComponent<AirportManager>();
    airport.m_LuggageBasePrice = 12;
    world.m_Scene.EndBuild();

    EXPECT_EQ(world.m_Gold->CalculateEarning(2.5f, 1.25f),
              GoldManager::Earning(airport.GetCurrentMultiplier(), 12, 2.5f, 1.25f));
    // Guards the comparison above, which would also hold if both sides were 0.
    EXPECT_GT(world.m_Gold->CalculateEarning(2.5f, 1.25f), 0);
}

struct CanBuyCase
{
    int m_Balance;
    // Wider than the balance, so a price beyond the int range arrives unchanged.
    std::int64_t m_Price;
    bool m_CanBuy;
};

class CanBuyTest : public testing::TestWithParam<CanBuyCase>
{
};

TEST_P(CanBuyTest, ComparesInSixtyFourBits)
{
    GoldManager gold;
    gold.m_CurrentGold = GetParam().m_Balance;
    EXPECT_EQ(gold.CanBuy(GetParam().m_Price), GetParam().m_CanBuy);
}

// The large prices would go wrong if cut to 32 bits: the int maximum plus 1 would become the
// minimum and 2 to the 40th would become 0, so both would seem affordable. A balance of -5 can't
// even pay a price of 0.
INSTANTIATE_TEST_SUITE_P(Cases, CanBuyTest,
                         testing::Values(CanBuyCase{100, 100, true}, CanBuyCase{100, 101, false},
                                         CanBuyCase{0, 0, true}, CanBuyCase{-5, 0, false},
                                         CanBuyCase{c_IntMax, std::int64_t{c_IntMax} + 1, false},
                                         CanBuyCase{c_IntMax, std::int64_t{1} << 40, false},
                                         CanBuyCase{c_IntMin, std::int64_t{c_IntMin} - 1, true}));

TEST(GoldManager, ReadsTheStoredBalanceAtCreationAndShowsIt)
{
    EconomyWorld world;
    world.Build(275);
    EXPECT_EQ(world.m_Gold->GetGoldAmount(), 275);
    EXPECT_EQ(world.m_GoldText->m_Text, "275");
}

TEST(GoldManager, AFreshStoreStartsAtNothing)
{
    EconomyWorld world;
    // No amount is passed, so the store has no "Gold" key at all.
    world.Build();
    EXPECT_EQ(world.m_Gold->m_CurrentGold, 0);
    EXPECT_EQ(world.m_GoldText->m_Text, "0");
}

TEST(GoldManager, EveryChangeIsStoredAndShownAndMayGoBelowZero)
{
    EconomyWorld world;
    world.Build(30);

    // 30 + 12 gives 42, and the later -50 takes it to -8. The fallback of -1 in the reads below
    // can't be mistaken for either.
    world.m_Gold->ChangeGoldAmount(12);
    EXPECT_EQ(world.m_Store.GetInt("Gold", -1), 42);
    EXPECT_EQ(world.m_GoldText->m_Text, "42");

    // The callers decide what may be spent.
    world.m_Gold->ChangeGoldAmount(-50);
    EXPECT_EQ(world.m_Gold->GetGoldAmount(), -8);
    EXPECT_EQ(world.m_Store.GetInt("Gold", -1), -8);
    EXPECT_EQ(world.m_GoldText->m_Text, "-8");
}

TEST(GoldManager, TheBalanceStopsAtItsLimitsInsteadOfWrappingRound)
{
    EconomyWorld world;
    // Adding 10 passes the int maximum by 5. Signed overflow is undefined in C++, so the sum must
    // be limited, not merely checked afterwards.
    world.Build(c_IntMax - 5);
    world.m_Gold->ChangeGoldAmount(10);
    EXPECT_EQ(world.m_Gold->GetGoldAmount(), c_IntMax);
    EXPECT_EQ(world.m_Store.GetInt("Gold", 0), c_IntMax);

    // Set directly, to start 5 above the lower limit without a second world.
    world.m_Gold->m_CurrentGold = c_IntMin + 5;
    world.m_Gold->ChangeGoldAmount(-10);
    EXPECT_EQ(world.m_Gold->GetGoldAmount(), c_IntMin);
}

} // namespace
