#include "NavGrid.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using engine::Vec2;

// A room of 10 × 10 with a wall across its middle, open at the right end.
class NavGridTest : public testing::Test
{
protected:
    NavGridTest()
    {
        m_Grid.Reset({{0.f, 0.f}, {10.f, 10.f}}, 0.25f);
        m_Grid.Block({{0.f, 4.5f}, {8.f, 5.5f}});
    }

    // Every leg of the path stays off blocked cells.
    bool Clear(Vec2 _From, const std::vector<Vec2>& _Path) const
    {
        Vec2 at = _From;
        for (const Vec2& next : _Path)
        {
            for (int i = 1; i <= 100; ++i)
                if (m_Grid.IsBlocked(at + (next - at) * (static_cast<float>(i) / 100.f)))
                    return false;
            at = next;
        }
        return true;
    }

    NavGrid m_Grid;
    std::vector<Vec2> m_Path;
};

TEST_F(NavGridTest, WalksRoundTheWallIntoTheGoal)
{
    const NavGrid::Box goal{{1.f, 8.f}, {2.f, 9.f}};
    ASSERT_TRUE(m_Grid.FindPath({1.5f, 1.5f}, goal, m_Path));
    ASSERT_FALSE(m_Path.empty());
    EXPECT_TRUE(goal.Contains(m_Path.back()));
    EXPECT_TRUE(Clear({1.5f, 1.5f}, m_Path));
    bool passedTheOpening = false;
    for (const Vec2& point : m_Path)
        passedTheOpening = passedTheOpening || point.x > 8.f;
    EXPECT_TRUE(passedTheOpening);
}

// With nothing in the way the path is one leg to the goal's centre; with the wall in the way the
// straight line is not taken, even when the goal's centre is free.
TEST_F(NavGridTest, OneStraightLegOnlyWhenNothingIsInTheWay)
{
    ASSERT_TRUE(m_Grid.FindPath({1.5f, 1.5f}, {{4.f, 1.f}, {5.f, 2.f}}, m_Path));
    ASSERT_EQ(m_Path.size(), 1u);
    EXPECT_EQ(m_Path.front(), Vec2(4.5f, 1.5f));

    ASSERT_TRUE(m_Grid.FindPath({1.5f, 1.5f}, {{1.f, 8.f}, {2.f, 9.f}}, m_Path));
    EXPECT_GT(m_Path.size(), 1u);
    EXPECT_TRUE(Clear({1.5f, 1.5f}, m_Path));
}

TEST_F(NavGridTest, AStartInsideABlockedBoxWalksOutOfIt)
{
    // Standing in the wall: the nearest free goal cell is just outside it.
    ASSERT_TRUE(m_Grid.FindPath({4.f, 5.f}, {{0.f, 0.f}, {10.f, 10.f}}, m_Path));
    ASSERT_FALSE(m_Path.empty());
    EXPECT_FALSE(m_Grid.IsBlocked(m_Path.back()));
    EXPECT_LT(std::abs(m_Path.back().y - 5.f), 1.f);
}

TEST_F(NavGridTest, AlreadyThereOrNoWayThere)
{
    EXPECT_TRUE(m_Grid.FindPath({1.5f, 8.5f}, {{1.f, 8.f}, {2.f, 9.f}}, m_Path));
    EXPECT_TRUE(m_Path.empty());
    m_Grid.Block({{8.f, 4.5f}, {10.f, 5.5f}});
    EXPECT_FALSE(m_Grid.FindPath({1.5f, 1.5f}, {{1.f, 8.f}, {2.f, 9.f}}, m_Path));
}

// One grid serves many searches (its scratch is kept between them): each must find what a grid
// built for it alone finds, whatever the searches before it found or failed to find.
TEST(NavGridReuseTest, EverySearchFindsWhatAFreshGridFinds)
{
    struct Search
    {
        Vec2 m_From;
        NavGrid::Box m_Goal;
    };
    const std::vector<Search> searches = {
        {{1.5f, 1.5f}, {{1.f, 8.f}, {2.f, 9.f}}},
        {{4.f, 5.f}, {{0.f, 0.f}, {10.f, 10.f}}},
        {{9.5f, 9.5f}, {{0.f, 0.f}, {1.f, 1.f}}},
        {{1.5f, 1.5f}, {{8.5f, 4.6f}, {9.5f, 5.4f}}},
        {{1.5f, 8.5f}, {{1.f, 8.f}, {2.f, 9.f}}},
        {{2.f, 2.f}, {{20.f, 20.f}, {21.f, 21.f}}}, // outside the grid: no way there
        {{9.f, 1.f}, {{1.f, 6.f}, {3.f, 7.f}}},
    };
    const auto build = [](NavGrid& _Grid)
    {
        _Grid.Reset({{0.f, 0.f}, {10.f, 10.f}}, 0.25f);
        _Grid.Block({{0.f, 4.5f}, {8.f, 5.5f}});
        _Grid.Block({{3.f, 0.f}, {3.5f, 3.f}});
    };
    NavGrid reused;
    // A smaller grid first, so that the scratch must grow.
    reused.Reset({{0.f, 0.f}, {2.f, 2.f}}, 0.25f);
    std::vector<Vec2> path;
    EXPECT_TRUE(reused.FindPath({0.1f, 0.1f}, {{1.5f, 1.5f}, {2.f, 2.f}}, path));
    build(reused);
    for (int round = 0; round < 2; ++round)
        for (std::size_t i = 0; i < searches.size(); ++i)
        {
            NavGrid fresh;
            build(fresh);
            std::vector<Vec2> expected;
            const bool found = fresh.FindPath(searches[i].m_From, searches[i].m_Goal, expected);
            ASSERT_EQ(reused.FindPath(searches[i].m_From, searches[i].m_Goal, path), found) << "search " << i;
            ASSERT_EQ(path.size(), expected.size()) << "search " << i;
            for (std::size_t p = 0; p < path.size(); ++p)
                EXPECT_EQ(path[p], expected[p]) << "search " << i << ", waypoint " << p;
        }
}

} // namespace
