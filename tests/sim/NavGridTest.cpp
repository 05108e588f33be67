/*
 * Checks NavGrid's path search in three ways: on a small room with known answers, as one reused
 * grid against fresh ones, and against a plain A* written out here. PlainNav repeats the rules for
 * blocking, costs, escape and tie-break without keeping any search state. The random test gives
 * the same halls, boxes and searches to both and asks for equal waypoints, so a change to the
 * grid's rules has to be made in PlainNav too.
 */
#include "NavGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <queue>
#include <random>
#include <utility>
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
        // 40 by 40 cells. The wall leaves x from 8 to 10 as the one way between the lower and the
        // upper half.
        m_Grid.Reset({{0.f, 0.f}, {10.f, 10.f}}, 0.25f);
        m_Grid.Block({{0.f, 4.5f}, {8.f, 5.5f}});
    }

    // Every leg of the path stays off blocked cells.
    bool Clear(Vec2 _From, const std::vector<Vec2>& _Path) const
    {
        Vec2 at = _From;
        for (const Vec2& next : _Path)
        {
            // The longest leg the room allows, about 14.1, is sampled every 0.14, finer than a
            // cell of 0.25. The start itself is not sampled, so a path may begin on a blocked
            // cell.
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
    // The wall ends at x = 8, so a path that truly goes round it must have a waypoint beyond that.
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
    // The exact centre of the goal box, not the centre of a grid cell: (4 + 5) / 2 = 4.5 and (1 +
    // 2) / 2 = 1.5.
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
    // The start is in the middle of a wall 1 thick, so the way out is about 0.5; a path that ends
    // much further off did not take the nearest free cell.
    EXPECT_LT(std::abs(m_Path.back().y - 5.f), 1.f);
}

TEST_F(NavGridTest, AlreadyThereOrNoWayThere)
{
    EXPECT_TRUE(m_Grid.FindPath({1.5f, 8.5f}, {{1.f, 8.f}, {2.f, 9.f}}, m_Path));
    // Success with an empty path means the start is already in the goal; it must not be confused
    // with the false below.
    EXPECT_TRUE(m_Path.empty());
    // Closes the opening, so the wall now spans the whole room and cuts the goal off.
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
    // The second round runs the first search after the last one, and repeats the others on scratch
    // that has already seen every goal, the unreachable one included.
    for (int round = 0; round < 2; ++round)
        for (std::size_t i = 0; i < searches.size(); ++i)
        {
            NavGrid fresh;
            build(fresh);
            std::vector<Vec2> expected;
            const bool found = fresh.FindPath(searches[i].m_From, searches[i].m_Goal, expected);
            ASSERT_EQ(reused.FindPath(searches[i].m_From, searches[i].m_Goal, path), found) << "search " << i;
            // Sizes are compared for failed searches as well, so a failure must not leave
            // waypoints of the search before in path.
            ASSERT_EQ(path.size(), expected.size()) << "search " << i;
            for (std::size_t p = 0; p < path.size(); ++p)
                EXPECT_EQ(path[p], expected[p]) << "search " << i << ", waypoint " << p;
        }
}

} // namespace

namespace
{

// The plain search the grid must match bit for bit: the same cells, costs, escape rule and
// tie-break, with std::priority_queue and no scratch kept between searches.
class PlainNav
{
public:
    void Reset(const NavGrid::Box& _Area, float _Cell)
    {
        m_Area = _Area;
        m_Cell = _Cell;
        // Rounded up, so that a last partial cell still covers the edge, and at least 1 so that a
        // tiny area has a cell to index.
        m_Width = std::max(1, static_cast<int>(std::ceil((_Area.m_Max.x - _Area.m_Min.x) / _Cell)));
        m_Height = std::max(1, static_cast<int>(std::ceil((_Area.m_Max.y - _Area.m_Min.y) / _Cell)));
        m_Blocked.assign(static_cast<std::size_t>(m_Width * m_Height), 0);
    }

