/*
 * Plans walks over a grid of free and blocked cells. Reset sizes the grid and must come before
 * Block, which marks boxes, and FindPath, which answers queries. FindPath first tries to do
 * without a search; otherwise PrepareSearch sets up the stamp and the goal distances, Search
 * expands cells from a heap, and the chain of m_From links is read back into waypoints that
 * Shorten thins out. Node scratch, axis tables and heap are members reused by each query, so one
 * grid cannot serve two FindPath calls at the same time.
 */
#include "NavGrid.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace
{
constexpr float c_Diagonal = 1.41421356f;
// Blocked cells cost dearly, so that a walk out of one takes the shortest way out.
constexpr float c_BlockedStep = 50.f;
// An entry whose score is above its cell's latest by more than this is stale.
constexpr float c_StaleSlack = 1e-3f;

// The eight neighbours, in the order they are tried.
struct Neighbour
{
    int m_Dx;
    int m_Dz;
};
constexpr Neighbour c_Neighbours[8] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};

// The score fills the upper 32 bits and the cell the lower ones, so a plain integer comparison
// orders by score first and settles ties by the lower cell index.
std::uint64_t KeyOf(float _Score, int _Cell)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &_Score, sizeof(bits));
    return (static_cast<std::uint64_t>(bits) << 32) | static_cast<std::uint32_t>(_Cell);
}

float ScoreOf(std::uint64_t _Key)
{
    const auto bits = static_cast<std::uint32_t>(_Key >> 32);
    float score = 0.f;
    std::memcpy(&score, &bits, sizeof(score));
    return score;
}
} // namespace

void NavGrid::Reset(const Box& _Area, float _Cell)
{
    m_Area = _Area;
    m_Cell = _Cell;
    // Rounding up covers a partial last cell: 10.1 units at 0.25 per cell make 40.4, so 41
    // columns. At least one cell remains even for an empty area. _Cell must be above zero.
    m_Width = std::max(1, static_cast<int>(std::ceil((_Area.m_Max.x - _Area.m_Min.x) / _Cell)));
    m_Height = std::max(1, static_cast<int>(std::ceil((_Area.m_Max.y - _Area.m_Min.y) / _Cell)));
    m_Stride = m_Width + 2;
    const auto stride = static_cast<std::size_t>(m_Stride);
    const auto rows = static_cast<std::size_t>(m_Height + 2);
    m_Cells.assign(stride * rows, FREE);
    // The ring is the first row, the last row, and both ends of each row between. Search relies on
    // it to stay inside m_Cells when it adds neighbour offsets.
    std::memset(m_Cells.data(), OUTSIDE, stride);
    std::memset(m_Cells.data() + (rows - 1) * stride, OUTSIDE, stride);
    for (std::size_t row = 1; row + 1 < rows; ++row)
    {
        m_Cells[row * stride] = OUTSIDE;
        m_Cells[row * stride + stride - 1] = OUTSIDE;
    }
}

void NavGrid::Block(const Box& _Box)
{
    // Every cell whose centre lies in the box.
    const int x0 = std::max(0, static_cast<int>(std::ceil((_Box.m_Min.x - m_Area.m_Min.x) / m_Cell - 0.5f)));
    // The centre of column x lies at (x + 0.5) cells, hence the half subtracted before rounding.
    // With 0.25 cells, a box from 0.3 to 0.8 gives ceil(0.7) = 1 and floor(2.7) = 2, the columns
    // centred at 0.375 and 0.625.
    const int x1 =
        std::min(m_Width - 1, static_cast<int>(std::floor((_Box.m_Max.x - m_Area.m_Min.x) / m_Cell - 0.5f)));
    const int z0 = std::max(0, static_cast<int>(std::ceil((_Box.m_Min.y - m_Area.m_Min.y) / m_Cell - 0.5f)));
    const int z1 =
        std::min(m_Height - 1, static_cast<int>(std::floor((_Box.m_Max.y - m_Area.m_Min.y) / m_Cell - 0.5f)));
    // Happens when the box covers no column centre or lies beside the area. Going on could turn a
    // negative length into a huge size_t for memset. Rows need no such test, since their loop
    // simply does not run.
    if (x0 > x1)
        return;
    const auto length = static_cast<std::size_t>(x1 - x0 + 1);
    for (int z = z0; z <= z1; ++z)
        std::memset(m_Cells.data() + CellAt(x0, z), BLOCKED, length);
}

