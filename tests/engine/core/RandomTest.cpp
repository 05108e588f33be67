/*
 * Pins down the contract of the seeded generator: equal seeds repeat, integer ranges leave out
 * their max, float ranges may reach both ends, and scripted values are served before generated
 * ones. Most tests build a generator from a fixed seed, so a failure repeats on the next run.
 * Draws() collects integer draws into a vector so that whole sequences can be compared at once.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <vector>

using engine::Random;

namespace
{

std::vector<int> Draws(Random& _Random, int _Count, int _Min, int _Max)
{
    std::vector<int> draws;
    for (int i = 0; i < _Count; ++i)
        draws.push_back(_Random.Range(_Min, _Max));
    return draws;
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence)
{
    Random a(42);
    Random b(42);
    Random other(43);
    // Fifty draws out of 1000 values make it practically impossible for two different seeds to
    // agree by chance, which the EXPECT_NE below relies on.
    const std::vector<int> first = Draws(a, 50, 0, 1000);
    EXPECT_EQ(first, Draws(b, 50, 0, 1000));
    EXPECT_NE(first, Draws(other, 50, 0, 1000));

    a.SetSeed(42); // reseeding starts the sequence over
    EXPECT_EQ(first, Draws(a, 50, 0, 1000));
    Random c(7);
    Random d(7);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(c.Value(), d.Value());
}

struct RangeCase
{
    int m_Min;
    int m_Max;
};

class RandomRange : public testing::TestWithParam<RangeCase>
{
};

TEST_P(RandomRange, StaysInMinIncludedMaxExcluded)
{
    const RangeCase c = GetParam();
    Random random(3);
    bool sawMin = false;
    bool sawLast = false;
    // The widest case has ten values, so 2000 draws leave practically no chance of missing either
    // end in a correct generator.
    for (int i = 0; i < 2000; ++i)
    {
        const int value = random.Range(c.m_Min, c.m_Max);
        ASSERT_GE(value, c.m_Min);
        ASSERT_LT(value, c.m_Max);
        sawMin = sawMin || value == c.m_Min;
        // The last reachable value is max - 1. For {0, 1} that is also the min, so the single
        // value 0 sets both flags.
        sawLast = sawLast || value == c.m_Max - 1;
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawLast);
}

// The cases near INT_MAX and INT_MIN catch arithmetic that leaves the int range: {INT_MAX - 3,
// INT_MAX} may give only the three values below INT_MAX.
INSTANTIATE_TEST_SUITE_P(RandomTest, RandomRange,
                         testing::Values(RangeCase{0, 1}, RangeCase{0, 2}, RangeCase{0, 10}, RangeCase{-5, 5},
                                         RangeCase{-20, -17}, RangeCase{INT_MAX - 3, INT_MAX},
                                         RangeCase{INT_MIN, INT_MIN + 2}));

TEST(RandomTest, AnEmptyOrReversedRangeGivesItsMin)
{
    Random random(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(7, 3), 7);
    EXPECT_EQ(random.Range(-1, -9), -1);
}

TEST(RandomTest, TheWidestRangeDoesNotOverflow)
{
    Random random(11);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 200; ++i)
    {
        // The span INT_MAX - INT_MIN is 2^32 - 1, which does not fit in an int, so a width
        // computed in int would overflow.
        const int value = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        negative = negative || value < 0;
        positive = positive || value > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, FloatDrawsStayInTheirClosedRange)
{
    Random random(5);
    // Each starts at the opposite end, so the first draw replaces them. Of 100000 even draws about
    // 100 fall below 0.001 and as many above 0.999.
    float low = 1.f;
    float high = 0.f;
    for (int i = 0; i < 100000; ++i)
    {
        const float value = random.Value();
        ASSERT_GE(value, 0.f);
        ASSERT_LE(value, 1.f);
        low = std::min(low, value);
        high = std::max(high, value);
        const float ranged = random.Range(-2.5f, 4.f);
        ASSERT_GE(ranged, -2.5f);
        ASSERT_LE(ranged, 4.f);
    }
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
}

TEST(RandomTest, AFloatRangeReachesBothEndsExactly)
{
    // The float draw's ends, scripted: the ranged draw must land on its ends, not an ulp outside.
    const float pairs[][2] = {{0.1f, 0.3f}, {-2.5f, 4.f}, {1.f, 1.1f}, {-0.7f, -0.2f},
                              {3.f, 3.f},   {0.f, 1e-3f}, {4.f, 2.f},  {100.3f, 0.7f}};
    for (const auto& pair : pairs)
    {
        Random random(1);
        // The first ranged draw uses 0 and must return pair[0] exactly, the second uses 1. Two
        // pairs are reversed, such as {4, 2}, hence the min and max in the bounds below.
        random.ScriptValue({0.f, 1.f});
        EXPECT_EQ(random.Range(pair[0], pair[1]), pair[0]);
        const float top = random.Range(pair[0], pair[1]);
        EXPECT_GE(top, std::min(pair[0], pair[1])) << pair[0] << " " << pair[1];
        EXPECT_LE(top, std::max(pair[0], pair[1])) << pair[0] << " " << pair[1];
    }
}

TEST(RandomTest, ScriptedDrawsComeFirstClampedIntoTheAskedRange)
{
    Random random(9);
    Random unscripted(9);
    // Integers and floats queue separately: the 9 is still waiting after three float draws have
    // been served. Float ranges draw from the same queue as Value().
    random.ScriptRange({3, 50, -4, 9});
    random.ScriptValue({0.25f, 1.5f, -1.f});
    EXPECT_TRUE(random.HasScript());

    EXPECT_EQ(random.Range(0, 10), 3);
    EXPECT_EQ(random.Range(0, 10), 9); // 50 clamped to max - 1
    EXPECT_EQ(random.Range(0, 10), 0); // -4 clamped to min
    EXPECT_EQ(random.Value(), 0.25f);
    EXPECT_EQ(random.Value(), 1.f);
    EXPECT_EQ(random.Range(10.f, 20.f), 10.f); // -1 clamped to 0
    EXPECT_EQ(random.Range(0, 100), 9);
    EXPECT_FALSE(random.HasScript());

    // The script did not use up the seeded sequence.
    EXPECT_EQ(Draws(random, 20, 0, 1000), Draws(unscripted, 20, 0, 1000));
}

TEST(RandomTest, ScriptsQueueUpInOrder)
{
    Random random(2);
    random.ScriptRange({1});
    random.ScriptRange({2, 3});
    EXPECT_EQ(Draws(random, 3, 0, 5), (std::vector<int>{1, 2, 3}));
}

// Loose bounds: a fair source misses them with negligible odds, a biased or stuck one does not.
TEST(RandomTest, DrawsSpreadEvenlyOverTenBuckets)
{
    constexpr int c_Draws = 100000;
    Random random(2024);
    std::array<int, 10> integers{};
    std::array<int, 10> floats{};
    for (int i = 0; i < c_Draws; ++i)
    {
        ++integers[static_cast<std::size_t>(random.Range(0, 10))];
        // Value() may return exactly 1, which would give bucket 10, one past the array, so it is
        // folded into bucket 9.
        const int bucket = std::min(9, static_cast<int>(random.Value() * 10.f));
        ++floats[static_cast<std::size_t>(bucket)];
    }
    for (std::size_t b = 0; b < 10; ++b)
    {
        // Each bucket expects 10000 of the 100000 draws, and the bounds accept 8000 to 12000.
        EXPECT_GE(integers[b], c_Draws * 8 / 100) << "integer bucket " << b;
        EXPECT_LE(integers[b], c_Draws * 12 / 100) << "integer bucket " << b;
        EXPECT_GE(floats[b], c_Draws * 8 / 100) << "float bucket " << b;
        EXPECT_LE(floats[b], c_Draws * 12 / 100) << "float bucket " << b;
    }
}

} // namespace