    void Block(const NavGrid::Box& _Box)
    {
        // A cell is blocked when its centre lies in the box, which is what the half cell is for.
        // With cells of 0.25 from 0, a box from 0.3 to 0.9 gives ceil(0.7) = 1 to floor(3.1) = 3,
        // the centres 0.375 to 0.875. A box that holds no centre, or lies outside the area, gives
        // an empty range and blocks nothing.
        const int x0 =
            std::max(0, static_cast<int>(std::ceil((_Box.m_Min.x - m_Area.m_Min.x) / m_Cell - 0.5f)));
        const int x1 = std::min(
            m_Width - 1, static_cast<int>(std::floor((_Box.m_Max.x - m_Area.m_Min.x) / m_Cell - 0.5f)));
        const int z0 =
            std::max(0, static_cast<int>(std::ceil((_Box.m_Min.y - m_Area.m_Min.y) / m_Cell - 0.5f)));
        const int z1 = std::min(
            m_Height - 1, static_cast<int>(std::floor((_Box.m_Max.y - m_Area.m_Min.y) / m_Cell - 0.5f)));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                m_Blocked[static_cast<std::size_t>(z * m_Width + x)] = 1;
    }

    // A point outside the area is answered by the nearest edge cell, since CellOf clamps.
    bool IsBlocked(Vec2 _Point) const { return m_Blocked[static_cast<std::size_t>(CellOf(_Point))] != 0; }

    bool FindPath(Vec2 _From, const NavGrid::Box& _Goal, std::vector<Vec2>& _Path) const
    {
        _Path.clear();
        // A start inside the goal but on a blocked cell does not count as arrived: it still has to
        // walk out.
        if (_Goal.Contains(_From) && !IsBlocked(_From))
            return true;
        const Vec2 centre = _Goal.Center();
        // The area test is needed because lookups clamp: without it a centre outside the hall
        // would be judged by an edge cell and could be returned as a waypoint.
        if (_Goal.Contains(centre) && m_Area.Contains(centre) && !IsBlocked(_From) && !IsBlocked(centre) &&
            IsClear(_From, centre))
        {
            _Path.push_back(centre);
            return true;
        }
        const std::size_t count = m_Blocked.size();
        std::vector<float> cost(count, std::numeric_limits<float>::infinity());
        std::vector<int> from(count, -1);
        // Straight distance, in cells, from the cell's centre to the nearest point of the goal
        // box, and 0 inside it. With cells of 0.25, a centre 0.875 short of the box gives 3.5. It
        // does not exceed the cost of walking there in steps of 1 and √2, so the first goal cell
        // taken from the queue is a cheapest one.
        const auto heuristic = [&](int _Cell)
        {
            const Vec2 d =
                glm::max(glm::max(_Goal.m_Min - CenterOf(_Cell), CenterOf(_Cell) - _Goal.m_Max), Vec2(0.f));
            return glm::length(d) / m_Cell;
        };
        const auto free = [this](int _Cell) { return m_Blocked[static_cast<std::size_t>(_Cell)] == 0; };
        using Entry = std::pair<float, int>;
        // Pairs compare by score and then by cell index, so of equal scores the lowest index is
        // taken first. This is the tie-break the grid has to share for the waypoints to agree.
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
        const int start = CellOf(_From);
        cost[static_cast<std::size_t>(start)] = 0.f;
        open.push({heuristic(start), start});
        int reached = -1;
        while (!open.empty() && reached < 0)
        {
            const auto [score, cell] = open.top();
            open.pop();
            const int cx = cell % m_Width;
            const int cz = cell / m_Width;
            const float here = cost[static_cast<std::size_t>(cell)];
            // A cell is pushed again whenever a cheaper way to it is found, and its older entries
            // stay in the queue. They carry a higher score than the present cost gives and are
            // dropped here; the margin absorbs float rounding.
            if (score > here + heuristic(cell) + 1e-3f)
                continue;
            // Tested when a cell is taken out, not when it is pushed, because until then a cheaper
            // goal cell may still be waiting. Blocked cells inside the goal do not count.
            if (free(cell) && _Goal.Contains(CenterOf(cell)))
                reached = cell;
            for (int dz = -1; dz <= 1 && reached < 0; ++dz)
                for (int dx = -1; dx <= 1; ++dx)
                {
                    const int nx = cx + dx;
                    const int nz = cz + dz;
                    if ((dx == 0 && dz == 0) || nx < 0 || nz < 0 || nx >= m_Width || nz >= m_Height)
                        continue;
                    const int next = nz * m_Width + nx;
                    const bool diagonal = dx != 0 && dz != 0;
                    // From a free cell no step may enter a blocked one, nor go diagonally past a
                    // blocked corner. From a blocked cell any neighbour is allowed, which lets a
                    // start inside a box get out; once out, the path cannot go back in.
                    if (free(cell) &&
                        (!free(next) || (diagonal && (!free(cz * m_Width + nx) || !free(nz * m_Width + cx)))))
                        continue;
                    // The extra 50 for entering a blocked cell makes the escape cross few of them:
                    // a straight step costs 1 into a free cell and 51 into a blocked one.
                    const float step = (diagonal ? 1.41421356f : 1.f) + (free(next) ? 0.f : 50.f);
                    const std::size_t at = static_cast<std::size_t>(next);
                    // An equal cost does not replace the earlier predecessor. With < here, ties
                    // would give other, equally long paths.
                    if (cost[at] <= here + step)
                        continue;
                    cost[at] = here + step;
                    from[at] = cell;
                    open.push({cost[at] + heuristic(next), next});
                }
        }
        if (reached < 0)
            return false;
        // Follows the predecessors back from the goal, hence the reverse below. The start cell is
        // left out, as the walker is already there.
        for (int cell = reached; cell != start; cell = from[static_cast<std::size_t>(cell)])
            _Path.push_back(CenterOf(cell));
        std::reverse(_Path.begin(), _Path.end());
        // The last cell centre is replaced by the goal's own centre, not followed by it, if the
        // way between them is clear.
        if (!_Path.empty() && _Goal.Contains(centre) && !IsBlocked(centre) && IsClear(_Path.back(), centre))
            _Path.back() = centre;
        Shorten(_From, _Path);
        return true;
    }

private:
    int CellOf(Vec2 _Point) const
    {
        // Clamping gives points outside the area the nearest edge cell, so the index is always
        // valid for m_Blocked.
        const int x = std::clamp(static_cast<int>((_Point.x - m_Area.m_Min.x) / m_Cell), 0, m_Width - 1);
        const int z = std::clamp(static_cast<int>((_Point.y - m_Area.m_Min.y) / m_Cell), 0, m_Height - 1);
        return z * m_Width + x;
    }