inline int NavGrid::CellOf(engine::Vec2 _Point) const
{
    // A point outside the area is clamped to the nearest border cell, so the result is never a
    // ring cell, and IsBlocked answers for that border cell.
    const int x = std::clamp(static_cast<int>((_Point.x - m_Area.m_Min.x) / m_Cell), 0, m_Width - 1);
    const int z = std::clamp(static_cast<int>((_Point.y - m_Area.m_Min.y) / m_Cell), 0, m_Height - 1);
    return CellAt(x, z);
}

engine::Vec2 NavGrid::CenterOf(int _Cell) const
{
    int x = 0;
    int z = 0;
    ColumnRowOf(_Cell, x, z);
    return m_Area.m_Min +
           engine::Vec2((static_cast<float>(x) + 0.5f) * m_Cell, (static_cast<float>(z) + 0.5f) * m_Cell);
}

bool NavGrid::IsBlocked(engine::Vec2 _Point) const
{
    return m_Cells[static_cast<std::size_t>(CellOf(_Point))] != FREE;
}

bool NavGrid::FindPath(engine::Vec2 _From, const Box& _Goal, std::vector<engine::Vec2>& _Path)
{
    _Path.clear();
    if (_Goal.Contains(_From) && !IsBlocked(_From))
        return true;
    // Nothing in the way: one straight leg, without a search.
    const engine::Vec2 centre = _Goal.Center();
    // The area test matters because CellOf would clamp a centre outside the grid to a border cell
    // and judge that one instead.
    if (_Goal.Contains(centre) && m_Area.Contains(centre) && !IsBlocked(_From) && !IsBlocked(centre) &&
        IsClear(_From, centre))
    {
        _Path.push_back(centre);
        return true;
    }
    // Must run before Search, whose Relax reads the current stamp and the per-axis gaps.
    PrepareSearch(_Goal);
    const int start = CellOf(_From);
    int reached = -1;
    if (!Search(start, reached))
        return false;
    // Follows the links backwards, so the waypoints come out goal first and are reversed below.
    // The start cell is left out, since the walker already stands in it.
    for (int cell = reached; cell != start && cell >= 0;
         cell = m_Nodes[static_cast<std::size_t>(cell)].m_From)
        _Path.push_back(CenterOf(cell));
    std::reverse(_Path.begin(), _Path.end());
    // End as near the goal's centre as the free cells around the one reached allow.
    if (!_Path.empty() && _Goal.Contains(centre) && !IsBlocked(centre) && IsClear(_Path.back(), centre))
        _Path.back() = centre;
    Shorten(_From, _Path);
    return true;
}

void NavGrid::PrepareSearch(const Box& _Goal)
{
    // New nodes carry stamp 0, which no search uses, so they count as unvisited.
    if (m_Nodes.size() < m_Cells.size())
        m_Nodes.resize(m_Cells.size(), Node{0, 0.f, 0.f, -1});
    // When the counter wraps to 0, old stamps could match a coming search. They are all cleared
    // and counting resumes at 1.
    if (++m_Search == 0)
    {
        for (Node& node : m_Nodes)
            node.m_Stamp = 0;
        m_Search = 1;
    }
    // The distance of a cell's centre to the goal box splits into one gap per axis.
    const auto axis = [this](int _Index, float _Min, float _GoalMin, float _GoalMax)
    {
        // For a goal from 3 to 4, a centre at 2 has a gap of 1, while one at 3.5 has both
        // differences negative, which gives gap 0 and lies in the goal.
        const float at = _Min + (static_cast<float>(_Index) + 0.5f) * m_Cell;
        return Axis{std::max(std::max(_GoalMin - at, at - _GoalMax), 0.f), at >= _GoalMin && at <= _GoalMax};
    };
    m_Columns.resize(static_cast<std::size_t>(m_Width));
    for (int x = 0; x < m_Width; ++x)
        m_Columns[static_cast<std::size_t>(x)] = axis(x, m_Area.m_Min.x, _Goal.m_Min.x, _Goal.m_Max.x);
    m_Rows.resize(static_cast<std::size_t>(m_Height));
    for (int z = 0; z < m_Height; ++z)
        m_Rows[static_cast<std::size_t>(z)] = axis(z, m_Area.m_Min.y, _Goal.m_Min.y, _Goal.m_Max.y);
}

inline void NavGrid::Relax(int _Next, float _Cost, float _Step, int _Cell, int _X, int _Z)
{
    Node& node = m_Nodes[static_cast<std::size_t>(_Next)];
    const float cost = _Cost + _Step;
    // A node stamped by an earlier search is overwritten whatever cost it holds. Within this
    // search only a strictly cheaper way replaces the known one.
    if (node.m_Stamp == m_Search && node.m_Cost <= cost)
        return;
    const engine::Vec2 gap(m_Columns[static_cast<std::size_t>(_X)].m_Gap,
                           m_Rows[static_cast<std::size_t>(_Z)].m_Gap);
    node.m_Stamp = m_Search;
    node.m_Cost = cost;
    // The straight distance to the goal box, divided by the cell size to match the step costs. At
    // 0.25 per cell, gaps of 0.75 and 1.0 give 1.25 units, or 5 steps. It does not exceed the real
    // remaining cost, which A* needs to find the cheapest route.
    node.m_Score = cost + glm::length(gap) / m_Cell;
    node.m_From = _Cell;
    // An older entry for the same cell stays in the heap; Search recognises it by its higher score
    // and drops it.
    Push(KeyOf(node.m_Score, _Next));
}

bool NavGrid::Search(int _Start, int& _Reached)
{
    m_Open.clear();
    int startX = 0;
    int startZ = 0;
    ColumnRowOf(_Start, startX, startZ);
    Relax(_Start, 0.f, 0.f, -1, startX, startZ);
    int offsets[8];
    // Turns each (dx, dz) into a distance in the flat array, which depends on the stride and so on
    // the last Reset.
    for (int i = 0; i < 8; ++i)
        offsets[i] = c_Neighbours[i].m_Dz * m_Stride + c_Neighbours[i].m_Dx;
    const std::uint8_t* cells = m_Cells.data();
    while (!m_Open.empty())
    {
        const std::uint64_t top = Pop();
        const int cell = static_cast<int>(static_cast<std::uint32_t>(top));
        const Node& node = m_Nodes[static_cast<std::size_t>(cell)];
        if (ScoreOf(top) > node.m_Score + c_StaleSlack)
            continue;
        const float cost = node.m_Cost;
        int cx = 0;
        int cz = 0;
        ColumnRowOf(cell, cx, cz);
        if (cells[cell] == FREE)
        {
            // Tested when the cell is taken from the heap, not when it is pushed, because only
            // then can no cheaper way to it remain.
            if (m_Columns[static_cast<std::size_t>(cx)].m_InGoal &&
                m_Rows[static_cast<std::size_t>(cz)].m_InGoal)
            {
                _Reached = cell;
                return true;
            }
            // From a free cell only to free ones, without cutting corners.
            for (int i = 0; i < 8; ++i)
            {
                const Neighbour n = c_Neighbours[i];
                const int next = cell + offsets[i];
                if (cells[next] != FREE)
                    continue;
                const bool diagonal = n.m_Dx != 0 && n.m_Dz != 0;
                // A step by (1, 1) needs both (1, 0) and (0, 1) free, otherwise the walk would
                // clip the corner of a blocked cell.
                if (diagonal && (cells[cell + n.m_Dx] != FREE || cells[cell + n.m_Dz * m_Stride] != FREE))
                    continue;
                Relax(next, cost, diagonal ? c_Diagonal : 1.f, cell, cx + n.m_Dx, cz + n.m_Dz);
            }
            continue;
        }
        // From a blocked cell (the start inside a zone) any neighbour may be taken, so that the walk
        // can leave it.
        for (int i = 0; i < 8; ++i)
        {
            const Neighbour n = c_Neighbours[i];
            const int next = cell + offsets[i];
            if (cells[next] == OUTSIDE)
                continue;
            const float base = (n.m_Dx != 0 && n.m_Dz != 0) ? c_Diagonal : 1.f;
            // A straight step costs 1 into a free cell and 51 into a blocked one. Blocked cells
            // are entered only from here, so once the walk is on free ground it stays there.
            Relax(next, cost, base + (cells[next] == FREE ? 0.f : c_BlockedStep), cell, cx + n.m_Dx,
                  cz + n.m_Dz);
        }
    }
    return false;
}