    Vec2 CenterOf(int _Cell) const
    {
        // The inverse of z * m_Width + x, moved to the middle of the cell. With a width of 40,
        // cells of 0.25 and an area from 0, cell 43 is x = 3, z = 1 and its centre (0.875, 0.375).
        return m_Area.m_Min + Vec2((static_cast<float>(_Cell % m_Width) + 0.5f) * m_Cell,
                                   (static_cast<float>(_Cell / m_Width) + 0.5f) * m_Cell);
    }

    bool IsClear(Vec2 _From, Vec2 _To) const
    {
        const float length = glm::length(_To - _From);
        // Samples at most half a cell apart: a length of 3 with cells of 0.25 gives 24. The end is
        // tested and the start is not; at least one step keeps the division below valid when both
        // points are the same.
        const int steps = std::max(1, static_cast<int>(std::ceil(length / (m_Cell * 0.5f))));
        for (int i = 1; i <= steps; ++i)
            if (IsBlocked(_From + (_To - _From) * (static_cast<float>(i) / static_cast<float>(steps))))
                return false;
        return true;
    }

    // Greedy: from each kept point it skips ahead while the next waypoint is still in clear view,
    // and stops at the first that is not. The waypoint at i is taken without a test, so every
    // round moves on by at least one.
    void Shorten(Vec2 _From, std::vector<Vec2>& _Path) const
    {
        std::vector<Vec2> legs;
        Vec2 at = _From;
        for (std::size_t i = 0; i < _Path.size();)
        {
            std::size_t far = i;
            while (far + 1 < _Path.size() && IsClear(at, _Path[far + 1]))
                ++far;
            at = _Path[far];
            legs.push_back(at);
            i = far + 1;
        }
        _Path = legs;
    }