void NavGrid::Push(std::uint64_t _Key)
{
    m_Open.push_back(_Key);
    Rise(m_Open.size() - 1, _Key);
}

void NavGrid::Rise(std::size_t _At, std::uint64_t _Key)
{
    std::uint64_t* heap = m_Open.data();
    while (_At > 0)
    {
        // The children of entry p are 4p + 1 to 4p + 4, so entries 5 to 8 all have parent 1.
        const std::size_t parent = (_At - 1) / 4;
        if (heap[parent] <= _Key)
            break;
        heap[_At] = heap[parent];
        _At = parent;
    }
    heap[_At] = _Key;
}

std::uint64_t NavGrid::Pop()
{
    std::uint64_t* heap = m_Open.data();
    const std::uint64_t top = heap[0];
    // Taken out before sinking, so that size counts the remaining keys. With one key in the heap,
    // top and last are the same and nothing is left to place.
    const std::uint64_t last = m_Open.back();
    m_Open.pop_back();
    const std::size_t size = m_Open.size();
    if (size == 0)
        return top;
    // The hole left at the top sinks along the least children to the bottom, then the last key rises
    // from there: the least of four is picked without branching, and the rise is short.
    std::size_t at = 0;
    for (std::size_t first = 1; first < size; first = at * 4 + 1)
    {
        std::size_t least = first;
        std::uint64_t value = heap[first];
        if (first + 4 <= size)
        {
            // A full group of four takes this fixed-length loop; only the group at the end of the
            // heap can be smaller and needs the bound on size.
            for (std::size_t child = first + 1; child < first + 4; ++child)
            {
                const bool less = heap[child] < value;
                least = less ? child : least;
                value = less ? heap[child] : value;
            }
        }
        else
            for (std::size_t child = first + 1; child < size; ++child)
                if (heap[child] < value)
                {
                    least = child;
                    value = heap[child];
                }
        heap[at] = value;
        at = least;
    }
    Rise(at, last);
    return top;
}

bool NavGrid::IsClear(engine::Vec2 _From, engine::Vec2 _To) const
{
    const engine::Vec2 along = _To - _From;
    const float length = glm::length(along);
    // Samples lie at most half a cell apart: 1 unit at 0.25 per cell takes 8 steps. The minimum of
    // one step makes sure the end is tested even when both points coincide. The start itself is
    // not tested.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (m_Cell * 0.5f))));
    for (int i = 1; i <= steps; ++i)
        if (m_Cells[static_cast<std::size_t>(
                CellOf(_From + along * (static_cast<float>(i) / static_cast<float>(steps))))] != FREE)
            return false;
    return true;
}

void NavGrid::Shorten(engine::Vec2 _From, std::vector<engine::Vec2>& _Path) const
{
    // In place: the legs kept never outnumber the waypoints read.
    std::size_t kept = 0;
    engine::Vec2 at = _From;
    std::size_t i = 0;
    while (i < _Path.size())
    {
        // The farthest waypoint still in a straight line of sight.
        std::size_t far = i;
        while (far + 1 < _Path.size() && IsClear(at, _Path[far + 1]))
            ++far;
        // far begins at i, so the next waypoint is kept even when none beyond it is in sight, and
        // the loop advances each time.
        at = _Path[far];
        _Path[kept++] = at;
        i = far + 1;
    }
    _Path.resize(kept);
}