    NavGrid::Box m_Area;
    float m_Cell = 0.25f;
    int m_Width = 0;
    int m_Height = 0;
    // Row by row, z * m_Width + x; the y of a Vec2 is the grid's z.
    std::vector<std::uint8_t> m_Blocked;
};

// Random halls of desks and zones, planned on by one grid kept across them all (as the bot keeps
// its own), each compared with the plain search on a fresh grid: the same answer and the same
// waypoints to the bit, from free and blocked starts, to goals inside, across and outside the hall.
TEST(NavGridPlainSearchTest, EverySearchMatchesThePlainOne)
{
    // A fixed seed, so that a hall and search number in a failure message can be found again by
    // running the test.
    std::mt19937 random(20240611u);
    const auto uniform = [&](float _Low, float _High)
    { return std::uniform_real_distribution<float>(_Low, _High)(random); };
    const float cells[] = {0.2f, 0.25f, 0.3f, 0.5f};
    NavGrid grid;
    std::vector<Vec2> path;
    std::vector<Vec2> expected;
    // Counts of the harder kinds of search, checked at the end.
    int searchedFromBlocked = 0;
    int longPaths = 0;
    int unreachable = 0;
    for (int hall = 0; hall < 150; ++hall)
    {
        // Every other hall lies on a tenth-metre lattice, where equal scores, and so the tie-break, are
        // common.
        const bool lattice = hall % 2 == 1;
        const auto snap = [&](Vec2 _Point) { return lattice ? glm::round(_Point * 10.f) / 10.f : _Point; };
        const Vec2 low = snap(Vec2(uniform(-15.f, 0.f), uniform(-10.f, 0.f)));
        // The smallest halls, 0.3 wide, can be narrower than one cell of 0.5, which tries the
        // lower limit of one cell.
        const NavGrid::Box area{low, low + snap(Vec2(uniform(0.3f, 25.f), uniform(0.3f, 16.f)))};
        // Halls come in pairs, one free and one on the lattice, so halving the number first gives
        // both the same size: halls 0 and 1 use 0.2, 2 and 3 use 0.25. Without the halving, each
        // size would come with one kind of hall only.
        const float cell = cells[hall / 2 % 4];
        PlainNav plain;
        plain.Reset(area, cell);
        grid.Reset(area, cell);
        const auto inHall = [&](float _Margin)
        {
            return snap(Vec2(uniform(area.m_Min.x - _Margin, area.m_Max.x + _Margin),
                             uniform(area.m_Min.y - _Margin, area.m_Max.y + _Margin)));
        };
        const auto box = [&](Vec2 _Centre, float _Most)
        {
            const Vec2 half = snap(Vec2(uniform(0.05f, _Most), uniform(0.05f, _Most)));
            return NavGrid::Box{_Centre - half, _Centre + half};
        };
        const int boxes = static_cast<int>(random() % 40);
        for (int i = 0; i < boxes; ++i)
        {
            // Long desks and small zones, some over the hall's edge.
            const NavGrid::Box blocked = i % 3 == 0 ? box(inHall(1.f), 4.f) : box(inHall(1.f), 0.8f);
            plain.Block(blocked);
            grid.Block(blocked);
        }
        // Compares the blocked cells before any search, so that a difference in Block is not
        // mistaken for one in the search. The margin brings in points outside the hall, which must
        // clamp alike.
        for (int probe = 0; probe < 50; ++probe)
        {
            const Vec2 point = inHall(0.5f);
            ASSERT_EQ(grid.IsBlocked(point), plain.IsBlocked(point))
                << "hall " << hall << ", probe " << probe;
        }
        for (int search = 0; search < 20; ++search)
        {
            const Vec2 from = inHall(0.3f);
            // Every fifth goal is large and may lie up to 3 outside the hall; the others are small
            // and near or in it.
            const NavGrid::Box goal = search % 5 == 0 ? box(inHall(3.f), 6.f) : box(inHall(0.5f), 1.f);
            const bool found = plain.FindPath(from, goal, expected);
            ASSERT_EQ(grid.FindPath(from, goal, path), found) << "hall " << hall << ", search " << search;
            ASSERT_EQ(path.size(), expected.size()) << "hall " << hall << ", search " << search;
            for (std::size_t p = 0; p < path.size(); ++p)
                ASSERT_EQ(path[p], expected[p])
                    << "hall " << hall << ", search " << search << ", waypoint " << p;
            // A start already inside its goal is left out, so that this counts the searches that
            // have to leave a blocked cell for a goal elsewhere.
            searchedFromBlocked += plain.IsBlocked(from) && !goal.Contains(from) ? 1 : 0;
            longPaths += path.size() >= 3 ? 1 : 0;
            unreachable += found ? 0 : 1;
        }
    }
    // The halls must have tried every kind of search, or the comparison proves little.
    EXPECT_GT(searchedFromBlocked, 200);
    EXPECT_GT(longPaths, 200);
    EXPECT_GT(unreachable, 50);
}

} // namespace
